#include "platform/app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace velmora::platform {
namespace {
QString& programOverride() {
    static QString dir;
    return dir;
}
QString& userOverride() {
    static QString dir;
    return dir;
}

// An absolute path from the environment variable `name`, or empty. Only "/" begins an
// absolute path here: Qt would take ":x" for one of its resources.
QString absoluteFromEnvironment(const char* name) {
    const QString value = qEnvironmentVariable(name);
    return value.startsWith(QLatin1Char('/')) ? QDir::cleanPath(value) : QString();
}

// The base of the user's data folders, as the XDG rules give it, or empty.
QString dataHome() {
    if (const QString data = absoluteFromEnvironment("XDG_DATA_HOME"); !data.isEmpty())
        return data;
    const QString home = absoluteFromEnvironment("HOME");
    return home.isEmpty() ? QString() : home + QStringLiteral("/.local/share");
}

// The program's own folder below it, named as the desktop's other programs name theirs.
QString appSubfolder() {
    QString path;
    if (const QString organisation = QCoreApplication::organizationName(); !organisation.isEmpty())
        path += QLatin1Char('/') + organisation;
    if (const QString application = QCoreApplication::applicationName(); !application.isEmpty())
        path += QLatin1Char('/') + application;
    return path;
}

bool existsExactly(const QString& dir, const QString& name) {
    // Only a file stored under exactly this name counts: "SCREEN.TXT" is not "Screen.txt".
    return !dir.isEmpty() && QDir(dir).entryList(QDir::Files).contains(name, Qt::CaseSensitive);
}
}  // namespace

QString AppPaths::programDir() {
    if (!programOverride().isEmpty())
        return programOverride();
    // As with the user folder, a relative path would depend on where the program starts.
    const QString fromEnv = absoluteFromEnvironment("VELMORA_PROGRAM_DIR");
    return fromEnv.isEmpty() ? QCoreApplication::applicationDirPath() : fromEnv;
}

Result<QString> AppPaths::userDir() {
    QString dir = userOverride();
    if (dir.isEmpty()) {
        const QString data = dataHome();
        if (data.isEmpty())
            return Failure{QStringLiteral("no user folder can be used: HOME is not set to an absolute path")};
        dir = data + appSubfolder();
    }
    if (!QFileInfo::exists(dir)) {
        // The folder holds what the user typed: only the user may look into it. The
        // folders above it are the system's usual ones.
        QDir().mkpath(QFileInfo(dir).absolutePath());
        QDir().mkdir(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    return dir;
}

void AppPaths::setProgramDir(const QString& dir) { programOverride() = dir; }
void AppPaths::setUserDir(const QString& dir) { userOverride() = dir; }

QString AppPaths::programFile(const QString& name) { return QDir(programDir()).filePath(name); }
Result<QString> AppPaths::userFile(const QString& name) {
    const Result<QString> dir = userDir();
    if (!dir)
        return dir;
    return QDir(*dir).filePath(name);
}

QString AppPaths::userFileShown(const QString& name) {
    const Result<QString> file = userFile(name);
    return file ? *file : name;
}

QString AppPaths::findReadable(const QString& name) {
    if (const Result<QString> dir = userDir(); dir && existsExactly(*dir, name))
        return QDir(*dir).filePath(name);
    if (existsExactly(programDir(), name))
        return programFile(name);
    return {};
}

}  // namespace velmora::platform

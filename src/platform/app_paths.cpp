#include "platform/app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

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
QString& cacheOverride() {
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

// Makes `dir` and every missing folder above it. The folder holds what the user typed, so
// each folder made on the way is the user's only (0700, as the XDG rules ask of the
// folders a program makes there), whatever the file-creation mask: a mask of 000 would
// give 0777, one of 0277 a folder its owner cannot write. Folders that exist stay as they
// are. A failure shows when a file is written there, with its cause.
void makePrivateFolders(const QString& dir) {
    const QByteArray path = QFile::encodeName(QDir::cleanPath(dir));
    for (qsizetype slash = path.indexOf('/', 1);; slash = path.indexOf('/', slash + 1)) {
        const QByteArray step = slash < 0 ? path : path.left(slash);
        if (::mkdir(step.constData(), 0700) == 0)
            ::chmod(step.constData(), 0700);
        else if (errno != EEXIST)
            return;
        if (slash < 0)
            return;
    }
}

// Whether `path` is a folder of the user's own, not reached through a link.
bool ownFolder(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid();
}

// Where the runtime folder is, made or not.
QString runtimePlace() {
    QString application = QCoreApplication::applicationName();
    if (application.isEmpty())
        application = QStringLiteral("velmora");
    if (const QString runtime = absoluteFromEnvironment("XDG_RUNTIME_DIR"); !runtime.isEmpty() && ownFolder(runtime))
        return runtime + QLatin1Char('/') + application;
    // The temporary folder is everyone's: the name carries the user's number, and a folder
    // of that name that another user made first is refused.
    return QDir::tempPath() + QLatin1Char('/') + application + QLatin1Char('-') + QString::number(::geteuid());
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
    if (!QFileInfo::exists(dir))
        makePrivateFolders(dir);
    return dir;
}

Result<QString> AppPaths::runtimeDir() {
    const QString dir = runtimePlace();
    const QByteArray name = QFile::encodeName(dir);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return Failure{QStringLiteral("the private folder %1 cannot be made: %2").arg(dir, qt_error_string(errno))};
    if (!ownFolder(dir))
        return Failure{QStringLiteral("%1 is not a folder of your own").arg(dir)};
    // Only the user may look into it, whatever the mask made of it.
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0 ||
        ((info.st_mode & 07777) != 0700 && ::chmod(name.constData(), 0700) != 0))
        return Failure{
            QStringLiteral("the private folder %1 cannot be made private: %2").arg(dir, qt_error_string(errno))};
    return dir;
}

Result<QString> AppPaths::runtimeFile(const QString& name) {
    const Result<QString> dir = runtimeDir();
    if (!dir)
        return dir;
    return QDir(*dir).filePath(name);
}

void AppPaths::clearRuntimeDir() {
    const QString dir = runtimePlace();
    if (!ownFolder(dir))
        return;
    // Files and links only: the program makes no folders there.
    for (const QString& entry :
         QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden))
        ::unlink(QFile::encodeName(QDir(dir).filePath(entry)).constData());
    ::rmdir(QFile::encodeName(dir).constData());
}

QString AppPaths::cacheDir() {
    QString dir = cacheOverride();
    if (dir.isEmpty()) {
        QString base = absoluteFromEnvironment("XDG_CACHE_HOME");
        if (base.isEmpty()) {
            const QString home = absoluteFromEnvironment("HOME");
            if (home.isEmpty())
                return {};
            base = home + QStringLiteral("/.cache");
        }
        dir = base + appSubfolder();
    }
    if (!QFileInfo::exists(dir))
        makePrivateFolders(dir);
    return dir;
}

void AppPaths::setCacheDir(const QString& dir) { cacheOverride() = dir; }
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

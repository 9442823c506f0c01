#include "platform/app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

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

bool existsExactly(const QString& dir, const QString& name) {
    // Only a file stored under exactly this name counts: "SCREEN.TXT" is not "Screen.txt".
    return !dir.isEmpty() && QDir(dir).entryList(QDir::Files).contains(name, Qt::CaseSensitive);
}
}  // namespace

QString AppPaths::programDir() {
    if (!programOverride().isEmpty())
        return programOverride();
    const QString fromEnv = qEnvironmentVariable("VELMORA_PROGRAM_DIR");
    return fromEnv.isEmpty() ? QCoreApplication::applicationDirPath() : fromEnv;
}

QString AppPaths::userDir() {
    QString dir = userOverride();
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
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
QString AppPaths::userFile(const QString& name) { return QDir(userDir()).filePath(name); }

QString AppPaths::findReadable(const QString& name) {
    if (existsExactly(userDir(), name))
        return userFile(name);
    if (existsExactly(programDir(), name))
        return programFile(name);
    return {};
}

}  // namespace velmora::platform

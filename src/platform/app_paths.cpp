#include "platform/app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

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

// The file in a copy's runtime folder that the copy holds locked while it runs.
constexpr char kLockName[] = ".lock";

// Removes the files in the runtime folder `folder` (the program makes no folders there),
// its lock file last, then the folder. POSIX calls only: it also runs from the handler
// that exit() calls, when Qt may be half gone.
void removeCopyFolder(const char* folder) {
    if (DIR* entries = ::opendir(folder)) {
        const int fd = ::dirfd(entries);
        while (const dirent* entry = ::readdir(entries)) {
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0 &&
                std::strcmp(entry->d_name, kLockName) != 0)
                ::unlinkat(fd, entry->d_name, 0);
        }
        ::unlinkat(fd, kLockName, 0);
        ::closedir(entries);
    }
    ::rmdir(folder);
}

// This copy's runtime folder, while it holds it.
struct HeldFolder {
    QString path;
    int lockFd = -1;
    char exitPath[PATH_MAX] = {};  // the same path, for the exit handler
    char basePath[PATH_MAX] = {};
};
HeldFolder& held() {
    static HeldFolder* folder = new HeldFolder;  // never destroyed: the exit handler reads it
    return *folder;
}

// What clearRuntimeDirAtOnce() removes, kept where a signal handler can read it: plain
// arrays, a path filled in before the count that publishes it grows, the folder's own paths
// set while it is held.
struct AtOncePaths {
    static constexpr int kMaxFiles = 8;
    char files[kMaxFiles][PATH_MAX];
    std::atomic<int> fileCount;
    char lock[PATH_MAX];
    char folder[PATH_MAX];
};
AtOncePaths atOnce{};
static_assert(std::atomic<int>::is_always_lock_free);

void noteForAnEndAtOnce(const QByteArray& file) {
    const int count = atOnce.fileCount.load(std::memory_order_acquire);
    if (count >= AtOncePaths::kMaxFiles || file.size() >= PATH_MAX)
        return;
    for (int i = 0; i < count; ++i) {
        if (file == atOnce.files[i])
            return;
    }
    std::memcpy(atOnce.files[count], file.constData(), size_t(file.size()) + 1);
    atOnce.fileCount.store(count + 1, std::memory_order_release);
}

void releaseHeld(bool remove) {
    HeldFolder& folder = held();
    if (folder.lockFd < 0)
        return;
    atOnce.fileCount.store(0, std::memory_order_release);
    atOnce.lock[0] = atOnce.folder[0] = '\0';
    if (remove) {
        removeCopyFolder(folder.exitPath);
        ::rmdir(folder.basePath);  // only when no other copy has a folder there
    }
    ::close(folder.lockFd);
    folder.lockFd = -1;
    folder.path.clear();
    folder.exitPath[0] = folder.basePath[0] = '\0';
}

void removeHeldAtExit() { releaseHeld(true); }

// Whether `fd` is still the file at `path`: a lock file another copy removed while this
// one waited for its lock is no lock of the folder any more.
bool isFileAt(int fd, const QByteArray& path) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

// Locks the copy folder `folder` for this process: the lock file's descriptor, -1 with
// errno set when it cannot be had. A copy that clears abandoned folders holds the lock of
// each for a moment while it looks; the lock is tried again a few times.
int lockCopyFolder(const QByteArray& folder) {
    const QByteArray lockPath = folder + '/' + kLockName;
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)
            return -1;
        const int fd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == ELOOP)
                ::unlink(lockPath.constData());
            else if (errno != ENOENT)  // ENOENT: the folder went meanwhile, as abandoned
                return -1;
            continue;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && isFileAt(fd, lockPath))
            return fd;
        ::close(fd);
        ::usleep(10000);
    }
    errno = EAGAIN;
    return -1;
}

bool existsExactly(const QString& dir, const QString& name) {
    // Only a file stored under exactly this name counts: "SCREEN.TXT" is not "Screen.txt".
    return !dir.isEmpty() && QDir(dir).entryList(QDir::Files).contains(name, Qt::CaseSensitive);
}
}  // namespace

bool makePrivateFolders(const QString& dir) {
    const QByteArray path = QFile::encodeName(QDir::cleanPath(dir));
    for (qsizetype slash = path.indexOf('/', 1);; slash = path.indexOf('/', slash + 1)) {
        const QByteArray step = slash < 0 ? path : path.left(slash);
        if (::mkdir(step.constData(), 0700) == 0)
            ::chmod(step.constData(), 0700);
        else if (errno != EEXIST)
            return false;
        if (slash < 0)
            break;
    }
    struct stat info {};
    return ::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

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
    const QString base = runtimePlace();
    const QByteArray baseName = QFile::encodeName(base);
    if (::mkdir(baseName.constData(), 0700) != 0 && errno != EEXIST)
        return Failure{QStringLiteral("the private folder %1 cannot be made: %2").arg(base, qt_error_string(errno))};
    if (!ownFolder(base))
        return Failure{QStringLiteral("%1 is not a folder of your own").arg(base)};
    // Only the user may look into it, whatever the mask made of it.
    struct stat info {};
    if (::lstat(baseName.constData(), &info) != 0 ||
        ((info.st_mode & 07777) != 0700 && ::chmod(baseName.constData(), 0700) != 0))
        return Failure{
            QStringLiteral("the private folder %1 cannot be made private: %2").arg(base, qt_error_string(errno))};

    const QString dir = base + QLatin1Char('/') + QString::number(::getpid());
    HeldFolder& folder = held();
    if (folder.path == dir && ownFolder(dir))
        return dir;
    releaseHeld(false);  // the place changed (a test moved it): the old folder stays as it is
    const QByteArray name = QFile::encodeName(dir);
    const int fd = lockCopyFolder(name);
    if (fd < 0)
        return Failure{QStringLiteral("the private folder %1 cannot be made: %2").arg(dir, qt_error_string(errno))};
    if (!ownFolder(dir) || baseName.size() >= PATH_MAX || name.size() >= PATH_MAX) {
        ::close(fd);
        return Failure{QStringLiteral("%1 is not a folder of your own").arg(dir)};
    }
    if (::lstat(name.constData(), &info) != 0 ||
        ((info.st_mode & 07777) != 0700 && ::chmod(name.constData(), 0700) != 0)) {
        ::close(fd);
        return Failure{
            QStringLiteral("the private folder %1 cannot be made private: %2").arg(dir, qt_error_string(errno))};
    }
    folder.path = dir;
    folder.lockFd = fd;
    std::memcpy(folder.exitPath, name.constData(), size_t(name.size()) + 1);
    std::memcpy(folder.basePath, baseName.constData(), size_t(baseName.size()) + 1);
    if (const QByteArray lock = name + '/' + kLockName; lock.size() < PATH_MAX) {
        std::memcpy(atOnce.lock, lock.constData(), size_t(lock.size()) + 1);
        std::memcpy(atOnce.folder, name.constData(), size_t(name.size()) + 1);
    }
    // However the program ends short of a crash or a kill: the end of main(), or exit()
    // called by a library, as the display plugins do when the display connection breaks.
    static const bool registered = std::atexit(removeHeldAtExit) == 0;
    Q_UNUSED(registered);
    return dir;
}

Result<QString> AppPaths::runtimeFile(const QString& name) {
    const Result<QString> dir = runtimeDir();
    if (!dir)
        return dir;
    const QString file = QDir(*dir).filePath(name);
    noteForAnEndAtOnce(QFile::encodeName(file));
    return file;
}

void AppPaths::clearRuntimeDir() { releaseHeld(true); }

void AppPaths::clearRuntimeDirAtOnce() {
    const int count = atOnce.fileCount.load(std::memory_order_acquire);
    for (int i = 0; i < count; ++i)
        ::unlink(atOnce.files[i]);
    if (atOnce.folder[0] != '\0') {
        ::unlink(atOnce.lock);
        ::rmdir(atOnce.folder);
    }
}

void AppPaths::clearAbandonedRuntimeDirs() {
    const QString base = runtimePlace();
    if (!ownFolder(base))
        return;
    const QDir dir(base);
    for (const QString& entry : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden)) {
        const QString path = dir.filePath(entry);
        if (path == held().path)
            continue;
        const QByteArray name = QFile::encodeName(path);
        struct stat info {};
        if (::lstat(name.constData(), &info) != 0)
            continue;
        if (!S_ISDIR(info.st_mode)) {
            // A file an earlier version kept here, or a link: no copy of this version holds it.
            ::unlink(name.constData());
            continue;
        }
        if (info.st_uid != ::geteuid())
            continue;
        // A copy that runs holds its lock; one that is being made takes it right after
        // making the folder, and tries again should this look remove the folder meanwhile.
        const QByteArray lockPath = name + '/' + kLockName;
        const int fd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && isFileAt(fd, lockPath))
            removeCopyFolder(name.constData());
        ::close(fd);
    }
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

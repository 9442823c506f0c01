#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <utility>

namespace velmora::platform {
namespace {

std::optional<WriteFault>& armedFault() {
    static std::optional<WriteFault> fault;
    return fault;
}

// The system's own words for `code`. Read from errno as soon as a call fails: any later
// call (even closing or removing the temporary file) may change errno, and Qt's file
// classes may report a step of their own instead ("Writing canceled by application").
QString systemText(int code) { return qt_error_string(code); }

// The temporary file of one write: closed on every path, and removed unless it became
// the file.
struct Temporary {
    int fd = -1;
    QByteArray path;
    bool renamed = false;
    ~Temporary() {
        if (fd >= 0)
            ::close(fd);
        if (!path.isEmpty() && !renamed)
            ::unlink(path.constData());
    }
};

// The file a write replaces: `path` itself, or the regular file a link at `path` leads
// to, so that a user's link to a file kept elsewhere stays a link.
QByteArray replacedFile(const QByteArray& path) {
    struct stat link {};
    if (::lstat(path.constData(), &link) != 0 || !S_ISLNK(link.st_mode))
        return path;
    char resolved[PATH_MAX];
    struct stat target {};
    if (::realpath(path.constData(), resolved) && ::stat(resolved, &target) == 0 && S_ISREG(target.st_mode))
        return QByteArray(resolved);
    return path;  // a link to anything else is replaced by the file
}

// Creates a new, hidden temporary file beside `target` with `mode` (less the user's mask).
bool createTemporary(const QByteArray& target, mode_t mode, Temporary* temporary) {
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray() : target.left(slash + 1);
    const QByteArray name = slash < 0 ? target : target.mid(slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray candidate = folder + '.' + name + '.' +
                                     QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".tmp";
        const int fd = ::open(candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            temporary->fd = fd;
            temporary->path = candidate;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// Why no file can be made in the missing folder of `target`: the nearest folder above
// it that exists is not a folder, or the user may not make anything in it; else it is
// simply missing. A user folder that could not be made ends here too, and the user
// hears the cause rather than "No such file or directory".
int missingFolderCause(const QByteArray& target) {
    QByteArray above = target;
    for (;;) {
        const qsizetype slash = above.lastIndexOf('/');
        if (slash <= 0)
            return ENOENT;
        above.truncate(slash);
        struct stat info {};
        if (::stat(above.constData(), &info) != 0) {
            if (errno == ENOENT)
                continue;
            return errno;
        }
        if (!S_ISDIR(info.st_mode))
            return ENOTDIR;
        if (above != target.left(target.lastIndexOf('/')) &&
            ::faccessat(AT_FDCWD, above.constData(), W_OK | X_OK, AT_EACCESS) != 0)
            return errno;
        return ENOENT;
    }
}

bool writeAll(int fd, const QByteArray& bytes, const std::optional<WriteFault>& fault) {
    qint64 done = 0;
    while (done < bytes.size()) {
        qint64 chunk = bytes.size() - done;
        if (fault && fault->stage == WriteFault::Stage::Write) {
            if (done >= fault->afterBytes) {
                errno = fault->error;
                return false;
            }
            chunk = std::min(chunk, fault->afterBytes - done);
        }
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(chunk));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += written;
    }
    return true;
}

}  // namespace

void injectWriteFault(std::optional<WriteFault> fault) { armedFault() = fault; }

Outcome writeFileWhole(const QString& path, const QByteArray& bytes, FileAccess access, Durability durability) {
    const bool flushed = durability == Durability::Flushed;
    const std::optional<WriteFault> fault = flushed ? std::exchange(armedFault(), std::nullopt) : std::nullopt;
    const auto fail = [](int code) { return Failure{systemText(code)}; };
    if (path.isEmpty())
        return fail(ENOENT);

    // The temporary file is made beside the name and renamed onto it; rename() replaces
    // a link at that name rather than what it leads to, so a file of the program's own
    // never reaches a file elsewhere through a link planted in its place.
    const QByteArray name = QFile::encodeName(path);
    const QByteArray target = access == FileAccess::Shared ? replacedFile(name) : name;
    const bool isPrivate = access == FileAccess::Private;
    Temporary temporary;
    // A private file is never readable by others, not even while it is being written; a
    // file of the program's own is written by no one else, whatever the mask allows.
    const mode_t created = isPrivate ? 0600 : access == FileAccess::Own ? 0644 : 0666;
    if (!createTemporary(target, created, &temporary))
        return fail(errno == ENOENT ? missingFolderCause(target) : errno);
    struct stat old {};
    if (access != FileAccess::Shared) {
        // The user reads and writes it next time, whatever the mask or the mode of the
        // file it replaces: a mode that locked the user out (000) is not kept.
        struct stat made {};
        if (::fstat(temporary.fd, &made) != 0 || ::fchmod(temporary.fd, (made.st_mode & created) | 0600) != 0)
            return fail(errno);
    } else if (::lstat(target.constData(), &old) == 0 && S_ISREG(old.st_mode)) {
        // A replaced file keeps who may read it (a link's target is no replaced file).
        if (::fchmod(temporary.fd, old.st_mode & 07777) != 0)
            return fail(errno);
    }

    if (!writeAll(temporary.fd, bytes, fault))
        return fail(errno);
    // The content must be on the disk before it replaces the old file: a disk that fills
    // up or fails may report it only now.
    if (fault && fault->stage == WriteFault::Stage::Flush)
        return fail(fault->error);
    if (flushed && ::fsync(temporary.fd) != 0)
        return fail(errno);
    const int fd = std::exchange(temporary.fd, -1);
    if (::close(fd) != 0)
        return fail(errno);
    if (::rename(temporary.path.constData(), target.constData()) != 0)
        return fail(errno);
    temporary.renamed = true;
    if (!flushed)
        return {};

    // Best effort: the new name survives a power cut. The file is in place whatever this says.
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : target.left(slash);
    const int folderFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return {};
}

Outcome writeSettingsFile(const QString& path, const QByteArray& bytes) {
    if (Outcome written = writeFileWhole(path, bytes, FileAccess::Own); !written)
        return written;
    const Result<QByteArray> back = readRegularFile(path, std::max<qint64>(bytes.size(), kSettingsFileLimit));
    if (!back)
        return Failure{QStringLiteral("it was written but cannot be read back: %1").arg(back.error())};
    if (*back != bytes)
        return Failure{QStringLiteral("it was written but reads back otherwise")};
    return {};
}

void removeStrayTemporaries(const QString& folder, const QStringList& names, int ageSeconds) {
    QStringList escaped;
    for (const QString& name : names)
        escaped.append(QRegularExpression::escape(name).replace(QStringLiteral("\\*"), QStringLiteral("[^/]*")));
    // As createTemporary() names them: the random part is a number in base 36.
    removeOldFiles(
        folder,
        QRegularExpression(
            QStringLiteral("^\\.(?:%1)\\.[0-9a-z]+\\.tmp(?:-journal)?$").arg(escaped.join(QLatin1Char('|')))),
        ageSeconds);
}

void removeOldFiles(const QString& folder, const QRegularExpression& pattern, int ageSeconds) {
    const QDir dir(folder);
    const time_t oldest = ::time(nullptr) - ageSeconds;
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!pattern.match(entry).hasMatch())
            continue;
        const QByteArray path = QFile::encodeName(dir.filePath(entry));
        struct stat info {};
        if (::lstat(path.constData(), &info) == 0 && S_ISREG(info.st_mode) && info.st_mtime < oldest)
            ::unlink(path.constData());
    }
}

Result<QByteArray> readRegularFile(const QString& path, qint64 limit) {
    const auto fail = [](int code) { return Failure{systemText(code)}; };
    const auto notRegular = [] { return Failure{QStringLiteral("it is not a regular file")}; };
    const auto tooLarge = [limit] { return Failure{QStringLiteral("it is larger than %1 bytes").arg(limit)}; };
    if (path.isEmpty())
        return fail(ENOENT);
    const QByteArray name = QFile::encodeName(path);
    // Looked at before it is opened: opening a FIFO waits for a writer, and opening a
    // device may act on it.
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        return fail(errno);
    if (!S_ISREG(info.st_mode))
        return notRegular();
    if (info.st_size > limit)
        return tooLarge();
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return fail(errno);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    // Looked at again through what was opened, as the name may have changed in between.
    if (::fstat(fd, &info) != 0)
        return fail(errno);
    if (!S_ISREG(info.st_mode))
        return notRegular();
    if (info.st_size > limit)
        return tooLarge();
    // Read straight into its place, in one call for a file that stays as it was looked at:
    // room for one byte more shows where it ends, or that it grew meanwhile.
    QByteArray content(qsizetype(info.st_size) + 1, Qt::Uninitialized);
    qsizetype got = 0;
    for (;;) {
        if (got == content.size()) {
            // A file that grew past the bound since it was looked at is refused all the same.
            if (got > limit)
                return tooLarge();
            content.resize(qsizetype(std::min<qint64>(qint64(content.size()) * 2, limit + 1)));
        }
        const ssize_t part = ::read(fd, content.data() + got, size_t(content.size() - got));
        if (part < 0 && errno == EINTR)
            continue;
        if (part < 0)
            return fail(errno);
        if (part == 0) {
            content.truncate(got);
            return content;
        }
        got += part;
    }
}

std::optional<QByteArray> readSettingsFile(const QString& path, qint64 limit) {
    Result<QByteArray> content = readRegularFile(path, limit);
    return content ? std::optional<QByteArray>(std::move(*content)) : std::nullopt;
}

}  // namespace velmora::platform

#include "platform/data/sql_connection.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <utility>

namespace velmora::platform {

namespace {

// How long a statement waits for a lock another program holds on the file before it gives
// up with SQLITE_BUSY. Qt's own default (5 s) would freeze the windows for as long at every
// statement; a writer of these small files is done well within this.
const QString kBusyTimeout = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kLockWaitMs);

// The files SQLite keeps beside a database: the rollback journal, the write-ahead log and
// the log's index.
constexpr const char* kCompanions[] = {"-journal", "-wal", "-shm"};

// The file SQLite keeps beside the database at `path` under the name `suffix`: it names it
// after the database's own file, links resolved.
QString besideDatabase(const QString& path, const char* suffix) {
    const QFileInfo file(path);
    const QString real = file.canonicalFilePath();
    return (real.isEmpty() ? file.absoluteFilePath() : real) + QLatin1String(suffix);
}

// Whether something is at `path` that is no regular file: a link (whatever it leads to), a
// FIFO, a device, a socket, a folder.
bool isOddFile(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && !S_ISREG(info.st_mode);
}

// Why the shipped database `path` is not opened: the first file SQLite would open beside
// it that is no regular file; empty when there is none.
QString oddCompanion(const QString& path) {
    for (const char* suffix : kCompanions) {
        if (const QString companion = besideDatabase(path, suffix); isOddFile(companion))
            return QStringLiteral("the database is not opened while %1 beside it is not a regular file")
                .arg(QFileInfo(companion).fileName());
    }
    return {};
}

// Removes what stands beside the program's own database `path` in the place of a file
// SQLite keeps there and is no regular file; a link goes unread. None of them is the
// program's: SQLite makes its journal and log as regular files, and would otherwise wait
// on a FIFO for good or read and write through a link. Empty, or why one cannot go.
QString removeOddCompanions(const QString& path) {
    for (const char* suffix : kCompanions) {
        const QString companion = besideDatabase(path, suffix);
        if (isOddFile(companion) && ::unlink(QFile::encodeName(companion).constData()) != 0 && errno != ENOENT)
            return QStringLiteral("%1 beside it is not a regular file and cannot be removed (%2)")
                .arg(QFileInfo(companion).fileName(), qt_error_string(errno));
    }
    return {};
}

}  // namespace

bool commitsReachTheFile(const uchar* header, const QString& path) {
    // The header's write and read versions: 1 for rollback-journal mode, 2 for write-ahead
    // log. A log left beside the file is read by SQLite whatever the header says.
    if (header[18] != 1 || header[19] != 1)
        return false;
    struct stat info {};
    return ::lstat(QFile::encodeName(besideDatabase(path, "-wal")).constData(), &info) != 0 && errno == ENOENT;
}

bool readerWouldWait(int fd) {
    // SQLite's locks on a database file in rollback mode are POSIX locks on fixed bytes past
    // the first gigabyte: the pending byte, the reserved byte after it, and a shared range of
    // 510 bytes after that. A reader takes a read lock on the pending byte and then on the
    // shared range; a committing writer holds a write lock on the one or the other.
    constexpr off_t kPendingByte = 0x40000000;
    constexpr off_t kSharedFirst = kPendingByte + 2;
    constexpr off_t kSharedSize = 510;
    for (const auto& [start, length] : {std::pair{kPendingByte, off_t(1)}, std::pair{kSharedFirst, kSharedSize}}) {
        struct flock lock {};
        lock.l_type = F_RDLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = start;
        lock.l_len = length;
        if (::fcntl(fd, F_GETLK, &lock) != 0 || lock.l_type != F_UNLCK)
            return true;
    }
    return false;
}

bool isLockedError(const QSqlError& error) {
    bool isNumber = false;
    const int code = error.nativeErrorCode().toInt(&isNumber) & 0xff;  // SQLite's primary code
    return isNumber && (code == 5 || code == 6);                       // SQLITE_BUSY, SQLITE_LOCKED
}

SqlConnection::SqlConnection() {
    static std::atomic<int> next{0};
    name_ = QStringLiteral("velmora-sql-%1").arg(++next);
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
}

SqlConnection::~SqlConnection() {
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
}

Outcome SqlConnection::openReadOnly(const QString& path) {
    const QFileInfo file(path);
    if (!file.exists())
        return Failure{QStringLiteral("the file is missing")};
    if (!file.isFile())
        return Failure{QStringLiteral("it is not a file")};
    // SQLite says only "unable to open database file" when it may not read the file; the
    // system names the cause ("Permission denied").
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return Failure{qt_error_string(errno)};
    ::close(fd);
    if (const QString odd = oddCompanion(path); !odd.isEmpty())
        return Failure{odd};
    db_.setDatabaseName(path);
    db_.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;") + kBusyTimeout);
    if (!db_.open())
        return Failure{db_.lastError().text()};
    return {};
}

Outcome SqlConnection::openExisting(const QString& path) {
    const QFileInfo file(path);
    if (!file.exists())
        return Failure{QStringLiteral("the file is missing")};
    if (!file.isFile())
        return Failure{QStringLiteral("it is not a file")};
    if (const QString odd = removeOddCompanions(path); !odd.isEmpty())
        return Failure{odd};
    // "mode=rw" opens for reading and writing but never creates: a file that went in the
    // meantime is an error, not a new empty database. Every byte SQLite would take for
    // part of the URI is escaped.
    db_.setDatabaseName(QStringLiteral("file:") + QString::fromLatin1(QUrl::toPercentEncoding(path, "/")) +
                        QStringLiteral("?mode=rw"));
    db_.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;") + kBusyTimeout);
    if (!db_.open())
        return Failure{db_.lastError().text()};
    return {};
}

Outcome SqlConnection::openWritable(const QString& path) {
    if (const QString odd = removeOddCompanions(path); !odd.isEmpty())
        return Failure{odd};
    db_.setDatabaseName(path);
    db_.setConnectOptions(kBusyTimeout);
    if (!db_.open())
        return Failure{db_.lastError().text()};
    return {};
}

}  // namespace velmora::platform

#pragma once

#include "common/result.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

namespace velmora::platform {

// How long, in milliseconds, a statement waits for a lock another program holds on a
// database file before it gives up; the failure then carries SQLITE_BUSY
// (isLockedError()).
inline constexpr int kLockWaitMs = 2000;

// Whether `error` is SQLite's "database is locked": another program holds the file.
bool isLockedError(const QSqlError& error);

// Whether a reader of the SQLite database open on `fd` would have to wait now: another
// program holds the lock of a writer that is committing (pending or exclusive). A writer
// that has only begun (reserved) lets readers in, as SQLite does. True when it cannot tell.
bool readerWouldWait(int fd);

// Whether the database whose header (its first 20 bytes or more) is `header` keeps every
// commit in its own file: in rollback-journal mode, as the header says, with no write-ahead
// log beside it at `path`. In write-ahead-log mode a commit goes to the log and leaves the
// file itself as it was.
bool commitsReachTheFile(const uchar* header, const QString& path);

// One SQLite connection of its own. Qt keeps connections in a global list by name, so
// each gets a unique name and is taken off the list when it goes, on every path.
class SqlConnection {
public:
    SqlConnection();
    ~SqlConnection();
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;

    // SQLite opens the files it keeps beside a database (the journal, the write-ahead log
    // and its index) by name, whatever stands there: a FIFO there would block the opening
    // for good, a link would lead it to another file. So each open first looks at them: a
    // shipped database, which the program only reads and whose folder is not the user's,
    // is not opened while one of them is no regular file; a file of the program's own
    // (openExisting(), openWritable()) has such a thing removed unread. What is put there
    // between this look and SQLite's own opening is not seen: only whoever may write the
    // folder can do that, the user in their own folder, the administrator in the program's.

    // Opens an existing file for reading only. A missing file is an error rather than
    // the empty database SQLite would create in its place.
    Outcome openReadOnly(const QString& path);
    // Opens an existing file for reading and writing without creating it. A reader of a
    // file the program itself writes uses this: a write cut off by a crash or a power cut
    // leaves a journal that only a connection allowed to write can roll back; read-only,
    // the file would stay unreadable for good.
    Outcome openExisting(const QString& path);
    // Opens the file for reading and writing, creating it when it is not there.
    Outcome openWritable(const QString& path);

    QSqlDatabase& db() { return db_; }

private:
    QString name_;
    QSqlDatabase db_;
};

}  // namespace velmora::platform

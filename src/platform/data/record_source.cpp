#include "platform/data/record_source.h"

#include "platform/data/sql_connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <optional>

namespace velmora::platform {

namespace {

// The overlay's one table: one row per changed field of a record.
const QString kOverlayTable = QStringLiteral("Edits");
const QString kCreateOverlay = QStringLiteral(
    "CREATE TABLE Edits (Record TEXT NOT NULL, Field TEXT NOT NULL, Value TEXT NOT NULL, "
    "PRIMARY KEY (Record, Field))");

// Makes `folder` and the folders above it that are missing (0700: they hold the user's
// own files); 0 or the system's error code of what stood in the way.
int makeFolders(const QString& folder) {
    if (folder.isEmpty())
        return ENOENT;
    const QByteArray path = QFile::encodeName(QDir::cleanPath(folder));
    for (qsizetype slash = path.indexOf('/', 1);; slash = path.indexOf('/', slash + 1)) {
        const QByteArray step = slash < 0 ? path : path.left(slash);
        if (::mkdir(step.constData(), 0700) != 0 && errno != EEXIST)
            return errno;
        struct stat info {};
        if (::stat(step.constData(), &info) != 0)
            return errno;
        if (!S_ISDIR(info.st_mode))
            return ENOTDIR;
        if (slash < 0)
            return 0;
    }
}

// Makes a new empty file for the user only beside `path`, named as the program names its
// temporary files (".NAME.RANDOM.tmp"), so that two copies of the program making the file
// at once never touch each other's, and what a crash leaves is known for the program's
// own; an empty file is an empty database to SQLite. 0 with its name in `made`, or the
// system's error code.
int createPrivateTemporary(const QString& path, QString* made) {
    const QFileInfo info(path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.') +
                                  QString::number(QRandomGenerator::global()->generate(), 36) + QStringLiteral(".tmp");
        const QByteArray name = QFile::encodeName(candidate);
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return errno;
        }
        const int code = ::fchmod(fd, 0600) == 0 ? 0 : errno;
        ::close(fd);
        if (code != 0) {
            ::unlink(name.constData());
            return code;
        }
        *made = candidate;
        return 0;
    }
    return EEXIST;
}

// Whether `path` is a symbolic link (a dangling one too).
bool isLink(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

// Readies the existing file `path` for a write: it becomes the user's only, and it and its
// folder (where the journal goes) must be writable. 0 or the system's error code. A link
// in its place is refused, never followed (writeOverlay() replaces one before it gets
// here), so no file elsewhere has its permissions changed.
int makePrivate(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0)
        return errno;
    if (S_ISLNK(info.st_mode))
        return ELOOP;
    if ((info.st_mode & 077) != 0 && ::chmod(name.constData(), info.st_mode & 0700) != 0)
        return errno;
    if (::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) != 0)
        return errno;
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    if (::faccessat(AT_FDCWD, folder.constData(), W_OK | X_OK, AT_EACCESS) != 0)
        return errno;
    return 0;
}

// Why a file cannot be used while another program (another copy of this one, a database
// tool) holds its lock. Each statement waits kLockWaitMs for it, then gives up.
const QString kLocked = QStringLiteral("another program holds the file locked");

// Why a write to the database `path` failed, in the system's words where SQLite's stand
// for one of them ("database or disk is full" is "No space left on device").
QString writeCause(const QSqlError& error, const QString& path) {
    bool isNumber = false;
    const int code = error.nativeErrorCode().toInt(&isNumber) & 0xff;  // SQLite's primary code
    if (isLockedError(error))
        return kLocked;
    if (isNumber) {
        switch (code) {
        case 13: return qt_error_string(ENOSPC);  // SQLITE_FULL
        case 10: return qt_error_string(EIO);     // SQLITE_IOERR
        case 3:                                   // SQLITE_PERM
        case 8:                                   // SQLITE_READONLY
        case 14:                                  // SQLITE_CANTOPEN
            if (const int cause = makePrivate(path))
                return qt_error_string(cause);
            break;
        default: break;
        }
    }
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

// What tells one state of a file from another: a file written again, or another file put
// in its place, differs in one of these.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};
    // SQLite counts every change it commits to the file in its header, which tells a change
    // apart where the file system keeps its times too coarsely to.
    quint32 commits = 0;
    // Whether a commit changes the file at all (commitsReachTheFile()): in write-ahead-log
    // mode a commit changes none of the above, and the stamp tells nothing.
    bool telling = false;

    bool operator==(const FileStamp& o) const {
        return device == o.device && inode == o.inode && size == o.size && commits == o.commits &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
               changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }
};

// The file's stamp; and, given `readerWaits`, whether a reader of it would have to wait now.
// Only a regular file has one. Anything else is not opened at all: an opening waits on a
// FIFO until a writer comes, for good if none does. One put there between the look and the
// opening is not waited for either.
std::optional<FileStamp> stampOf(const QString& path, bool* readerWaits = nullptr) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    unsigned char header[28] = {};
    const bool read = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                      ::pread(fd, header, sizeof header, 0) == ssize_t(sizeof header);
    if (read && readerWaits)
        *readerWaits = readerWouldWait(fd);
    ::close(fd);
    if (!read)
        return std::nullopt;
    const quint32 commits = quint32(header[24]) << 24 | quint32(header[25]) << 16 | quint32(header[26]) << 8 |
                            header[27];
    return FileStamp{
        st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim, commits, commitsReachTheFile(header, path)};
}

// The shipped rows of each table as last read, beside the state of the file they were read
// from: a window opened again asks the file whether it changed and whether a program is
// committing a change to it, which costs far less than opening the database to read the
// table again.
struct ShippedRead {
    FileStamp stamp;
    QList<QStringList> rows;
};

QHash<QString, ShippedRead>& shippedReads() {
    static QHash<QString, ShippedRead> reads;
    return reads;
}

QString readKey(const QString& path, const TableShape& shape) {
    return QFileInfo(path).absoluteFilePath() + QLatin1Char('\n') + shape.table + QLatin1Char('\n') +
           shape.fields.join(QLatin1Char('\n'));
}

// The rows kept from the last read of the table `shape` of `path`, while the file has the
// stamp it had then and the stamp tells every commit; null otherwise.
const QList<QStringList>* keptRows(const QString& path, const TableShape& shape,
                                   const std::optional<FileStamp>& stamp) {
    if (!stamp || !stamp->telling)
        return nullptr;
    const auto kept = shippedReads().constFind(readKey(path, shape));
    return kept != shippedReads().cend() && kept->stamp == *stamp ? &kept->rows : nullptr;
}

}  // namespace

RecordSource::RecordSource(QObject* parent) : QObject(parent) {}

void RecordSource::open(const QString& path, const TableShape& shape, const QString& overlayPath) {
    shape_ = shape;
    overlayPath_ = overlayPath;
    rows_.clear();
    problem_.clear();
    writable_ = false;
    position_ = -1;
    if (readShipped(path)) {
        writable_ = !overlayPath.isEmpty() && readOverlay();
        if (!rows_.isEmpty())
            position_ = 0;
    }
    emit currentChanged(position_);
}

void RecordSource::takeShipped(const QList<QStringList>& rows) {
    rows_.reserve(rows.size());
    for (const QStringList& shipped : rows)
        rows_.append({shipped, shipped});
}

bool RecordSource::readShipped(const QString& path) {
    // Rows read before serve while the file is as it was then, every commit would have
    // changed it, and no program is committing a change to it; only otherwise is the
    // database opened (and waited for).
    bool readerWaits = true;
    const std::optional<FileStamp> now = stampOf(path, &readerWaits);
    if (const QList<QStringList>* kept = readerWaits ? nullptr : keptRows(path, shape_, now)) {
        takeShipped(*kept);
        return true;
    }
    const QString file = QDir::toNativeSeparators(path);
    SqlConnection connection;
    if (const Outcome opened = connection.openReadOnly(path); !opened) {
        problem_ = QStringLiteral("%1: %2.").arg(file, opened.error());
        return false;
    }
    // A file that is no database fails even the question of its tables, and so does one
    // another program holds locked. Asked first, so that a lock costs one wait, not one
    // for every question, and is not taken for a missing table.
    {
        QSqlQuery probe(connection.db());
        if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
            problem_ = isLockedError(probe.lastError())
                           ? QStringLiteral("%1: %2; try again when it is done.").arg(file, kLocked)
                           : QStringLiteral("%1: the file cannot be read as a database (%2).")
                                 .arg(file, probe.lastError().databaseText());
            return false;
        }
    }
    // Taken before the rows are read: a change made while they are read makes the next
    // opening read them again.
    const std::optional<FileStamp> stamp = stampOf(path);
    if (const QList<QStringList>* kept = keptRows(path, shape_, stamp)) {
        takeShipped(*kept);
        return true;
    }
    const QSqlRecord columns = connection.db().record(shape_.table);
    if (columns.isEmpty()) {
        problem_ = QStringLiteral("%1: the database has no table %2.").arg(file, shape_.table);
        return false;
    }
    QList<int> indexes;
    for (const QString& field : shape_.fields) {
        const int index = columns.indexOf(field);
        if (index < 0) {
            problem_ = QStringLiteral("%1: the table %2 has no field %3.").arg(file, shape_.table, field);
            return false;
        }
        indexes.append(index);
    }
    QSqlQuery query(connection.db());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(shape_.table, shape_.fields.first()))) {
        problem_ = QStringLiteral("%1: the table %2 cannot be read (%3).")
                       .arg(file, shape_.table,
                            isLockedError(query.lastError()) ? kLocked : query.lastError().databaseText());
        return false;
    }
    QList<QStringList> read;
    while (query.next()) {
        QStringList shipped;
        shipped.reserve(indexes.size());
        for (const int index : indexes)
            shipped.append(query.value(index).toString());
        read.append(shipped);
        rows_.append({shipped, shipped});
    }
    if (stamp && stamp->telling && !query.lastError().isValid())
        shippedReads().insert(readKey(path, shape_), {*stamp, read});
    return true;
}

bool RecordSource::readOverlay() {
    // A link in the file's place is not the user's file of changes, whatever it leads to:
    // it is not read, and the first change replaces it with a file of the user's own.
    const QFileInfo info(overlayPath_);
    if (!info.exists() || isLink(overlayPath_))
        return true;
    const QString file = QDir::toNativeSeparators(overlayPath_);
    // A save cut off halfway (the program killed, the power gone) leaves a journal beside
    // the file, and the file is unreadable until SQLite rolls the journal back, which
    // needs a connection that may write. Nothing else is written: a damaged file stays as
    // the user left it.
    SqlConnection connection;
    if (const Outcome opened = connection.openExisting(overlayPath_); !opened) {
        problem_ =
            QStringLiteral("%1: %2. Your changes are not shown and none can be made now.").arg(file, opened.error());
        return false;
    }
    QSqlQuery query(connection.db());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT Record, Field, Value FROM %1").arg(kOverlayTable))) {
        problem_ = QStringLiteral(
                       "%1: the file of your changes cannot be read (%2). "
                       "Your changes are not shown and none can be made now.")
                       .arg(file, isLockedError(query.lastError()) ? kLocked : query.lastError().databaseText());
        return false;
    }
    QHash<QString, qsizetype> byKey;
    for (qsizetype r = 0; r < rows_.size(); ++r)
        byKey.insert(rows_.at(r).shipped.first(), r);
    bool keyEdited = false;
    while (query.next()) {
        const auto row = byKey.constFind(query.value(0).toString());
        const qsizetype field = shape_.fields.indexOf(query.value(1).toString());
        // Edits of records or fields the shipped table no longer has are kept, not shown.
        if (row == byKey.constEnd() || field < 0)
            continue;
        rows_[*row].shown[field] = query.value(2).toString();
        keyEdited = keyEdited || field == 0;
    }
    // An edited key takes its place in the order the next time the table is read.
    if (keyEdited)
        std::stable_sort(rows_.begin(), rows_.end(), [](const Row& a, const Row& b) {
            return QString::compare(a.shown.first(), b.shown.first(), Qt::CaseInsensitive) < 0;
        });
    return true;
}

QString RecordSource::value(const QString& field) const { return value(position_, field); }

QString RecordSource::value(qsizetype row, const QString& field) const {
    const qsizetype index = shape_.fields.indexOf(field);
    if (row < 0 || row >= rows_.size() || index < 0)
        return {};
    return rows_.at(row).shown.at(index);
}

void RecordSource::first() { moveTo(0); }
void RecordSource::previous() { moveTo(position_ - 1); }
void RecordSource::next() { moveTo(position_ + 1); }
void RecordSource::last() { moveTo(rows_.size() - 1); }

void RecordSource::moveTo(qsizetype row) {
    if (rows_.isEmpty())
        return;
    setPosition(std::clamp<qsizetype>(row, 0, rows_.size() - 1));
}

void RecordSource::setPosition(qsizetype row) {
    if (row == position_)
        return;
    position_ = row;
    emit currentChanged(row);
}

qsizetype RecordSource::find(const QString& field, const QString& value) const {
    const qsizetype index = shape_.fields.indexOf(field);
    if (index < 0)
        return -1;
    for (qsizetype r = 0; r < rows_.size(); ++r) {
        if (QString::compare(rows_.at(r).shown.at(index), value, Qt::CaseInsensitive) == 0)
            return r;
    }
    return -1;
}

bool RecordSource::findFirst(const QString& field, const QString& value) {
    const qsizetype row = find(field, value);
    if (row < 0)
        return false;
    setPosition(row);
    return true;
}

Outcome RecordSource::edit(const QHash<QString, QString>& values) {
    if (position_ < 0)
        return {};
    Row& row = rows_[position_];
    QHash<QString, QString> changes;
    QStringList wrong;
    // In the order of the fields, so that a message lists them as the boxes stand.
    for (qsizetype index = 0; index < shape_.fields.size(); ++index) {
        const QString& field = shape_.fields.at(index);
        const auto typed = values.constFind(field);
        // What shows unchanged is kept as it is stored, whatever its form.
        if (typed == values.constEnd() || row.shown.at(index) == *typed)
            continue;
        const std::optional<QString> value = storedForm(field, *typed);
        if (!value)
            wrong.append(QStringLiteral("%1: %2").arg(field, formOf(field)->form));
        else if (row.shown.at(index) != *value)
            changes.insert(field, *value);
    }
    if (!wrong.isEmpty())
        return Failure{wrong.join(QLatin1Char('\n'))};
    if (changes.isEmpty())
        return {};
    if (!writable_)
        return Failure{QStringLiteral("%1: changes cannot be kept now.").arg(QDir::toNativeSeparators(overlayPath_))};
    if (Outcome written = writeOverlay(row.shipped.first(), changes); !written)
        return written;
    for (auto it = changes.begin(); it != changes.end(); ++it)
        row.shown[shape_.fields.indexOf(it.key())] = it.value();
    return {};
}

const FieldForm* RecordSource::formOf(const QString& field) const {
    const auto form = std::find_if(shape_.forms.begin(), shape_.forms.end(),
                                   [&field](const FieldForm& f) { return f.name == field; });
    return form == shape_.forms.end() ? nullptr : &*form;
}

std::optional<QString> RecordSource::storedForm(const QString& field, const QString& typed) const {
    const FieldForm* form = formOf(field);
    return form && form->fromTyped ? form->fromTyped(typed) : typed;
}

QString RecordSource::formMissed(const QString& field, const QString& typed) const {
    return storedForm(field, typed) ? QString() : formOf(field)->form;
}

Outcome RecordSource::writeOverlay(const QString& key, const QHash<QString, QString>& changes) {
    bool madeMeanwhile = false;
    Outcome written = writeOverlayOnce(key, changes, &madeMeanwhile);
    // Another copy of the program made the file while this one made its own: the change
    // goes into that one, as into any file of changes that is there.
    if (madeMeanwhile)
        written = writeOverlayOnce(key, changes, &madeMeanwhile);
    return written;
}

Outcome RecordSource::writeOverlayOnce(const QString& key, const QHash<QString, QString>& changes,
                                       bool* madeMeanwhile) {
    *madeMeanwhile = false;
    const QString file = QDir::toNativeSeparators(overlayPath_);
    const auto failed = [&file](const QString& why) {
        return Failure{QStringLiteral("%1: your change could not be saved (%2).").arg(file, why)};
    };
    const QFileInfo info(overlayPath_);
    if (const int cause = makeFolders(info.absolutePath()))
        return failed(qt_error_string(cause));
    // A new overlay is made complete under another name and then moved into place, so a
    // failure leaves no half-made file; an existing one changes in a single transaction.
    // SQLite opens files by name and follows links; so a link in the file's place (to a
    // file elsewhere, to a folder, or to nothing) is never opened: it counts as no file
    // and is replaced by the new one. Only the user can change the user folder (0700)
    // between this look and SQLite's open.
    const bool replacesLink = isLink(overlayPath_);
    const bool fresh = replacesLink || !info.exists();
    QString target = overlayPath_;
    // It holds what the user typed: only the user may read it, its journal too (SQLite
    // gives the journal the file's permissions). Made here rather than by SQLite, which
    // would make it as the user's mask allows and name no cause when it cannot.
    if (const int cause = fresh ? createPrivateTemporary(overlayPath_, &target) : makePrivate(target))
        return failed(qt_error_string(cause));
    bool ok = false;
    QString why;
    {
        SqlConnection connection;
        if (const Outcome opened = connection.openWritable(target); !opened) {
            const int cause = makePrivate(target);
            why = cause ? qt_error_string(cause) : opened.error();
        } else {
            QSqlDatabase& db = connection.db();
            QSqlQuery query(db);
            // BEGIN and COMMIT as statements: a failed one keeps SQLite's code, which names
            // the cause (the driver's own transaction calls drop it).
            ok = (!fresh || query.exec(kCreateOverlay)) && query.exec(QStringLiteral("BEGIN"));
            for (auto it = changes.begin(); ok && it != changes.end(); ++it) {
                const qsizetype index = shape_.fields.indexOf(it.key());
                const bool shipped = rows_.at(position_).shipped.at(index) == it.value();
                ok = query.prepare(shipped ? QStringLiteral("DELETE FROM Edits WHERE Record = ? AND Field = ?")
                                           : QStringLiteral("INSERT OR REPLACE INTO Edits (Record, Field, Value) "
                                                            "VALUES (?, ?, ?)"));
                query.addBindValue(key);
                query.addBindValue(it.key());
                if (!shipped)
                    query.addBindValue(it.value());
                ok = ok && query.exec();
            }
            if (ok)
                ok = query.exec(QStringLiteral("COMMIT"));
            if (!ok) {
                why = writeCause(query.lastError(), target);
                query.exec(QStringLiteral("ROLLBACK"));
            }
        }
    }
    if (ok && fresh) {
        const QByteArray from = QFile::encodeName(target);
        const QByteArray to = QFile::encodeName(overlayPath_);
        // A link in the file's place is replaced. Where there was no file, the new one
        // goes in only if no other copy of the program made one meanwhile, which link()
        // tells (rename() would put one copy's changes over the other's); a file system
        // without hard links gets the rename.
        if (replacesLink) {
            if (::rename(from.constData(), to.constData()) != 0) {
                ok = false;
                why = qt_error_string(errno);
            }
        } else if (::link(from.constData(), to.constData()) == 0) {
            ::unlink(from.constData());
        } else if (errno == EEXIST) {
            ok = false;
            *madeMeanwhile = true;
            why = QStringLiteral("another copy of the program made the file at the same moment; try again");
        } else if (::rename(from.constData(), to.constData()) != 0) {
            ok = false;
            why = qt_error_string(errno);
        }
    }
    if (!ok) {
        if (fresh) {
            QFile::remove(target);
            QFile::remove(target + QStringLiteral("-journal"));
        }
        return failed(why);
    }
    return {};
}

}  // namespace velmora::platform

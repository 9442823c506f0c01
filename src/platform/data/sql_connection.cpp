#include "platform/data/sql_connection.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>

#include <fcntl.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>

namespace velmora::platform {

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
    db_.setDatabaseName(path);
    db_.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db_.open())
        return Failure{db_.lastError().text()};
    return {};
}

Outcome SqlConnection::openWritable(const QString& path) {
    db_.setDatabaseName(path);
    db_.setConnectOptions({});
    if (!db_.open())
        return Failure{db_.lastError().text()};
    return {};
}

}  // namespace velmora::platform

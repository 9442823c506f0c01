#include "platform/data/sql_connection.h"

#include <QFileInfo>
#include <QSqlError>

#include <atomic>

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

bool SqlConnection::openReadOnly(const QString& path, QString* error) {
    const QFileInfo file(path);
    if (!file.exists()) {
        *error = QStringLiteral("the file is missing");
        return false;
    }
    if (!file.isFile()) {
        *error = QStringLiteral("it is not a file");
        return false;
    }
    db_.setDatabaseName(path);
    db_.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db_.open()) {
        *error = db_.lastError().text();
        return false;
    }
    return true;
}

bool SqlConnection::openWritable(const QString& path, QString* error) {
    db_.setDatabaseName(path);
    db_.setConnectOptions({});
    if (!db_.open()) {
        *error = db_.lastError().text();
        return false;
    }
    return true;
}

}  // namespace velmora::platform

#pragma once

#include "common/result.h"

#include <QSqlDatabase>
#include <QString>

namespace velmora::platform {

// One SQLite connection of its own. Qt keeps connections in a global list by name, so
// each gets a unique name and is taken off the list when it goes, on every path.
class SqlConnection {
public:
    SqlConnection();
    ~SqlConnection();
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;

    // Opens an existing file for reading only. A missing file is an error rather than
    // the empty database SQLite would create in its place.
    Outcome openReadOnly(const QString& path);
    // Opens the file for reading and writing, creating it when it is not there.
    Outcome openWritable(const QString& path);

    QSqlDatabase& db() { return db_; }

private:
    QString name_;
    QSqlDatabase db_;
};

}  // namespace velmora::platform

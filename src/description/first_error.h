#pragma once

#include "description/canonical_json.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

namespace velmora::description {

// What the readers of descriptions share: they keep the first error, "FILE: WHERE: WHAT",
// since whatever follows it would only repeat it, and they check keys and strings alike.
class FirstError {
public:
    explicit FirstError(QString file) : file_(std::move(file)) {}

    bool failed() const { return !error_.isEmpty(); }
    QString error() const { return error_; }

    bool fail(const QString& where, const QString& what) {
        if (error_.isEmpty())
            error_ = QStringLiteral("%1: %2: %3").arg(file_, where, what);
        return false;
    }
    // An error that names its own file (a text file beside the description).
    void failWith(const QString& error) {
        if (error_.isEmpty())
            error_ = error;
    }

    bool onlyKnownKeys(const QJsonObject& o, const QStringList& known, const QString& where) {
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (!known.contains(it.key()))
                return fail(where, QStringLiteral("unknown key \"%1\"").arg(it.key()));
        }
        return true;
    }

    QString string(const QJsonObject& o, const QString& key, const QString& where, bool required = false) {
        const QJsonValue v = o.value(key);
        if (v.isUndefined()) {
            if (required)
                fail(where, QStringLiteral("missing key \"%1\"").arg(key));
            return {};
        }
        if (!v.isString())
            fail(where, QStringLiteral("key \"%1\" must be a string, not %2").arg(key, compactJson(v)));
        return v.toString();
    }

protected:
    const QString& file() const { return file_; }

private:
    QString file_;
    QString error_;
};

}  // namespace velmora::description

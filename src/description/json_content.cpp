#include "description/json_content.h"

#include <QFile>
#include <QJsonDocument>

namespace velmora::description {

Result<QJsonObject> parseJsonObject(const QByteArray& json, const QString& file) {
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return Failure{QStringLiteral("%1: not valid JSON at offset %2: %3")
                           .arg(file)
                           .arg(parseError.offset)
                           .arg(parseError.errorString())};
    if (!doc.isObject())
        return Failure{QStringLiteral("%1: the file must hold one object").arg(file)};
    return doc.object();
}

Result<QJsonObject> readJsonObject(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failure{QStringLiteral("%1: cannot be read: %2").arg(path, file.errorString())};
    return parseJsonObject(file.readAll(), path);
}

}  // namespace velmora::description

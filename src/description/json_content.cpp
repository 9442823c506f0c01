#include "description/json_content.h"

#include <QFile>
#include <QJsonDocument>

namespace velmora::description {

Result<QJsonObject> parseJsonObject(const QByteArray& json, const QString& file) {
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        // Named by line and column, as an editor shows them (the column counts bytes).
        const QByteArray before = json.left(parseError.offset);
        const qsizetype line = before.count('\n') + 1;
        const qsizetype column = before.size() - before.lastIndexOf('\n');
        return Failure{QStringLiteral("%1: line %2, column %3: not valid JSON: %4")
                           .arg(file)
                           .arg(line)
                           .arg(column)
                           .arg(parseError.errorString())};
    }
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

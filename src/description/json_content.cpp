#include "description/json_content.h"

#include "platform/files.h"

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
    if (path.startsWith(QLatin1Char(':'))) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return Failure{QStringLiteral("%1: cannot be read: %2").arg(path, file.errorString())};
        return parseJsonObject(file.readAll(), path);
    }
    const Result<QByteArray> content = readContentFile(path);
    if (!content)
        return Failure{content.error()};
    return parseJsonObject(*content, path);
}

Result<QByteArray> readContentFile(const QString& path) {
    // Read as the program reads its files: a FIFO or a device in a content file's place
    // must not hang the build, nor a huge file fill its memory.
    Result<QByteArray> content = platform::readRegularFile(path, kContentFileLimit);
    if (!content)
        return Failure{QStringLiteral("%1: cannot be read: %2").arg(path, content.error())};
    return content;
}

}  // namespace velmora::description

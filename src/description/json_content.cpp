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

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Scans JSON text from `at` on; each returns where what it scans ends, or -1.
class Scan {
public:
    explicit Scan(QByteArrayView text) : text_(text) {}
    qsizetype blanks(qsizetype at) const {
        while (at < text_.size() && isBlank(text_[at]))
            ++at;
        return at;
    }
    // A string from its opening quote to past its closing one.
    qsizetype string(qsizetype at) const {
        if (at >= text_.size() || text_[at] != '"')
            return -1;
        for (++at; at < text_.size(); ++at) {
            if (text_[at] == '\\')
                ++at;
            else if (text_[at] == '"')
                return at + 1;
        }
        return -1;
    }
    // A value: a string, an object or list with all it holds, or a word or number.
    qsizetype value(qsizetype at) const {
        if (at >= text_.size())
            return -1;
        if (text_[at] == '"')
            return string(at);
        if (text_[at] != '{' && text_[at] != '[') {
            while (at < text_.size() && !isBlank(text_[at]) && text_[at] != ',' && text_[at] != '}' && text_[at] != ']')
                ++at;
            return at;
        }
        int depth = 0;
        while (at < text_.size()) {
            const char c = text_[at];
            if (c == '"') {
                at = string(at);
                if (at < 0)
                    return -1;
                continue;
            }
            if (c == '{' || c == '[')
                ++depth;
            else if ((c == '}' || c == ']') && --depth == 0)
                return at + 1;
            ++at;
        }
        return -1;
    }

private:
    QByteArrayView text_;
};

}  // namespace

QByteArray withOuterValue(const QByteArray& json, QByteArrayView key, QByteArrayView value) {
    const Scan scan(json);
    qsizetype at = scan.blanks(0);
    if (at >= json.size() || json[at] != '{')
        return json;
    ++at;
    while (true) {
        at = scan.blanks(at);
        const qsizetype keyEnd = scan.string(at);
        if (keyEnd < 0)
            return json;
        const bool found = QByteArrayView(json).sliced(at + 1, keyEnd - at - 2) == key;
        at = scan.blanks(keyEnd);
        if (at >= json.size() || json[at] != ':')
            return json;
        const qsizetype start = scan.blanks(at + 1);
        const qsizetype end = scan.value(start);
        if (end < 0)
            return json;
        if (found)
            return json.left(start) + value.toByteArray() + json.mid(end);
        at = scan.blanks(end);
        if (at >= json.size() || json[at] != ',')
            return json;
        ++at;
    }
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

/*
 * Fills the "{{PATH}}" fields of a window's texts from one JSON data file. read() parses the file,
 * and fill() then answers from the object kept in memory, so one DataFields can fill many texts.
 * Both stop at the first problem.
 */
#include "description/data_fields.h"

#include "description/json_content.h"

#include <QFile>
#include <QStringList>

namespace velmora::description {

namespace {

const QLatin1String kOpen("{{");
const QLatin1String kClose("}}");

}  // namespace

Result<DataFields> DataFields::read(const QString& contentRoot, const QString& file) {
    const QString path = contentRoot + "/" + file;
    // An empty name would make the path the content folder itself, which exists, so it needs its
    // own test.
    if (file.isEmpty() || !QFile::exists(path))
        return Failure{QStringLiteral("no data file \"%1\" (%2)").arg(file, path)};
    Result<QJsonObject> data = readJsonObject(path);
    if (!data)
        return Failure{data.error()};
    DataFields fields;
    fields.file_ = file;
    fields.data_ = std::move(*data);
    return fields;
}

Result<QString> DataFields::fill(const QString& text) const {
    QString filled;
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = text.indexOf(kOpen, from);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(kClose, open + kOpen.size());
        if (close < 0)
            return Failure{QStringLiteral("\"%1\" has no closing \"}}\"").arg(text.mid(open))};
        const QString path = text.mid(open + kOpen.size(), close - open - kOpen.size());
        const QString field = QString(kOpen + path + kClose);
        // Tested only once a field is found, so a text without fields needs no data file.
        if (file_.isEmpty())
            return Failure{
                QStringLiteral("%1 names a field of a data file, but the window names none (key \"data\")").arg(field)};
        QJsonValue value = data_;
        // A missing key, or a step into something that is no object, leaves a value that is no
        // string; the test below reports it.
        for (const QString& step : path.split(QLatin1Char('.')))
            value = value.isObject() ? value.toObject().value(step) : QJsonValue();
        if (!value.isString())
            return Failure{QStringLiteral("%1: the data file \"%2\" has no text \"%3\"").arg(field, file_, path)};
        filled += text.mid(from, open - from) + value.toString();
        // The search goes on behind the closing braces, so braces inside an inserted text are not
        // filled in turn.
        from = close + kClose.size();
    }
    return QString(filled + text.mid(from));
}

}  // namespace velmora::description

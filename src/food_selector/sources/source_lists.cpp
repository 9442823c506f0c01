#include "food_selector/sources/source_lists.h"

#include "food_selector/json_data.h"

#include <QJsonArray>
#include <QSet>

namespace velmora::food_selector {

SourceListsResult loadSourceLists(const QString& path) {
    QString error;
    const std::optional<QJsonObject> doc = readJsonObject(path, &error);
    if (!doc)
        return {std::nullopt, error};
    if (!unknownKey(*doc, {"lists"}).isEmpty() || !doc->value("lists").isArray())
        return {std::nullopt, QStringLiteral("%1: the file must hold one key \"lists\" with a list").arg(path)};
    QList<SourceList> lists;
    QSet<QString> labels;
    const QJsonArray array = doc->value("lists").toArray();
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QJsonObject o = array[i].toObject();
        const QString where =
            QStringLiteral("%1: list %2 (\"%3\")").arg(path).arg(i + 1).arg(o.value("label").toString());
        if (const QString key = unknownKey(o, {"label", "heading", "entries"}); !key.isEmpty())
            return {std::nullopt, QStringLiteral("%1: unknown key \"%2\"").arg(where, key)};
        for (const char* field : {"label", "heading"}) {
            if (o.value(field).toString().isEmpty())
                return {std::nullopt, QStringLiteral("%1: \"%2\" must be a text that is not empty").arg(where, field)};
        }
        SourceList list{o.value("label").toString(), o.value("heading").toString(), {}};
        const QJsonArray entries = o.value("entries").toArray();
        if (!o.value("entries").isArray() || entries.isEmpty())
            return {std::nullopt,
                    QStringLiteral("%1: \"entries\" must be a list of texts that is not empty").arg(where)};
        for (const QJsonValue& entry : entries) {
            if (!entry.isString()) {
                const qsizetype position = list.entries.size() + 1;
                return {std::nullopt, QStringLiteral("%1: entry %2 is not a text").arg(where).arg(position)};
            }
            if (list.entries.contains(entry.toString()))
                return {std::nullopt, QStringLiteral("%1: entry \"%2\" given twice").arg(where, entry.toString())};
            list.entries.append(entry.toString());
        }
        if (labels.contains(list.label))
            return {std::nullopt, QStringLiteral("%1: label given twice").arg(where)};
        labels.insert(list.label);
        lists.append(std::move(list));
    }
    return {std::move(lists), {}};
}

const QList<SourceList>& sourceLists() {
    static const QList<SourceList> lists = [] {
        SourceListsResult result = loadSourceLists(":/food_selector/source_lists.json");
        return requireLoaded(std::move(result.lists), result.error);
    }();
    return lists;
}

}  // namespace velmora::food_selector

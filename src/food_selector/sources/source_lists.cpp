/*
 * Turns a JSON file into the food lists shown for the nutrient labels. Checks run in file order
 * and the first problem ends the load, so a caller gets either all the lists or one message. The
 * built-in lists live until the program ends, which lets the window's click handlers hold
 * references to them.
 */
#include "food_selector/sources/source_lists.h"

#include "food_selector/json_data.h"

#include "description/json_content.h"

#include <QJsonArray>
#include <QSet>

namespace velmora::food_selector {

Result<QList<SourceList>> loadSourceLists(const QString& path) {
    const Result<QJsonObject> doc = description::readJsonObject(path);
    if (!doc)
        return Failure{doc.error()};
    if (!unknownKey(*doc, {"lists"}).isEmpty() || !doc->value("lists").isArray())
        return Failure{QStringLiteral("%1: the file must hold one key \"lists\" with a list").arg(path)};
    QList<SourceList> lists;
    QSet<QString> labels;
    const QJsonArray array = doc->value("lists").toArray();
    for (qsizetype i = 0; i < array.size(); ++i) {
        // An element that is not an object becomes an empty object here and is then refused for
        // its missing label.
        const QJsonObject o = array[i].toObject();
        const QString where =
            QStringLiteral("%1: list %2 (\"%3\")").arg(path).arg(i + 1).arg(o.value("label").toString());
        if (const QString key = unknownKey(o, {"label", "heading", "entries"}); !key.isEmpty())
            return Failure{QStringLiteral("%1: unknown key \"%2\"").arg(where, key)};
        for (const char* field : {"label", "heading"}) {
            // A missing field or one that is not a text also reads as empty, so this one test
            // covers all three cases.
            if (o.value(field).toString().isEmpty())
                return Failure{QStringLiteral("%1: \"%2\" must be a text that is not empty").arg(where, field)};
        }
        SourceList list{o.value("label").toString(), o.value("heading").toString(), {}};
        const QJsonArray entries = o.value("entries").toArray();
        if (!o.value("entries").isArray() || entries.isEmpty())
            return Failure{QStringLiteral("%1: \"entries\" must be a list of texts that is not empty").arg(where)};
        for (const QJsonValue& entry : entries) {
            if (!entry.isString()) {
                // Every earlier entry has been appended by now, so the size plus one is the
                // position counted from 1: after two good entries, a bad one is reported as entry
                // 3.
                const qsizetype position = list.entries.size() + 1;
                return Failure{QStringLiteral("%1: entry %2 is not a text").arg(where).arg(position)};
            }
            // The comparison stays within one list, so a food may appear under several nutrients.
            // It also allows at most one empty line per list.
            if (list.entries.contains(entry.toString()))
                return Failure{QStringLiteral("%1: entry \"%2\" given twice").arg(where, entry.toString())};
            list.entries.append(entry.toString());
        }
        if (labels.contains(list.label))
            return Failure{QStringLiteral("%1: label given twice").arg(where)};
        labels.insert(list.label);
        lists.append(std::move(list));
    }
    return lists;
}

const QList<SourceList>& sourceLists() {
    static const QList<SourceList> lists = [] {
        return loadedOrEmpty(loadSourceLists(":/food_selector/source_lists.json"));
    }();
    return lists;
}

}  // namespace velmora::food_selector

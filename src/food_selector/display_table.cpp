/*
 * Loads the food selector's JSON data: the display entries, the cautions and the list of all
 * foods. Both load() functions get their rows through listOf(), check them one by one and stop at
 * the first fault, counting rows from 1 in messages. The built-in data is loaded on first use and
 * then kept.
 */
#include "food_selector/display_table.h"

#include "food_selector/json_data.h"

#include "description/json_content.h"

#include <QJsonArray>

namespace velmora::food_selector {

namespace {

const QSet<QString> kEntryKeys = {"key", "replacement", "title", "text", "caption"};

// The list a table file holds under its one key `key`.
Result<QJsonArray> listOf(const QString& path, const QString& key) {
    const Result<QJsonObject> doc = description::readJsonObject(path);
    if (!doc)
        return Failure{doc.error()};
    // A missing key fails too, as its value is then no array.
    if (const QString unknown = unknownKey(*doc, {key}); !unknown.isEmpty() || !doc->value(key).isArray())
        return Failure{QStringLiteral("%1: the file must hold one key \"%2\" with a list").arg(path, key)};
    return doc->value(key).toArray();
}

}  // namespace

Result<FoodDisplayTable> FoodDisplayTable::load(const QString& path) {
    const Result<QJsonArray> list = listOf(path, QStringLiteral("entries"));
    if (!list)
        return Failure{list.error()};
    FoodDisplayTable table;
    const QJsonArray& entries = *list;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // A row that is no object becomes an empty one and fails the field check below.
        const QJsonObject o = entries[i].toObject();
        const QString where =
            QStringLiteral("%1: entry %2 (\"%3\")").arg(path).arg(i + 1).arg(o.value("key").toString());
        if (const QString key = unknownKey(o, kEntryKeys); !key.isEmpty())
            return Failure{QStringLiteral("%1: unknown key \"%2\"").arg(where, key)};
        // The fields must be present but may be empty, as a caption is where nothing is offered.
        for (const char* field : {"key", "title", "text", "caption"}) {
            if (!o.value(field).isString())
                return Failure{QStringLiteral("%1: \"%2\" must be a text").arg(where, field)};
        }
        // The key may be left out; if present, an empty text and a value that is no text both read
        // as empty and fail.
        if (o.contains("replacement") && o.value("replacement").toString().isEmpty())
            return Failure{QStringLiteral("%1: \"replacement\" must be a text").arg(where)};
        DisplayEntry entry{o.value("key").toString(), o.value("replacement").toString(), o.value("title").toString(),
                           o.value("text").toString(), o.value("caption").toString()};
        if (table.byKey_.contains(entry.key))
            return Failure{QStringLiteral("%1: key given twice").arg(where)};
        // The size before the append is the new entry's index, and the key must be read before the
        // entry is moved. Indexes stay right when the list grows or the table is copied, where
        // pointers would not.
        table.byKey_.insert(entry.key, table.entries_.size());
        table.entries_.append(std::move(entry));
    }
    return table;
}

const FoodDisplayTable& FoodDisplayTable::builtIn() {
    static const FoodDisplayTable table = [] { return loadedOrEmpty(load(":/food_selector/display_table.json")); }();
    return table;
}

const DisplayEntry* FoodDisplayTable::find(const QString& key) const {
    const auto it = byKey_.constFind(key);
    // Points into the table's own list, so it is valid only while the table lives.
    return it == byKey_.constEnd() ? nullptr : &entries_[*it];
}

Result<FoodCautions> FoodCautions::load(const QString& path) {
    const Result<QJsonArray> list = listOf(path, QStringLiteral("cautions"));
    if (!list)
        return Failure{list.error()};
    FoodCautions cautions;
    const QJsonArray& rows = *list;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QJsonObject o = rows[i].toObject();
        const QString where = QStringLiteral("%1: caution %2").arg(path).arg(i + 1);
        if (const QString key = unknownKey(o, {"lines", "text"}); !key.isEmpty())
            return Failure{QStringLiteral("%1: unknown key \"%2\"").arg(where, key)};
        const QString text = o.value("text").toString();
        const QJsonArray lines = o.value("lines").toArray();
        if (text.isEmpty() || lines.isEmpty())
            return Failure{QStringLiteral("%1: needs \"lines\" and a \"text\"").arg(where)};
        for (const QJsonValue& line : lines) {
            // byLine_ spans all rows, so a line repeated in another caution fails as well; each
            // line has one caution at most.
            if (line.toString().isEmpty() || cautions.byLine_.contains(line.toString()))
                return Failure{QStringLiteral("%1: a line empty or given twice").arg(where)};
            // Lines "A" and "B" with one text become two keys holding that same text.
            cautions.byLine_.insert(line.toString(), text);
        }
    }
    return cautions;
}

const FoodCautions& FoodCautions::builtIn() {
    static const FoodCautions cautions = [] { return loadedOrEmpty(load(":/food_selector/cautions.json")); }();
    return cautions;
}

const QStringList& allFoodsList() {
    static const QStringList lines = [] {
        const QJsonObject doc = loadedOrEmpty(description::readJsonObject(":/food_selector/all_foods.json"));
        QStringList result;
        // Without a "lines" array the result is simply empty.
        for (const QJsonValue& line : doc.value("lines").toArray())
            result.append(line.toString());
        return result;
    }();
    return lines;
}

}  // namespace velmora::food_selector

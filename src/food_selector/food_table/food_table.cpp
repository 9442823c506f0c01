/*
 * Reads food rows from JSON into a table that can be searched two ways, and keeps the running
 * nutrient counts. parseRow checks a row by itself, then load checks it against the rows already
 * taken; the first problem ends the load with a message that says where it lies. Both indexes hold
 * positions in one row list, so adding a food and removing its basket line reach the same FoodRow.
 * Counts steps the counters that row names and signals each new value.
 */
#include "food_selector/food_table/food_table.h"

#include "food_selector/json_data.h"

#include "description/json_content.h"

#include <QDir>
#include <QJsonArray>
#include <QSet>

namespace velmora::food_selector {

// These spellings are matched exactly: parseRow refuses a counter that is not listed here, Counts
// starts one value for each name, and the window looks up its labels by them. A name changed here
// must change in the data and on the form as well.
const QStringList& counterNames() {
    // clang-format off
    static const QStringList names = {
        "A", "B1", "B2", "B3", "B5", "B6", "B7", "B9", "B12", "B15", "B17",
        "C", "Bioflavonoids", "Choline", "Inositol", "PABA", "D", "E", "K",
        "Calcium", "Chromium", "Cobalt", "Copper", "Germanium", "Iodine",
        "Iron", "Lithium", "Magnesium", "Manganese", "Molybdenum", "Phosphorus",
        "Potassium", "Selenium", "Sodium", "Sulfur", "Vanadium", "Zinc",
        "Cysteine", "Histidine", "Isoleucine", "Leucine", "Lysine",
        "Methionine", "Phenylalanine", "Taurine", "Threonine", "Tryptophan", "Valine",
        "AlphaLipoicAcid", "EssentialFattyAcids"};
    // clang-format on
    return names;
}

namespace {

const QSet<QString> kRowKeys = {"entry", "keys", "add", "remove", "counters"};

// One element that is not a text refuses the whole list. An empty array passes as an empty list,
// so a caller that needs at least one element must test for that itself, as parseRow does for
// "keys" but not for "counters".
std::optional<QStringList> strings(const QJsonValue& value) {
    if (!value.isArray())
        return std::nullopt;
    QStringList result;
    for (const QJsonValue& v : value.toArray()) {
        if (!v.isString())
            return std::nullopt;
        result.append(v.toString());
    }
    return result;
}

// A text or null.
std::optional<QString> optionalText(const QJsonValue& value) {
    // Null becomes the empty string that FoodRow uses for "no operation". A missing key reads as
    // undefined, not null, so it is refused like an empty text: the data has to say null outright.
    if (value.isNull())
        return QString();
    if (value.isString() && !value.toString().isEmpty())
        return value.toString();
    return std::nullopt;
}

// `problem` must come in empty, because the field checks below signal failure only by filling it.
// On success it is still empty and the row is complete.
std::optional<FoodRow> parseRow(const QJsonValue& value, QString* problem) {
    const QJsonObject o = value.toObject();
    if (!value.isObject()) {
        *problem = "must be an object";
        return std::nullopt;
    }
    if (const QString key = unknownKey(o, kRowKeys); !key.isEmpty()) {
        *problem = QStringLiteral("unknown key \"%1\"").arg(key);
        return std::nullopt;
    }
    FoodRow row;
    row.entry = o.value("entry").toString();
    const auto keys = strings(o.value("keys"));
    const auto add = optionalText(o.value("add"));
    const auto remove = optionalText(o.value("remove"));
    const auto counters = strings(o.value("counters"));
    if (row.entry.isEmpty())
        *problem = "\"entry\" must be a text";
    else if (!keys || keys->isEmpty() || keys->contains(QString()))
        *problem = "\"keys\" must be a list of texts";
    else if (!add || !remove)
        *problem = "\"add\" and \"remove\" must each be a text or null";
    else if (!counters)
        *problem = "\"counters\" must be a list of counter names";
    if (!problem->isEmpty())
        return std::nullopt;
    row.keys = *keys;
    row.addOperation = *add;
    row.removeOperation = *remove;
    row.counters = *counters;
    // The names are checked and thinned out in one pass: counters "C", "Iron", "C" stay as they
    // are in `counters`, while `counted` becomes "C", "Iron", so adding the food raises C by one,
    // not two.
    for (const QString& counter : row.counters) {
        if (!counterNames().contains(counter)) {
            *problem = QStringLiteral("unknown counter \"%1\"").arg(counter);
            return std::nullopt;
        }
        if (!row.counted.contains(counter))
            row.counted.append(counter);
    }
    return row;
}

}  // namespace

Result<FoodTable> FoodTable::load(const QString& folder) {
    FoodTable table;
    // These two maps span all the files, so a duplicate is found across files too, and the message
    // can name both places.
    QHash<QString, QString> entryWhere;  // basket entry -> file and row that gave it
    QHash<QString, QString> keyWhere;
    // Sorting by name fixes the order of the rows and decides which of two duplicates is reported
    // as the first.
    const QStringList files = QDir(folder).entryList({"*.json"}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        return Failure{QStringLiteral("%1: no food table files").arg(folder)};
    for (const QString& name : files) {
        const QString path = QDir(folder).filePath(name);
        const Result<QJsonObject> doc = description::readJsonObject(path);
        if (!doc)
            return Failure{doc.error()};
        if (const QString key = unknownKey(*doc, {"rows"}); !key.isEmpty() || !doc->value("rows").isArray())
            return Failure{QStringLiteral("%1: the file must hold one key \"rows\" with a list").arg(path)};
        const QJsonArray rows = doc->value("rows").toArray();
        for (qsizetype i = 0; i < rows.size(); ++i) {
            // Read ahead of parseRow so that even a refused row can be named in its message; it is
            // empty when the row has no such text.
            const QString entry = rows[i].toObject().value("entry").toString();
            const QString where = QStringLiteral("%1: row %2 (\"%3\")").arg(path).arg(i + 1).arg(entry);
            QString problem;
            std::optional<FoodRow> row = parseRow(rows[i], &problem);
            if (!row)
                return Failure{QStringLiteral("%1: %2").arg(where, problem)};
            if (entryWhere.contains(row->entry))
                return Failure{QStringLiteral("%1: basket entry \"%2\" given twice, first in %3")
                                   .arg(where, row->entry, entryWhere.value(row->entry))};
            entryWhere.insert(row->entry, where);
            // Each key is recorded at once, so a key repeated within a single row is refused as
            // well.
            for (const QString& key : std::as_const(row->keys)) {
                if (keyWhere.contains(key))
                    return Failure{QStringLiteral("%1: add key \"%2\" given twice, first in %3")
                                       .arg(where, key, keyWhere.value(key))};
                keyWhere.insert(key, where);
                // The size before the append is the position this row is about to get: with two
                // rows stored, the third is indexed as 2. The append must therefore stay after
                // both index inserts.
                table.byKey_.insert(key, table.rows_.size());
            }
            // A row without a remove operation is left out of this index, so forBasketLine returns
            // null for its line and the window deletes that line without lowering any counter.
            if (!row->removeOperation.isEmpty())
                table.byLine_.insert(row->entry, table.rows_.size());
            table.rows_.append(std::move(*row));
        }
    }
    return table;
}

const FoodTable& FoodTable::builtIn() {
    // Loaded on the first call and kept until the program ends, so pointers to its rows stay valid
    // and a failed load is reported only once.
    static const FoodTable table = [] { return loadedOrEmpty(load(":/food_selector/food_table")); }();
    return table;
}

const FoodRow* FoodTable::forAddKey(const QString& key) const {
    const auto it = byKey_.constFind(key);
    return it == byKey_.constEnd() ? nullptr : &rows_[*it];
}

const FoodRow* FoodTable::forBasketLine(const QString& line) const {
    const auto it = byLine_.constFind(line);
    return it == byLine_.constEnd() ? nullptr : &rows_[*it];
}

Counts::Counts(QObject* parent) : QObject(parent) {
    for (const QString& counter : counterNames())
        values_.insert(counter, 0);
}

void Counts::reset() {
    for (auto it = values_.begin(); it != values_.end(); ++it) {
        it.value() = 0;
        emit changed(it.key(), 0);
    }
}

// Works on `counted`, so an add and a remove of the same row cancel out. Two adds of one food give
// 2, and one remove leaves 1. There is no stop at zero: the caller must remove only what it added.
void Counts::step(const FoodRow& row, int delta) {
    for (const QString& counter : row.counted) {
        int& value = values_[counter];
        value += delta;
        emit changed(counter, value);
    }
}

}  // namespace velmora::food_selector

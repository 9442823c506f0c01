#pragma once

#include "common/result.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace velmora::food_selector {

// What the display pane shows for one line of the food list.
struct DisplayEntry {
    QString key;
    QString replacement;  // the food that Add adds instead of the line; empty: the line itself
    QString title;        // caption of the pane
    QString text;         // the food's nutrients
    QString caption;      // caption of the Add button; empty where nothing is offered
};

// The display table: one entry per food list line, found by exact text.
class FoodDisplayTable {
public:
    static Result<FoodDisplayTable> load(const QString& path);
    // The table compiled into the program; empty when it does not load (json_data.h).
    static const FoodDisplayTable& builtIn();

    const QList<DisplayEntry>& entries() const { return entries_; }
    const DisplayEntry* find(const QString& key) const;

private:
    QList<DisplayEntry> entries_;
    QHash<QString, qsizetype> byKey_;
};

// The cautions the pane shows beside the nutrients of a food list line that names a poisonous
// seed or a herb that can do harm: the line itself cannot carry them, and its nutrients are
// the table's own text. Found by the line's exact text.
class FoodCautions {
public:
    static Result<FoodCautions> load(const QString& path);
    // The cautions compiled into the program; empty when they do not load (json_data.h).
    static const FoodCautions& builtIn();

    // The caution shown beside `line`; empty for a line that needs none.
    QString forLine(const QString& line) const { return byLine_.value(line); }

private:
    QHash<QString, QString> byLine_;
};

// The foods that "List All Foods" shows, in their order.
const QStringList& allFoodsList();

}  // namespace velmora::food_selector

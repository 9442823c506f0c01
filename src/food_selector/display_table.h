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

// The foods that "List All Foods" shows, in their order.
const QStringList& allFoodsList();

}  // namespace velmora::food_selector

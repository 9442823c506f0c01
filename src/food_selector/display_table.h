#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora::food_selector {

// What the display pane shows for one line of the food list.
struct DisplayEntry {
    QString key;
    QString replacement;  // the food that Add adds instead of the line; empty: the line itself
    QString title;        // caption of the pane
    QString text;         // the food's nutrients
    QString caption;      // caption of the Add button; empty where nothing is offered
};

struct DisplayTableResult;

// The display table: one entry per food list line, found by exact text.
class FoodDisplayTable {
public:
    static DisplayTableResult load(const QString& path);
    // The table compiled into the program; a broken one stops the program with its message.
    static const FoodDisplayTable& builtIn();

    const QList<DisplayEntry>& entries() const { return entries_; }
    const DisplayEntry* find(const QString& key) const;

private:
    QList<DisplayEntry> entries_;
    QHash<QString, qsizetype> byKey_;
};

struct DisplayTableResult {
    std::optional<FoodDisplayTable> table;
    QString error;  // names the file and the entry when table is empty
};

// The foods that "List All Foods" shows, in their order.
const QStringList& allFoodsList();

}  // namespace velmora::food_selector

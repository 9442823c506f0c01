#pragma once

#include "common/result.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace velmora::food_selector {

// The 50 nutrient counters of the Food Selector, named as their labels, in the order in
// which they stand on screen.
const QStringList& counterNames();

// One basket entry of the food table: what adding it appends to the basket and which
// counters it raises.
struct FoodRow {
    QString entry;            // the basket line
    QStringList keys;         // food list lines whose Add adds this entry
    QString addOperation;     // AddFood..., empty for the entries the Add command adds itself
    QString removeOperation;  // RemoveFood..., empty when the basket line has no remove
    QStringList counters;     // as the table gives them, a counter possibly twice
    QStringList counted;      // each counter once, in the order of first appearance
};

// The food table: every row of every file of its folder. Rows are looked up by food key
// (for Add) and by basket line (for Remove), both exactly, letter case and blanks included.
class FoodTable {
public:
    // Reads every *.json file of `folder` in name order and merges their rows. An unknown
    // counter, a basket entry or add key given twice, or a file not in the table's form is
    // an error.
    static Result<FoodTable> load(const QString& folder);
    // The table compiled into the program; empty when it does not load (json_data.h).
    static const FoodTable& builtIn();

    const QList<FoodRow>& rows() const { return rows_; }
    const FoodRow* forAddKey(const QString& key) const;
    const FoodRow* forBasketLine(const QString& line) const;

private:
    QList<FoodRow> rows_;
    QHash<QString, qsizetype> byKey_;
    QHash<QString, qsizetype> byLine_;
};

// The counts of the Food Selector: for each counter, how many basket foods contain its
// nutrient. A food raises each of its counters by one however often its row names it, so
// that removing it takes back exactly what adding it gave.
class Counts : public QObject {
    Q_OBJECT
public:
    explicit Counts(QObject* parent = nullptr);

    int value(const QString& counter) const { return values_.value(counter); }
    void add(const FoodRow& row) { step(row, +1); }
    void remove(const FoodRow& row) { step(row, -1); }
    void reset();

signals:
    void changed(const QString& counter, int value);

private:
    void step(const FoodRow& row, int delta);
    QHash<QString, int> values_;
};

}  // namespace velmora::food_selector

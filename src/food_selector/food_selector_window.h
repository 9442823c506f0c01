#pragma once

#include "food_selector/food_table/food_table.h"
#include "page/page.h"

#include <QHash>

class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace velmora::food_selector {

// The Food Selector: the food list, the display pane of the food picked last, the basket
// and one counter per nutrient that says how many basket foods contain it.
class FoodSelectorWindow : public page::Page {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmFoodBasket";
    FoodSelectorWindow();

private:
    void showPickedFood();
    void takeBasketLine();
    void addFood();
    void removeBasketLine();
    void reset();
    void fillListing(const QString& heading, const QStringList& lines);
    void showPane(const QString& title, const QString& text, const QString& caption, bool endsInCaution = false);
    void keepCautionInView();
    void showCount(const QString& counter, int value);

    Counts counts_;
    QListWidget* foods_;
    QListWidget* basket_;
    QLabel* picked_;
    QLabel* toRemove_;
    QGroupBox* listing_;
    QGroupBox* pane_;
    QPlainTextEdit* nutrients_;
    QPushButton* add_;
    QString listingTitle_;  // the design captions, which some commands put back
    QString paneTitle_;
    QHash<QString, QLabel*> counters_;
    bool cautionShown_ = false;  // the pane's last paragraph is the caution of the picked line
};

}  // namespace velmora::food_selector

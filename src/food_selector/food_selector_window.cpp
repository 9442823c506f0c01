#include "food_selector/food_selector_window.h"

#include "food_selector/display_table.h"
#include "food_selector/sources/source_lists.h"
#include "platform/form_builder.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace velmora::food_selector {

using platform::ClickLabel;
using shell::Page;

namespace {

// Counters above zero show dark blue, the others dark red.
const QColor kCovered(0, 0, 128);
const QColor kMissing(192, 0, 0);

template <typename T>
T* require(const Page* page, const QString& name) {
    T* control = page->control<T>(name);
    if (!control)
        qFatal("%s has no control %s", qPrintable(page->objectName()), qPrintable(name));
    return control;
}

}  // namespace

FoodSelectorWindow::FoodSelectorWindow()
    : Page("frmFoodBasket"),
      foods_(require<QListWidget>(this, "List1")),
      basket_(require<QListWidget>(this, "lstSelected")),
      picked_(require<QLabel>(this, "lblSelect")),
      toRemove_(require<QLabel>(this, "lblRemove")),
      listing_(require<QGroupBox>(this, "fraFoodListing")),
      pane_(require<QGroupBox>(this, "fraNutrientsListing")),
      nutrients_(require<QPlainTextEdit>(this, "txtNutrients")),
      add_(require<QPushButton>(this, "cmdAdd")),
      listingTitle_(listing_->title()),
      paneTitle_(pane_->title()) {
    for (const QString& counter : counterNames()) {
        counters_.insert(counter, require<QLabel>(this, counter));
        showCount(counter, counts_.value(counter));
    }
    connect(&counts_, &Counts::changed, this, &FoodSelectorWindow::showCount);

    // A pick in a list presses the list's hidden button, whose handler reads the selection.
    // The food list answers a move of the selection (mouse or keyboard) and also a click on
    // the line already picked, which shows that food again after Add has cleared the pane.
    auto* goTo = require<QPushButton>(this, "cmdGoTo");
    connect(foods_, &QListWidget::itemSelectionChanged, goTo, &QPushButton::click);
    connect(foods_, &QListWidget::itemClicked, goTo, &QPushButton::click);
    // The basket line to remove always follows the selection, so that Remove lowers the
    // counters of the very line it deletes.
    connect(basket_, &QListWidget::itemSelectionChanged, require<QPushButton>(this, "cmdGoToRemove"),
            &QPushButton::click);

    on("cmdGoTo", [this] { showPickedFood(); });
    on("cmdGoToRemove", [this] { takeBasketLine(); });
    on("cmdAdd", [this] { addFood(); });
    on("cmdRemove", [this] { removeBasketLine(); });
    on("cmdReset", [this] { reset(); });
    on("cmdListAll", [this] { fillListing(listingTitle_, allFoodsList()); });
    // A nutrient's name label lists the foods that supply it, under the list's heading. The
    // description makes each of these labels a link ("listSources"); the lists say what it shows.
    for (const SourceList& sources : sourceLists()) {
        require<ClickLabel>(this, sources.label);
        on(sources.label, [this, &sources] { fillListing(sources.heading, sources.entries); });
    }
    QWidget* help = require<QWidget>(this, "fraHelp");
    on("cmdHelp", [help] { help->setVisible(true); });
    on("cmdClose", [help] { help->setVisible(false); });
}

void FoodSelectorWindow::showPickedFood() {
    const QList<QListWidgetItem*> lines = foods_->selectedItems();
    if (lines.isEmpty())
        return;
    picked_->setText(lines.first()->text());
    const DisplayEntry* entry = FoodDisplayTable::builtIn().find(picked_->text());
    if (!entry) {
        // Nothing is known of this line: clear the pane rather than leave the previous
        // food's offer on screen.
        showPane(paneTitle_, {}, {});
        return;
    }
    if (!entry->replacement.isEmpty())
        picked_->setText(entry->replacement);
    showPane(entry->title, entry->text, entry->caption);
}

void FoodSelectorWindow::takeBasketLine() {
    const QList<QListWidgetItem*> lines = basket_->selectedItems();
    toRemove_->setText(lines.isEmpty() ? QString() : lines.first()->text());
}

void FoodSelectorWindow::addFood() {
    if (const FoodRow* row = FoodTable::builtIn().forAddKey(picked_->text())) {
        basket_->addItem(row->entry);
        counts_.add(*row);
    }
    showPane(paneTitle_, {}, {});
}

void FoodSelectorWindow::removeBasketLine() {
    const QList<QListWidgetItem*> lines = basket_->selectedItems();
    if (!lines.isEmpty()) {
        QListWidgetItem* line = lines.first();
        if (const FoodRow* row = FoodTable::builtIn().forBasketLine(line->text()))
            counts_.remove(*row);
        delete line;
    }
    basket_->clearSelection();
    toRemove_->clear();
}

void FoodSelectorWindow::reset() {
    basket_->clear();
    toRemove_->clear();
    foods_->clear();
    nutrients_->clear();
    counts_.reset();
}

// Replaces the food list and its heading; no line is picked afterwards, and the food picked
// last stays the one that Add adds.
void FoodSelectorWindow::fillListing(const QString& heading, const QStringList& lines) {
    listing_->setTitle(heading);
    foods_->clear();
    foods_->addItems(lines);
}

void FoodSelectorWindow::showPane(const QString& title, const QString& text, const QString& caption) {
    pane_->setTitle(title);
    nutrients_->setPlainText(text);
    add_->setText(caption);
}

void FoodSelectorWindow::showCount(const QString& counter, int value) {
    QLabel* label = counters_.value(counter);
    label->setText(QString::number(value));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, value > 0 ? kCovered : kMissing);
    label->setPalette(palette);
}

}  // namespace velmora::food_selector

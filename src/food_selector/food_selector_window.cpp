#include "food_selector/food_selector_window.h"

#include "food_selector/display_table.h"
#include "food_selector/json_data.h"
#include "food_selector/sources/source_lists.h"
#include "page/form_builder.h"
#include "page/program_style.h"

#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>

namespace velmora::food_selector {

using page::ClickLabel;
using page::Page;

namespace {

// Counters above zero show dark blue, the others dark red.
const QColor kCovered(0, 0, 128);
const QColor kMissing(192, 0, 0);

}  // namespace

FoodSelectorWindow::FoodSelectorWindow()
    : page::Page(kName),
      foods_(control<QListWidget>("List1")),
      basket_(control<QListWidget>("lstSelected")),
      picked_(control<QLabel>("lblSelect")),
      toRemove_(control<QLabel>("lblRemove")),
      listing_(control<QGroupBox>("fraFoodListing")),
      pane_(control<QGroupBox>("fraNutrientsListing")),
      nutrients_(control<QPlainTextEdit>("txtNutrients")),
      add_(control<QPushButton>("cmdAdd")),
      listingTitle_(listing_->title()),
      paneTitle_(pane_->title()) {
    for (const QString& counter : counterNames()) {
        counters_.insert(counter, control<QLabel>(counter));
        showCount(counter, counts_.value(counter));
    }
    connect(&counts_, &Counts::changed, this, &FoodSelectorWindow::showCount);
    // Whatever size the pane takes (the window maximized, restored or dragged), a caution
    // stays whole in view.
    connect(nutrients_->verticalScrollBar(), &QScrollBar::rangeChanged, this, &FoodSelectorWindow::keepCautionInView);

    // A pick in a list presses the list's hidden button. Lists answer a move of the selection
    // (mouse or keyboard) and a click on the line already picked, which shows that food again
    // after Add has cleared the pane; the basket line to remove follows the selection, so that
    // Remove lowers the counters of the very line it deletes.
    auto* goTo = control<QPushButton>("cmdGoTo");
    auto* goToRemove = control<QPushButton>("cmdGoToRemove");
    on("List1", [goTo] { goTo->click(); });
    on("lstSelected", [goToRemove] { goToRemove->click(); });

    on("cmdGoTo", [this] { showPickedFood(); });
    on("cmdGoToRemove", [this] { takeBasketLine(); });
    on("cmdAdd", [this] { addFood(); });
    on("cmdRemove", [this] { removeBasketLine(); });
    on("cmdReset", [this] { reset(); });
    on("cmdListAll", [this] { fillListing(listingTitle_, allFoodsList()); });
    // A nutrient's name label lists the foods that supply it, under the list's heading. The
    // description makes each of these labels a link ("listSources"); the lists say what it shows.
    for (const SourceList& sources : sourceLists()) {
        control<ClickLabel>(sources.label);
        on(sources.label, [this, &sources] { fillListing(sources.heading, sources.entries); });
    }
    QWidget* help = control<QWidget>("fraHelp");
    on("cmdHelp", [help] { help->setVisible(true); });
    on("cmdClose", [help] { help->setVisible(false); });

    // Data that does not read keeps the window from opening, with its message, rather than
    // show lists that answer nothing.
    FoodTable::builtIn();
    FoodDisplayTable::builtIn();
    FoodCautions::builtIn();
    allFoodsList();
    for (const QString& problem : builtInDataProblems())
        cannotOpen(problem);
}

void FoodSelectorWindow::showPickedFood() {
    const QList<QListWidgetItem*> lines = foods_->selectedItems();
    if (lines.isEmpty())
        return;
    picked_->setText(lines.first()->text());
    const DisplayEntry* entry = FoodDisplayTable::builtIn().find(picked_->text());
    // A seed or herb that can do harm is cautioned under its nutrients, before Add is pressed.
    const QString caution = FoodCautions::builtIn().forLine(picked_->text());
    if (!entry) {
        // Nothing is known of this line: clear the pane rather than leave the previous
        // food's offer on screen; only its caution shows.
        showPane(paneTitle_, caution, {}, !caution.isEmpty());
        return;
    }
    if (!entry->replacement.isEmpty())
        picked_->setText(entry->replacement);
    showPane(entry->title, caution.isEmpty() ? entry->text : entry->text + "\n\n" + caution, entry->caption,
             !caution.isEmpty());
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
    // Nothing is left picked; clearing a selection that is already empty would only lay the
    // list out once more.
    if (basket_->selectionModel()->hasSelection())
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

void FoodSelectorWindow::showPane(const QString& title, const QString& text, const QString& caption,
                                  bool endsInCaution) {
    pane_->setTitle(title);
    cautionShown_ = endsInCaution;
    nutrients_->setPlainText(text);
    add_->setText(caption);
    keepCautionInView();
}

void FoodSelectorWindow::keepCautionInView() {
    // A caution that the pane cannot show whole beneath the nutrients is read whole without
    // scrolling: the pane scrolls down by whole lines until the caution's last line shows, or
    // its first line is on top where the caution alone is taller than the pane.
    if (!cautionShown_)
        return;
    QScrollBar* bar = nutrients_->verticalScrollBar();
    const int cautionStart = nutrients_->document()->lastBlock().firstLineNumber();
    const int wanted = std::min(bar->maximum(), cautionStart);
    if (bar->value() < wanted)
        bar->setValue(wanted);
}

void FoodSelectorWindow::showCount(const QString& counter, int value) {
    QLabel* label = counters_.value(counter);
    label->setText(QString::number(value));
    // Only a counter that crosses zero changes its colour; each colour is one palette the
    // counters share.
    const QColor colour = value > 0 ? kCovered : kMissing;
    if (label->palette().color(QPalette::WindowText) != colour) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colour);
        label->setPalette(page::ProgramStyle::shared(palette));
    }
}

}  // namespace velmora::food_selector

#include "tools/calories_window.h"

#include "page/data_control.h"
#include "platform/app_paths.h"
#include "platform/data/record_source.h"
#include "platform/seams.h"
#include "tools/calorie_table.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace velmora::tools {

using page::DataControl;
using platform::AppPaths;
using platform::RecordSource;

CaloriesWindow::CaloriesWindow()
    : page::Page(kName),
      list_(control<QListWidget>("lstCalories")),
      select_(control<QLabel>("lblSelect")),
      data_(control<DataControl>("datCalories")),
      source_(new RecordSource(this)) {
    // The list keeps the order it is given: it is the program's list, not the table's.
    list_->setSortingEnabled(false);
    list_->addItems(calorieNames());
    data_->setSource(source_);
    for (const QString& field : calorieShape().fields)
        data_->bind(control<QLineEdit>(QStringLiteral("txt") + field), field);

    // A pick in the list (mouse or keyboard) presses the hidden GoTo button.
    auto* goToButton = control<QPushButton>("cmdGoTo");
    on("lstCalories", [goToButton] { goToButton->click(); });
    on("cmdGoTo", [this] { goTo(); });
}

void CaloriesWindow::formLoad() {
    page::Page::formLoad();
    source_->open(AppPaths::programFile(QString::fromLatin1(kCaloriesDatabase)), calorieShape(),
                  AppPaths::userFile(QString::fromLatin1(kCaloriesEdits)));
    if (!source_->problem().isEmpty())
        platform::seams().message(this, QStringLiteral("The calorie table: %1").arg(source_->problem()));
}

void CaloriesWindow::formUnload() {
    // Closing, Escape and the program's exit all come here: nothing typed is lost.
    data_->save();
}

void CaloriesWindow::goTo() {
    const QList<QListWidgetItem*> lines = list_->selectedItems();
    if (lines.isEmpty())
        return;
    select_->setText(lines.first()->text());
    data_->find(QStringLiteral("Name"), select_->text().trimmed());
}

}  // namespace velmora::tools

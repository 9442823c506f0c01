/*
 * Binds each field of the calorie table's shape to a line edit, opens the shipped table together
 * with the user's file of changes, and saves through the data control when the form unloads.
 */
#include "tools/calories_window.h"

#include "page/data_control.h"
#include "tools/calorie_table.h"

#include <QLineEdit>

namespace velmora::tools {

CaloriesWindow::CaloriesWindow()
    : LookupWindow(kName, QStringLiteral("lstCalories"), calorieNames(), QStringLiteral("datCalories"),
                   QStringLiteral("Name")) {
    // The box is looked up by name, so a field "Name" needs a line edit "txtName" in the window.
    for (const QString& field : calorieShape().fields)
        dataControl()->bind(control<QLineEdit>(QStringLiteral("txt") + field), field);
}

void CaloriesWindow::formLoad() {
    LookupWindow::formLoad();
    openTable(QString::fromLatin1(kCaloriesDatabase), calorieShape(), QStringLiteral("The calorie table"),
              QString::fromLatin1(kCaloriesEdits));
}

void CaloriesWindow::formUnload() {
    // Closing, Escape and the program's exit all come here: nothing typed is lost.
    dataControl()->save();
}

}  // namespace velmora::tools

#pragma once

#include "platform/data/record_source.h"
#include "platform/data/table_file.h"

#include <QByteArray>
#include <QStringList>

namespace velmora::tools {

// The calorie table: one record per food of the food counter's list, kept as
// content/tools/calories.tsv and built into Calories.db in the program folder.
inline constexpr const char* kCaloriesDatabase = "Calories.db";
// The user's changes to it, in the user folder; deleting the file restores the shipped values.
inline constexpr const char* kCaloriesEdits = "CaloriesEdits.db";

// The food names of a names file (content/tools/calorie_names.txt): one per line, in the
// list's order.
QStringList readNames(const QByteArray& bytes);
// The names as the program carries them.
const QStringList& calorieNames();

// How the table file and database look: its fields with the form of their values, the
// known names and their order.
platform::TableForm calorieTableForm(const QStringList& names);
// What the food counter shows of the table.
platform::TableShape calorieShape();

}  // namespace velmora::tools

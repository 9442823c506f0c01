#pragma once

#include "common/result.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace velmora::food_selector {

// What a click on one nutrient name label of the Food Selector shows: the heading of the
// food list and its lines, in their own order (an empty entry is an empty line).
struct SourceList {
    QString label;  // the name label that shows it
    QString heading;
    QStringList entries;
};

// Reads the source lists stored in `path`. A file that is not in their form (truncated,
// a key unknown or missing, a label or an entry of one list given twice) is refused.
Result<QList<SourceList>> loadSourceLists(const QString& path);

// The lists compiled into the program, read once; broken ones stop the program with
// their message (the tests load them, so that never reaches a user).
const QList<SourceList>& sourceLists();

}  // namespace velmora::food_selector

#pragma once

#include "common/result.h"

#include <QJsonObject>
#include <QString>

namespace velmora::description {

// Pages of ranked food names and of allowance tables hold dozens of cells each, all in one
// geometry. A description states that geometry once ("grids", "tables") and the cells are
// generated here as ordinary labels, before the description is read like any other; a
// table's cells name their table ("table"), which draws them.

// Replaces the "grids" and "tables" of `description` (the content of `file`) by the labels
// they stand for, each appended to the controls of its parent (a frame, or the window).
// Items and rows written "FILE#KEY" are the list KEY of the data file content/FILE, read
// below `contentRoot`. A failure names the file, the grid or table and the value at fault.
Outcome generateControls(QJsonObject& description, const QString& file, const QString& contentRoot);

}  // namespace velmora::description

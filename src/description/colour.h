#pragma once

#include <QColor>
#include <QString>

namespace velmora::description {

// Reads a colour written as the platform value "&H00BBGGRR" or as "#RRGGBB". Returns an
// invalid QColor for anything else.
QColor parseColour(const QString& text);

}  // namespace velmora::description

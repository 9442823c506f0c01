#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace velmora::page {

// The drawing of the picture file `source` (SVG) stretched over `pixels`, transparent where
// the picture draws nothing. A large drawing is kept in the user's cache folder once drawn,
// one file for each picture, so that the next start of the program reads it back instead of
// drawing it again (a picture as large as a window takes longer to draw than to read). The
// file holds the picture's size and a hash of the picture file, so a change of either draws
// anew; a file that does not read whole is drawn anew too.
QImage drawPicture(const QString& source, QSize pixels);

// The drawings of at least this many pixels are kept in the cache folder.
inline constexpr qint64 kKeptDrawingPixels = 512 * 1024;

// The file in the cache folder that keeps the drawing of `source`, or empty without one.
QString keptDrawingFile(const QString& source);

}  // namespace velmora::page

#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace velmora::page {

// The drawing of the picture file `source` (SVG) stretched over `pixels`, transparent where
// the picture draws nothing. The drawing is kept in the user's cache folder once drawn, so
// that the next opening of its window, in this run or the next, reads it back instead of
// drawing it again: reading it costs a tenth of drawing it or less, even for a small plain
// picture that draws in a millisecond. The file holds the size and a hash of the picture
// file, so a change of the picture draws anew, and ends with a hash of all it holds before
// it, so a file that does not read whole or was changed anywhere since it was written is
// drawn anew too. The folder keeps the drawings of a picture at its two sizes last drawn
// (maximized and at design size, say), not one for each size it ever had.
QImage drawPicture(const QString& source, QSize pixels);
// The drawing drawPicture() gives, drawn now whatever is kept, and kept as it keeps it: for
// one who has looked for a kept drawing already.
QImage drawPictureAnew(const QString& source, QSize pixels);

// The drawing drawPicture() keeps of the picture file `source` at `pixels`, read back from
// the cache folder: null when none is kept for the picture as it is now and that size, or its
// file does not read whole. The file is read into memory and checked once, and the image made
// from that copy: what becomes of the file afterwards (removed, replaced, cut short or
// rewritten in place by another program) does not reach it.
QImage keptDrawing(const QString& source, QSize pixels);

// The drawing of `source` at `pixels` for a screen of pixel ratio `ratio`, as a picture on
// the screen paints it: drawPicture()'s, made once and then held in memory, so that a window
// opened again paints it from there without reading or decoding anything. A drawing a picture
// shows is held for as long as it shows it; of those no picture shows, the ones painted
// longest ago go once they hold more than kHeldDrawingBytes between them (one larger than
// that goes at once, before the others), and one of them
// painted again is read back from the cache folder and checked as at its first painting. A
// picture that is no built-in one is held as its file is now: a change of the file draws anew.
QPixmap heldDrawing(const QString& source, QSize pixels, qreal ratio);
// A picture no longer shows `drawing` (from heldDrawing()): lets go of it, and of the drawings
// no picture shows what is beyond kHeldDrawingBytes.
void releaseDrawing(QPixmap& drawing);
// How many bytes of drawings no picture shows stay held, for the next opening of their
// windows: the small pictures of a user's round of pages on a large screen, while the program
// keeps less than twice the memory of a bare window there.
inline constexpr qint64 kHeldDrawingBytes = 3 * 1024 * 1024;
// The bytes of the drawings held now that no picture shows.
qint64 heldDrawingBytes();
// How many sizes of one picture are kept.
inline constexpr int kKeptSizesOfAPicture = 2;

// Removes from the cache folder what writes of kept drawings and looks cut off by a kill or
// a power cut left there, once it is a minute old (a younger one may be another copy's write
// in progress), and makes its folders the user's only should an earlier start have left them
// open to others, the cache folder itself included. When the program starts.
void removeStrayKeptDrawings();

// The file in the cache folder that keeps the drawing of `source` at `pixels`, or empty
// without a cache folder.
QString keptDrawingFile(const QString& source, QSize pixels);

// The look of the window `window` as it last showed at `pixels` (device pixels) on a screen
// of pixel ratio `ratio`: the image of the whole window, kept by keepLook(), or null when none
// is kept for that size and ratio or the file does not read whole and as it was written. The image says a pixel
// ratio of 1 whatever `ratio` was. A window can paint it at its first paint, before its
// controls are made, to show at once what it will look like a moment later.
QImage keptLook(const QString& window, QSize pixels, qreal ratio);
// Reads the look of `window` at the size of `into` (device pixels, screen ratio `ratio`)
// straight into its pixels, when `into` is an opaque image of 32 bits a pixel without
// padding; false when none is kept or it does not read whole (what `into` holds is then
// undefined) or `into` is of another kind. What a window's first paint does on the screen:
// no image of the look is made besides the window's own.
bool readKeptLook(const QString& window, qreal ratio, QImage& into);
// Lets go of the look readKeptLook() last read: it reads the file once and draws every later
// paint of the same look from that checked copy, until its window has made its controls.
void releaseKeptLook();
// Whether a look of `window` is kept at any size.
bool hasKeptLook(const QString& window);
// Keeps `look`, an image of the whole window `window` at its pixel ratio. Of the looks of a
// window, the kKeptSizesOfAPicture last kept stay.
void keepLook(const QString& window, const QImage& look);
// Keeps `look` (device pixels, screen ratio `ratio`) as keepLook() does when it is not what
// is kept already: a window that showed its last look compares it so with what it painted
// itself.
void keepLookIfChanged(const QString& window, const QImage& look, qreal ratio);

}  // namespace velmora::page

#pragma once

#include "platform/rtf/model.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <memory>

class QAbstractButton;
class QGroupBox;
class QLabel;
class QPaintDevice;
class QPainter;
class QTextEdit;
class QTextLayout;
class QWidget;

namespace velmora::page::text_fit {

// How text is set in the designed boxes. The boxes were measured for Times New
// Roman at 96 dpi: lines as far apart as the font's ascent plus descent, each
// rounded to whole pixels as the screen font rounds them, with no extra leading
// (the design's one-line boxes of 12 pt text are 17 pixels high), no margins
// inside a label, and
// advances as the font defines them, without hinting, so that a text wraps the
// same on every screen.

// The distance from one line to the next for `font` on `device`.
int lineHeight(const QFont& font, const QPaintDevice* device);

// The height `text` takes in `font` on `device` when wrapped at word boundaries
// into `width` pixels, or -1 when a single word is wider than `width` and would
// be cut. A line break in the text starts a new line. With `boldLeads`, the lead of each
// line is set bold (setBoldLeads). `alignment` changes no height: given as the box sets its
// text, the text is laid out once to be measured and shown.
int wrappedHeight(const QString& text, const QFont& font, const QPaintDevice* device, int width, bool boldLeads = false,
                  Qt::Alignment alignment = Qt::AlignLeft);

// Whether `text` in `font` shows whole in a box of `size` pixels on `device`.
bool fitsIn(const QString& text, const QFont& font, const QPaintDevice* device, QSize size, bool boldLeads = false,
            Qt::Alignment alignment = Qt::AlignLeft);

// `text` laid out by these rules in lines of `width` pixels, as a label of `font` on `device`
// with `alignment` sets it; shared with every box that shows or measures the same text so.
std::shared_ptr<const QTextLayout> layoutOf(const QString& text, const QFont& font, const QPaintDevice* device,
                                            int width, Qt::Alignment alignment);

// Whether `label` shows its whole text in its box with its current font.
bool fits(const QLabel* label);
// The height the text of `label` takes in its box, as it is set (-1: a word is cut).
int wrappedHeight(const QLabel* label);

// Has `label` set the lead of each line of its text, up to and with its first ": ", in
// bold: a list of entries whose names stand apart from what is said of them ("Zinc: Take
// ..."). Measured so too.
void setBoldLeads(QLabel* label, bool bold);
bool hasBoldLeads(const QLabel* label);

// Has `label` draw its text by these rules, so that what it shows is what
// fits() measured. An outlined label draws a thin black line around itself first (a
// table cell's border: a table's grid is one colour, whatever its cells' colours), and
// keeps its text inside it. A label that fills its background must have it filled as
// typeset() is called; it keeps it filled.
void typeset(QLabel* label, bool outlined = false);

// The area of `frame` its caption takes: the caption's em box, centred on the
// top border line, from a little before to a little after its text. Empty
// without a caption.
QRect captionArea(const QGroupBox* frame);

// Draws the outline `painter.drawRect(rect)` draws with an aliased pen one pixel wide of
// `colour` (the pixels from rect's left and top to one past its right and bottom), as four
// filled strips: a stroked rectangle costs many times as much, and a page may have hundreds.
void drawOutline(QPainter& painter, const QRect& rect, const QColor& colour);

// Has `frame` draw its border and caption as designed: the caption sits on the
// top border line, which runs through the middle of the caption area, so the
// frame's top edge is the caption's top and what lies below the caption area is
// free for contents.
void drawCaptionOnBorder(QGroupBox* frame);

// A button's caption keeps room on either side for the button's frame and the mark its
// focus draws inside the frame: `kCaptionMargin` pixels at the designed size, growing with
// the page's `scale` (the smaller of its two scales) and never less.
inline constexpr int kCaptionMargin = 5;
int captionMargin(double scale);

// The width `caption` takes on one line in `font` on `device`, as the button or frame that
// shows it draws it (QFontMetricsF's advance); measured once and kept.
double captionWidth(const QString& caption, const QFont& font, const QPaintDevice* device);

// Whether `caption` in `font` shows whole on a button of `size` pixels on `device`, keeping
// `margin` pixels free on either side: on one line, or, on a button tall enough for the
// lines it takes, wrapped at word boundaries. Measured as the button draws it.
bool captionFitsIn(const QString& caption, const QFont& font, const QPaintDevice* device, QSize size, int margin);

// The font the caption of `button` is shown in on a page at `scale`: the button's own, or
// where that does not fit (captionFitsIn) the largest smaller one that does, in hundredths
// of it down to half. Found once for each caption, font and box, and kept.
QFont captionFont(const QAbstractButton* button, double scale = 1.0);

// Puts the RTF document `rtf` into `box` and shows its start with the caret
// before the first character. False when `rtf` is no RTF document; the box is
// then empty.
bool putDocument(QTextEdit* box, const QByteArray& rtf);
// The same for a document read already.
void putDocument(QTextEdit* box, const rtf::Document& model);

// Shows the document of the read-only box `box` at `factor` times its designed size (its
// fonts and indents), with as much room right of the text as its paragraphs leave left of
// it; a document put into the box later is shown at the same factor. The stored document
// is not touched: a viewer's Print hands over what was stored. An editable box is left as
// it is, since what it holds is what is saved.
void zoomDocument(QTextEdit* box, double factor);
inline constexpr const char* kZoomProperty = "velmoraZoom";

// Gives the document of the read-only box `box` as much room right of its text, the box's
// scroll bar counted, as its paragraphs leave left of it, and keeps it so as the scroll bar
// comes and goes. An editable box is left as it is.
void balanceMargins(QTextEdit* box);

// While the text box `box` is held, its document is not laid out: changes of its size, and
// of a viewer's font, zoom and margins (a plain text box's show and font too), are taken in
// without a layout each, and the last release lays the document out once for the size the
// box has then. Holds nest. False, and nothing held, for a widget that is no text box of
// several lines.
bool holdLayout(QWidget* box);
void releaseLayout(QWidget* box);

// Shows the start of the document of `box`: caret at position 0, first line on
// top.
void showStart(QTextEdit* box);

}  // namespace velmora::page::text_fit

#pragma once

#include <QProxyStyle>

class QStyleOptionViewItem;

namespace velmora::page {

// The program's look: Fusion, with command buttons of a flat face in the palette's button
// colour (which the coloured button faces need) and a raised edge, scroll bars of flat tracks
// and raised thumbs and arrow buttons, square text fields, and plain frames, all drawn
// directly as filled rectangles; and drawings shared between windows of the same colours.
//
// Each widget with colours of its own holds a palette copy of its own, and Fusion caches
// what it draws (the arrows of scroll bars, the faces of list and spin boxes) under the
// palette's identity: without help, every reopened window would draw and cache them anew
// and memory would grow with each open and close. This style hands the drawing code one shared palette for each
// set of colours, so a window reopened, or another window of the same colours, reuses
// what was drawn before.
//
// The lines of lists look as Fusion draws them, but a line's text is laid out once and kept:
// Qt lays each line out three times at every paint (to place it, to see whether it fits and
// to draw it), and the list of afflictions shown at full screen cost its window a
// fourteenth of its opening in that.
class ProgramStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Draws through `base` (Fusion when none is given); the style takes it over.
    explicit ProgramStyle(QStyle* base = nullptr);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

    // The one palette kept for the colours of `palette` (equal colours, equal identity).
    static QPalette shared(const QPalette& palette);

private:
    // Draws a line of a list whose text fits on it from the text as laid out before; false,
    // having drawn nothing, for a line Qt has to draw (see the definition).
    bool drawKeptItemLine(const QStyleOptionViewItem& item, QPainter* painter, const QWidget* widget) const;
};

// What Qt's shared cache of drawn pixmaps may hold, in KiB.
inline constexpr int kStyleDrawingsKiB = 256;

// Makes ProgramStyle the application's style (once; later calls do nothing), and bounds
// the cache its drawings are kept in to kStyleDrawingsKiB.
void useProgramStyle();

}  // namespace velmora::page

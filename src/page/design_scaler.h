#pragma once

#include <QColor>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <optional>

namespace velmora::page {

// Windows are laid out in twips on a design screen of 96 dpi: 15 twips are one
// pixel.
inline constexpr double kTwipsPerPixel = 15.0;

inline int twipsToPixels(double twips) { return qRound(twips / kTwipsPerPixel); }

// The pixels a box of `twips` (relative to its parent) takes at the scales `sx` and `sy`:
// each edge is placed on its own, so that boxes that touch in the design touch at every size.
// Never less than a pixel wide and high.
QRect scaledRect(const QRect& twips, double sx, double sy);

// A control that draws parts of its own at places of the design (a table draws its cells):
// the scaler places it as any control, then has it place its parts for the same scales, each
// font at its design size times `pointScale`, and asks it whether their texts fit there.
class PlacesItsParts {
public:
    virtual ~PlacesItsParts() = default;
    virtual void placeParts(double sx, double sy, double pointScale) = 0;
    // Whether every part shows its whole text at the scales with `pointScale`.
    virtual bool partsFit(double sx, double sy, double pointScale) const = 0;
};

// Places a window's controls from their design rectangles (twips) and scales
// geometry and font in proportion to the window's client size against its
// design client size. It reports every resize step, which is what the resize
// guard of a page listens to.
class DesignScaler : public QObject {
    Q_OBJECT
public:
    // `window` is the top-level widget whose client area is `designClient` twips
    // at 1:1.
    DesignScaler(QWidget* window, QSize designClient);

    // Takes `control` under management with its design rectangle (twips, relative
    // to its parent) and its design font size in points (0 keeps the control's
    // font as it is).
    // `outset` pixels widen the control on every side beyond its scaled rectangle (a line
    // drawn with a wide pen).
    void add(QWidget* control, const QRect& designTwips, double fontPoints, int outset = 0);
    void forget(QWidget* control);

    // A bar across the top of the window (a menu bar) that the client area does
    // not include: it keeps its height and follows the window's width.
    void setTopBar(QWidget* bar);

    // The design rectangle (twips, relative to the parent) and design font size
    // (points, 0 when the control keeps its own font) of a control under
    // management.
    struct Design {
        QRect rect;
        double fontPoints = 0;
        double mostPoints = 0;  // growFontToFit(): it sets itself up to this size to fit its box
    };
    std::optional<Design> designOf(const QWidget* control) const;
    // Gives a control under management a new design rectangle and places it there; what
    // moves a control for good (a scrolled frame), so that later resizes keep it there.
    void setDesignRect(QWidget* control, const QRect& designTwips);
    // Lets a word-wrapped label under management be set larger than its design font, up to
    // `mostPoints` (design points): at the largest size up to that at which its whole text
    // fits its box, one size for the whole text. A note that takes the size of the text it
    // qualifies where its box has the room; where its text does not fit even at its design
    // size, it is set smaller, at the largest size that fits, rather than cut or make the
    // window's other texts smaller (textFactor() leaves it out). Its size is chosen again as
    // its box changes and when refit() says its text changed.
    void growFontToFit(QWidget* label, double mostPoints);
    // Sets a label again for the text it holds now (growFontToFit); in a window still to be
    // placed before it shows, the placement sets it.
    void refit(QWidget* label);

    QSize designClientPixels() const;
    // Horizontal and vertical scale of the current client size against the
    // design.
    double scaleX() const;
    double scaleY() const;

    // Places every control for the current size of the window.
    void apply();
    // While held, a resize of the window places nothing; on release the controls are placed
    // once for the size the window has then. The resize guard holds the scaler while the
    // content is hidden, so that the steps of a drag cost nothing the user could see.
    void hold(bool held);

    // The one factor on the design font sizes of all of the window's texts: 1
    // when every label shows its whole text at its designed size, smaller for a
    // window whose boxes cannot hold their texts even so.
    double textFactor() const { return textFactor_; }
    // Whether every word-wrapped label shows its whole text at the current size with
    // `factor` on the design font sizes.
    bool textsFit(double factor) const;

signals:
    // A resize step of the window that can be the user's drag of an edge: one of the
    // window in its normal state once it has painted. The geometry that follows a show
    // or a change of window state (maximize, restore) is none.
    void resized();
    // The window's state changed (maximized, restored, minimized): a resize just before
    // it was the new state's geometry, not a drag.
    void stateChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QPointer<QWidget> widget;
        QRect design;
        double fontPoints;
        int outset = 0;
        double mostPoints = 0;  // growFontToFit(): the largest design size it may take
    };
    void place(const Entry& entry, double sx, double sy) const;
    QFont fontFor(const Entry& entry, double sx, double sy, double factor) const;
    QFont fontAt(const Entry& entry, double points, double sx, double sy, double factor) const;
    // What a design font size is multiplied by at the scales, before the text factor: the
    // smaller scale, for the screen's resolution.
    double pointScale(double sx, double sy) const;
    // The box the text of `entry` stands in at the scales, in pixels: its box, within the line
    // an outlined label draws around it.
    static QSize textBoxAt(const Entry& entry, double sx, double sy);
    // The design size at which a label that grows to fit (growFontToFit) is set at the scales.
    double fittedPoints(const Entry& entry, double sx, double sy) const;
    double fittingFactor(double sx, double sy) const;
    // `tooLong`, where given, is the index of an entry found too long at a larger factor
    // (tried first), and is set to the one found too long at this factor.
    bool textsFit(double sx, double sy, double factor, qsizetype* tooLong) const;

    QWidget* window_;
    QSize designClient_;
    QPointer<QWidget> bar_;
    int top_ = 0;
    QList<Entry> entries_;
    double textFactor_ = 1.0;
    // From a show or a change of window state until the window is on the screen again:
    // the resizes meanwhile are the platform's, not the user's.
    bool settling_ = true;
    // Text boxes whose layout waits until the window is on the screen (text_fit::holdLayout):
    // from their adding, and from each later show, until the window is exposed.
    void releaseTextBoxes();
    // Holds every text box under management (text_fit::holdLayout); the boxes held.
    QList<QPointer<QWidget>> holdTextBoxes() const;
    static void release(const QList<QPointer<QWidget>>& boxes);
    QList<QPointer<QWidget>> heldBoxes_;
    bool settled_ = false;
    bool held_ = false;
    bool placed_ = false;          // placed for a size once
    bool placementWaits_ = false;  // a window to show maximized, not placed yet (apply())
    QSize placedSize_;             // the window's size when it was last placed
    bool placedForSize_ = true;    // false: resized while held
};

}  // namespace velmora::page

#pragma once

#include "description/resolved_form.h"

#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include <memory>

namespace velmora::page {

class DesignScaler;

// Draws a shape (rectangle, rounded rectangle or oval, filled with `fill` when it is valid,
// outlined with a pen of `width` pixels, none when 0) or a line, as decoration; clicks go
// through it. A line's widget reaches `lineMargin()` pixels beyond its ends on every side,
// so that a pen wider than one pixel is drawn whole.
class ShapeWidget : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Rectangle, Rounded, Oval, Line };
    ShapeWidget(Kind kind, QColor colour, int width, QColor fill, QWidget* parent);

    int lineMargin() const { return kind_ == Kind::Line ? width_ / 2 : 0; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind kind_;
    QColor colour_;
    int width_;
    QColor fill_;
};

// A picture stretched over its box: drawn from its file once for each size it is shown at,
// and painted from the drawing held in memory (heldDrawing()) at every later opening of a
// window that shows it at that size. It holds its drawing while it shows it.
class PictureWidget : public QWidget {
    Q_OBJECT
public:
    PictureWidget(const QString& source, QWidget* parent);
    ~PictureWidget() override;

    const QString& source() const { return source_; }
    // Whether the file holds a picture that can be drawn.
    bool isValid() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString source_;
    QPixmap drawing_;  // the drawing this picture shows, or null
};

// The pointer over a link label: a solid arrow pointing right, its tip the hot spot.
QCursor linkCursor();

// A label that reacts to a click, such as a link to another page. The keyboard reaches it
// as it reaches a button: Tab gives it the focus, which shows as a dotted frame, and Enter
// or Space does what a click does.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(QWidget* parent = nullptr) : ClickLabel(QString(), parent) {}
    explicit ClickLabel(const QString& text, QWidget* parent = nullptr);

    // Does what a click does.
    void activate() { emit clicked(); }

signals:
    void clicked();

protected:
    bool event(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool marksFocus_ = false;
};

// Builds the window `window` from `form` in two steps. First the window itself: caption,
// client size, colours, font and designed state, with the returned scaler, which the window
// owns; nothing in it measures a text or loads a font, so the window can show before it has
// controls. Then every control, each named after the description and placed by the scaler.
DesignScaler* buildWindow(QWidget* window, const description::ResolvedForm& form);
void buildContent(QWidget* window, const description::ResolvedForm& form, DesignScaler* scaler);

// Whether the windows built from now on paint each pixel of their background once, a box
// of several lines hiding whatever it covers (on). Off, each box fills its text area and
// lets what lies beneath it paint as well: the same look at a higher cost, which tests
// draw to check that the look is the same.
void setPaintEachPixelOnce(bool on);

}  // namespace velmora::page

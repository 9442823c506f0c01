#pragma once

#include "description/resolved_form.h"

#include <QLabel>
#include <QWidget>

namespace velmora::page {

class DesignScaler;

// Draws a rectangle border or a line, as decoration; clicks go through it.
class ShapeWidget : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Rectangle, Line };
    ShapeWidget(Kind kind, QColor colour, int width, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind kind_;
    QColor colour_;
    int width_;
};

// A label that reacts to a click, such as a link to another page.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// Builds the window `window` from `form`: caption, client size, colours, font, designed
// state and every control, each named after the description and placed by the returned
// scaler, which the window owns.
DesignScaler* buildForm(QWidget* window, const description::ResolvedForm& form);

}  // namespace velmora::page

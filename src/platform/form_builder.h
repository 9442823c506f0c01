#pragma once

#include "form_description.h"

#include <QWidget>

namespace velmora {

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

// Builds the window `window` from `spec`: caption, client size, colours, font, designed
// state and every control, each named after the description and placed by the returned
// scaler, which the window owns.
DesignScaler* buildForm(QWidget* window, const FormSpec& spec);

// Loads the description of `name` and builds it into `window`; a description that is
// missing or broken is a programming error and stops the program with its message.
DesignScaler* buildFormNamed(QWidget* window, const QString& name);

}  // namespace velmora

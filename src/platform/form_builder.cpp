/*
 * Turns a window description into live Qt widgets. buildFormNamed finds and loads the description,
 * then buildForm sets up the window itself, creates the scaler and hands the control list to
 * buildControls. That walks the tree depth first, making one widget per entry and registering its
 * design rectangle and font size with the scaler. Colours, fonts and texts are set here, while the
 * placing of controls is left to the scaler. The window itself is not shown here.
 */
#include "form_builder.h"

#include "design_scaler.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>
#include <QSvgWidget>

namespace velmora {

// A width of zero or less becomes 1, so paintEvent can rely on a positive pen width.
ShapeWidget::ShapeWidget(Kind kind, QColor colour, int width, QWidget* parent)
    : QWidget(parent), kind_(kind), colour_(colour), width_(std::max(width, 1)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QPen pen(colour_.isValid() ? colour_ : QColor(Qt::black));
    pen.setWidth(width_);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    if (kind_ == Kind::Line) {
        painter.drawLine(rect().topLeft(), rect().bottomRight());
        return;
    }
    // Keep the whole pen inside the box.
    const int inset = width_ / 2;
    // drawRect centres the pen on the outline, so each side moves in by half the pen, and an odd
    // pen needs one pixel more at the right and bottom. In a box 10 pixels wide, a pen of 3 gives
    // left 1 and width 7, and the right stroke covers pixels 7 to 9; a pen of 2 gives left 1 and
    // width 8, covering 8 and 9.
    painter.drawRect(rect().adjusted(inset, inset, -inset - (width_ % 2 == 0 ? 0 : 1),
                                     -inset - (width_ % 2 == 0 ? 0 : 1)));
}

namespace {

Qt::Alignment alignmentOf(const QString& name) {
    if (name == "center")
        return Qt::AlignHCenter | Qt::AlignTop;
    if (name == "right")
        return Qt::AlignRight | Qt::AlignTop;
    return Qt::AlignLeft | Qt::AlignTop;
}

// A colour the description leaves out is invalid and keeps the palette entry the widget already
// has. Filling is turned on just for a given background, since a child widget otherwise lets its
// parent show through.
void applyColours(QWidget* w, const ControlSpec& c, QPalette::ColorRole back, QPalette::ColorRole fore) {
    QPalette p = w->palette();
    if (c.background.isValid()) {
        p.setColor(back, c.background);
        w->setAutoFillBackground(true);
    }
    if (c.foreground.isValid())
        p.setColor(fore, c.foreground);
    w->setPalette(p);
}

// The result carries no size; buildControls passes that to the scaler separately.
QFont fontOf(const FontSpec& f) {
    QFont font(f.name.value_or(QStringLiteral("Times New Roman")));
    font.setBold(f.bold.value_or(false));
    font.setItalic(f.italic.value_or(false));
    font.setUnderline(f.underline.value_or(false));
    return font;
}

QWidget* createControl(const ControlSpec& c, QWidget* parent) {
    if (c.kind == "label") {
        auto* label = new QLabel(c.caption, parent);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(alignmentOf(c.alignment));
        applyColours(label, c, QPalette::Window, QPalette::WindowText);
        return label;
    }
    if (c.kind == "button") {
        auto* button = new QPushButton(c.caption, parent);
        button->setAutoDefault(false);
        applyColours(button, c, QPalette::Button, QPalette::ButtonText);
        // Undoes the filling applyColours may have turned on, which would paint the full rectangle
        // behind the button.
        button->setAutoFillBackground(false);
        return button;
    }
    if (c.kind == "frame") {
        auto* frame = new QGroupBox(c.caption, parent);
        applyColours(frame, c, QPalette::Window, QPalette::WindowText);
        return frame;
    }
    if (c.kind == "picture") {
        auto* picture = new QSvgWidget(c.source, parent);
        picture->renderer()->setAspectRatioMode(Qt::IgnoreAspectRatio);
        return picture;
    }
    const auto kind = c.kind == "line" ? ShapeWidget::Kind::Line : ShapeWidget::Kind::Rectangle;
    return new ShapeWidget(kind, c.borderColour, c.borderWidth, parent);
}

void buildControls(const QList<ControlSpec>& controls, QWidget* parent, const FontSpec& windowFont,
                   DesignScaler* scaler) {
    for (const ControlSpec& c : controls) {
        QWidget* w = createControl(c, parent);
        w->setObjectName(c.name);
        // Missing parts come from the window's font, not from the enclosing frame's, so a bold
        // frame does not make its children bold.
        const FontSpec font = c.font.over(windowFont);
        w->setFont(fontOf(font));
        if (!c.toolTip.isEmpty())
            w->setToolTip(c.toolTip);
        if (!c.action.isEmpty())
            w->setProperty("action", c.action);
        scaler->add(w, c.rect, font.size.value_or(12.0));
        buildControls(c.controls, w, windowFont, scaler);
        w->setVisible(c.visible);
    }
}

}  // namespace

DesignScaler* buildForm(QWidget* window, const FormSpec& spec) {
    window->setWindowTitle(spec.caption);
    if (spec.background.isValid()) {
        QPalette p = window->palette();
        p.setColor(QPalette::Window, spec.background);
        window->setPalette(p);
        window->setAutoFillBackground(true);
    }
    window->setFont(fontOf(spec.font));
    auto* scaler = new DesignScaler(window, spec.client);
    window->resize(scaler->designClientPixels());
    if (spec.fixedSize) {
        window->setFixedSize(scaler->designClientPixels());
        // This replaces the whole flag set, so Qt::Window has to be named again. setWindowFlags
        // also hides a window that is already visible, so it belongs before showing.
        window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    }
    if (spec.position == "center") {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame(QPoint(), window->size());
            frame.moveCenter(screen->availableGeometry().center());
            window->move(frame.topLeft());
        }
    } else {
        window->move(0, 0);
    }
    if (spec.maximized)
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
    buildControls(spec.controls, window, spec.font, scaler);
    return scaler;
}

DesignScaler* buildFormNamed(QWidget* window, const QString& name) {
    const QString path = formSpecPath(name);
    const FormSpecResult result =
        path.isEmpty() ? FormSpecResult{std::nullopt, QStringLiteral("no description for window %1").arg(name)}
                       : loadFormSpec(path);
    // The message goes through "%s" so that a percent sign in a path or key is not read as a
    // format.
    if (!result.spec)
        qFatal("%s", qPrintable(result.error));
    return buildForm(window, *result.spec);
}

}  // namespace velmora

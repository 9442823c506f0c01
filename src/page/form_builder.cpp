#include "page/form_builder.h"

#include "description/reader.h"
#include "page/cell_table.h"
#include "page/data_control.h"
#include "page/design_scaler.h"
#include "page/kept_drawings.h"
#include "page/keyboard_reach.h"
#include "page/scrolled_frame.h"
#include "page/spoken_names.h"
#include "page/tab_stops.h"
#include "page/text_fit.h"

#include "platform/rtf/rtf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHash>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QStylePainter>
#include <QSvgRenderer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QValidator>

#include <algorithm>
#include <functional>
#include <utility>

namespace velmora::page {

using description::ResolvedControl;
using description::ResolvedFont;
using description::ResolvedForm;
using description::ResolvedMenuEntry;

ShapeWidget::ShapeWidget(Kind kind, QColor colour, int width, QColor fill, QWidget* parent)
    : QWidget(parent),
      kind_(kind),
      colour_(colour),
      // A line is always drawn; a shape may be a fill alone.
      width_(kind == Kind::Line || !fill.isValid() ? std::max(width, 1) : std::max(width, 0)),
      fill_(fill) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QPen pen(colour_.isValid() ? colour_ : QColor(Qt::black));
    pen.setWidth(width_);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(width_ > 0 ? pen : QPen(Qt::NoPen));
    if (kind_ == Kind::Line) {
        const int m = lineMargin();
        painter.drawLine(QPoint(m, m), QPoint(width() - 1 - m, height() - 1 - m));
        return;
    }
    if (kind_ == Kind::Rectangle) {
        // The pen's band along each edge and the inside, as filled rectangles: the pixels a
        // stroked outline covers, without tracing and filling the outline's path.
        const QRect all = rect();
        const int w = std::min({width_, all.width(), all.height()});
        if (fill_.isValid())
            painter.fillRect(all.adjusted(w, w, -w, -w), fill_);
        if (w > 0) {
            const QColor pen = colour_.isValid() ? colour_ : QColor(Qt::black);
            painter.fillRect(QRect(all.left(), all.top(), all.width(), w), pen);
            painter.fillRect(QRect(all.left(), all.bottom() - w + 1, all.width(), w), pen);
            painter.fillRect(QRect(all.left(), all.top() + w, w, all.height() - 2 * w), pen);
            painter.fillRect(QRect(all.right() - w + 1, all.top() + w, w, all.height() - 2 * w), pen);
        }
        return;
    }
    painter.setBrush(fill_.isValid() ? QBrush(fill_) : QBrush(Qt::NoBrush));
    // Keep the whole pen inside the box.
    const int inset = width_ / 2;
    const int odd = width_ % 2 == 0 ? 0 : 1;
    const QRect box = width_ > 0 ? rect().adjusted(inset, inset, -inset - odd, -inset - odd) : rect();
    painter.setRenderHint(QPainter::Antialiasing);
    if (kind_ == Kind::Oval) {
        painter.drawEllipse(box);
    } else {
        const double radius = std::min(box.width(), box.height()) / 4.0;
        painter.drawRoundedRect(box, radius, radius);
    }
}

PictureWidget::PictureWidget(const QString& source, QWidget* parent) : QWidget(parent), source_(source) {}

PictureWidget::~PictureWidget() { releaseDrawing(drawing_); }

bool PictureWidget::isValid() const { return QSvgRenderer(source_).isValid(); }

void PictureWidget::paintEvent(QPaintEvent*) {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (pixels.isEmpty())
        return;
    if (drawing_.size() != pixels || drawing_.devicePixelRatio() != ratio) {
        releaseDrawing(drawing_);
        drawing_ = heldDrawing(source_, pixels, ratio);
    }
    QPainter(this).drawPixmap(0, 0, drawing_);
}

QCursor linkCursor() {
    // Drawn once: an arrow of a shaft and a head pointing right, black with a white edge so
    // that it shows on dark and light pages alike.
    static const QCursor cursor = [] {
        QPixmap arrow(32, 32);
        arrow.fill(Qt::transparent);
        QPainter painter(&arrow);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPolygonF shape({{2, 12}, {16, 12}, {16, 5}, {29, 16}, {16, 27}, {16, 20}, {2, 20}});
        painter.setPen(QPen(Qt::white, 2));
        painter.setBrush(Qt::black);
        painter.drawPolygon(shape);
        painter.end();
        return QCursor(arrow, 29, 16);
    }();
    return cursor;
}

ClickLabel::ClickLabel(const QString& text, QWidget* parent) : QLabel(parent) {
    // Plain text, set before the label takes the focus: a label that takes the focus with
    // its text set would make a text document of it to move the focus among its links, and
    // plain text has none.
    setTextFormat(Qt::PlainText);
    setText(text);
    setFocusPolicy(Qt::StrongFocus);
    announceLinkLabels();
}

bool ClickLabel::event(QEvent* event) {
    // A label that takes the focus makes itself a text document as it is polished, to move
    // the focus among links. Plain text has none, and the document costs more than all the
    // rest of the label: a list of foods made of such labels would make dozens at every
    // opening. The label still makes one when it first takes the focus.
    if (event->type() == QEvent::Polish)
        return QFrame::event(event);
    return QLabel::event(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void ClickLabel::keyPressEvent(QKeyEvent* event) {
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const int key = event->key();
    if (plain && !event->isAutoRepeat() && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        event->accept();
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

void ClickLabel::focusInEvent(QFocusEvent* event) {
    // The label's text is painted by a filter of its own; the focus frame is painted by one
    // put in front of it, once the label first takes the focus.
    if (!marksFocus_) {
        installEventFilter(this);
        marksFocus_ = true;
    }
    QLabel::focusInEvent(event);
}

bool ClickLabel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == this && event->type() == QEvent::Paint && hasFocus()) {
        // The focus frame of the buttons, in the caption's colour, which shows on the label's
        // background as its words do.
        QPainter painter(this);
        painter.setPen(QPen(palette().color(foregroundRole()), 2, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    return QLabel::eventFilter(watched, event);
}

namespace {

// A button whose caption breaks into lines when one line is too wide for it, so that a
// long caption on a narrow, tall button ("Remove Selected Item") shows whole. A caption
// keeps clear of the button's frame and focus mark: where it does not fit, it is set a
// size smaller (text_fit::captionFont).
class WrappingButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    // Enter presses the button that has the focus, as Space does: a page whose only
    // control is one button answers both keys right after it opens. Our buttons are never
    // "auto default", so Qt alone would let Enter pass.
    void keyPressEvent(QKeyEvent* event) override {
        if (!pressOnEnter(this, event))
            QPushButton::keyPressEvent(event);
    }

    void paintEvent(QPaintEvent*) override {
        QStyleOptionButton option;
        initStyleOption(&option);
        // The caption's font, kept for its caption, font and size (text_fit::captionFont).
        const double scale = pageScale();
        const QFont font = text_fit::captionFont(this, scale);
        const int margin = text_fit::captionMargin(scale);
        const QRect area = rect().adjusted(margin, 0, -margin, 0);
        QStylePainter painter(this);
        painter.setFont(font);
        option.fontMetrics = QFontMetrics(font, this);
        if (text_fit::captionWidth(option.text, font, this) <= area.width() + 0.01) {
            painter.drawControl(QStyle::CE_PushButton, option);
            return;
        }
        const QString caption = option.text;
        option.text.clear();
        painter.drawControl(QStyle::CE_PushButton, option);
        painter.drawItemText(area, Qt::AlignCenter | Qt::TextWordWrap, palette(), isEnabled(), caption,
                             QPalette::ButtonText);
    }

private:
    // The smaller of the two scales of the page the button stands on (1 on a window that
    // does not scale), asked of the page's scaler when the button paints.
    double pageScale() {
        if (!scaler_)
            scaler_ = window()->findChild<DesignScaler*>(QString(), Qt::FindDirectChildrenOnly);
        return scaler_ ? std::min(scaler_->scaleX(), scaler_->scaleY()) : 1.0;
    }
    QPointer<DesignScaler> scaler_;
};

// A list's scroll bar that, when the list's length or position changes, repaints only where
// the handle was and is and the two arrows (drawn dimmed at either end), rather than the
// whole bar: adding or removing a line moves the handle and nothing else.
class ListScrollBar : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

protected:
    void sliderChange(SliderChange change) override {
        if (change == SliderOrientationChange || painted_.isNull()) {
            QScrollBar::sliderChange(change);
            return;
        }
        QStyleOptionSlider option;
        initStyleOption(&option);
        // The style draws the handle's edge lines a little outside its rectangle.
        const auto withEdges = [](QRect rect) { return rect.adjusted(-2, -2, 2, 2); };
        QRegion changed(withEdges(painted_));
        for (const auto part : {QStyle::SC_ScrollBarSlider, QStyle::SC_ScrollBarAddLine, QStyle::SC_ScrollBarSubLine})
            changed += withEdges(style()->subControlRect(QStyle::CC_ScrollBar, &option, part, this));
        update(changed);
    }
    void paintEvent(QPaintEvent* event) override {
        QScrollBar::paintEvent(event);
        QStyleOptionSlider option;
        initStyleOption(&option);
        painted_ = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    }

private:
    QRect painted_;  // where the handle was drawn last
};

// A list of a page. One emptied to be filled anew shows its new lines from the first: a view
// keeps where it was scrolled to through the emptying, and would show the new lines there.
class PageList : public QListWidget {
public:
    using QListWidget::QListWidget;

    void reset() override {
        QListWidget::reset();
        verticalScrollBar()->setValue(verticalScrollBar()->minimum());
        horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
    }

protected:
    // A page sets its lists' size and font anew at every maximize, restore and drag of an
    // edge. The list keeps the line it shows first, scrolled by whole lines, and the lines
    // below it take what room is left: at another size the current line, in view before,
    // could lie under the bottom edge, or be cut by it. A current line the user last saw in
    // view shows whole after such a change. Whether it was in view is what the list showed at
    // rest, when the line was made current or the list scrolled: a change of size and one of
    // font follow each other, and in between the list shows neither size's lines.
    bool event(QEvent* event) override {
        if (event->type() != QEvent::Resize && event->type() != QEvent::FontChange)
            return QListWidget::event(event);
        const bool adjusting = std::exchange(adjusting_, true);
        const bool handled = QListWidget::event(event);
        if (keepCurrent_ && currentIndex().isValid())
            scrollTo(currentIndex(), EnsureVisible);
        adjusting_ = adjusting;
        return handled;
    }
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
        QListWidget::currentChanged(current, previous);
        keepCurrent_ = currentInView();
    }
    void scrollContentsBy(int dx, int dy) override {
        QListWidget::scrollContentsBy(dx, dy);
        if (!adjusting_)
            keepCurrent_ = currentInView();
    }

private:
    bool currentInView() const {
        const QModelIndex current = currentIndex();
        return current.isValid() && visualRect(current).intersects(viewport()->rect());
    }
    bool keepCurrent_ = false;  // the current line was in view when the list was last at rest
    bool adjusting_ = false;    // placing the lines for a new size or font
};

// A button's picture shows at the picture's own size, centred, however the window
// scales: it is a mark to recognise, not content to read. As its size never changes, it is
// drawn once for all the buttons that show it, and kept among Qt's own pixmaps: a page of
// dozens of buttons with one picture would otherwise read and draw it at each of them, at
// every opening.
void showPicture(QPushButton* button, const QString& source) {
    const QString key = QStringLiteral("velmora-button:") + source;
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        picture = QPixmap(source);
        if (source.endsWith(QLatin1String(".svg"))) {
            // Drawn here rather than through an icon plugin the system may lack.
            QSvgRenderer renderer(source);
            picture = QPixmap(renderer.defaultSize());
            picture.fill(Qt::transparent);
            QPainter painter(&picture);
            renderer.render(&painter);
        }
        QPixmapCache::insert(key, picture);
    }
    button->setIcon(QIcon(picture));
    button->setIconSize(picture.size());
}

// Connects every scroll bar that moves a frame, once the whole window is built.
void attachScrolledFrames(const QList<ResolvedControl>& controls, QWidget* window, DesignScaler* scaler) {
    for (const ResolvedControl& c : controls) {
        if (!c.scroll.frame.isEmpty()) {
            auto* bar = window->findChild<QScrollBar*>(c.name);
            auto* frame = window->findChild<QWidget*>(c.scroll.frame);
            if (bar && frame) {
                attachScrolledFrame(bar, frame, scaler, c.scroll);
                // Named for what it moves: the frame's title, else the window's.
                const auto* box = qobject_cast<QGroupBox*>(frame);
                bar->setAccessibleName(box && !box->title().isEmpty() ? box->title() : window->windowTitle());
            }
        }
        attachScrolledFrames(c.controls, window, scaler);
    }
}

Qt::Alignment alignmentOf(const QString& name) {
    if (name == "center")
        return Qt::AlignHCenter | Qt::AlignTop;
    if (name == "right")
        return Qt::AlignRight | Qt::AlignTop;
    return Qt::AlignLeft | Qt::AlignTop;
}

// The palettes made while one window's controls are built. A control's palette is its
// parent's with the colours the description gives it; a control without a text colour of its
// own takes the window's text colours (a frame's colour is its caption's, and what lies in the
// frame keeps the window's). Made once for each kind of control under one parent and each pair
// of colours: a window of two hundred labels in a few colours copies a few palettes. A control
// whose colours are those it would inherit is given no palette: Qt resolves every palette set
// against the parent's anew, a tenth of what a table of labels costs to make.
class Palettes {
public:
    explicit Palettes(const QPalette& window) : window_(window), outer_(std::exchange(current_, this)) {}
    ~Palettes() { current_ = outer_; }
    Palettes(const Palettes&) = delete;
    Palettes& operator=(const Palettes&) = delete;

    static Palettes* current() { return current_; }

    // Gives `w` its palette: `background` in the role `back` and `foreground` in `fore`, where
    // valid.
    void colour(QWidget* w, QPalette::ColorRole back, const QColor& background, QPalette::ColorRole fore,
                const QColor& foreground) {
        coloured_.insert(w);
        // A palette of the control's own (set as it was made) is no parent's: made for it alone.
        if (w->testAttribute(Qt::WA_SetPalette)) {
            w->setPalette(made(w->palette(), back, background, fore, foreground));
            return;
        }
        const Key key{w->parentWidget(),
                      w->metaObject(),
                      back,
                      background.isValid() ? background.rgba() : 0,
                      background.isValid(),
                      fore,
                      foreground.isValid() ? foreground.rgba() : 0,
                      foreground.isValid()};
        auto found = palettes_.find(key);
        if (found == palettes_.end()) {
            const QPalette inherited = w->palette();
            const QPalette own = made(inherited, back, background, fore, foreground);
            found = palettes_.insert(key, {own, own != inherited});
        }
        if (found->differs)
            w->setPalette(found->palette);
    }
    bool coloured(const QWidget* w) const { return coloured_.contains(w); }

private:
    struct Key {
        const QWidget* parent;
        const QMetaObject* kind;
        QPalette::ColorRole back;
        QRgb background;
        bool hasBackground;
        QPalette::ColorRole fore;
        QRgb foreground;
        bool hasForeground;
        bool operator==(const Key&) const = default;
    };
    friend size_t qHash(const Key& k, size_t seed) {
        return qHashMulti(seed, k.parent, k.kind, int(k.back), k.background, k.hasBackground, int(k.fore), k.foreground,
                          k.hasForeground);
    }

    QPalette made(QPalette p, QPalette::ColorRole back, const QColor& background, QPalette::ColorRole fore,
                  const QColor& foreground) const {
        if (background.isValid())
            p.setColor(back, background);
        if (foreground.isValid()) {
            p.setColor(fore, foreground);
        } else {
            for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
                p.setColor(role, window_.color(role));
        }
        return p;
    }

    struct Made {
        QPalette palette;
        bool differs;  // from the palette the control inherits
    };

    static inline Palettes* current_ = nullptr;
    const QPalette window_;
    Palettes* const outer_;
    QHash<Key, Made> palettes_;
    QSet<const QWidget*> coloured_;
};

void applyColours(QWidget* w, const ResolvedControl& c, QPalette::ColorRole back, QPalette::ColorRole fore) {
    if (c.background.isValid())
        w->setAutoFillBackground(true);
    Palettes::current()->colour(w, back, c.background, fore, c.foreground);
}

QFont fontOf(const ResolvedFont& f) {
    QFont font(f.name);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    return font;
}

// A one-line box holds one line, however its text arrives (typed, pasted, dropped or set
// by the program): each line break in it becomes a blank, so that a pasted text cannot
// add lines to what the box's text goes into (an order's message, a review). Qt's
// one-line box keeps a pasted break as it is; a validator may rewrite what it is given,
// and the box takes the rewritten text.
class OneLine final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override {
        static const QRegularExpression breaks(QStringLiteral("\\r\\n|[\\r\\n\\v\\f\\x{85}\\x{2028}\\x{2029}]"));
        if (!input.contains(breaks))
            return Acceptable;
        // The caret stays behind what it was behind: a CR LF before it becomes one blank.
        const int before = int(input.left(position).replace(breaks, QStringLiteral(" ")).size());
        input.replace(breaks, QStringLiteral(" "));
        position = before;
        return Acceptable;
    }
};

bool& eachPixelOnce() {
    static bool once = true;
    return once;
}

// A box of several lines fills its whole rectangle in its own colour (its text area, and
// the frame and scroll bars that then paint over that), so that Qt counts it opaque: what
// it covers is not painted at all, as a box laid over another hides that one, and its text
// area does not fill again what the box has filled.
void fillWholeBox(QAbstractScrollArea* box) {
    if (!eachPixelOnce()) {
        box->setAutoFillBackground(false);
        return;
    }
    box->setBackgroundRole(QPalette::Base);
    box->setAutoFillBackground(true);
    box->viewport()->setAutoFillBackground(false);
}

// Has each line of `document`'s text keep the glyphs it was shaped into when laid out, until
// it is laid out again: a plain text box's lines would otherwise be shaped once to lay them
// out and again at every paint.
void keepShapedLines(QTextDocument* document) {
    const auto keep = [document](int from, int, int added) {
        for (QTextBlock block = document->findBlock(from); block.isValid() && block.position() <= from + added;
             block = block.next())
            block.layout()->setCacheEnabled(true);
    };
    keep(0, 0, document->characterCount());
    QObject::connect(document, &QTextDocument::contentsChange, document, keep);
}

QWidget* createText(const ResolvedControl& c, QWidget* parent) {
    if (c.multiline) {
        auto* edit = new QPlainTextEdit(c.text, parent);
        keepShapedLines(edit->document());
        edit->setReadOnly(c.readOnly);
        edit->setTabChangesFocus(true);  // Tab leaves the box for the next control, as in any form
        if (!c.border)
            edit->setFrameShape(QFrame::NoFrame);
        if (!c.scrollBars) {
            edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
        applyColours(edit, c, QPalette::Base, QPalette::Text);
        fillWholeBox(edit);
        return edit;
    }
    auto* edit = new QLineEdit(parent);
    edit->setValidator(new OneLine(edit));
    edit->setText(c.text);
    edit->setReadOnly(c.readOnly);
    if (c.maxLength > 0)
        edit->setMaxLength(c.maxLength);
    edit->setFrame(c.border);
    applyColours(edit, c, QPalette::Base, QPalette::Text);
    edit->setAutoFillBackground(false);
    return edit;
}

QWidget* createRichText(const ResolvedControl& c, QWidget* parent) {
    auto* box = new QTextEdit(parent);
    box->setAcceptRichText(true);
    box->setTabChangesFocus(true);
    box->setReadOnly(c.readOnly);
    if (!c.border)
        box->setFrameShape(QFrame::NoFrame);
    applyColours(box, c, QPalette::Base, QPalette::Text);
    fillWholeBox(box);
    if (!c.document.isEmpty()) {
        QFile file(c.document);
        if (file.open(QIODevice::ReadOnly))
            text_fit::putDocument(box, file.readAll());
    } else if (!c.text.isEmpty()) {
        box->setPlainText(c.text);
    }
    return box;
}

QWidget* createControl(const ResolvedControl& c, QWidget* parent) {
    if (c.kind == "label") {
        // A label that acts or shows a pointer of its own takes clicks; the others are plain.
        QLabel* label = nullptr;
        if (!c.action.isEmpty() || !c.cursor.isEmpty()) {
            label = new ClickLabel(c.caption, parent);
        } else {
            // Plain text before the text: a caption that merely looks like markup is never
            // parsed as a document first.
            label = new QLabel(parent);
            label->setTextFormat(Qt::PlainText);
            label->setText(c.caption);
        }
        label->setWordWrap(true);
        label->setAlignment(alignmentOf(c.alignment));
        applyColours(label, c, QPalette::Window, QPalette::WindowText);
        text_fit::typeset(label, c.borderStyle == QLatin1String("single"));
        return label;
    }
    if (c.kind == "button") {
        auto* button = new WrappingButton(c.caption, parent);
        button->setAutoDefault(false);
        if (!c.source.isEmpty())
            showPicture(button, c.source);
        applyColours(button, c, QPalette::Button, QPalette::ButtonText);
        button->setAutoFillBackground(false);
        return button;
    }
    if (c.kind == "frame" && !c.border) {
        auto* frame = new QWidget(parent);
        applyColours(frame, c, QPalette::Window, QPalette::WindowText);
        return frame;
    }
    if (c.kind == "frame") {
        auto* frame = new QGroupBox(c.caption, parent);
        applyColours(frame, c, QPalette::Window, QPalette::WindowText);
        text_fit::drawCaptionOnBorder(frame);
        return frame;
    }
    if (c.kind == "text")
        return createText(c, parent);
    if (c.kind == "richtext")
        return createRichText(c, parent);
    if (c.kind == "list") {
        auto* list = new PageList(parent);
        // Every line is one line of text in the list's font: measuring one tells the height of
        // all, so adding or removing a line does not measure every line again.
        list->setUniformItemSizes(true);
        list->setVerticalScrollBar(new ListScrollBar(Qt::Vertical));
        list->addItems(c.items);
        if (c.tabStops > 0)
            setTabStops(list, c.tabStops, c.font.size);
        applyColours(list, c, QPalette::Base, QPalette::Text);
        list->setAutoFillBackground(false);
        return list;
    }
    if (c.kind == "combo") {
        auto* combo = new QComboBox(parent);
        combo->addItems(c.items);
        return combo;
    }
    if (c.kind == "scrollbar")
        return new QScrollBar(Qt::Vertical, parent);
    if (c.kind == "datacontrol") {
        auto* data = new DataControl(c.caption, parent);
        applyColours(data, c, QPalette::Window, QPalette::WindowText);
        return data;
    }
    if (c.kind == "check" || c.kind == "option") {
        QAbstractButton* button = c.kind == "check" ? static_cast<QAbstractButton*>(new QCheckBox(c.caption, parent))
                                                    : new QRadioButton(c.caption, parent);
        applyColours(button, c, QPalette::Window, QPalette::WindowText);
        return button;
    }
    if (c.kind == "picture" && !c.source.endsWith(QLatin1String(".svg"))) {
        auto* picture = new QLabel(parent);
        picture->setPixmap(QPixmap(c.source));
        picture->setScaledContents(true);
        return picture;
    }
    if (c.kind == "picture")
        return new PictureWidget(c.source, parent);
    const auto kind = c.kind == "line"                      ? ShapeWidget::Kind::Line
                      : c.shape == QLatin1String("oval")    ? ShapeWidget::Kind::Oval
                      : c.shape == QLatin1String("rounded") ? ShapeWidget::Kind::Rounded
                                                            : ShapeWidget::Kind::Rectangle;
    return new ShapeWidget(kind, c.borderColour, c.borderWidth, c.kind == "line" ? QColor() : c.background, parent);
}

// A cell that only shows its text, drawn by its table; one that acts, explains itself, hides
// or holds controls is a label of its own.
bool drawnByTable(const ResolvedControl& c) {
    return c.kind == QLatin1String("label") && !c.table.isEmpty() && c.visible && c.action.isEmpty() &&
           c.cursor.isEmpty() && c.toolTip.isEmpty() && c.accessibleName.isEmpty() && c.controls.isEmpty();
}

// The table that draws the cell `c` under `parent`, made as its first cell is met, so that it
// lies where its cells would lie among the other controls.
CellTable* tableFor(const ResolvedControl& c, QWidget* parent, QList<CellTable*>& tables) {
    const auto found = std::find_if(tables.cbegin(), tables.cend(),
                                    [&](const CellTable* t) { return t->objectName() == c.table; });
    CellTable* table = found != tables.cend() ? *found : nullptr;
    if (!table) {
        table = new CellTable(parent);
        table->setObjectName(c.table);
        tables.append(table);
    }
    // A cell without a text colour of its own takes the window's, as a label does.
    const QColor foreground = c.foreground.isValid() ? c.foreground
                                                     : parent->window()->palette().color(QPalette::WindowText);
    table->addCell(c.name, c.rect, c.caption, fontOf(c.font).resolve(parent->font()), c.font.size, c.background,
                   foreground, alignmentOf(c.alignment), c.borderStyle == QLatin1String("single"));
    return table;
}

void buildControls(const QList<ResolvedControl>& controls, QWidget* parent, DesignScaler* scaler) {
    QList<CellTable*> tables;  // in the order they were made
    for (const ResolvedControl& c : controls) {
        if (drawnByTable(c)) {
            tableFor(c, parent, tables);
            continue;
        }
        QWidget* w = createControl(c, parent);
        // A control of no colours of its own takes the window's text colours all the same.
        if (Palettes* palettes = Palettes::current(); !palettes->coloured(w) && !c.foreground.isValid())
            palettes->colour(w, QPalette::NoRole, QColor(), QPalette::NoRole, QColor());
        w->setObjectName(c.name);
        w->setFont(fontOf(c.font));
        if (!c.toolTip.isEmpty())
            w->setToolTip(c.toolTip);
        if (const QString spoken = spokenName(c, controls, parent); !spoken.isEmpty())
            w->setAccessibleName(spoken);
        if (c.cursor == "hand")
            w->setCursor(Qt::PointingHandCursor);
        else if (c.cursor == "link")
            w->setCursor(linkCursor());
        const auto* shape = qobject_cast<ShapeWidget*>(w);
        scaler->add(w, c.rect, c.font.size, shape ? shape->lineMargin() : 0);
        buildControls(c.controls, w, scaler);
        w->setVisible(c.visible);
    }
    for (CellTable* table : std::as_const(tables)) {
        scaler->add(table, table->designRect(), 0);
        table->show();
    }
    relateCaptions(controls, parent);
}

// The names of `controls` and of the controls they hold, in the order of the description.
void collectNames(const QList<ResolvedControl>& controls, QStringList& names) {
    for (const ResolvedControl& c : controls) {
        names.append(c.name);
        collectNames(c.controls, names);
    }
}

// Tab visits the controls the window's tab order names, in that order, then the other
// controls that take the focus in the order of the description (the order they were made).
// A window that names no order is visited in reading order.
void applyTabOrder(QWidget* window, const ResolvedForm& form) {
    if (form.tabOrder.isEmpty()) {
        orderTabByReading(window, form.controls);
        return;
    }
    QStringList names = form.tabOrder;
    QStringList described;
    collectNames(form.controls, described);
    for (const QString& name : std::as_const(described)) {
        if (!names.contains(name))
            names.append(name);
    }
    QWidget* previous = nullptr;
    for (const QString& name : std::as_const(names)) {
        QWidget* w = window->findChild<QWidget*>(name);
        if (!w || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

}  // namespace

void setPaintEachPixelOnce(bool on) { eachPixelOnce() = on; }

DesignScaler* buildWindow(QWidget* window, const ResolvedForm& form) {
    // An empty title would make the desktop show the program's file name instead; a
    // zero-width space shows nothing.
    window->setWindowTitle(form.caption.isEmpty() ? QStringLiteral("\u200B") : form.caption);
    if (form.background.isValid()) {
        QPalette p = window->palette();
        p.setColor(QPalette::Window, form.background);
        window->setPalette(p);
        window->setAutoFillBackground(true);
    }
    window->setFont(fontOf(form.font));
    auto* scaler = new DesignScaler(window, form.client);
    QSize size = scaler->designClientPixels();
    if (!form.menu.isEmpty()) {
        auto* bar = new QMenuBar(window);
        bar->setObjectName("menuBar");
        for (const ResolvedMenuEntry& m : form.menu) {
            QAction* action = bar->addAction(m.caption);
            action->setObjectName(m.name);
        }
        // The design client area lies below the menu bar.
        size.rheight() += bar->sizeHint().height();
        window->resize(size);
        scaler->setTopBar(bar);
    }
    window->resize(size);
    if (form.fixedSize)
        window->setFixedSize(size);
    if (form.fixedSize || !form.minMaxButtons) {
        // No maximize button; a minimize button only where a fixed-size design offers one.
        Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                Qt::WindowCloseButtonHint;
        if (form.fixedSize && form.minimizeButton)
            flags |= Qt::WindowMinimizeButtonHint;
        window->setWindowFlags(flags);
    }
    if (form.position == "center") {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame(QPoint(), size);
            frame.moveCenter(screen->availableGeometry().center());
            window->move(frame.topLeft());
        }
    } else {
        window->move(0, 0);
    }
    if (form.maximized)
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
    return scaler;
}

void buildContent(QWidget* window, const ResolvedForm& form, DesignScaler* scaler) {
    {
        const Palettes palettes(window->palette());
        buildControls(form.controls, window, scaler);
    }
    attachScrolledFrames(form.controls, window, scaler);
    applyTabOrder(window, form);
    // One text size for the whole window, known only once every control is there.
    scaler->apply();
    keepKeysToWhatShows(window);
}

}  // namespace velmora::page

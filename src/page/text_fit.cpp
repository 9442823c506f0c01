#include "page/text_fit.h"

#include "platform/rtf/rtf.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QCache>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShowEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextLayout>

#include <cmath>
#include <memory>
#include <utility>

namespace velmora::page::text_fit {

namespace {

QFont unhinted(QFont font) {
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Lays `text` out into `layout` in lines of `width` pixels, `lineHeight` apart.
// Returns false when a line is wider than `width` (a word that cannot wrap).
bool layOut(QTextLayout& layout, int width, int lineHeight, Qt::Alignment alignment) {
    QTextOption option(alignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WordWrap);
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    bool whole = true;
    int y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += lineHeight;
        if (line.naturalTextWidth() > width + 0.01)
            whole = false;
    }
    layout.endLayout();
    return whole;
}

// Texts laid out by these rules, kept for the next page that shows or measures the same
// text in the same font and width: a page opened again, or a text measured at the sizes a
// page tries, is shaped once. What is kept is bounded; the texts least lately used go first.
struct LaidOut {
    std::shared_ptr<const QTextLayout> layout;
    bool whole = true;  // no line wider than the width
    int lineHeight = 1;
};

struct LaidOutKey {
    QString text;
    QFont font;
    int dpiX, dpiY, width;
    int alignment;
    bool boldLeads;
    bool operator==(const LaidOutKey&) const = default;
};

size_t qHash(const LaidOutKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.text, key.font, key.dpiX, key.dpiY, key.width, key.alignment, key.boldLeads);
}

// The bold leads of `text` (see setBoldLeads): each line up to and with the first ": ".
QList<QTextLayout::FormatRange> boldLeadsOf(const QString& text) {
    QList<QTextLayout::FormatRange> ranges;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        const qsizetype colon = text.indexOf(QLatin1String(": "), start);
        if (colon >= 0 && colon < end)
            ranges.append({int(start), int(colon + 1 - start), bold});
        start = end + 1;
    }
    return ranges;
}

class LaidOutTexts {
public:
    LaidOut get(const QString& text, const QFont& font, const QPaintDevice* device, int width, Qt::Alignment alignment,
                bool boldLeads) {
        LaidOutKey key{text,
                       font,
                       device->logicalDpiX(),
                       device->logicalDpiY(),
                       width,
                       int(alignment & Qt::AlignHorizontal_Mask),
                       boldLeads};
        if (const LaidOut* kept = kept_.object(key))
            return *kept;
        // A line break of the text starts a new line of the layout.
        QString shown = text;
        shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
        auto layout = std::make_shared<QTextLayout>(shown, unhinted(font), device);
        if (boldLeads)
            layout->setFormats(boldLeadsOf(text));
        const int height = lineHeight(font, device);
        const bool whole = layOut(*layout, width, height, alignment);
        auto* entry = new LaidOut{std::move(layout), whole, height};
        const LaidOut result = *entry;
        // About what a laid-out text holds for each character (its glyph, advance, offset,
        // attributes and the key's copy) and for the layout itself.
        kept_.insert(std::move(key), entry, qsizetype(48) * text.size() + 512);
        return result;
    }

private:
    QCache<LaidOutKey, LaidOut> kept_{2 * 1024 * 1024};
};

LaidOut laidOut(const QString& text, const QFont& font, const QPaintDevice* device, int width, Qt::Alignment alignment,
                bool boldLeads = false) {
    static LaidOutTexts texts;
    return texts.get(text, font, device, width, alignment, boldLeads);
}

constexpr const char* kBoldLeadsProperty = "velmoraBoldLeads";

// Paints a label's text in place of QLabel's own painting, from the text laid out by these
// rules; the label keeps its layout until its text, font, width or alignment changes, so
// that a repaint only draws. A label that fills itself (see typeset()) and an outlined
// label's line are painted by the same painter as the text: a table of hundreds of cells
// would otherwise set up a painter three times for each.
class LabelPainter : public QObject {
public:
    LabelPainter(QLabel* label, bool outlined) : QObject(label), outlined_(outlined) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint)
            return false;
        auto* label = static_cast<QLabel*>(watched);
        const bool fills = label->testAttribute(Qt::WA_OpaquePaintEvent);
        const bool empty = label->text().isEmpty();
        if (empty && !outlined_ && !fills)
            return false;
        QPainter painter(label);
        if (fills)
            painter.fillRect(label->rect(), label->palette().brush(label->backgroundRole()));
        if (outlined_)
            drawOutline(painter, label->rect().adjusted(0, 0, -1, -1), Qt::black);
        if (empty)
            return true;
        const QRect box = label->contentsRect();
        if (!layout_ || text_ != label->text() || font_ != label->font() || width_ != box.width() ||
            alignment_ != label->alignment() || boldLeads_ != hasBoldLeads(label)) {
            text_ = label->text();
            font_ = label->font();
            width_ = box.width();
            alignment_ = label->alignment();
            boldLeads_ = hasBoldLeads(label);
            layout_ = laidOut(text_, font_, label, width_, alignment_, boldLeads_).layout;
        }
        painter.setClipRect(box);
        painter.setPen(label->palette().color(label->isEnabled() ? QPalette::Active : QPalette::Disabled,
                                              label->foregroundRole()));
        layout_->draw(&painter, box.topLeft());
        return true;
    }

private:
    bool outlined_;
    QString text_;
    QFont font_;
    int width_ = -1;
    Qt::Alignment alignment_;
    bool boldLeads_ = false;
    std::shared_ptr<const QTextLayout> layout_;
};

// Paints a captioned frame as designed in place of the style's group box. The caption is
// laid out once and kept until the frame's caption, font or caption width changes.
class FramePainter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint)
            return false;
        auto* frame = static_cast<QGroupBox*>(watched);
        const QRect caption = captionArea(frame);
        const int top = caption.isEmpty() ? 0 : caption.height() / 2;
        QPainter painter(frame);
        // An etched line, dark with a light line inside, as the designed frames
        // had.
        const QRect border = frame->rect().adjusted(0, top, -1, -1);
        drawOutline(painter, border.adjusted(0, 0, -1, -1), frame->palette().color(QPalette::Dark));
        drawOutline(painter, border.adjusted(1, 1, 0, 0), frame->palette().color(QPalette::Light));
        if (caption.isEmpty())
            return true;
        painter.fillRect(caption, frame->palette().color(frame->backgroundRole()));
        if (!layout_ || title_ != frame->title() || font_ != frame->font() || width_ != caption.width()) {
            title_ = frame->title();
            font_ = frame->font();
            width_ = caption.width();
            const QFont font = unhinted(font_);
            layout_ = std::make_unique<QTextLayout>(title_, font, frame);
            layOut(*layout_, width_, lineHeight(font, frame), Qt::AlignHCenter);
        }
        const QRectF line = layout_->lineAt(0).naturalTextRect();
        // The caption's line centred on the border line.
        const QPointF at(caption.left(), top - line.height() / 2.0);
        painter.setPen(
            frame->palette().color(frame->isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        layout_->draw(&painter, at);
        return true;
    }

private:
    QString title_;
    QFont font_;
    int width_ = -1;
    std::unique_ptr<QTextLayout> layout_;
};

// The widths of captions on one line and the fonts buttons show their captions in, kept for
// the next page that shows the same caption in the same font and box: a page's buttons and
// frames are measured as each is first painted, a page opened again is made anew, and a
// long caption is measured at every size it is tried at. Bounded; the least lately used go
// first.
struct CaptionKey {
    QString text;
    QFont font;
    int dpiX, dpiY;
    QSize size;  // the button's, for its font; none for a width
    int margin = 0;
    bool operator==(const CaptionKey&) const = default;
};

size_t qHash(const CaptionKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.text, key.font, key.dpiX, key.dpiY, key.size.width(), key.size.height(), key.margin);
}

CaptionKey captionKey(const QString& text, const QFont& font, const QPaintDevice* device, QSize size = {},
                      int margin = 0) {
    return {text, font, device->logicalDpiX(), device->logicalDpiY(), size, margin};
}

constexpr int kKeptCaptions = 4096;

}  // namespace

int lineHeight(const QFont& font, const QPaintDevice* device) {
    const QFontMetricsF metrics(unhinted(font), device);
    return std::max(1, int(std::lround(metrics.ascent()) + std::lround(metrics.descent())));
}

std::shared_ptr<const QTextLayout> layoutOf(const QString& text, const QFont& font, const QPaintDevice* device,
                                            int width, Qt::Alignment alignment) {
    return laidOut(text, font, device, width, alignment).layout;
}

int wrappedHeight(const QString& text, const QFont& font, const QPaintDevice* device, int width, bool boldLeads,
                  Qt::Alignment alignment) {
    const LaidOut laid = laidOut(text, font, device, width, alignment, boldLeads);
    if (!laid.whole)
        return -1;
    return laid.layout->lineCount() * laid.lineHeight;
}

bool fitsIn(const QString& text, const QFont& font, const QPaintDevice* device, QSize size, bool boldLeads,
            Qt::Alignment alignment) {
    if (text.isEmpty())
        return true;
    const int height = wrappedHeight(text, font, device, size.width(), boldLeads, alignment);
    return height >= 0 && height <= size.height();
}

bool fits(const QLabel* label) {
    return fitsIn(label->text(), label->font(), label, label->contentsRect().size(), hasBoldLeads(label),
                  label->alignment());
}

int wrappedHeight(const QLabel* label) {
    return wrappedHeight(label->text(), label->font(), label, label->contentsRect().width(), hasBoldLeads(label),
                         label->alignment());
}

void setBoldLeads(QLabel* label, bool bold) {
    label->setProperty(kBoldLeadsProperty, bold);
    label->update();
}

bool hasBoldLeads(const QLabel* label) { return label->property(kBoldLeadsProperty).toBool(); }

void typeset(QLabel* label, bool outlined) {
    label->setMargin(0);
    label->setIndent(0);
    if (outlined)
        label->setContentsMargins(1, 1, 1, 1);
    // A label filled in its own colour is filled by its text's painter rather than by Qt
    // before it. Not one that takes the focus: what marks the focus is painted before the
    // text, and the fill would cover it.
    if (label->autoFillBackground() && label->focusPolicy() == Qt::NoFocus)
        label->setAttribute(Qt::WA_OpaquePaintEvent);
    label->installEventFilter(new LabelPainter(label, outlined));
}

QRect captionArea(const QGroupBox* frame) {
    if (frame->title().isEmpty())
        return {};
    const QFont font = unhinted(frame->font());
    // The em box: a font's pixel size is the height of its em.
    const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * frame->logicalDpiY() / 72.0;
    const int height = int(std::ceil(pixels - 0.01));
    const int indent = int(std::lround(pixels / 2.0));
    const int pad = std::max(2, int(std::lround(pixels / 8.0)));
    const int width = int(std::ceil(captionWidth(frame->title(), font, frame))) + 2 * pad;
    return {indent - pad, 0, width, height};
}

void drawOutline(QPainter& painter, const QRect& rect, const QColor& colour) {
    // A box too small for a ring is drawn as the pen draws it, whatever that is.
    if (rect.width() <= 0 || rect.height() <= 0) {
        painter.save();
        painter.setPen(QPen(colour, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect);
        painter.restore();
        return;
    }
    const QRect ring(rect.left(), rect.top(), rect.width() + 1, rect.height() + 1);
    painter.fillRect(QRect(ring.left(), ring.top(), ring.width(), 1), colour);
    painter.fillRect(QRect(ring.left(), ring.bottom(), ring.width(), 1), colour);
    painter.fillRect(QRect(ring.left(), ring.top(), 1, ring.height()), colour);
    painter.fillRect(QRect(ring.right(), ring.top(), 1, ring.height()), colour);
}

void drawCaptionOnBorder(QGroupBox* frame) { frame->installEventFilter(new FramePainter(frame)); }

int captionMargin(double scale) { return std::max(kCaptionMargin, int(std::lround(kCaptionMargin * scale))); }

double captionWidth(const QString& caption, const QFont& font, const QPaintDevice* device) {
    static QCache<CaptionKey, double> kept(kKeptCaptions);
    CaptionKey key = captionKey(caption, font, device);
    if (const double* width = kept.object(key))
        return *width;
    const double width = QFontMetricsF(font, device).horizontalAdvance(caption);
    kept.insert(std::move(key), new double(width));
    return width;
}

bool captionFitsIn(const QString& caption, const QFont& font, const QPaintDevice* device, QSize size, int margin) {
    if (caption.isEmpty())
        return true;
    const int width = size.width() - 2 * margin;
    if (width <= 0)
        return false;
    // A button draws its caption with the font as the screen sets it (hinted), not with
    // the design metrics of a label.
    if (captionWidth(caption, font, device) <= width + 0.01)
        return true;
    const QRect wrapped = QFontMetrics(font, device)
                              .boundingRect(QRect(0, 0, width, 1 << 20), Qt::AlignHCenter | Qt::TextWordWrap, caption);
    return wrapped.width() <= width && wrapped.height() <= size.height();
}

namespace {
QFont fittedCaptionFont(const QString& caption, QFont font, const QPaintDevice* device, QSize size, int margin) {
    if (captionFitsIn(caption, font, device, size, margin))
        return font;
    const double points = font.pointSizeF();
    const int pixels = font.pixelSize();
    const auto sized = [&](int percent) {
        if (points > 0)
            font.setPointSizeF(points * percent / 100.0);
        else
            font.setPixelSize(std::max(1, pixels * percent / 100));
        return font;
    };
    for (int percent = 99; percent > 50; --percent) {
        if (captionFitsIn(caption, sized(percent), device, size, margin))
            return font;
    }
    return sized(50);
}
}  // namespace

QFont captionFont(const QAbstractButton* button, double scale) {
    static QCache<CaptionKey, QFont> kept(kKeptCaptions);
    const int margin = captionMargin(scale);
    CaptionKey key = captionKey(button->text(), button->font(), button, button->size(), margin);
    if (const QFont* font = kept.object(key))
        return *font;
    const QFont font = fittedCaptionFont(key.text, key.font, button, key.size, margin);
    kept.insert(std::move(key), new QFont(font));
    return font;
}

namespace {
// Holds off laying out `document` while it is changed as a whole (read in, zoomed, its
// margins set): a document with no page size is not laid out, and each change of a shown
// document would otherwise lay all of it out again at once. When the pause ends the
// document is laid out once, the part in view first.
class LayoutPause {
public:
    explicit LayoutPause(QTextDocument* document) : document_(document), size_(document->pageSize()) {
        if (!size_.isNull())
            document_->setPageSize(QSizeF(0, 0));
    }
    ~LayoutPause() {
        if (!size_.isNull())
            document_->setPageSize(size_);
    }
    LayoutPause(const LayoutPause&) = delete;
    LayoutPause& operator=(const LayoutPause&) = delete;

private:
    QTextDocument* document_;
    QSizeF size_;
};
}  // namespace

namespace {
// Zooms a document just put into `box` and gives it its margins.
void fitPut(QTextEdit* box) {
    if (const QVariant scale = box->property(kZoomProperty); scale.isValid())
        zoomDocument(box, scale.toDouble());
    else
        balanceMargins(box);
}
}  // namespace

bool putDocument(QTextEdit* box, const QByteArray& rtf) {
    bool read = false;
    {
        const LayoutPause pause(box->document());
        read = rtf::read(rtf, *box->document());
        fitPut(box);
    }
    showStart(box);
    return read;
}

void putDocument(QTextEdit* box, const rtf::Document& model) {
    {
        const LayoutPause pause(box->document());
        rtf::read(model, *box->document());
        fitPut(box);
    }
    showStart(box);
}

void zoomDocument(QTextEdit* box, double factor) {
    box->setProperty(kZoomProperty, factor);
    // Only a viewer zooms: an editable box's document is what is saved and printed.
    if (!box->isReadOnly())
        return;
    QTextDocument* document = box->document();
    const LayoutPause pause(document);
    // What each part was designed at is kept beside it, so that zooming again starts from
    // the design, never from an earlier zoom.
    constexpr int kDesignSize = QTextFormat::UserProperty + 1;
    constexpr int kDesignIndent = QTextFormat::UserProperty + 2;
    constexpr int kDesignFirstLine = QTextFormat::UserProperty + 3;
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat paragraph = block.blockFormat();
        if (!paragraph.hasProperty(kDesignIndent)) {
            paragraph.setProperty(kDesignIndent, paragraph.leftMargin());
            paragraph.setProperty(kDesignFirstLine, paragraph.textIndent());
        }
        const qreal indent = paragraph.doubleProperty(kDesignIndent);
        paragraph.setLeftMargin(indent * factor);
        paragraph.setTextIndent(paragraph.doubleProperty(kDesignFirstLine) * factor);
        cursor.setPosition(block.position());
        cursor.setBlockFormat(paragraph);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat characters = fragment.charFormat();
            if (!characters.hasProperty(kDesignSize))
                characters.setProperty(kDesignSize, characters.fontPointSize() > 0
                                                        ? characters.fontPointSize()
                                                        : document->defaultFont().pointSizeF());
            characters.setFontPointSize(characters.doubleProperty(kDesignSize) * factor);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(characters);
        }
    }
    cursor.endEditBlock();
    balanceMargins(box);
}

namespace {

// Gives a viewer's document the margins it needs for its scroll bar as the bar stands; false
// when it had them already.
bool setBalancedMargins(QTextEdit* box) {
    QScrollBar* bar = box->verticalScrollBar();
    QTextDocument* document = box->document();
    qreal indent = -1;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        indent = indent < 0 ? block.blockFormat().leftMargin() : std::min(indent, block.blockFormat().leftMargin());
    indent = std::max<qreal>(0, indent);
    // The scroll bar stands in the right margin: the text keeps as much room on its left
    // as the paragraphs' indent gives, and the bar and the room beside it on its right.
    const qreal barWidth = bar->isVisibleTo(box) ? bar->width() : 0;
    QTextFrameFormat root = document->rootFrame()->frameFormat();
    const qreal left = std::max<qreal>(0, barWidth - indent) + document->documentMargin();
    const qreal right = std::max<qreal>(0, indent - barWidth) + document->documentMargin();
    if (root.leftMargin() == left && root.rightMargin() == right)
        return false;
    root.setLeftMargin(left);
    root.setRightMargin(right);
    document->rootFrame()->setFrameFormat(root);
    return true;
}

// What the keepers of a text box's layout below share. A keeper sits on its box (and is found
// again through a property of the box); holds nest, the first pauses the box's layout and the
// last resumes it; and a held box painted all the same (a window drawn before it is on the
// screen) is resumed first: what is drawn is the text, never an empty box.
class LayoutHolder : public QObject {
public:
    static LayoutHolder* find(const QWidget* box) {
        return static_cast<LayoutHolder*>(box->property(kProperty).value<QObject*>());
    }
    // The keeper of kind `Keeper` on `box`, made the first time.
    template <typename Keeper, typename Box>
    static Keeper* of(Box* box) {
        LayoutHolder* keeper = find(box);
        return keeper ? static_cast<Keeper*>(keeper) : new Keeper(box);
    }

    void hold() {
        if (holds_++ == 0)
            pause();
    }

    void release() {
        if (holds_ == 0 || --holds_ > 0)
            return;
        resume();
    }

protected:
    explicit LayoutHolder(QWidget* box) : QObject(box) {
        box->setProperty(kProperty, QVariant::fromValue<QObject*>(this));
    }

    virtual void pause() = 0;
    virtual void resume() = 0;

    bool held() const { return holds_ > 0; }
    // Called for a paint of the box's viewport: a held box is resumed before it is drawn.
    void resumeToPaint() {
        if (holds_ == 0)
            return;
        holds_ = 0;
        resume();
    }

    // Sends `event` to `receiver` past this keeper's own filter.
    void handOn(QObject* receiver, QEvent* event) {
        QEvent* const outer = std::exchange(handedOn_, event);
        QCoreApplication::sendEvent(receiver, event);
        handedOn_ = outer;
    }
    bool handedOn(const QEvent* event) const { return event == handedOn_; }

private:
    static constexpr const char* kProperty = "velmoraLayoutKeeper";

    int holds_ = 0;
    QEvent* handedOn_ = nullptr;  // the event being handed on to the box
};

// Keeps a rich text box's document laid out once for each change the user can see. Each
// change of a box's width lays its whole document out again, and so does each change of a
// viewer's font, zoom or margins; placing a page changes all of them, and a scroll bar
// coming then changes width and margins again. So a viewer's resize gets its margins set for
// the scroll bar as it stands, without a layout, and then the one layout for the new width;
// and while a box is held, nothing is laid out, its resizes wait, and the release lays the
// document out once for the size the box has then.
class LayoutKeeper : public LayoutHolder {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Compared with the parts as they were when the keeper came: the box may be half
        // gone already (its viewport and scroll bar hide as it is destroyed).
        if (handedOn(event))
            return false;
        if (watched == viewport_ && event->type() == QEvent::Resize) {
            if (!held())
                relayout(static_cast<QResizeEvent*>(event));
            return true;
        }
        if (watched == viewport_ && event->type() == QEvent::Paint) {
            resumeToPaint();
            return false;
        }
        // The scroll bar came or went. Its viewer is resized with it, which balances the
        // margins; should no resize follow, the margins are balanced once events are
        // handled again.
        if (watched == bar_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide) && !held() &&
            !checkPending_ && bar_) {
            checkPending_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    checkPending_ = false;
                    if (!held())
                        balanceMargins(box_);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    friend class LayoutHolder;

    explicit LayoutKeeper(QTextEdit* box) : LayoutHolder(box), box_(box), viewport_(box->viewport()) {
        viewport_->installEventFilter(this);
        // Only a viewer's margins follow its scroll bar: an editable box's document is what
        // is saved.
        if (box->isReadOnly()) {
            bar_ = box->verticalScrollBar();
            bar_->installEventFilter(this);
        }
    }

    // The document is not laid out from here until the box lays it out for its width.
    void pause() override {
        QTextDocument* document = box_->document();
        if (!document->pageSize().isNull()) {
            pageSize_ = document->pageSize();
            document->setPageSize(QSizeF(0, 0));
        }
    }

    // Lays the document out for the size the box has, as if it had just been given it, and
    // brings or takes the scroll bars it needs now, not after the box has been drawn.
    void resume() override {
        QResizeEvent resize(box_->viewport()->size(), QSize(-1, -1));
        relayout(&resize);
        QEvent request(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(box_, &request);
    }

    // Sets a viewer's margins and hands `resize` on to the box, which lays its document out
    // for a new width: one layout for both.
    void relayout(QResizeEvent* resize) {
        const bool newWidth = resize->oldSize().width() != resize->size().width();
        if (newWidth)
            pause();
        if (bar_)
            setBalancedMargins(box_);
        // Laying out can bring or take the scroll bar, and so resize the box again: that
        // resize comes here as any other.
        handOn(box_->viewport(), resize);
        // A document the box did not lay out again keeps the size it had.
        if (newWidth && box_->document()->pageSize().isNull() && !pageSize_.isNull())
            box_->document()->setPageSize(pageSize_);
    }

    QTextEdit* box_;
    QObject* viewport_;
    QObject* bar_ = nullptr;  // a viewer's vertical scroll bar, which its margins follow
    bool checkPending_ = false;
    QSizeF pageSize_;
};

// Keeps a plain text box from laying its text out for sizes and fonts nobody sees. A plain
// text box shown, resized to another width or given another font lays out as much of its
// text as it shows, at once; a page placed for the screen is shown at its design size, then
// gets its fonts and then its size. While the box is held its resizes and its show wait and
// its layout tells the box of no change, and the last release hands the box its size and its
// show once, for the width and font it has then.
class PlainLayoutKeeper : public LayoutHolder {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!held() || handedOn(event))
            return false;
        if (watched == viewport_ && event->type() == QEvent::Resize)
            return true;
        if (watched == box_ && event->type() == QEvent::Show) {
            showWaits_ = true;
            return true;
        }
        if (watched == viewport_ && event->type() == QEvent::Paint)
            resumeToPaint();
        return false;
    }

private:
    friend class LayoutHolder;

    explicit PlainLayoutKeeper(QPlainTextEdit* box) : LayoutHolder(box), box_(box), viewport_(box->viewport()) {
        box->installEventFilter(this);
        viewport_->installEventFilter(this);
    }

    void pause() override {
        layout_ = box_->document()->documentLayout();
        layoutWasQuiet_ = layout_->blockSignals(true);
    }

    // The box lays its text out for the width it has, as if just given it (the size it had
    // before counts as none), takes the show it missed, and brings or takes the scroll bars
    // it needs now: Qt would do that once events are handled again, after the box is drawn.
    void resume() override {
        if (layout_)
            layout_->blockSignals(layoutWasQuiet_);
        layout_ = nullptr;
        QResizeEvent resize(viewport_->size(), QSize(-1, -1));
        handOn(viewport_, &resize);
        if (std::exchange(showWaits_, false) && box_->isVisible()) {
            QShowEvent show;
            handOn(box_, &show);
        }
        QEvent request(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(box_, &request);
    }

    QPlainTextEdit* box_;
    QWidget* viewport_;
    QPointer<QAbstractTextDocumentLayout> layout_;  // its signals held back while held
    bool layoutWasQuiet_ = false;
    bool showWaits_ = false;
};

}  // namespace

void balanceMargins(QTextEdit* box) {
    if (!box->isReadOnly())
        return;
    LayoutHolder::of<LayoutKeeper>(box);
    setBalancedMargins(box);
}

bool holdLayout(QWidget* box) {
    if (auto* rich = qobject_cast<QTextEdit*>(box)) {
        LayoutHolder::of<LayoutKeeper>(rich)->hold();
        return true;
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
        LayoutHolder::of<PlainLayoutKeeper>(plain)->hold();
        return true;
    }
    return false;
}

void releaseLayout(QWidget* box) {
    if (LayoutHolder* keeper = LayoutHolder::find(box))
        keeper->release();
}

void showStart(QTextEdit* box) {
    // Text put into the document moves the box's caret along behind it, to the
    // end, and the box would scroll there; a reader starts at the top.
    box->moveCursor(QTextCursor::Start);
    box->ensureCursorVisible();
    box->verticalScrollBar()->setValue(box->verticalScrollBar()->minimum());
    box->horizontalScrollBar()->setValue(box->horizontalScrollBar()->minimum());
}

}  // namespace velmora::page::text_fit

#include "page/program_style.h"

#include <QApplication>
#include <QBitmap>
#include <QCache>
#include <QHash>
#include <QPainter>
#include <QPixmapCache>
#include <QScreen>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace velmora::page {

namespace {

// Every colour of every group and role, as bytes: two palettes with the same key draw alike.
QByteArray coloursOf(const QPalette& palette) {
    QByteArray key;
    key.reserve(int(QPalette::NColorGroups) * int(QPalette::NColorRoles) * int(sizeof(QRgb)));
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const QRgb rgba =
                palette.color(static_cast<QPalette::ColorGroup>(group), static_cast<QPalette::ColorRole>(role)).rgba();
            key.append(reinterpret_cast<const char*>(&rgba), sizeof rgba);
        }
    }
    return key;
}

// Draws with the shared palette for the option's colours, then gives the option back its
// own: options belong to the widget that asked for the drawing.
template <typename Option, typename Draw>
void withSharedPalette(const Option* option, Draw draw) {
    if (!option) {
        draw();
        return;
    }
    auto* writable = const_cast<Option*>(option);
    const QPalette own = writable->palette;
    writable->palette = ProgramStyle::shared(own);
    draw();
    writable->palette = own;
}

// A one-pixel outline along the edge of `r`, `above` on the top and left, `below` on the
// bottom and right, as four fills.
void drawEdge(QPainter* painter, const QRect& r, const QColor& above, const QColor& below) {
    painter->fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), above);
    painter->fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), above);
    painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), below);
    painter->fillRect(QRect(r.right(), r.top(), 1, r.height()), below);
}

// The colour Fusion outlines frames with.
QColor outlineOf(const QPalette& palette) { return palette.window().color().darker(140); }

// The shades of a raised face in `face`'s colour: its lit edge, its shadow and its outer line.
struct Shades {
    QColor face, light, dark, outer;
};

Shades shadesOf(const QColor& face) {
    return {face,
            QColor::fromRgbF(0.75f + 0.25f * face.redF(), 0.75f + 0.25f * face.greenF(), 0.75f + 0.25f * face.blueF()),
            face.darker(170), face.darker(400)};
}

// The two-pixel edge of a face: raised, light above and left and dark below and right, or
// sunk. Nothing on a face too small to hold it.
void drawBevel(QPainter* painter, const QRect& edge, const Shades& shades, bool down) {
    if (edge.width() < 4 || edge.height() < 4)
        return;
    if (down) {
        drawEdge(painter, edge, shades.outer, shades.light);
        drawEdge(painter, edge.adjusted(1, 1, -1, -1), shades.dark, shades.face);
    } else {
        drawEdge(painter, edge, shades.light, shades.outer);
        drawEdge(painter, edge.adjusted(1, 1, -1, -1), shades.face, shades.dark);
    }
}

// A command button's face: flat in the button's colour (a shade lighter under the pointer)
// with a raised edge, light above and left and dark below and right, sunk while pressed; a
// default button has a dark frame around it. Drawn straight onto the window in a few fills:
// Fusion draws each face into an image of its own first, rounded and shaded, and a window
// shown for the first time (the menu at every start) has nothing of that drawn yet.
void drawButtonFace(const QStyleOption& option, QPainter* painter) {
    const bool down = option.state & (QStyle::State_Sunken | QStyle::State_On);
    QColor face = option.palette.color(QPalette::Button);
    if ((option.state & QStyle::State_MouseOver) && (option.state & QStyle::State_Enabled) && !down)
        face = face.lighter(106);
    const Shades shades = shadesOf(face);
    QRect edge = option.rect;
    painter->fillRect(edge, face);
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(&option);
    if (button && (button->features & QStyleOptionButton::DefaultButton) && edge.width() > 6 && edge.height() > 6) {
        drawEdge(painter, edge, shades.outer, shades.outer);
        edge.adjust(1, 1, -1, -1);
    }
    drawBevel(painter, edge, shades, down);
}

// A solid arrow head centred in `r`, pointing `towards`, drawn a row (or column) at a time.
void drawArrow(QPainter* painter, const QRect& r, Qt::ArrowType towards, const QColor& colour) {
    const int rows = std::max(2, (std::min(r.width(), r.height()) + 2) / 4);
    const QPoint centre = r.center();
    const bool vertical = towards == Qt::UpArrow || towards == Qt::DownArrow;
    const int first = (vertical ? centre.y() : centre.x()) - rows / 2;
    for (int i = 0; i < rows; ++i) {
        // The tip is one pixel; each row further from it is two pixels longer.
        const int along = (towards == Qt::UpArrow || towards == Qt::LeftArrow) ? first + i : first + rows - 1 - i;
        if (vertical)
            painter->fillRect(QRect(centre.x() - i, along, 2 * i + 1, 1), colour);
        else
            painter->fillRect(QRect(along, centre.y() - i, 1, 2 * i + 1), colour);
    }
}

// A scroll bar as the forms it was designed with had it, on Fusion's geometry: a flat track
// (dark where a page is pressed), a raised thumb while there is anything to scroll, and raised
// arrow buttons that sink while pressed. All of it solid fills: Fusion shades the track, the
// thumb and their outlines with gradients, which Qt fills in parallel on its threads for any
// tall bar, so each scroll bar of a page shown at full screen woke and waited for those
// threads a dozen times.
void drawScrollBar(const QStyle* style, const QStyleOptionSlider& bar, QPainter* painter, const QWidget* widget) {
    const Shades shades = shadesOf(bar.palette.color(QPalette::Button));
    const QColor track = QColor::fromRgbF((shades.face.redF() + shades.light.redF()) / 2,
                                          (shades.face.greenF() + shades.light.greenF()) / 2,
                                          (shades.face.blueF() + shades.light.blueF()) / 2);
    const bool usable = (bar.state & QStyle::State_Enabled) && bar.maximum > bar.minimum;
    const auto rectOf = [&](QStyle::SubControl part) {
        return style->subControlRect(QStyle::CC_ScrollBar, &bar, part, widget);
    };
    const auto pressed = [&](QStyle::SubControl part) {
        return (bar.activeSubControls & part) && (bar.state & QStyle::State_Sunken);
    };
    painter->fillRect(bar.rect, track);
    if (usable) {
        for (const QStyle::SubControl page : {QStyle::SC_ScrollBarSubPage, QStyle::SC_ScrollBarAddPage}) {
            if (pressed(page))
                painter->fillRect(rectOf(page), shades.dark);
        }
        const QRect thumb = rectOf(QStyle::SC_ScrollBarSlider);
        painter->fillRect(thumb, shades.face);
        drawBevel(painter, thumb, shades, false);
    }
    const bool horizontal = bar.orientation == Qt::Horizontal;
    const QColor arrow = usable ? bar.palette.color(QPalette::ButtonText) : shades.dark;
    for (const QStyle::SubControl button : {QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine}) {
        const QRect r = rectOf(button);
        if (r.isEmpty())
            continue;
        const bool down = usable && pressed(button);
        painter->fillRect(r, shades.face);
        drawBevel(painter, r, shades, down);
        // The button towards the start points up, or to the left unless the bar runs right
        // to left.
        const bool towardsStart = button == QStyle::SC_ScrollBarSubLine;
        Qt::ArrowType towards = towardsStart ? Qt::UpArrow : Qt::DownArrow;
        if (horizontal)
            towards = towardsStart == (bar.direction == Qt::LeftToRight) ? Qt::LeftArrow : Qt::RightArrow;
        drawArrow(painter, down ? r.translated(1, 1) : r, towards, arrow);
    }
}

// The mark of the button that has the keyboard focus: a dotted line two pixels wide inside
// its edge, as a pen draws it.
void strokeFocusMark(QPainter* painter, const QRect& button, const QColor& mark) {
    painter->save();
    painter->setPen(QPen(mark, 2, Qt::DotLine));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(button).adjusted(3.5, 3.5, -3.5, -3.5));
    painter->restore();
}

// The focus mark filled dot by dot, each dot where the pen puts it: Qt strokes a dotted line
// as a path of its dots, a hundred on a button of a maximized page, and that cost a text
// page a twentieth of its opening. The dots of a button of one size are found once, by the
// pen itself, and kept, some sixteen thousand dots (256 KiB) at most. Where the pen would
// not put whole pixels (smoothed, scaled or at a fraction of a pixel, see through) it draws
// the mark itself.
void drawFocusMark(QPainter* painter, const QRect& button, const QColor& mark) {
    const QTransform& at = painter->deviceTransform();
    const bool wholePixels = !(painter->renderHints() & QPainter::Antialiasing) && painter->opacity() == 1.0 &&
                             mark.alpha() == 255 && at.type() <= QTransform::TxTranslate &&
                             at.dx() == std::round(at.dx()) && at.dy() == std::round(at.dy());
    if (!wholePixels) {
        strokeFocusMark(painter, button, mark);
        return;
    }
    static QCache<QSize, QList<QRect>> kept(16 * 1024);
    const QList<QRect>* dots = kept.object(button.size());
    if (!dots) {
        QImage drawn(button.size(), QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        {
            QPainter pen(&drawn);
            pen.setRenderHints(painter->renderHints());
            strokeFocusMark(&pen, QRect(QPoint(), button.size()), Qt::black);
        }
        const QRegion region(QBitmap::fromImage(drawn.createAlphaMask()));
        auto* found = new QList<QRect>(region.begin(), region.end());
        dots = found;
        kept.insert(button.size(), found, std::max<qsizetype>(1, found->size()));
    }
    for (const QRect& dot : *dots)
        painter->fillRect(dot.translated(button.topLeft()), mark);
}

// A line of a list as Qt lays it out for drawing: one line, not wrapped, in the line's font
// and direction, as wide as its text area, aligned as the line asks. Laid out without a
// device, as Qt does, so on the screens' common resolution.
struct ItemLineKey {
    QString text;
    QFont font;
    int width = 0;
    int alignment = 0;  // as it falls in the line's direction
    int direction = 0;
    int dpi = 0;
    bool operator==(const ItemLineKey&) const = default;
};

size_t qHash(const ItemLineKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.text, key.font, key.width, key.alignment, key.direction, key.dpi);
}

// The resolution Qt lays out text at when no device is named.
int commonDpi() {
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi))
        return 96;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : 0;
}

// The line laid out, with its glyphs kept for drawing. The lines drawn last are kept: those of
// every list a user has open, and more.
const QTextLayout& keptItemLine(const ItemLineKey& key) {
    static QCache<ItemLineKey, QTextLayout> kept(256);
    if (const QTextLayout* found = kept.object(key))
        return *found;
    auto* layout = new QTextLayout(key.text, key.font);
    QTextOption options;
    options.setWrapMode(QTextOption::ManualWrap);
    options.setTextDirection(Qt::LayoutDirection(key.direction));
    options.setAlignment(Qt::Alignment(key.alignment));
    layout->setTextOption(options);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    line.setLineWidth(key.width);
    line.setPosition(QPointF(0, 0));
    layout->endLayout();
    kept.insert(key, layout);
    return *layout;
}

}  // namespace

ProgramStyle::ProgramStyle(QStyle* base) : QProxyStyle(base ? base : QStyleFactory::create(QStringLiteral("Fusion"))) {}

QPalette ProgramStyle::shared(const QPalette& palette) {
    // One entry per set of colours the program uses: a few dozen at most.
    static QHash<QByteArray, QPalette> palettes;
    // Every piece of every control drawn asks, mostly with a palette asked about before:
    // those are known by their identity without reading their colours again. Palettes come
    // and go with the windows, so that list starts afresh when it grows long.
    static QHash<qint64, QPalette> known;
    if (const auto found = known.constFind(palette.cacheKey()); found != known.constEnd())
        return *found;
    const QByteArray key = coloursOf(palette);
    auto found = palettes.constFind(key);
    if (found == palettes.constEnd())
        found = palettes.insert(key, palette);
    if (known.size() >= 256)
        known.clear();
    known.insert(palette.cacheKey(), *found);
    return *found;
}

void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const {
    // What Fusion draws as paths traced and filled (thin outlines, rounded boxes), drawn here
    // as a few rectangles filled: a page at full screen has large frames and boxes, and a
    // traced outline costs as much as the box it goes round.
    if (option && painter) {
        switch (element) {
        case PE_PanelButtonCommand: drawButtonFace(*option, painter); return;
        case PE_Frame:
            // Fusion's plain frame, pixel for pixel (the popup of a list box has its own).
            if (!(widget && widget->inherits("QComboBoxPrivateContainer")) &&
                option->palette.window().style() != Qt::TexturePattern) {
                const QColor colour = outlineOf(option->palette).lighter(108);
                drawEdge(painter, option->rect, colour, colour);
                return;
            }
            break;
        case PE_PanelLineEdit:
            // A text field: its base colour inside its one-pixel frame, or to its edge without one.
            if (const auto* field = qstyleoption_cast<const QStyleOptionFrame*>(option)) {
                const int frame = field->lineWidth > 0 ? 1 : 0;
                painter->fillRect(option->rect.adjusted(frame, frame, -frame, -frame), option->palette.base());
                if (frame > 0)
                    drawPrimitive(PE_FrameLineEdit, option, painter, widget);
                return;
            }
            break;
        case PE_FrameLineEdit: {
            // Square, in Fusion's colours: its outline, or the highlight's while it has the focus.
            const QColor colour = (option->state & State_HasFocus)
                                      ? option->palette.color(QPalette::Highlight).darker(125)
                                      : outlineOf(option->palette);
            drawEdge(painter, option->rect, colour, colour);
            return;
        }
        default: break;
        }
    }
    withSharedPalette(option, [&] { QProxyStyle::drawPrimitive(element, option, painter, widget); });
}

bool ProgramStyle::drawKeptItemLine(const QStyleOptionViewItem& item, QPainter* painter, const QWidget* widget) const {
    // Qt draws what has more than a line of text: a check box, an icon, wrapped or edited text,
    // or a text that must be cut short to fit.
    constexpr auto kQtsOwn = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration |
                             QStyleOptionViewItem::WrapText;
    if (item.text.isEmpty() || (item.features & kQtsOwn) || (item.state & State_Editing) ||
        item.text.contains(QChar::LineSeparator) || item.text.contains(QLatin1Char('\n')))
        return false;
    // The line's places do not hang on its text: they are asked for without it, which costs
    // Qt no laying out.
    QStyleOptionViewItem bare(item);
    bare.text.clear();
    bare.state &= ~State_HasFocus;
    const int margin = proxy()->pixelMetric(PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect area = proxy()->subElementRect(SE_ItemViewItemText, &bare, widget).adjusted(margin, 0, -margin, 0);
    const Qt::Alignment alignment = visualAlignment(item.direction, item.displayAlignment);
    const QTextLayout& line = keptItemLine(
        {item.text, item.font, area.width(), int(alignment), int(item.direction), commonDpi()});
    if (line.lineCount() != 1 || line.lineAt(0).naturalTextWidth() > area.width())
        return false;

    // In Qt's order: the background (and the selection), the text, the focus frame.
    withSharedPalette(&bare, [&] { QProxyStyle::drawControl(CE_ItemViewItem, &bare, painter, widget); });
    painter->save();
    painter->setClipRect(item.rect);
    QPalette::ColorGroup group = (item.state & State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(item.state & State_Active))
        group = QPalette::Inactive;
    painter->setPen(
        item.palette.color(group, (item.state & State_Selected) ? QPalette::HighlightedText : QPalette::Text));
    // Placed in its area as Qt places a line it has found to fit.
    const QRect placed = alignedRect(Qt::LayoutDirectionAuto, item.displayAlignment,
                                     line.boundingRect().size().toSize(), area);
    line.draw(painter, QPointF(area.x(), placed.top()));
    if (item.state & State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(item);
        focus.rect = proxy()->subElementRect(SE_ItemViewItemFocusRect, &bare, widget);
        focus.state |= State_KeyboardFocusChange | State_Item;
        const QPalette::ColorGroup back = (item.state & State_Enabled) ? QPalette::Normal : QPalette::Disabled;
        focus.backgroundColor = item.palette.color(
            back, (item.state & State_Selected) ? QPalette::Highlight : QPalette::Window);
        proxy()->drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
    }
    painter->restore();
    return true;
}

void ProgramStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
    if (element == CE_ItemViewItem && painter) {
        const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
        if (item && drawKeptItemLine(*item, painter, widget))
            return;
    }
    withSharedPalette(option, [&] { QProxyStyle::drawControl(element, option, painter, widget); });
    // The button with the keyboard focus wears a plain frame inside its edge, dark on a light
    // face and light on a dark one, whatever colour its face has.
    if (element == CE_PushButton && option && (option->state & State_HasFocus)) {
        const QColor face = option->palette.color(QPalette::Button);
        const QColor mark = face.lightnessF() > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
        drawFocusMark(painter, option->rect, mark);
    }
}

void ProgramStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                      const QWidget* widget) const {
    if (control == CC_ScrollBar && painter) {
        if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option)) {
            drawScrollBar(this, *bar, painter, widget);
            return;
        }
    }
    withSharedPalette(option, [&] { QProxyStyle::drawComplexControl(control, option, painter, widget); });
}

void useProgramStyle() {
    if (!qobject_cast<ProgramStyle*>(QApplication::style()))
        QApplication::setStyle(new ProgramStyle);
    // The style keeps what it draws for each pixel size of a control (the arrows of scroll
    // bars, the faces of list and spin boxes; button faces and frames are drawn directly),
    // and the pages scale their controls with the window: nearly every page's controls have
    // sizes of their own, and Qt's default bound (10 MiB) would fill slowly as the user goes
    // from page to page, never to be given back. The drawings the open windows repaint with
    // are small and fit in far less; one dropped is drawn again at the next paint.
    QPixmapCache::setCacheLimit(kStyleDrawingsKiB);
}

}  // namespace velmora::page

#include "page/program_style.h"

#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QStyleOption>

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
    withSharedPalette(option, [&] { QProxyStyle::drawPrimitive(element, option, painter, widget); });
}

void ProgramStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
    withSharedPalette(option, [&] { QProxyStyle::drawControl(element, option, painter, widget); });
    // The button with the keyboard focus wears a plain frame inside its edge, dark on a light
    // face and light on a dark one, whatever colour its face has.
    if (element == CE_PushButton && option && (option->state & State_HasFocus)) {
        const QColor face = option->palette.color(QPalette::Button);
        const QColor mark = face.lightnessF() > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
        painter->save();
        painter->setPen(QPen(mark, 2, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRectF(option->rect).adjusted(3.5, 3.5, -3.5, -3.5));
        painter->restore();
    }
}

void ProgramStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                      const QWidget* widget) const {
    withSharedPalette(option, [&] { QProxyStyle::drawComplexControl(control, option, painter, widget); });
}

void useProgramStyle() {
    if (!qobject_cast<ProgramStyle*>(QApplication::style()))
        QApplication::setStyle(new ProgramStyle);
    // The style's drawings are kept for each pixel size of a control, and the pages scale
    // their controls with the window: on a large screen nearly every page's buttons have
    // sizes of their own, and Qt's default bound (10 MiB) would fill slowly as the user goes
    // from page to page, never to be given back. The drawings the open windows repaint with
    // fit in far less; one dropped is drawn again at the next paint.
    QPixmapCache::setCacheLimit(kStyleDrawingsKiB);
}

}  // namespace velmora::page

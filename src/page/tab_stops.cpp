#include "page/tab_stops.h"

#include "page/design_scaler.h"

#include <QApplication>
#include <QListWidget>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace velmora::page {

namespace {

// The font a line is set in: advances as the font defines them, as every text of a page is
// set, so that the stops fall between the same words at every size.
QFont lineFont(QFont font) {
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QTextOption lineOptions(const QStyleOptionViewItem& opt, double distance) {
    QTextOption options(opt.displayAlignment);
    options.setWrapMode(QTextOption::NoWrap);
    options.setTabStopDistance(distance);
    return options;
}

double dpiOf(const QStyleOptionViewItem& opt) { return opt.widget ? opt.widget->logicalDpiX() : 96.0; }

// The blank the style leaves on either side of a line's text.
int textMargin(const QStyleOptionViewItem& opt) {
    const QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, opt.widget) + 1;
}

}  // namespace

TabStopDelegate::TabStopDelegate(int stopTwips, double designPoints, QObject* parent)
    : QStyledItemDelegate(parent), stopTwips_(stopTwips), designPoints_(designPoints) {}

double TabStopDelegate::stopDistance(const QFont& font, double dpi) const {
    // At the design (96 dpi, the design font size) the stops are stopTwips apart; the text
    // of a scaled window is font.pointSizeF() * dpi / 72 pixels high against
    // designPoints * 96 / 72 at the design.
    const double growth = designPoints_ > 0 ? font.pointSizeF() * dpi / (designPoints_ * 96.0) : 1.0;
    return stopTwips_ / kTwipsPerPixel * growth;
}

void TabStopDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    const int margin = textMargin(opt);
    const QRectF area =
        style->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget).adjusted(margin, 0, -margin, 0);
    const QString text = opt.text;
    // The style draws the line's background, selection and focus; the text is drawn here.
    opt.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

    const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (opt.state & QStyle::State_Active) ? QPalette::Normal
                                                                            : QPalette::Inactive;
    const QPalette::ColorRole role = (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    painter->save();
    painter->setFont(lineFont(opt.font));
    painter->setPen(opt.palette.color(group, role));
    painter->setClipRect(area);
    painter->drawText(area, text, lineOptions(opt, stopDistance(opt.font, dpiOf(opt))));
    painter->restore();
}

QSize TabStopDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    QTextLayout layout(opt.text, lineFont(opt.font));
    layout.setTextOption(lineOptions(opt, stopDistance(opt.font, dpiOf(opt))));
    layout.beginLayout();
    QTextLine line = layout.createLine();
    double width = 0;
    if (line.isValid()) {
        line.setLineWidth(1e6);
        width = line.naturalTextWidth();
    }
    layout.endLayout();
    size.setWidth(int(std::ceil(width)) + 2 * textMargin(opt));
    return size;
}

void setTabStops(QListWidget* list, int stopTwips, double designPoints) {
    list->setItemDelegate(new TabStopDelegate(stopTwips, designPoints, list));
}

}  // namespace velmora::page

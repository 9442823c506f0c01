#include "platform/design_scaler.h"

#include <QEvent>
#include <QLabel>
#include <QScreen>

#include <algorithm>

namespace velmora::platform {

QColor parseColour(const QString& text) {
    const QString t = text.trimmed();
    if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
        bool ok = false;
        const uint value = t.mid(2).toUInt(&ok, 16);
        // Only plain RGB values; the high byte marks system colours, which we do not use.
        if (!ok || (value >> 24) != 0)
            return {};
        return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
    }
    if (t.startsWith(QLatin1Char('#')) && t.size() == 7)
        return QColor::fromString(t);
    return {};
}

DesignScaler::DesignScaler(QWidget* window, QSize designClient)
    : QObject(window), window_(window), designClient_(designClient) {
    window_->installEventFilter(this);
}

void DesignScaler::add(QWidget* control, const QRect& designTwips, double fontPoints) {
    entries_.append({control, designTwips, fontPoints});
    place(entries_.last(), scaleX(), scaleY());
}

void DesignScaler::forget(QWidget* control) {
    entries_.removeIf([control](const Entry& e) { return e.widget == control; });
}

void DesignScaler::setTopBar(QWidget* bar) {
    bar_ = bar;
    top_ = bar->sizeHint().height();
    apply();
}

QSize DesignScaler::designClientPixels() const {
    return {twipsToPixels(designClient_.width()), twipsToPixels(designClient_.height())};
}

double DesignScaler::scaleX() const {
    const int design = designClientPixels().width();
    return design > 0 ? double(window_->width()) / design : 1.0;
}

double DesignScaler::scaleY() const {
    const int design = designClientPixels().height();
    return design > 0 ? double(window_->height() - top_) / design : 1.0;
}

void DesignScaler::apply() {
    const double sx = scaleX();
    const double sy = scaleY();
    if (bar_)
        bar_->setGeometry(0, 0, window_->width(), top_);
    for (const Entry& entry : std::as_const(entries_))
        place(entry, sx, sy);
}

void DesignScaler::place(const Entry& entry, double sx, double sy) const {
    if (!entry.widget)
        return;
    const QRect& d = entry.design;
    const int left = qRound(d.x() * sx / kTwipsPerPixel);
    const int top = qRound(d.y() * sy / kTwipsPerPixel);
    const int right = qRound((d.x() + d.width()) * sx / kTwipsPerPixel);
    const int bottom = qRound((d.y() + d.height()) * sy / kTwipsPerPixel);
    const int offset = entry.widget->parentWidget() == window_ ? top_ : 0;
    entry.widget->setGeometry(left, top + offset, std::max(right - left, 1), std::max(bottom - top, 1));
    if (entry.fontPoints > 0) {
        // Design fonts are sized for 96 dpi, like the twips; keep them in step with the
        // boxes on a screen of another resolution.
        const QScreen* screen = window_->screen();
        const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
        QFont font = entry.widget->font();
        const double points = std::max(1.0, entry.fontPoints * std::min(sx, sy) * 96.0 / dpi);
        font.setPointSizeF(points);
        entry.widget->setFont(font);
        shrinkToFit(entry.widget, points);
    }
}

void DesignScaler::shrinkToFit(QWidget* widget, double points) {
    // Our fonts do not always wrap a text into exactly as many lines as the box was drawn
    // for; rather than cut off the last line, a wrapped label takes a slightly smaller font.
    auto* label = qobject_cast<QLabel*>(widget);
    if (!label || !label->wordWrap() || label->text().isEmpty())
        return;
    const double smallest = points * 0.75;
    QFont font = label->font();
    while (label->heightForWidth(label->width()) > label->height() && font.pointSizeF() - 0.5 >= smallest) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        label->setFont(font);
    }
}

bool DesignScaler::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Resize) {
        apply();
        emit resized();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace velmora::platform

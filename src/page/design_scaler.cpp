#include "page/design_scaler.h"

#include "page/text_fit.h"

#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QScreen>
#include <QTextEdit>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <utility>

namespace velmora::page {

QRect scaledRect(const QRect& twips, double sx, double sy) {
    const int left = qRound(twips.x() * sx / kTwipsPerPixel);
    const int top = qRound(twips.y() * sy / kTwipsPerPixel);
    const int right = qRound((twips.x() + twips.width()) * sx / kTwipsPerPixel);
    const int bottom = qRound((twips.y() + twips.height()) * sy / kTwipsPerPixel);
    return {left, top, std::max(right - left, 1), std::max(bottom - top, 1)};
}

DesignScaler::DesignScaler(QWidget* window, QSize designClient)
    : QObject(window), window_(window), designClient_(designClient) {
    window_->installEventFilter(this);
}

void DesignScaler::add(QWidget* control, const QRect& designTwips, double fontPoints, int outset) {
    entries_.append({control, designTwips, fontPoints, outset});
    // A text box is laid out when its window is on the screen, at the size it has there: a
    // window shown maximized is first shown at its design size, and each of the sizes before
    // would lay the whole text out.
    if (!settled_ && text_fit::holdLayout(control))
        heldBoxes_.append(control);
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

std::optional<DesignScaler::Design> DesignScaler::designOf(const QWidget* control) const {
    for (const Entry& entry : entries_) {
        if (entry.widget == control)
            return Design{entry.design, entry.fontPoints, entry.mostPoints};
    }
    return std::nullopt;
}

void DesignScaler::setDesignRect(QWidget* control, const QRect& designTwips) {
    for (Entry& entry : entries_) {
        if (entry.widget == control) {
            entry.design = designTwips;
            place(entry, scaleX(), scaleY());
        }
    }
}

void DesignScaler::growFontToFit(QWidget* label, double mostPoints) {
    for (Entry& entry : entries_) {
        if (entry.widget == label)
            entry.mostPoints = mostPoints;
    }
    refit(label);
}

void DesignScaler::refit(QWidget* label) {
    // A window still to be placed before it shows sets every text once, for the size it
    // shows at: its text fitted now would be measured at a size the user never sees.
    if (placementWaits_ && !window_->isVisible())
        return;
    for (const Entry& entry : std::as_const(entries_)) {
        if (entry.widget == label)
            place(entry, scaleX(), scaleY());
    }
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
    // A window that is to show maximized is placed once, for the size it has on the screen:
    // placed at its design size before it shows (as it is built, and as it is shown, before
    // the screen's geometry arrives), every text would be measured and every font loaded for
    // a size the user never sees.
    if (!placed_ && !window_->isVisible() && (window_->windowState() & Qt::WindowMaximized)) {
        placementWaits_ = true;
        return;
    }
    placed_ = true;
    placementWaits_ = false;
    placedSize_ = window_->size();
    const double sx = scaleX();
    const double sy = scaleY();
    if (bar_)
        bar_->setGeometry(0, 0, window_->width(), top_);
    textFactor_ = fittingFactor(sx, sy);
    // A text box's new size, font and zoom make one layout of its text, not one each.
    const QList<QPointer<QWidget>> boxes = holdTextBoxes();
    for (const Entry& entry : std::as_const(entries_))
        place(entry, sx, sy);
    release(boxes);
}

QList<QPointer<QWidget>> DesignScaler::holdTextBoxes() const {
    QList<QPointer<QWidget>> held;
    for (const Entry& entry : entries_) {
        if (entry.widget && text_fit::holdLayout(entry.widget))
            held.append(entry.widget);
    }
    return held;
}

void DesignScaler::release(const QList<QPointer<QWidget>>& boxes) {
    for (const QPointer<QWidget>& box : boxes) {
        if (box)
            text_fit::releaseLayout(box);
    }
}

void DesignScaler::releaseTextBoxes() {
    settled_ = true;
    release(std::exchange(heldBoxes_, {}));
}

void DesignScaler::place(const Entry& entry, double sx, double sy) const {
    if (!entry.widget)
        return;
    const QRect box = scaledRect(entry.design, sx, sy);
    const int offset = entry.widget->parentWidget() == window_ ? top_ : 0;
    const int o = entry.outset;
    entry.widget->setGeometry(box.translated(0, offset).adjusted(-o, -o, o, o));
    if (auto* parts = dynamic_cast<PlacesItsParts*>(entry.widget.data()))
        parts->placeParts(sx, sy, pointScale(sx, sy) * textFactor_);
    if (entry.fontPoints > 0) {
        // A window is placed again on every resize; a control whose font is set already
        // keeps it, rather than tell itself and all it holds of a change that is none.
        const QFont font = entry.mostPoints > 0 ? fontAt(entry, fittedPoints(entry, sx, sy), sx, sy, textFactor_)
                                                : fontFor(entry, sx, sy, textFactor_);
        if (!entry.widget->testAttribute(Qt::WA_SetFont) || entry.widget->font() != font)
            entry.widget->setFont(font);
    }
    // A document in a viewer grows with the page as the other texts do.
    if (auto* box = qobject_cast<QTextEdit*>(entry.widget.data())) {
        const double zoom = std::min(sx, sy) * textFactor_;
        if (box->property(text_fit::kZoomProperty).toDouble() != zoom)
            text_fit::zoomDocument(box, zoom);
    }
}

QFont DesignScaler::fontFor(const Entry& entry, double sx, double sy, double factor) const {
    return fontAt(entry, entry.fontPoints, sx, sy, factor);
}

QSize DesignScaler::textBoxAt(const Entry& entry, double sx, double sy) {
    return scaledRect(entry.design, sx, sy).size().shrunkBy(entry.widget->contentsMargins());
}

double DesignScaler::fittedPoints(const Entry& entry, double sx, double sy) const {
    const auto* label = qobject_cast<const QLabel*>(entry.widget.data());
    if (!label || label->text().isEmpty())
        return entry.mostPoints;
    const QSize box = textBoxAt(entry, sx, sy);
    const bool bold = text_fit::hasBoldLeads(label);
    const auto fitsAt = [&](double points) {
        return text_fit::fitsIn(label->text(), fontAt(entry, points, sx, sy, textFactor_), label, box, bold,
                                label->alignment());
    };
    if (fitsAt(entry.mostPoints))
        return entry.mostPoints;
    // In hundredths of a point, down to half the design size: a smaller font never needs
    // more room, so halving the range finds the largest size that fits in a handful of
    // layouts.
    int fits = int(std::lround(entry.fontPoints * 50));  // taken when nothing above it fits
    int fails = int(std::lround(entry.mostPoints * 100));
    while (fails - fits > 1) {
        const int hundredths = (fits + fails) / 2;
        (fitsAt(hundredths / 100.0) ? fits : fails) = hundredths;
    }
    return fits / 100.0;
}

QFont DesignScaler::fontAt(const Entry& entry, double points, double sx, double sy, double factor) const {
    // Design fonts are sized for 96 dpi, like the twips; keep them in step with
    // the boxes on a screen of another resolution. Fonts grow with the smaller of
    // the two scales, so a text never outgrows its box when the window is
    // stretched one way more than the other.
    QFont font = entry.widget->font();
    font.setPointSizeF(std::max(1.0, points * pointScale(sx, sy) * factor));
    return font;
}

double DesignScaler::pointScale(double sx, double sy) const {
    const QScreen* screen = window_->screen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    return std::min(sx, sy) * 96.0 / dpi;
}

namespace {

// What the last placing of each window found: the factor its texts took and the text that
// was too long at the factor above it. A window opened again at the size it had mostly
// takes the same factor; where it does not, the search goes on from there.
struct FoundFit {
    int percent = 100;
    qsizetype tooLong = -1;
};

QHash<QString, FoundFit>& foundFits() {
    static QHash<QString, FoundFit> found;
    return found;
}

}  // namespace

double DesignScaler::fittingFactor(double sx, double sy) const {
    // Texts are set as the boxes were measured (see text_fit.h), so at the
    // designed size they fit. A window with a box that still cannot hold its text
    // takes one smaller factor for all its texts: neighbouring texts of one page
    // never differ in size.
    // In hundredths, down to half the designed size: the largest factor at which every text
    // fits. A smaller font never needs more room, so the factors that fit run from 0.51 up
    // to that one. Each factor that fits lays out every text of the window, and one that
    // fails stops at the first text too long, which is tried first at the next factor. The
    // search starts at the factor this window took when last placed, and goes from there
    // in growing steps before the last range is halved: a window opened again costs one
    // layout of its texts and one of the text that is too long a hundredth above.
    FoundFit& found = foundFits()[window_->objectName()];
    qsizetype tooLong = found.tooLong;
    int fits = 50;    // 0.5 is taken when nothing above it fits
    int fails = 101;  // the smallest factor known not to fit (none yet)
    const auto tryAt = [&](int percent) {
        const bool ok = textsFit(sx, sy, percent / 100.0, &tooLong);
        (ok ? fits : fails) = percent;
        return ok;
    };
    if (tryAt(std::clamp(found.percent, 51, 100))) {
        for (int step = 1; fits < 100 && tryAt(std::min(fits + step, 100)); step *= 2) {
        }
    } else {
        for (int step = 1; fails - step > fits && !tryAt(fails - step); step *= 2) {
        }
    }
    while (fails - fits > 1)
        tryAt((fits + fails) / 2);
    found = {fits, tooLong};
    return fits / 100.0;
}

bool DesignScaler::textsFit(double factor) const { return textsFit(scaleX(), scaleY(), factor, nullptr); }

bool DesignScaler::textsFit(double sx, double sy, double factor, qsizetype* tooLong) const {
    const auto fits = [&](const Entry& entry) {
        if (const auto* parts = dynamic_cast<const PlacesItsParts*>(entry.widget.data()))
            return !entry.widget->isVisibleTo(window_) || parts->partsFit(sx, sy, pointScale(sx, sy) * factor);
        const auto* label = qobject_cast<const QLabel*>(entry.widget.data());
        // A hidden label (one that keeps a value for the window's code, or a frame's that does
        // not show) is seen by no one: what it holds must not shrink the texts that show.
        // A label that is set to fit its box on its own (growFontToFit) takes no part.
        if (!label || entry.fontPoints <= 0 || entry.mostPoints > 0 || label->text().isEmpty() || !label->wordWrap() ||
            !label->isVisibleTo(window_))
            return true;
        return text_fit::fitsIn(label->text(), fontFor(entry, sx, sy, factor), label, textBoxAt(entry, sx, sy),
                                text_fit::hasBoldLeads(label), label->alignment());
    };
    // The text too long at a larger factor is the likeliest to be too long at this one.
    if (tooLong && *tooLong >= 0 && *tooLong < entries_.size() && !fits(entries_[*tooLong]))
        return false;
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        if (!fits(entries_[i])) {
            if (tooLong)
                *tooLong = i;
            return false;
        }
    }
    return true;
}

void DesignScaler::hold(bool held) {
    held_ = held;
    if (!held_ && (!placedForSize_ || placementWaits_)) {
        placedForSize_ = true;
        apply();
    }
}

bool DesignScaler::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) {
        // The window comes on the screen: what is painted now is what the user sees.
        if (event->type() == QEvent::Expose && watched == window_->windowHandle() &&
            window_->windowHandle()->isExposed()) {
            settling_ = false;
            if (placementWaits_ && !held_)
                apply();
            releaseTextBoxes();
        }
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::Resize:
        if (held_)
            placedForSize_ = false;
        else if (window_->size() != placedSize_ || placementWaits_)
            apply();
        // Only a resize of a window on the screen in its normal state can be the user's drag
        // of an edge: the geometry that follows a show or a change of window state arrives
        // before the window is on the screen again, and no edge of a maximized window can
        // be dragged.
        if (!settling_ &&
            !(window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
            emit resized();
        break;
    case QEvent::Show:
        settling_ = true;
        if (settled_) {
            settled_ = false;
            heldBoxes_ = holdTextBoxes();
        }
        // Its native window exists from the show on (and only one filter is kept however
        // often it shows).
        if (QWindow* handle = window_->windowHandle())
            handle->installEventFilter(this);
        break;
    case QEvent::WindowStateChange:
        settling_ = true;
        // A platform may send the new geometry before the new state: that resize was no
        // drag either.
        emit stateChanged();
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace velmora::page

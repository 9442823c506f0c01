#include "page/scrolled_frame.h"

#include "page/design_scaler.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace velmora::page {

using description::ResolvedScroll;

int scrollReach(int frameTwips, double visibleTwips) {
    return std::max(0, int(std::lround(frameTwips - visibleTwips)));
}

int scrollMaximum(int reachTwips, int step) { return step > 0 ? (reachTwips + step - 1) / step : 0; }

namespace {

class ScrolledFrame : public QObject {
public:
    ScrolledFrame(QScrollBar* bar, QWidget* frame, DesignScaler* scaler, const ResolvedScroll& scroll)
        : QObject(bar), bar_(bar), frame_(frame), scaler_(scaler), step_(scroll.step) {
        design_ = scaler->designOf(frame).value_or(DesignScaler::Design{}).rect;
        bar->setTracking(false);
        bar->setSingleStep(scroll.smallChange);
        bar->setPageStep(scroll.largeChange);
        bar->setFocusPolicy(Qt::StrongFocus);
        bar->setFocus(Qt::OtherFocusReason);
        bar->setValue(0);
        follow();
        connect(bar, &QScrollBar::valueChanged, this, &ScrolledFrame::follow);
        connect(scaler, &DesignScaler::resized, this, &ScrolledFrame::follow);
        // A wheel turned over the content reaches the frame when nothing in it takes it
        // (a label, a picture, a button does not).
        frame->installEventFilter(this);
        // What lies out of view can be reached by Tab: the control that takes the focus is
        // brought into view.
        frame->setProperty(kScrolledFrameProperty, true);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (now && frame_->isAncestorOf(now))
                bringIntoView(now);
        });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Wheel)
            return false;
        auto* wheel = static_cast<QWheelEvent*>(event);
        int delta = wheel->angleDelta().y();
        if (delta == 0)
            return false;  // a sideways turn is not this bar's
        if (wheel->inverted())
            delta = -delta;
        // A notch (120 eighths of a degree) moves the bar by its small change, as an arrow
        // key does; a touchpad's finer steps add up to notches. Turned away from the user,
        // the wheel shows what lies above.
        pending_ += delta;
        const int notches = pending_ / QWheelEvent::DefaultDeltasPerStep;
        pending_ -= notches * QWheelEvent::DefaultDeltasPerStep;
        if (notches != 0)
            bar_->setValue(bar_->value() - notches * bar_->singleStep());
        wheel->accept();
        return true;
    }

private:
    // The part of the frame's design height that its container shows: the container's
    // scaled height in design twips. A window's client area scales as its content does,
    // so it always shows its design height.
    double visibleTwips() const {
        const QWidget* container = frame_->parentWidget();
        if (container == frame_->window())
            return scaler_->designClientPixels().height() * kTwipsPerPixel;
        const double sy = scaler_->scaleY();
        return sy > 0 ? container->height() * kTwipsPerPixel / sy : 0.0;
    }

    // Scrolls the least that shows the whole of `control` (its top, when it is taller than
    // the view).
    void bringIntoView(const QWidget* control) {
        const double sy = scaler_->scaleY();
        if (sy <= 0 || step_ <= 0)
            return;
        const double shown = -frame_->y() * kTwipsPerPixel / sy;  // the frame's twips above the view
        const double top = control->mapTo(frame_, QPoint()).y() * kTwipsPerPixel / sy;
        const double bottom = top + control->height() * kTwipsPerPixel / sy;
        const double visible = visibleTwips();
        int value = bar_->value();
        if (bottom > shown + visible)
            value = int(std::ceil((bottom - visible) / step_));
        if (top < shown || top < value * step_)
            value = int(std::floor(top / step_));
        bar_->setValue(value);
    }

    void follow() {
        const int reach = scrollReach(design_.height(), visibleTwips());
        // A changed range may clamp the value, which calls back here with the new value.
        bar_->setRange(0, scrollMaximum(reach, step_));
        const int top = design_.y() - std::min(bar_->value() * step_, reach);
        scaler_->setDesignRect(frame_, QRect(design_.x(), top, design_.width(), design_.height()));
    }

    QScrollBar* bar_;
    QWidget* frame_;
    DesignScaler* scaler_;
    int step_;
    QRect design_;
    int pending_ = 0;  // wheel turn short of a notch
};

}  // namespace

void attachScrolledFrame(QScrollBar* bar, QWidget* frame, DesignScaler* scaler, const ResolvedScroll& scroll) {
    new ScrolledFrame(bar, frame, scaler, scroll);
}

}  // namespace velmora::page

#pragma once

#include "description/resolved_form.h"

class QScrollBar;
class QWidget;

namespace velmora::page {

class DesignScaler;

// Content taller than its container, held in one frame that a scroll bar beside it moves:
// each unit of the bar's value moves the frame `scroll.step` design twips up. The bar
// runs from 0 to the fewest units that bring the frame's bottom to the container's
// bottom, and the frame never moves further than that, so the last part of the content
// always shows. The range follows the scaled heights whenever the window is resized,
// and the frame keeps its place in design twips, so the same part stays in view. The
// frame follows the bar when its value has changed: after an arrow or a key, a click in
// the track, or when a dragged thumb is let go.
//
// The bar takes the keyboard focus, so that the arrow keys (the small change) and the
// page keys (the large change) scroll as soon as the window opens. The mouse wheel over
// the frame moves the bar by its small change per notch, as in any scrolled view.
//
// Tab reaches the controls of the frame out of view as well: the one that takes the focus
// is scrolled into view. The frame carries the property kScrolledFrameProperty.
void attachScrolledFrame(QScrollBar* bar, QWidget* frame, DesignScaler* scaler,
                         const description::ResolvedScroll& scroll);

inline constexpr char kScrolledFrameProperty[] = "velmoraScrolledFrame";

// How far, in design twips, a frame of design height `frameTwips` can move up in a
// container that shows `visibleTwips` of it; and the bar's maximum for steps of `step`.
int scrollReach(int frameTwips, double visibleTwips);
int scrollMaximum(int reachTwips, int step);

}  // namespace velmora::page

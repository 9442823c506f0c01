#pragma once

#include "description/resolved_form.h"

class QAbstractButton;
class QKeyEvent;
class QWidget;

namespace velmora::page {

// What the keyboard reaches is what the eye sees, in the order the eye reads it.

// Sets the order in which Tab visits the controls of `window` built from `controls`, the
// order in which the eye reads them: rows from the top down, and within a row, columns from
// the left, each row and column read the same way in turn; a frame's controls are read
// where the frame stands. Rows and columns are told apart where nothing crosses between
// them; edges that touch or overlap a little do not join two controls into one row or
// column. Where nothing parts a frame from a control over it, or from another frame, their
// controls are read together; where nothing parts controls at all, they go by their tops,
// then their lefts.
void orderTabByReading(QWidget* window, const QList<description::ResolvedControl>& controls);

// Whether the eye cannot see `control` in its window: the control is hidden, or a control
// drawn over it (beside it or beside one of the frames it lies in) hides its whole
// rectangle. Text without a background, shapes and lines hide nothing.
bool isCovered(const QWidget* control);

// From now on, a control of `window` that the eye cannot see takes neither the focus nor
// keys, and takes them again once it shows: a control that was covered with the focus
// hands it on to the next control that shows. Looked at again whenever a control of the
// window is shown, hidden, raised, moved or resized.
void keepKeysToWhatShows(QWidget* window);

// Enter or Return, without modifiers, presses the focused `button` as Space does (our
// buttons are never "auto default", so Qt alone would let Enter pass): whether the key was
// taken.
bool pressOnEnter(QAbstractButton* button, QKeyEvent* event);

// Lets the accessibility bus announce every link label as a link named by its caption, with
// a press action that does what a click does. Once is enough; more calls do nothing.
void announceLinkLabels();

}  // namespace velmora::page

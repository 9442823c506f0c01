#pragma once

#include <QList>

class QLineEdit;
class QWidget;

namespace velmora::ordering {

// Makes `boxes`, the card-number and expiry boxes of an order form, take digits only and
// lead the user on:
// - a typed key whose text is a digit 0 to 9, or backspace, passes; any other key that
//   types a character (Enter included) never reaches the box, and the user is told
//   "Numbers only". Keys that type nothing (arrows, Tab, Delete) and shortcuts (Ctrl+V)
//   pass untouched; what they bring in is refused by the order's checks.
// - whenever a box's text changes to its full length (the box's maximum length), the focus
//   moves to the next box, and from the last box to `after`. Backspace in a full box leaves
//   the focus where it is.
// `form` is the window the message belongs to; it owns what this sets up.
void guardDigitBoxes(QWidget* form, const QList<QLineEdit*>& boxes, QWidget* after);

}  // namespace velmora::ordering

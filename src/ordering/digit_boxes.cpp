/*
 * Keeps other characters from being typed into the digit boxes and moves the focus on when a box
 * is full. One filter, owned by the form, serves all the boxes and judges key presses; the focus
 * follows text changes instead. Pasted text therefore bypasses the filter but still moves the
 * focus when it fills a box.
 */
#include "ordering/digit_boxes.h"

#include "ordering/order_checks.h"
#include "platform/seams.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace velmora::ordering {

namespace {

// A key that types nothing into a box: no text, a shortcut, or a key whose text is only
// an artefact of the keyboard layer (Tab moves on, Delete deletes).
bool typesNothing(const QKeyEvent* key) {
    if (key->text().isEmpty() || (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return true;
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete: return true;
    default: return false;
    }
}

// Compares with '0' to '9' because QChar::isDigit would also accept the digits of other scripts.
bool isDigitKey(const QKeyEvent* key) {
    const QString text = key->text();
    return text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9');
}

class DigitFilter : public QObject {
public:
    explicit DigitFilter(QWidget* form) : QObject(form), form_(form) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        // Backspace is named here because it can carry a text of its own. Returning false lets the
        // key go on to the box; returning true below swallows it.
        if (typesNothing(key) || key->key() == Qt::Key_Backspace || isDigitKey(key))
            return false;
        platform::seams().message(form_, QString::fromLatin1(message::kNumbersOnly));
        return true;
    }

private:
    QWidget* form_;
};

}  // namespace

void guardDigitBoxes(QWidget* form, const QList<QLineEdit*>& boxes, QWidget* after) {
    auto* filter = new DigitFilter(form);
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        QLineEdit* box = boxes.at(i);
        QWidget* next = i + 1 < boxes.size() ? boxes.at(i + 1) : after;
        box->installEventFilter(filter);
        // With `form` as the context, the connection ends when the form is destroyed.
        QObject::connect(box, &QLineEdit::textChanged, form, [box, next](const QString& text) {
            if (text.size() == box->maxLength())
                next->setFocus(Qt::OtherFocusReason);
        });
    }
}

}  // namespace velmora::ordering

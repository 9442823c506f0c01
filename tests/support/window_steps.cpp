/*
 * Logs window openings and closings through an application-wide event filter, and lists the loaded
 * forms by name, either in full or narrowed to a given set.
 */
#include "support/window_steps.h"

#include "platform/forms.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace velmora::test {

// qApp must exist here and in the destructor, so the recorder lives inside the application's
// lifetime.
WindowSteps::WindowSteps() { qApp->installEventFilter(this); }

WindowSteps::~WindowSteps() { qApp->removeEventFilter(this); }

bool WindowSteps::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !widget->isWindow() || widget->objectName() == "frmMenu")
        return false;
    if (event->type() == QEvent::Show)
        steps.append("open " + widget->objectName());
    else if (event->type() == QEvent::Close)
        steps.append("close " + widget->objectName());
    // Returning false passes the event on, so recording leaves window behaviour unchanged.
    return false;
}

QStringList loadedNames() {
    QStringList names;
    for (const platform::Form* form : platform::Forms::instance().loaded())
        names.append(form->objectName());
    return names;
}

QStringList loadedNamesAmong(const QStringList& among) {
    QStringList names;
    for (const QString& name : loadedNames()) {
        if (among.contains(name))
            names.append(name);
    }
    return names;
}

}  // namespace velmora::test

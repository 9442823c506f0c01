#include "page/exit.h"

#include "platform/forms.h"
#include "platform/seams.h"

#include <QApplication>
#include <QDialog>
#include <QThread>
#include <QTimer>

namespace velmora::page {

using platform::Form;
using platform::Forms;
using platform::seams;

namespace {

bool unattended = false;

// How often an end waiting for a box's call to return looks again.
constexpr int kLookAgainMs = 10;

// Closes every box that stands open as its Cancel or its close button would: the call that
// opened it goes on, and what it does then it asks endingUnattended().
void closeOpenBoxes() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QDialog*>(widget); box && box->isVisible())
            box->done(QDialog::Rejected);
    }
}

}  // namespace

void endProgramInOrder() {
    if (Form* menu = Forms::instance().find("frmMenu")) {
        menu->close();  // its unload closes the others and ends the event loop
        return;
    }
    Forms::instance().closeAllExcept(nullptr);
    seams().endProgram();
}

void endProgramUnattended() {
    // For the rest of the run: a window that asked something before the end came keeps
    // what it can once its box is closed.
    unattended = true;
    closeOpenBoxes();
    // A box's event loop runs within the call that opened it, often a window's own closing;
    // the windows are closed from the program's loop once that call has returned, and a box
    // opened meanwhile is closed as well.
    if (QThread::currentThread()->loopLevel() > 1) {
        QTimer::singleShot(kLookAgainMs, QCoreApplication::instance(), &endProgramUnattended);
        return;
    }
    endProgramInOrder();
}

bool endingUnattended() { return unattended; }

}  // namespace velmora::page

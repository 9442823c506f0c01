#include "page/exit.h"

#include "platform/forms.h"
#include "platform/seams.h"

#include <utility>

namespace velmora::page {

using platform::Form;
using platform::Forms;
using platform::seams;

namespace {
bool unattended = false;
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
    // Every window closes within the call: the state lasts as long as the closing.
    const bool before = std::exchange(unattended, true);
    endProgramInOrder();
    unattended = before;
}

bool endingUnattended() { return unattended; }

}  // namespace velmora::page

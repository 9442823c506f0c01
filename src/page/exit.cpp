#include "page/exit.h"

#include "platform/forms.h"
#include "platform/seams.h"

namespace velmora::page {

using platform::Form;
using platform::Forms;
using platform::seams;

void endProgramInOrder() {
    if (Form* menu = Forms::instance().find("frmMenu")) {
        menu->close();  // its unload closes the others and ends the event loop
        return;
    }
    Forms::instance().closeAllExcept(nullptr);
    seams().endProgram();
}

}  // namespace velmora::page

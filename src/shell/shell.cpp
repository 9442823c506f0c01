#include "shell.h"

#include "menu_window.h"
#include "settings_window.h"

namespace velmora {

void registerShellWindows() {
    Forms& forms = Forms::instance();
    forms.registerForm("frmMenu", [] { return new MenuWindow; });
    forms.registerForm("frmSettings", [] { return new SettingsWindow; });
    registerDescribedPages();
}

}  // namespace velmora

#include "shell.h"

#include "menu_window.h"
#include "path_window.h"
#include "settings_window.h"
#include "support_window.h"

namespace velmora {

void registerShellWindows() {
    Forms& forms = Forms::instance();
    forms.registerForm("frmMenu", [] { return new MenuWindow; });
    forms.registerForm("frmSettings", [] { return new SettingsWindow; });
    forms.registerForm("frmSupport", [] { return new SupportWindow; });
    forms.registerForm("frmPath", [] { return new PathWindow; });
    registerDescribedPages();
}

}  // namespace velmora

#include "shell.h"

#include "menu_window.h"
#include "path_window.h"
#include "print_preview.h"
#include "settings_window.h"
#include "support_window.h"

namespace velmora {

void registerShellWindows() {
    Forms& forms = Forms::instance();
    forms.registerForm("frmMenu", [] { return new MenuWindow; });
    forms.registerForm("frmSettings", [] { return new SettingsWindow; });
    forms.registerForm("frmSupport", [] { return new SupportWindow; });
    forms.registerForm("frmPath", [] { return new PathWindow; });
    forms.registerForm(PrintPreview::kName, [] { return new PrintPreview; });
    registerDescribedPages();
}

}  // namespace velmora

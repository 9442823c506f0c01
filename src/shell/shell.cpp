#include "shell/shell.h"

#include "shell/menu_window.h"
#include "shell/path_window.h"
#include "shell/print_preview.h"
#include "shell/settings_window.h"
#include "shell/support_window.h"

namespace velmora::shell {

using platform::Forms;

void registerShellWindows() {
    Forms& forms = Forms::instance();
    forms.registerForm("frmMenu", [] { return new MenuWindow; });
    forms.registerForm("frmSettings", [] { return new SettingsWindow; });
    forms.registerForm("frmSupport", [] { return new SupportWindow; });
    forms.registerForm("frmPath", [] { return new PathWindow; });
    forms.registerForm(PrintPreview::kName, [] { return new PrintPreview; });
    registerDescribedPages();
}

}  // namespace velmora::shell

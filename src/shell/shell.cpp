/*
 * Passes the shell's window classes by type to the shared Forms instance, then has the page module
 * register its described pages; another shell window needs its own line here.
 */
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
    forms.registerWindow<MenuWindow>();
    forms.registerWindow<SettingsWindow>();
    forms.registerWindow<SupportWindow>();
    forms.registerWindow<PathWindow>();
    forms.registerWindow<PrintPreview>();
    page::registerDescribedPages();
}

}  // namespace velmora::shell

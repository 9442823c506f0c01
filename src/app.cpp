#include "app.h"

#include "food_selector/food_selector.h"
#include "ordering/ordering.h"
#include "ordering/review_window.h"
#include "page/exit.h"
#include "page/kept_drawings.h"
#include "page/page.h"
#include "page/placement.h"
#include "platform/app_paths.h"
#include "platform/end_signals.h"
#include "platform/files.h"
#include "platform/forms.h"
#include "shell/databank.h"
#include "shell/menu_window.h"
#include "shell/print_preview.h"
#include "shell/shell.h"
#include "shell/support_window.h"
#include "tools/calorie_table.h"
#include "tools/tools.h"

namespace velmora {

void registerAllWindows() {
    food_selector::registerFoodSelectorWindows();
    tools::registerToolsWindows();
    ordering::registerOrderingWindows();
    shell::registerShellWindows();  // last: it gives a generic page to every unclaimed description
}

void beginRun() {
    // A copy of a text with a card number that a crash left goes before anything else.
    platform::AppPaths::clearAbandonedRuntimeDirs();
    platform::endInOrderOnSignals([] { page::endProgramUnattended(); });
    platform::outliveClosedPipes();
    // A save cut off between writing and renaming leaves its temporary file beside the
    // file (an order holds the whole order); those of the program's own files go, but
    // for the young ones another copy may be writing right now.
    if (const Result<QString> user = platform::AppPaths::userDir())
        platform::removeStrayTemporaries(
            *user, {QString::fromLatin1(page::placement::kFileName), QString::fromLatin1(shell::databank::kPathFile),
                    QString::fromLatin1(shell::SupportWindow::kMessageFile),
                    QString::fromLatin1(ordering::ReviewWindow::kMessageFile),
                    QString::fromLatin1(shell::PrintPreview::kExportFile), QString::fromLatin1(tools::kCaloriesEdits)});
    page::removeStrayKeptDrawings();
}

platform::Form* openMainMenu() {
    const QString menu = QString::fromLatin1(shell::MenuWindow::kName);
    page::Page::showLastLookFirst(menu);
    return platform::Forms::instance().open(menu);
}

}  // namespace velmora

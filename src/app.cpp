#include "app.h"

#include "food_selector/food_selector.h"
#include "ordering/ordering.h"
#include "page/exit.h"
#include "platform/app_paths.h"
#include "platform/end_signals.h"
#include "shell/shell.h"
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
    platform::endInOrderOnSignals([] { page::endProgramInOrder(); });
}

}  // namespace velmora

#include "app.h"

#include "food_selector/food_selector.h"
#include "ordering/ordering.h"
#include "shell/shell.h"
#include "tools/tools.h"

namespace velmora {

void registerAllWindows() {
    food_selector::registerFoodSelectorWindows();
    tools::registerToolsWindows();
    ordering::registerOrderingWindows();
    shell::registerShellWindows();  // last: it gives a generic page to every unclaimed description
}

}  // namespace velmora

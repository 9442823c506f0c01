#include "app.h"

#include "food_selector/food_selector.h"
#include "shell/shell.h"

namespace velmora {

void registerAllWindows() {
    food_selector::registerFoodSelectorWindows();
    shell::registerShellWindows();  // last: it gives a generic page to every unclaimed description
}

}  // namespace velmora

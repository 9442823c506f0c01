#include "app.h"

#include "food_selector.h"
#include "shell.h"

namespace velmora {

void registerAllWindows() {
    registerFoodSelectorWindows();
    registerShellWindows();  // last: it gives a generic page to every unclaimed description
}

}  // namespace velmora

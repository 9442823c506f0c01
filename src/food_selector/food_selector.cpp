/*
 * Makes the food selector's window class known to the shared Forms instance.
 */
#include "food_selector/food_selector.h"

#include "food_selector/food_selector_window.h"

namespace velmora::food_selector {

using platform::Forms;

void registerFoodSelectorWindows() { Forms::instance().registerWindow<FoodSelectorWindow>(); }

}  // namespace velmora::food_selector

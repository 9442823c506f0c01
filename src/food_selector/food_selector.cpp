#include "food_selector.h"

#include "food_selector_window.h"

namespace velmora {

void registerFoodSelectorWindows() {
    Forms::instance().registerForm("frmFoodBasket", [] { return new FoodSelectorWindow; });
}

}  // namespace velmora

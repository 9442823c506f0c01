#pragma once

namespace velmora::food_selector {

// Registers the Food Selector window; its companion pages are plain described pages.
void registerFoodSelectorWindows();

}  // namespace velmora::food_selector

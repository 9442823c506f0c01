#pragma once

namespace velmora {

// Registers the Food Selector window; its companion pages are plain described pages.
void registerFoodSelectorWindows();

}  // namespace velmora

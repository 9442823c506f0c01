#pragma once

#include "tools/lookup_window.h"

namespace velmora::tools {

// The food counter: one record of the calorie table at a time, found by a food of the
// list on the left or walked through with the arrows in name order. What the user types
// into the boxes is kept in their own file of changes, never in the shipped table.
class CaloriesWindow : public LookupWindow {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmCalories";
    CaloriesWindow();

    void formLoad() override;
    void formUnload() override;
};

}  // namespace velmora::tools

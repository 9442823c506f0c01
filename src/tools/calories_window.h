#pragma once

#include "page/page.h"

class QLabel;
class QListWidget;

namespace velmora::platform {
class RecordSource;
}  // namespace velmora::platform

namespace velmora::page {
class DataControl;
}  // namespace velmora::page

namespace velmora::tools {

// The food counter: one record of the calorie table at a time, found by a food of the
// list on the left or walked through with the arrows in name order. What the user types
// into the boxes is kept in their own file of changes, never in the shipped table.
class CaloriesWindow : public page::Page {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmCalories";
    CaloriesWindow();

    void formLoad() override;
    void formUnload() override;

private:
    void goTo();

    QListWidget* list_;
    QLabel* select_;
    page::DataControl* data_;
    platform::RecordSource* source_;
};

}  // namespace velmora::tools

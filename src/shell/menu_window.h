#pragma once

#include "page/page.h"

namespace velmora::shell {

// The main menu: start-up window and hub. Its frames of buttons switch in place, its six
// side buttons keep at most one side window open, and closing it ends the program.
class MenuWindow : public page::Page {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmMenu";
    MenuWindow();

    void formLoad() override;
    void formUnload() override;

    // The side buttons, left to right; their windows close in this order.
    static const QStringList& sideButtons();

private:
    void showFrames(std::initializer_list<std::pair<const char*, bool>> steps);
    void openSideWindow(const QString& button);
    void openMinerals();
};

}  // namespace velmora::shell

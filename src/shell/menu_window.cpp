/*
 * Binds the main menu's buttons to their work: switching frames inside the window, starting the
 * databank program and opening other windows. The bindings are made once, in the constructor;
 * formLoad later reads the placement setting and applies its rule to this window. The side buttons
 * share one handler, which finds each window through the button's described action and closes the
 * others before it opens its own.
 */
#include "shell/menu_window.h"

#include "page/placement.h"
#include "platform/seams.h"
#include "shell/databank.h"

#include <QGroupBox>

namespace velmora::shell {

using platform::Form;
using platform::Forms;
using platform::seams;

const QStringList& MenuWindow::sideButtons() {
    static const QStringList buttons = {"cmdReadFirst", "cmdAbout",    "cmdSettings",
                                        "cmdSupport",   "cmdPrograms", "cmdOrderRegInfo"};
    return buttons;
}

MenuWindow::MenuWindow() : page::Page(kName) {
    // Each switch sets the frames in exactly this order.
    on("cmdTextFiles", [this] {
        showFrames({{"fraNutrientInfo", false}, {"fraTools", false}, {"fraMenu", false}, {"fraTextFiles", true}});
    });
    on("cmdRestoreMenu", [this] { showFrames({{"fraTextFiles", false}, {"fraMenu", true}}); });
    on("cmdTools", [this] { showFrames({{"fraNutrientInfo", false}, {"fraTextFiles", false}, {"fraTools", true}}); });
    on("cmdNutrientInfo", [this] {
        showFrames({{"fraTools", false}, {"fraTextFiles", false}, {"fraNutrientInfo", true}});
    });
    on("cmdCloseFoods", [this] { showFrames({{"fraTools", false}}); });
    on("cmdCloseNutrientInfo", [this] { showFrames({{"fraNutrientInfo", false}}); });
    on("cmdMinerals", [this] { openMinerals(); });
    on("cmdQRL", [this] { launchQuorrel(this); });
    // Each handler keeps its own copy of the button name, so one function can serve the whole
    // list.
    for (const QString& button : sideButtons())
        on(button, [this, button] { openSideWindow(button); });
}

void MenuWindow::formLoad() {
    page::placement::loadFromFile();
    page::placement::applyRule(this);
}

void MenuWindow::formUnload() {
    // The other windows are closed while the program still runs; ending it has to come last.
    Forms::instance().closeAllExcept(this);
    seams().endProgram();
}

void MenuWindow::showFrames(std::initializer_list<std::pair<const char*, bool>> steps) {
    // fraTextFiles lies beneath fraMenu: "shown" only makes it visible where fraMenu
    // does not cover it.
    for (const auto& [frame, shown] : steps) {
        // A frame name without a control is passed over, and the steps after it still run.
        if (QWidget* w = control(QString::fromLatin1(frame)))
            w->setVisible(shown);
    }
}

void MenuWindow::openSideWindow(const QString& button) {
    // Each side button's description names its window ("code frmAboutVelmora").
    const auto target = [this](const QString& b) { return actionOf(b).target; };
    for (const QString& other : sideButtons()) {
        // The clicked button's own window is left out, so a second click does not close it first.
        if (other != button)
            Forms::instance().close(target(other));
    }
    Forms::instance().open(target(button));
}

void MenuWindow::openMinerals() {
    Form* browser = Forms::instance().open("frmVitamins");
    if (!browser)
        return;
    // The two frames are looked up separately, so a missing one does not keep the other from being
    // switched.
    if (auto* minerals = browser->findChild<QWidget*>("fraMinerals"))
        minerals->setVisible(true);
    if (auto* vitamins = browser->findChild<QWidget*>("fraVitamins"))
        vitamins->setVisible(false);
}

}  // namespace velmora::shell

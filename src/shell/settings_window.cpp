/*
 * Changes how windows open and starts the removal of the program. The two mode buttons differ only
 * in what they pass to setMode, which stores the mode, applies it to this run and to the main
 * menu, and then reports the outcome. removeProgram hands over to a software manager and ends this
 * program once one has started.
 */
#include "shell/settings_window.h"

#include "page/exit.h"
#include "page/placement.h"
#include "platform/app_paths.h"
#include "platform/seams.h"

#include <QLabel>

namespace velmora::shell {

using platform::AppPaths;
using platform::Form;
using platform::Forms;
using platform::seams;

// The order is the order of trial: the first entry that is found and starts is used, so the
// "synaptic-pkexec" entry goes before plain "synaptic".
const QStringList& SettingsWindow::softwareManagers() {
    static const QStringList programs = {"gnome-software", "plasma-discover", "mintinstall",
                                         "pamac-manager",  "synaptic-pkexec", "synaptic"};
    return programs;
}

SettingsWindow::SettingsWindow() : page::Page(kName) {
    on("cmdMaximize", [this] {
        setMode(page::placement::kMaximized, Qt::WindowMaximized,
                "Next time you restart the program all pages will open maximized.");
    });
    on("cmdMitte", [this] {
        setMode(page::placement::kNormal, Qt::WindowNoState,
                "Next time you restart the program all pages will open centered.");
    });
    on("cmdAddRemove", [this] { removeProgram(); });
}

void SettingsWindow::setMode(const QString& mode, Qt::WindowState menuState, const QString& notice) {
    const Outcome saved = page::placement::saveToFile(mode);

    // The new mode holds for this run whether or not it could be stored.
    page::placement::setModeText(mode);
    if (Form* menu = Forms::instance().find("frmMenu")) {
        // Clears only the maximized and minimized bits before adding the new state, so a minimized
        // menu comes back as normal or maximized while other state bits stay.
        menu->setWindowState((menu->windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized)) | menuState);
        Forms::instance().open("frmMenu");
    }

    if (!saved) {
        seams().message(
            this, QStringLiteral("The setting could not be saved in %1 (%2).\n\n"
                                 "It holds until you close the program; the next start "
                                 "uses the setting saved before.")
                      .arg(AppPaths::userFileShown(QString::fromLatin1(page::placement::kFileName)), saved.error()));
        return;
    }
    Form* resize = Forms::instance().load("frmResize");
    // The notice is put into the label before the window is opened; without window or label this
    // step is skipped.
    if (auto* label = resize ? resize->findChild<QLabel*>("lblResize") : nullptr)
        label->setText(notice);
    Forms::instance().open("frmResize");
}

void SettingsWindow::removeProgram() {
    for (const QString& program : softwareManagers()) {
        const QString path = seams().findExecutable(program);
        // A program that is found but does not start is passed over for the next one. This program
        // ends only after a successful start; otherwise it keeps running and shows the message
        // below.
        if (!path.isEmpty() && seams().startDetached(path, {})) {
            close();
            page::endProgramInOrder();
            return;
        }
    }
    seams().message(this,
                    "No software manager could be started on this computer.\n\n"
                    "To remove Velmora, use the package manager of your system.");
}

}  // namespace velmora::shell

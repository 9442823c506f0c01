#pragma once

#include "page/page.h"

namespace velmora::shell {

// Settings: the page placement mode and the way to uninstall the program.
class SettingsWindow : public page::Page {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmSettings";
    SettingsWindow();

    // Desktop programs that can remove installed software, tried in this order.
    static const QStringList& softwareManagers();

private:
    void setMode(const QString& mode, Qt::WindowState menuState, const QString& notice);
    void removeProgram();
};

}  // namespace velmora::shell

#pragma once

#include "page/page.h"

namespace velmora::shell {

// Lets the user point to the folder that holds the databank program and stores it for
// the launcher. The drive list offers the mounted volumes, the folder list the folders
// above and below the current one.
class PathWindow : public page::Page {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmPath";
    PathWindow();

    // Starts on the program folder, on the volume that holds it.
    void formLoad() override;

private:
    bool showFolder(const QString& path);
    void drive1Change();
    void dir1Change();
    void store();
    void showLocate(bool locate);

    QString folder_;  // the folder list's current folder
};

}  // namespace velmora::shell

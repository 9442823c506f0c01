#pragma once

#include "common/result.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace velmora::shell {

// The maker's separate databank program: where it lies and how it is started.
namespace databank {

// The file that holds the folder the user chose for the databank program.
inline constexpr const char* kPathFile = "PathQRL.txt";

// `path` with one closing "/", as folders are written for the databank program.
QString asFolder(const QString& path);

// The databank program at `prefix` (a folder ending with "/", joined to the program's
// file name as it stands): "QRL", else "QRL.exe", whichever is an executable file.
// A relative prefix counts from the program folder. Empty when neither is there.
QString programAt(const QString& prefix);

// The folder stored in PathQRL.txt (the user's copy first, then the program folder's):
// its first line without line end and surrounding blanks, used only when it ends
// with "/". Empty otherwise.
QString storedFolder();

// Replaces PathQRL.txt in the user folder, whole or not at all, with `folder` as its
// one line. False, with the reason, when it could not be written.
Outcome storeFolder(const QString& folder);

// The fixed install folders, in the order they are tried, the program folder last;
// each ends with "/".
QStringList installFolders();

}  // namespace databank

// Starts the databank program from the stored folder, else from the first fixed
// folder that holds it. A start that fails is told in a message; when the program is
// found nowhere, its download page opens.
void launchQuorrel(QWidget* parent, const QStringList& fixedFolders = databank::installFolders());

}  // namespace velmora::shell

/*
 * Finds the databank program in a list of folders and starts it, or opens the download form when
 * no folder has it. The folder stored in the user's settings is tried before the folders passed
 * in. Folders are prefixes ending in '/', because the program's name is simply appended to them.
 */
#include "shell/databank.h"

#include "common/maker.h"
#include "platform/app_paths.h"
#include "platform/files.h"
#include "platform/forms.h"
#include "platform/seams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velmora::shell {

using platform::AppPaths;
using platform::Forms;
using platform::seams;

namespace databank {
QString asFolder(const QString& path) { return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/'); }

// A relative prefix is resolved against the program's own folder, an absolute one is used as it
// is. Empty when neither name is an executable file there.
QString programAt(const QString& prefix) {
    for (const char* name : {"QRL", "QRL.exe"}) {
        const QFileInfo file(QDir(AppPaths::programDir()).filePath(prefix + QLatin1String(name)));
        if (file.isFile() && file.isExecutable())
            return file.absoluteFilePath();
    }
    return {};
}

QString storedFolder() {
    // Anything but a small regular file is damaged: no folder is stored.
    const auto content = platform::readSettingsFile(AppPaths::findReadable(QString::fromLatin1(kPathFile)));
    if (!content)
        return {};
    const qsizetype end = content->indexOf('\n');
    // Only the first line counts, and trimming removes its line end. A line without a final '/' is
    // taken as no folder.
    const QString line = QFile::decodeName(end < 0 ? *content : content->left(end + 1)).trimmed();
    return line.endsWith(QLatin1Char('/')) ? line : QString();
}

// `folder` must already end in '/', or storedFolder() will not give it back.
Outcome storeFolder(const QString& folder) {
    const Result<QString> file = AppPaths::userFile(QString::fromLatin1(kPathFile));
    if (!file)
        return Failure{file.error()};
    return platform::writeSettingsFile(*file, QFile::encodeName(folder) + '\n');
}

QStringList installFolders() {
    QStringList folders;
    for (const char* fixed : maker::kDatabankFolders) {
        QString folder = QString::fromUtf8(fixed);
        if (folder.startsWith(QLatin1String("~/")))
            folder.replace(0, 1, QDir::homePath());
        folders.append(folder);
    }
    folders.append(asFolder(AppPaths::programDir()));
    return folders;
}

}  // namespace databank

void launchQuorrel(QWidget* parent, const QStringList& fixedFolders) {
    QStringList folders = fixedFolders;
    const QString stored = databank::storedFolder();
    if (!stored.isEmpty())
        folders.prepend(stored);
    for (const QString& folder : folders) {
        const QString program = databank::programAt(folder);
        if (program.isEmpty())
            continue;
        // The first folder with the program decides: if the start fails, the user is told and no
        // later folder is tried.
        if (!seams().startDetached(program, {}))
            seams().message(parent, QStringLiteral("The databank program %1 could not be started.").arg(program));
        return;
    }
    Forms::instance().open(QStringLiteral("frmDownloadQRL"));
}

}  // namespace velmora::shell

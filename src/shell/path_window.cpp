/*
 * Lets the user browse to a folder and stores the one where the databank program is found. Drive
 * list and folder list both move through showFolder, and after a successful move dir1Change copies
 * folder_ into the path field. store goes by the text in that field, not by folder_, and closes
 * the window only once the folder has been written.
 */
#include "shell/path_window.h"

#include "platform/app_paths.h"
#include "platform/seams.h"
#include "shell/databank.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QStorageInfo>
#include <QStyle>

namespace velmora::shell {

using platform::AppPaths;
using platform::Forms;
using platform::seams;

PathWindow::PathWindow() : page::Page(kName) {
    // The activated signal comes from the user's choice only, so filling and presetting the drive
    // list in formLoad does not set off a folder change.
    connect(control<QComboBox>("Drive1"), &QComboBox::activated, this, [this] { drive1Change(); });
    // The open and closed folder pictures differ in size; one size keeps the lines even.
    control<QListWidget>("Dir1")->setIconSize(QSize(16, 16));
    // The path is copied out of the item before showFolder clears the list, because clearing
    // deletes the item that was activated.
    connect(control<QListWidget>("Dir1"), &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        if (showFolder(item->data(Qt::UserRole).toString()))
            dir1Change();
    });
    on("cmdStore", [this] { store(); });
    on("cmdBack", [this] { showLocate(true); });
}

void PathWindow::formLoad() {
    page::Page::formLoad();
    const QString start = QDir(AppPaths::programDir()).absolutePath();
    auto* drives = control<QComboBox>("Drive1");
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady())
            roots.append(volume.rootPath());
    }
    // The program's own volume is added in any case, so that the preset below finds its entry;
    // removeDuplicates drops it again if it was already listed.
    roots.append(QStorageInfo(start).rootPath());
    roots.removeDuplicates();
    roots.sort();
    drives->addItems(roots);
    drives->setCurrentText(QStorageInfo(start).rootPath());
    showFolder(start);
}

bool PathWindow::showFolder(const QString& path) {
    const QDir dir(path);
    // Checked before anything changes, so a refused folder leaves folder_ and the list as they
    // were. An empty path needs its own test because QDir takes it for the current working
    // directory.
    if (path.isEmpty() || !dir.isReadable())
        return false;
    folder_ = QDir::cleanPath(dir.absolutePath());
    auto* list = control<QListWidget>("Dir1");
    list->clear();
    // The folders above the current one, each a step further in, then its own folders.
    const QStringList steps = folder_.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString above = QStringLiteral("/");
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    auto add = [list](const QIcon& icon, int depth, const QString& text, const QString& target) {
        auto* item = new QListWidgetItem(icon, QString(depth * 2, QLatin1Char(' ')) + text, list);
        item->setData(Qt::UserRole, target);
        return item;
    };
    // For "/opt/quorrel" the rows are "/" at depth 0, "opt" at depth 1 and "quorrel" at depth 2,
    // with the targets "/", "/opt" and "/opt/quorrel"; the subfolders follow at depth 3, indented
    // by six blanks. After the loop, current is the row of the folder itself.
    QListWidgetItem* current = add(open, 0, above, above);
    for (qsizetype i = 0; i < steps.size(); ++i) {
        above = databank::asFolder(above) + steps[i];
        current = add(open, int(i) + 1, steps[i], above);
    }
    list->setCurrentItem(current);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirIcon);
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        add(closed, int(steps.size()) + 1, name, dir.absoluteFilePath(name));
    list->scrollToItem(current, QAbstractItemView::PositionAtCenter);
    return true;
}

void PathWindow::drive1Change() {
    // A volume that cannot be read leaves the folder list where it was.
    if (showFolder(control<QComboBox>("Drive1")->currentText()))
        dir1Change();
}

void PathWindow::dir1Change() { control<QLineEdit>("txtPath")->setText(databank::asFolder(folder_)); }

void PathWindow::store() {
    // The folder stored below is taken from the program that was found, not from this text,
    // because programAt joins the text to the file name as it stands.
    const QString program = databank::programAt(control<QLineEdit>("txtPath")->text().trimmed());
    if (program.isEmpty()) {
        showLocate(false);
        return;
    }
    // Stored as a full path, so that it means the same wherever it is read from.
    const QString folder = databank::asFolder(QDir::cleanPath(QFileInfo(program).absolutePath()));
    if (const Outcome stored = databank::storeFolder(folder); !stored) {
        seams().message(this,
                        QStringLiteral("The installation path could not be stored in %1 (%2).")
                            .arg(AppPaths::userFileShown(QString::fromLatin1(databank::kPathFile)), stored.error()));
        return;
    }
    seams().message(this, QStringLiteral("Installation path has been stored. The Databank can now be accessed "
                                         "from the main menu."));
    close();
    Forms::instance().close(QStringLiteral("frmDownloadQRL"));
}

void PathWindow::showLocate(bool locate) {
    control("fraLocate")->setVisible(locate);
    control("fraNotFound")->setVisible(!locate);
}

}  // namespace velmora::shell

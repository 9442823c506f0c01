#include "platform/app_paths.h"
#include "platform/forms.h"
#include "shell/databank.h"
#include "shell/shell.h"
#include "support/journal_form.h"
#include "support/scripted_seams.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace velmora;
using namespace velmora::platform;
using namespace velmora::shell;

namespace {

const char* const kStored = "Installation path has been stored. The Databank can now be accessed from the main menu.";

}  // namespace

class TestDatabank : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerShellWindows(); }
    void init() {
        sandbox = std::make_unique<test::Sandbox>();
        places = std::make_unique<QTemporaryDir>();
        journal.clear();
        test::registerJournalForms({"frmDownloadQRL"}, &journal);
    }
    void cleanup() {
        places.reset();
        sandbox.reset();
    }

    // Texts and paths of the rows: "@" stands for a folder of temporary places,
    // "%" for the program folder. A program written "... -x" is not executable.
    // clang-format off
    void launcher_data() {
        QTest::addColumn<QString>("userFile");     // PathQRL.txt in the user folder; null: none
        QTest::addColumn<QString>("programFile");  // PathQRL.txt in the program folder; null: none
        QTest::addColumn<QStringList>("programs");
        QTest::addColumn<bool>("startWorks");
        QTest::addColumn<QString>("started");  // empty: nothing started
        QTest::addColumn<bool>("downloadPage");
        const QString none;
        QTest::newRow("stored folder, CR LF") << "@/stored/\r\n" << none << QStringList{"@/stored/QRL", "@/fixed1/QRL"}
                                              << true << "@/stored/QRL" << false;
        QTest::newRow("stored folder with blanks around it") << "  @/stored/ \r\n" << none
                                                             << QStringList{"@/stored/QRL", "@/fixed1/QRL"} << true
                                                             << "@/stored/QRL" << false;
        QTest::newRow("stored folder without closing separator is passed over")
            << "@/stored\r\n" << none << QStringList{"@/stored/QRL", "@/fixed2/QRL"} << true << "@/fixed2/QRL" << false;
        QTest::newRow("only the first line counts") << "@/none/\r\n@/stored/\r\n" << none
                                                    << QStringList{"@/stored/QRL"} << true << "" << true;
        QTest::newRow("empty PathQRL.txt") << "" << none << QStringList{"@/fixed1/QRL"} << true << "@/fixed1/QRL"
                                           << false;
        QTest::newRow("stored folder no longer holds it") << "@/stored/\n" << none << QStringList{"@/fixed3/QRL"}
                                                          << true << "@/fixed3/QRL" << false;
        QTest::newRow("the program folder's copy when the user has none")
            << none << "@/stored/\r\n" << QStringList{"@/stored/QRL", "@/fixed1/QRL"} << true << "@/stored/QRL"
            << false;
        QTest::newRow("the user's copy before the program folder's")
            << "@/mine/\r\n" << "@/stored/\r\n" << QStringList{"@/mine/QRL", "@/stored/QRL"} << true << "@/mine/QRL"
            << false;
        QTest::newRow("no PathQRL.txt: first fixed folder") << none << none
                                                            << QStringList{"@/fixed1/QRL", "@/fixed3/QRL"} << true
                                                            << "@/fixed1/QRL" << false;
        QTest::newRow("second fixed folder") << none << none << QStringList{"@/fixed2/QRL", "@/fixed3/QRL"} << true
                                             << "@/fixed2/QRL" << false;
        QTest::newRow("third fixed folder, as QRL.exe") << none << none << QStringList{"@/fixed3/QRL.exe"} << true
                                                        << "@/fixed3/QRL.exe" << false;
        QTest::newRow("QRL.exe when QRL is not executable")
            << none << none << QStringList{"@/fixed1/QRL -x", "@/fixed1/QRL.exe"} << true << "@/fixed1/QRL.exe"
            << false;
        QTest::newRow("not executable anywhere") << "@/stored/\r\n" << none
                                                 << QStringList{"@/stored/QRL -x", "@/fixed2/QRL.exe -x"} << true
                                                 << "" << true;
        QTest::newRow("found nowhere") << none << none << QStringList{} << true << "" << true;
        QTest::newRow("start fails: told, nothing else tried")
            << none << none << QStringList{"@/fixed1/QRL", "@/fixed2/QRL"} << false << "@/fixed1/QRL" << false;
    }
    // clang-format on
    void launcher() {
        QFETCH(QString, userFile);
        QFETCH(QString, programFile);
        QFETCH(QStringList, programs);
        QFETCH(bool, startWorks);
        QFETCH(QString, started);
        QFETCH(bool, downloadPage);
        if (!userFile.isNull())
            test::writeFile(sandbox->folders.user() + "/PathQRL.txt", place(userFile).toUtf8());
        if (!programFile.isNull())
            test::writeFile(sandbox->folders.program() + "/PathQRL.txt", place(programFile).toUtf8());
        for (const QString& program : programs)
            putProgram(program);
        sandbox->seams.startResult = startWorks;

        launchQuorrel(nullptr, {place("@/fixed1/"), place("@/fixed2/"), place("@/fixed3/")});
        if (started.isEmpty()) {
            QVERIFY(sandbox->seams.started.isEmpty());
        } else {
            QCOMPARE(sandbox->seams.started.size(), 1);
            QCOMPARE(sandbox->seams.started[0].first, place(started));
            QCOMPARE(sandbox->seams.started[0].second, QStringList{});
        }
        QCOMPARE(sandbox->seams.messages.size(), startWorks ? 0 : 1);
        if (!startWorks)
            QVERIFY(sandbox->seams.messages[0].contains(place(started)));
        QCOMPARE(journal, downloadPage ? QStringList{"load frmDownloadQRL"} : QStringList{});
    }

    // A real start, no shell between: a folder with blanks and quotes is no risk.
    void startsTheRealProgramWithoutAShell() {
        setSeams(nullptr);  // the real desktop starts the program
        const QString folder = place("@/it's a \"data\" bank;/");
        test::writeFile(folder + "QRL", "#!/bin/sh\ntouch \"$(dirname \"$0\")/started\"\n");
        QFile(folder + "QRL").setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        test::writeFile(sandbox->folders.user() + "/PathQRL.txt", folder.toUtf8() + "\n");
        launchQuorrel(nullptr, {});
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(folder + "started"), 10000);
        QVERIFY(journal.isEmpty());
    }

    void theDataBankButtonLaunches_data() {
        QTest::addColumn<bool>("installed");
        QTest::newRow("in the program folder") << true;
        QTest::newRow("nowhere") << false;
    }
    void theDataBankButtonLaunches() {
        QFETCH(bool, installed);
        if (installed)
            putProgram("%/QRL");
        Form* menu = Forms::instance().open("frmMenu");
        test::click(menu, "cmdQRL");
        QCOMPARE(sandbox->seams.started.size(), installed ? 1 : 0);
        if (installed)
            QCOMPARE(sandbox->seams.started[0].first, place("%/QRL"));
        QCOMPARE(Forms::instance().find("frmDownloadQRL") != nullptr, !installed);
    }

    // What "Store" does with the typed path: stores the folder, or shows the not-found panel.
    // clang-format off
    void store_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("programs");
        QTest::addColumn<QString>("stored");  // null: not found
        QTest::newRow("folder with closing separator") << "@/qrl/" << QStringList{"@/qrl/QRL"} << "@/qrl/";
        QTest::newRow("blanks around it") << "  @/qrl/  " << QStringList{"@/qrl/QRL"} << "@/qrl/";
        QTest::newRow("QRL.exe") << "@/qrl/" << QStringList{"@/qrl/QRL.exe"} << "@/qrl/";
        QTest::newRow("relative: from the program folder, stored in full") << "sub/" << QStringList{"%/sub/QRL"}
                                                                           << "%/sub/";
        QTest::newRow("empty: the program folder, stored in full") << "" << QStringList{"%/QRL"} << "%/";
        QTest::newRow("without closing separator") << "@/qrl" << QStringList{"@/qrl/QRL"} << QString();
        QTest::newRow("folder without the program") << "@/qrl/" << QStringList{"@/other/QRL"} << QString();
        QTest::newRow("not executable") << "@/qrl/" << QStringList{"@/qrl/QRL -x"} << QString();
    }
    // clang-format on
    void store() {
        QFETCH(QString, typed);
        QFETCH(QStringList, programs);
        QFETCH(QString, stored);
        for (const QString& program : programs)
            putProgram(program);
        Forms::instance().open("frmDownloadQRL");
        Form* window = Forms::instance().open("frmPath");
        QTest::keyClicks(window->findChild<QLineEdit*>("txtPath"), place(typed));
        test::click(window, "cmdStore");

        const QString file = sandbox->folders.user() + "/PathQRL.txt";
        if (stored.isNull()) {
            QVERIFY(!QFile::exists(file));
            QVERIFY(sandbox->seams.messages.isEmpty());
            QVERIFY(!shown(window, "fraLocate"));
            QVERIFY(shown(window, "fraNotFound"));
            test::click(window, "cmdBack");
            QVERIFY(shown(window, "fraLocate"));
            QVERIFY(!shown(window, "fraNotFound"));
            QCOMPARE(window->findChild<QLineEdit*>("txtPath")->text(), place(typed));
            QVERIFY(Forms::instance().find("frmDownloadQRL"));
            return;
        }
        QCOMPARE(test::readFile(file), place(stored).toUtf8() + "\n");
        QCOMPARE(sandbox->seams.messages, QStringList{kStored});
        QVERIFY(!Forms::instance().find("frmPath"));
        QVERIFY(!Forms::instance().find("frmDownloadQRL"));
        // The launcher reads it back.
        launchQuorrel(nullptr, {});
        QCOMPARE(sandbox->seams.started.size(), 1);
        QCOMPARE(sandbox->seams.started[0].first, place(programs[0]));
    }

    void aFailedStoreIsToldAndBothWindowsStay() {
        putProgram("@/qrl/QRL");
        // A user folder that cannot be made: its parent is a file.
        test::writeFile(sandbox->folders.program() + "/blocker", "x");
        AppPaths::setUserDir(sandbox->folders.program() + "/blocker/velmora");
        Forms::instance().open("frmDownloadQRL");
        Form* window = Forms::instance().open("frmPath");
        QTest::keyClicks(window->findChild<QLineEdit*>("txtPath"), place("@/qrl/"));
        test::click(window, "cmdStore");
        QCOMPARE(sandbox->seams.messages.size(), 1);
        QVERIFY(sandbox->seams.messages[0].contains("could not be stored"));
        QVERIFY(sandbox->seams.messages[0].contains(sandbox->folders.program() + "/blocker/velmora/PathQRL.txt"));
        QVERIFY(Forms::instance().find("frmPath"));
        QVERIFY(Forms::instance().find("frmDownloadQRL"));
        QVERIFY(databank::storedFolder().isEmpty());
    }

    void theFolderListChoosesTheFolder() {
        putProgram("%/beta/QRL");
        QDir(sandbox->folders.program()).mkpath("alpha");
        Form* window = Forms::instance().open("frmPath");
        auto* list = window->findChild<QListWidget*>("Dir1");
        auto* path = window->findChild<QLineEdit*>("txtPath");
        QCOMPARE(list->currentItem()->text().trimmed(), QFileInfo(sandbox->folders.program()).fileName());
        QCOMPARE(path->text(), QString());  // nothing chosen yet

        doubleClick(list, "beta");
        QCOMPARE(path->text(), sandbox->folders.program() + "/beta/");
        QCOMPARE(list->currentItem()->text().trimmed(), QString("beta"));
        // Up again to a folder above, and down once more.
        doubleClick(list, QFileInfo(sandbox->folders.program()).fileName());
        QCOMPARE(path->text(), sandbox->folders.program() + "/");
        QVERIFY(!list->findItems("alpha", Qt::MatchEndsWith).isEmpty());
        doubleClick(list, "beta");
        test::click(window, "cmdStore");
        QCOMPARE(sandbox->seams.messages, QStringList{kStored});
        QCOMPARE(databank::storedFolder(), sandbox->folders.program() + "/beta/");
    }

    void theDriveListMovesTheFolderList() {
        Form* window = Forms::instance().open("frmPath");
        auto* drives = window->findChild<QComboBox*>("Drive1");
        auto* path = window->findChild<QLineEdit*>("txtPath");
        QVERIFY(drives->count() > 0);
        // A volume that cannot be read leaves everything as it was.
        drives->addItem("/no/such/volume");
        drives->setFocus();
        QTest::keyClick(drives, Qt::Key_End);
        QCOMPARE(drives->currentText(), QString("/no/such/volume"));
        QCOMPARE(path->text(), QString());
        QCOMPARE(window->findChild<QListWidget*>("Dir1")->currentItem()->text().trimmed(),
                 QFileInfo(sandbox->folders.program()).fileName());
        QTest::keyClick(drives, Qt::Key_Home);
        QCOMPARE(path->text(), databank::asFolder(drives->itemText(0)));
    }

    void reopenedStartsAfresh() {
        Form* window = Forms::instance().open("frmPath");
        QTest::keyClicks(window->findChild<QLineEdit*>("txtPath"), place("@/none/"));
        test::click(window, "cmdStore");
        QVERIFY(shown(window, "fraNotFound"));
        test::click(window, "cmdClose");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window = Forms::instance().open("frmPath");
        QVERIFY(shown(window, "fraLocate"));
        QVERIFY(!shown(window, "fraNotFound"));
        QCOMPARE(window->findChild<QLineEdit*>("txtPath")->text(), QString());
    }

private:
    QString place(QString text) const {
        text.replace('@', places->path()).replace('%', sandbox->folders.program());
        return text;
    }
    // A stand-in databank program: a tiny script, executable unless it ends with " -x".
    void putProgram(const QString& spec) {
        const bool executable = !spec.endsWith(" -x");
        const QString path = place(executable ? spec : spec.chopped(3));
        test::writeFile(path, "#!/bin/sh\nexit 0\n");
        QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
        if (executable)
            permissions |= QFile::ExeOwner;
        QVERIFY(QFile(path).setPermissions(permissions));
    }
    static bool shown(QWidget* window, const char* name) { return window->findChild<QWidget*>(name)->isVisible(); }
    static void doubleClick(QListWidget* list, const QString& folder) {
        const auto items = list->findItems(folder, Qt::MatchEndsWith);
        QListWidgetItem* item = nullptr;
        for (QListWidgetItem* candidate : items) {
            if (candidate->text().trimmed() == folder)
                item = candidate;
        }
        QVERIFY2(item, qPrintable(folder));
        list->scrollToItem(item);
        // A double click as the desktop delivers it: a click, then the double-click event.
        const QPoint at = list->visualItemRect(item).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }

    std::unique_ptr<test::Sandbox> sandbox;
    std::unique_ptr<QTemporaryDir> places;
    QStringList journal;
};

QTEST_MAIN(TestDatabank)
#include "tst_databank.moc"

/*
 * Checks how the databank program is found and started, and how the path window stores its folder.
 * launchQuorrel() is called directly or through the menu button, with temporary folders in place
 * of real ones; the driver's seams record starts and messages, and the journal records that the
 * download page was loaded. The window tests type or pick a folder in frmPath, press Store and
 * look at PathQRL.txt, which the launcher then reads back. init() must run before each test, since
 * folders, seams and journal start empty there.
 */
#include "page/placement.h"
#include "platform/app_paths.h"
#include "platform/forms.h"
#include "shell/databank.h"
#include "support/journal_form.h"
#include "support/suite.h"
#include "support/window_driver.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace velmora;
using namespace velmora::platform;
using namespace velmora::page;
using namespace velmora::shell;

namespace {

// Compared word for word with the message shown after a successful Store, so a change of that
// wording has to be made here too.
const char* const kStored = "Installation path has been stored. The Databank can now be accessed from the main menu.";

}  // namespace

class TestDatabank : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function and each data row, so no row sees programs, path files or
    // journal lines left by another.
    void init() {
        driver.start(placement::kMaximized);
        places = std::make_unique<QTemporaryDir>();
        journal.clear();
        // Registers a recording form under the download page's name: loading it adds "load
        // frmDownloadQRL" to the journal. The form is given the journal's address, so the list
        // must stay in place while forms are open.
        test::registerJournalForms({"frmDownloadQRL"}, &journal);
    }
    void cleanup() {
        places.reset();
        driver.stop();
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
        // A null string means that no file is written, while "" means an empty file. The test
        // separates them with isNull(), so isEmpty() would not do there.
        const QString none;
        QTest::newRow("stored folder, CR LF") << "@/stored/\r\n" << none << QStringList{"@/stored/QRL", "@/fixed1/QRL"}
                                              << true << "@/stored/QRL" << false;
        QTest::newRow("stored folder with blanks around it") << "  @/stored/ \r\n" << none
                                                             << QStringList{"@/stored/QRL", "@/fixed1/QRL"} << true
                                                             << "@/stored/QRL" << false;
        // The closing separator is required. The program does exist in @/stored, yet the search
        // moves on to the fixed folders; the first has none, so the second wins.
        QTest::newRow("stored folder without closing separator is passed over")
            << "@/stored\r\n" << none << QStringList{"@/stored/QRL", "@/fixed2/QRL"} << true << "@/fixed2/QRL" << false;
        // The folder on the second line holds a program but is never looked at. With nothing in
        // the fixed folders either, the download page opens.
        QTest::newRow("only the first line counts") << "@/none/\r\n@/stored/\r\n" << none
                                                    << QStringList{"@/stored/QRL"} << true << "" << true;
        QTest::newRow("empty PathQRL.txt") << "" << none << QStringList{"@/fixed1/QRL"} << true << "@/fixed1/QRL"
                                           << false;
        QTest::newRow("stored folder no longer holds it") << "@/stored/\n" << none << QStringList{"@/fixed3/QRL"}
                                                          << true << "@/fixed3/QRL" << false;
        QTest::newRow("the program folder's copy when the user has none")
            << none << "@/stored/\r\n" << QStringList{"@/stored/QRL", "@/fixed1/QRL"} << true << "@/stored/QRL"
            << false;
        // Both files name a folder with a working program, so only the order of precedence decides
        // which one starts.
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
        // Existing is not enough: a QRL that may not be executed is skipped, and QRL.exe in the
        // same folder is tried before the next folder.
        QTest::newRow("QRL.exe when QRL is not executable")
            << none << none << QStringList{"@/fixed1/QRL -x", "@/fixed1/QRL.exe"} << true << "@/fixed1/QRL.exe"
            << false;
        QTest::newRow("not executable anywhere") << "@/stored/\r\n" << none
                                                 << QStringList{"@/stored/QRL -x", "@/fixed2/QRL.exe -x"} << true
                                                 << "" << true;
        QTest::newRow("found nowhere") << none << none << QStringList{} << true << "" << true;
        // Once a program is found, a failed start ends the search. The second fixed folder also
        // holds one, but there is just one attempt, one message and no download page.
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
            test::writeFile(driver.folders().user() + "/PathQRL.txt", place(userFile).toUtf8());
        if (!programFile.isNull())
            test::writeFile(driver.folders().program() + "/PathQRL.txt", place(programFile).toUtf8());
        for (const QString& program : programs)
            putProgram(program);
        driver.seams().startResult = startWorks;

        // The fixed folders are passed in, which lets the test point them at temporary places.
        // Their order is the search order.
        launchQuorrel(nullptr, {place("@/fixed1/"), place("@/fixed2/"), place("@/fixed3/")});
        if (started.isEmpty()) {
            QVERIFY(driver.seams().started.isEmpty());
        } else {
            // Exactly one start, with the full path of the program and no arguments; a second
            // entry would mean that the search went on after a success or a failure.
            QCOMPARE(driver.seams().started.size(), 1);
            QCOMPARE(driver.seams().started[0].first, place(started));
            QCOMPARE(driver.seams().started[0].second, QStringList{});
        }
        // A message appears only when a start fails, and it names the program. Finding nothing
        // shows no message, since the download page opens instead.
        QCOMPARE(driver.seams().messages.size(), startWorks ? 0 : 1);
        if (!startWorks)
            QVERIFY(driver.seams().messages[0].contains(place(started)));
        QCOMPARE(journal, downloadPage ? QStringList{"load frmDownloadQRL"} : QStringList{});
    }

    // A real start, no shell between: a folder with blanks and quotes is no risk.
    void startsTheRealProgramWithoutAShell() {
        // Without this the recording seam would take the request and nothing would run.
        setSeams(nullptr);  // the real desktop starts the program
        const QString folder = place("@/it's a \"data\" bank;/");
        // The script leaves a file named "started" beside itself, found through its own path in
        // $0. The quotes inside it are needed because that path contains blanks.
        test::writeFile(folder + "QRL", "#!/bin/sh\ntouch \"$(dirname \"$0\")/started\"\n");
        QFile(folder + "QRL").setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        test::writeFile(driver.folders().user() + "/PathQRL.txt", folder.toUtf8() + "\n");
        launchQuorrel(nullptr, {});
        // The program runs on its own after the launcher returns, so its file may come late. The
        // check repeats until it appears or the time is up.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(folder + "started"), velmora::test::kEventsComeWithin);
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
        Form* menu = driver.open("frmMenu");
        driver.click(menu, "cmdQRL");
        QCOMPARE(driver.seams().started.size(), installed ? 1 : 0);
        if (installed)
            QCOMPARE(driver.seams().started[0].first, place("%/QRL"));
        // Each row checks both directions: the page is open exactly when nothing was found, so it
        // must stay closed in the row where the program starts.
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
        // A typed relative folder is taken from the program folder, and the full path is stored.
        // The stored line thus means the same whatever the working directory is later.
        QTest::newRow("relative: from the program folder, stored in full") << "sub/" << QStringList{"%/sub/QRL"}
                                                                           << "%/sub/";
        QTest::newRow("empty: the program folder, stored in full") << "" << QStringList{"%/QRL"} << "%/";
        // Follows the launcher's rule: without the closing separator the folder counts as not
        // found, although the program is there. Storing it would only write a path the launcher
        // passes over.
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
        // Opened first because a successful Store closes this page along with the path window,
        // while a failed search has to leave it open.
        Forms::instance().open("frmDownloadQRL");
        Form* window = driver.open("frmPath");
        QTest::keyClicks(driver.control<QLineEdit>(window, "txtPath"), place(typed));
        driver.click(window, "cmdStore");

        const QString file = driver.folders().user() + "/PathQRL.txt";
        if (stored.isNull()) {
            // A folder without the program leaves no file and shows no message; the window swaps
            // one panel for the other. Back swaps them again and keeps the typed text, so it can
            // be corrected.
            QVERIFY(!QFile::exists(file));
            QVERIFY(driver.seams().messages.isEmpty());
            QVERIFY(!driver.isShown(window, "fraLocate"));
            QVERIFY(driver.isShown(window, "fraNotFound"));
            driver.click(window, "cmdBack");
            QVERIFY(driver.isShown(window, "fraLocate"));
            QVERIFY(!driver.isShown(window, "fraNotFound"));
            QCOMPARE(driver.text(window, "txtPath"), place(typed));
            QVERIFY(Forms::instance().find("frmDownloadQRL"));
            return;
        }
        // The file holds one line, the full folder with its closing separator, ending in a plain
        // line feed. Blanks typed around the path are gone.
        QCOMPARE(test::readFile(file), place(stored).toUtf8() + "\n");
        QCOMPARE(driver.seams().messages, QStringList{kStored});
        QVERIFY(!Forms::instance().find("frmPath"));
        QVERIFY(!Forms::instance().find("frmDownloadQRL"));
        // The launcher reads it back.
        launchQuorrel(nullptr, {});
        // No fixed folders were passed, so they cannot supply the program. The start must match
        // the first program the row put in place.
        QCOMPARE(driver.seams().started.size(), 1);
        QCOMPARE(driver.seams().started[0].first, place(programs[0]));
    }

    void aFailedStoreIsToldAndBothWindowsStay() {
        // The program is really there, so the search succeeds and the failure can only come from
        // writing the path file.
        putProgram("@/qrl/QRL");
        // A user folder that cannot be made: its parent is a file.
        test::writeFile(driver.folders().program() + "/blocker", "x");
        AppPaths::setUserDir(driver.folders().program() + "/blocker/velmora");
        Forms::instance().open("frmDownloadQRL");
        Form* window = driver.open("frmPath");
        QTest::keyClicks(driver.control<QLineEdit>(window, "txtPath"), place("@/qrl/"));
        driver.click(window, "cmdStore");
        const QString said = driver.expectMessage("could not be stored");
        // The message has to name the file that could not be written, and both windows stay open
        // so that the user can try again.
        QVERIFY(said.contains(driver.folders().program() + "/blocker/velmora/PathQRL.txt"));
        QVERIFY(Forms::instance().find("frmPath"));
        QVERIFY(Forms::instance().find("frmDownloadQRL"));
        QVERIFY(databank::storedFolder().isEmpty());
    }

    void theFolderListChoosesTheFolder() {
        putProgram("%/beta/QRL");
        // An empty folder beside beta. Its reappearance in the list shows that going up reads the
        // subfolders again.
        QDir(driver.folders().program()).mkpath("alpha");
        Form* window = driver.open("frmPath");
        auto* list = driver.control<QListWidget>(window, "Dir1");
        auto* path = driver.control<QLineEdit>(window, "txtPath");
        QCOMPARE(list->currentItem()->text().trimmed(), QFileInfo(driver.folders().program()).fileName());
        QCOMPARE(path->text(), QString());  // nothing chosen yet

        // A double click enters the folder and fills in the path with its closing separator, the
        // form that Store accepts.
        driver.doubleClickLine(window, "Dir1", "beta");
        QCOMPARE(path->text(), driver.folders().program() + "/beta/");
        QCOMPARE(list->currentItem()->text().trimmed(), QString("beta"));
        // Up again to a folder above, and down once more.
        driver.doubleClickLine(window, "Dir1", QFileInfo(driver.folders().program()).fileName());
        QCOMPARE(path->text(), driver.folders().program() + "/");
        QVERIFY(!list->findItems("alpha", Qt::MatchEndsWith).isEmpty());
        driver.doubleClickLine(window, "Dir1", "beta");
        driver.click(window, "cmdStore");
        QCOMPARE(driver.seams().messages, QStringList{kStored});
        QCOMPARE(databank::storedFolder(), driver.folders().program() + "/beta/");
    }

    void theDriveListMovesTheFolderList() {
        Form* window = driver.open("frmPath");
        auto* drives = driver.control<QComboBox>(window, "Drive1");
        auto* path = driver.control<QLineEdit>(window, "txtPath");
        // Makes sure that there is a first entry, which the end of the test selects and reads.
        QVERIFY(drives->count() > 0);
        // A volume that cannot be read leaves everything as it was.
        drives->addItem("/no/such/volume");
        drives->setFocus();
        // End jumps to the last entry, the one just added. The combo box shows the unreadable
        // volume, but neither the path nor the folder list follows it.
        QTest::keyClick(drives, Qt::Key_End);
        QCOMPARE(drives->currentText(), QString("/no/such/volume"));
        QCOMPARE(path->text(), QString());
        QCOMPARE(driver.control<QListWidget>(window, "Dir1")->currentItem()->text().trimmed(),
                 QFileInfo(driver.folders().program()).fileName());
        // Home returns to the first volume, which can be read, so now the path changes to that
        // volume's folder.
        QTest::keyClick(drives, Qt::Key_Home);
        QCOMPARE(path->text(), databank::asFolder(drives->itemText(0)));
    }

    void reopenedStartsAfresh() {
        Form* window = driver.open("frmPath");
        QTest::keyClicks(driver.control<QLineEdit>(window, "txtPath"), place("@/none/"));
        driver.click(window, "cmdStore");
        QVERIFY(driver.isShown(window, "fraNotFound"));
        driver.click(window, "cmdClose");
        // Closing leaves the window's deletion pending as a DeferredDelete event, which is
        // delivered here by hand. From then on the old pointer must not be used; the next line
        // replaces it with the newly opened window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window = driver.open("frmPath");
        // The first window was closed while showing the not-found panel with a typed path. Neither
        // may carry over to the new one.
        QVERIFY(driver.isShown(window, "fraLocate"));
        QVERIFY(!driver.isShown(window, "fraNotFound"));
        QCOMPARE(driver.text(window, "txtPath"), QString());
    }

private:
    // Takes the text by value, so the replacements change a copy and table entries keep their
    // signs. The temporary folder must already exist, which init() sees to.
    QString place(QString text) const {
        text.replace('@', places->path()).replace('%', driver.folders().program());
        return text;
    }
    // A stand-in databank program at `where`: a tiny script, executable unless `where` ends
    // with " -x".
    void putProgram(const QString& where) {
        const bool executable = !where.endsWith(" -x");
        // The marker " -x" is three characters long and is cut off before the path is built, so
        // "@/fixed1/QRL -x" creates a file named QRL. No folder is made here; test::writeFile()
        // has to do that.
        const QString path = place(executable ? where : where.chopped(3));
        test::writeFile(path, "#!/bin/sh\nexit 0\n");
        QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
        if (executable)
            permissions |= QFile::ExeOwner;
        // A failed QVERIFY leaves only this helper. The calling test is marked as failed but runs
        // on, so later failures may follow from this one.
        QVERIFY(QFile(path).setPermissions(permissions));
    }

    test::WindowDriver driver;
    // Held by pointer so that init() can make a new, empty folder for each row and cleanup() can
    // delete it with its contents.
    std::unique_ptr<QTemporaryDir> places;
    QStringList journal;
};

VELMORA_TEST_MAIN(tst_databank, TestDatabank)
#include "tst_databank.moc"

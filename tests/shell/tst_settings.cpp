/*
 * Drives the settings window through real clicks and checks what each one leaves behind: window
 * state, the saved mode, notices, messages and started programs. Before each test and each data
 * row a fresh driver session opens the menu, and the settings window is reached by clicking
 * through it. The tests then read results from the form registry, the files in the driver's
 * folders and the driver's recorded seams. Pointers to forms hold only within one test, since the
 * session is stopped after it.
 */
#include "page/placement.h"
#include "page/text_fit.h"
#include "platform/app_paths.h"
#include "platform/forms.h"
#include "support/journal_form.h"
#include "support/suite.h"
#include "support/window_driver.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace velmora;
using namespace velmora::platform;
using namespace velmora::page;

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    // The session begins maximized so that a switch to centered is a visible change. The journal
    // is emptied because one object serves all tests and rows.
    void init() {
        driver.start(placement::kMaximized);
        journal.clear();
        menu = driver.open("frmMenu");
        driver.click(menu, "cmdSettings");
        settings = Forms::instance().find("frmSettings");
        QVERIFY(settings);
    }
    void cleanup() { driver.stop(); }

    void showsItsTexts() {
        QCOMPARE(settings->windowTitle(), QString("Settings"));
        QCOMPARE(driver.text(settings, "Label8"),
                 QString("If, for any reason, you wish to uninstall this program, click the button below to start "
                         "your system's software manager. Then select the program you wish to remove, click "
                         "Remove and click OK."));
        QCOMPARE(driver.text(settings, "cmdMitte"), QString("Center Screen"));
        // Every wrapped text fits its box, measured as the label sets it: no last line is cut off.
        const auto labels = settings->findChildren<QLabel*>();
        for (const QLabel* label : labels)
            QVERIFY2(text_fit::fits(label), qPrintable(label->objectName()));
    }

    void centerScreenAppliesNowAndAtTheNextStart() {
        QVERIFY(menu->windowState() & Qt::WindowMaximized);
        driver.click(settings, "cmdMitte");
        QVERIFY(!(menu->windowState() & Qt::WindowMaximized));
        QCOMPARE(placement::modeText(), QString("0"));
        QCOMPARE(test::readFile(driver.folders().user() + "/Screen.txt"), placement::modeDocument("0"));
        QCOMPARE(noticeText(), QString("Next time you restart the program all pages will open centered."));
        QVERIFY(driver.seams().messages.isEmpty());

        // Next start: the mode comes back from the file.
        test::closeAllWindows();
        // Memory is set to the opposite mode first, so a menu that opens unmaximized must have
        // taken its mode from Screen.txt.
        placement::setModeText(placement::kMaximized);
        menu = driver.open("frmMenu");
        QVERIFY(!(menu->windowState() & Qt::WindowMaximized));
    }

    void twoModeChangesShowOneNoticeWithTheSecondText() {
        driver.click(settings, "cmdMaximize");
        Form* notice = Forms::instance().find("frmResize");
        QCOMPARE(noticeText(), QString("Next time you restart the program all pages will open maximized."));
        driver.click(settings, "cmdMitte");
        // Comparing pointers proves that the open notice is reused with new text, not joined or
        // replaced by a second window.
        QCOMPARE(Forms::instance().find("frmResize"), notice);
        QCOMPARE(noticeText(), QString("Next time you restart the program all pages will open centered."));
        QVERIFY(menu->windowState() == Qt::WindowNoState);
        driver.click(notice, "cmdClose");
        QVERIFY(!Forms::instance().find("frmResize"));
        QVERIFY(Forms::instance().find("frmSettings"));  // the settings window stays
    }

    void anUnwritableFolderKeepsTheOldFileAndSaysSo() {
        QFile::copy(":/forms/shell/frmMenu.json", driver.folders().program() + "/blocker");
        // An earlier choice, mode "2", is placed in the program folder so the test can show that a
        // failed save leaves it untouched.
        QFile old(driver.folders().program() + "/Screen.txt");
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(placement::modeDocument("2"));
        old.close();
        // A user folder that cannot be made: its parent is a file.
        AppPaths::setUserDir(driver.folders().program() + "/blocker/velmora");

        driver.click(settings, "cmdMitte");
        driver.expectMessage("holds until you close the program");
        QVERIFY(!Forms::instance().find("frmResize"));
        QCOMPARE(placement::modeText(), QString("0"));  // this run only
        QCOMPARE(test::readFile(driver.folders().program() + "/Screen.txt"), placement::modeDocument("2"));
    }

    // "starts" is what the faked launch returns, and "ends" is whether the program should then
    // close. With nothing installed, "starts" is true yet "ends" is false, because there is
    // nothing to launch.
    void removeProgram_data() {
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<bool>("starts");
        QTest::addColumn<bool>("ends");
        QTest::newRow("a software manager starts") << QStringList{"plasma-discover"} << true << true;
        QTest::newRow("none installed") << QStringList{} << true << false;
        QTest::newRow("installed but will not start") << QStringList{"gnome-software"} << false << false;
    }
    void removeProgram() {
        QFETCH(QStringList, installed);
        QFETCH(bool, starts);
        QFETCH(bool, ends);
        // A journalling form stands open as an extra window, so its unload entry shows whether
        // ending the program reached it.
        test::registerJournalForms({"frmBMI"}, &journal);
        Forms::instance().open("frmBMI");
        for (const QString& program : installed)
            driver.seams().executables.insert(program, "/usr/bin/" + program);
        driver.seams().startResult = starts;

        driver.click(settings, "cmdAddRemove");
        // A failed launch is recorded too: the "gnome-software" row expects one entry here, no end
        // call and one message. Equal sizes suit rows with at most one program.
        QCOMPARE(driver.seams().started.size(), installed.size());
        if (!installed.isEmpty())
            QCOMPARE(driver.seams().started[0].first, "/usr/bin/" + installed[0]);
        QCOMPARE(driver.seams().endProgramCalls, ends ? 1 : 0);
        QCOMPARE(driver.seams().messages.size(), ends ? 0 : 1);
        // Ending closes every window in order; otherwise everything stays open.
        QCOMPARE(Forms::instance().loaded().isEmpty(), ends);
        QCOMPARE(journal.contains("unload frmBMI"), ends);
    }

private:
    // Gives an empty string when the notice is missing or hidden, so a match with its text also
    // proves that it is showing.
    QString noticeText() const {
        Form* notice = Forms::instance().find("frmResize");
        return notice && notice->isVisible() ? driver.text(notice, "lblResize") : QString();
    }

    test::WindowDriver driver;
    QStringList journal;
    Form* menu = nullptr;
    Form* settings = nullptr;
};

VELMORA_TEST_MAIN(tst_settings, TestSettings)
#include "tst_settings.moc"

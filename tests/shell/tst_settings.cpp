#include "platform/app_paths.h"
#include "platform/forms.h"
#include "platform/text_fit.h"
#include "shell/placement.h"
#include "shell/settings_window.h"
#include "shell/shell.h"
#include "support/journal_form.h"
#include "support/scripted_seams.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace velmora;
using namespace velmora::platform;
using namespace velmora::shell;

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerShellWindows(); }
    void init() {
        sandbox = std::make_unique<test::Sandbox>();
        journal.clear();
        placement::setModeText(placement::kMaximized);
        menu = Forms::instance().open("frmMenu");
        test::click(menu, "cmdSettings");
        settings = Forms::instance().find("frmSettings");
        QVERIFY(settings);
    }
    void cleanup() { sandbox.reset(); }

    void showsItsTexts() {
        QCOMPARE(settings->windowTitle(), QString("Settings"));
        QCOMPARE(settings->findChild<QLabel*>("Label8")->text(),
                 QString("If, for any reason, you wish to uninstall this program, click the button below to start "
                         "your system's software manager. Then select the program you wish to remove, click "
                         "Remove and click OK."));
        QCOMPARE(settings->findChild<QPushButton*>("cmdMitte")->text(), QString("Center Screen"));
        // Every wrapped text fits its box, measured as the label sets it: no last line is cut off.
        const auto labels = settings->findChildren<QLabel*>();
        for (const QLabel* label : labels)
            QVERIFY2(text_fit::fits(label), qPrintable(label->objectName()));
    }

    void centerScreenAppliesNowAndAtTheNextStart() {
        QVERIFY(menu->windowState() & Qt::WindowMaximized);
        test::click(settings, "cmdMitte");
        QVERIFY(!(menu->windowState() & Qt::WindowMaximized));
        QCOMPARE(placement::modeText(), QString("0"));
        QCOMPARE(test::readFile(sandbox->folders.user() + "/Screen.txt"), placement::modeDocument("0"));
        QCOMPARE(noticeText(), QString("Next time you restart the program all pages will open centered."));
        QVERIFY(sandbox->seams.messages.isEmpty());

        // Next start: the mode comes back from the file.
        test::closeAllWindows();
        placement::setModeText(placement::kMaximized);
        menu = Forms::instance().open("frmMenu");
        QVERIFY(!(menu->windowState() & Qt::WindowMaximized));
    }

    void twoModeChangesShowOneNoticeWithTheSecondText() {
        test::click(settings, "cmdMaximize");
        Form* notice = Forms::instance().find("frmResize");
        QCOMPARE(noticeText(), QString("Next time you restart the program all pages will open maximized."));
        test::click(settings, "cmdMitte");
        QCOMPARE(Forms::instance().find("frmResize"), notice);
        QCOMPARE(noticeText(), QString("Next time you restart the program all pages will open centered."));
        QVERIFY(menu->windowState() == Qt::WindowNoState);
        test::click(notice, "cmdClose");
        QVERIFY(!Forms::instance().find("frmResize"));
        QVERIFY(Forms::instance().find("frmSettings"));  // the settings window stays
    }

    void anUnwritableFolderKeepsTheOldFileAndSaysSo() {
        QFile::copy(":/forms/shell/frmMenu.json", sandbox->folders.program() + "/blocker");
        QFile old(sandbox->folders.program() + "/Screen.txt");
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(placement::modeDocument("2"));
        old.close();
        // A user folder that cannot be made: its parent is a file.
        AppPaths::setUserDir(sandbox->folders.program() + "/blocker/velmora");

        test::click(settings, "cmdMitte");
        QCOMPARE(sandbox->seams.messages.size(), 1);
        QVERIFY(sandbox->seams.messages[0].contains("holds until you close the program"));
        QVERIFY(!Forms::instance().find("frmResize"));
        QCOMPARE(placement::modeText(), QString("0"));  // this run only
        QCOMPARE(test::readFile(sandbox->folders.program() + "/Screen.txt"), placement::modeDocument("2"));
    }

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
        test::registerJournalForms({"frmBMI"}, &journal);
        Forms::instance().open("frmBMI");
        for (const QString& program : installed)
            sandbox->seams.executables.insert(program, "/usr/bin/" + program);
        sandbox->seams.startResult = starts;

        test::click(settings, "cmdAddRemove");
        QCOMPARE(sandbox->seams.started.size(), installed.size());
        if (!installed.isEmpty())
            QCOMPARE(sandbox->seams.started[0].first, "/usr/bin/" + installed[0]);
        QCOMPARE(sandbox->seams.endProgramCalls, ends ? 1 : 0);
        QCOMPARE(sandbox->seams.messages.size(), ends ? 0 : 1);
        // Ending closes every window in order; otherwise everything stays open.
        QCOMPARE(Forms::instance().loaded().isEmpty(), ends);
        QCOMPARE(journal.contains("unload frmBMI"), ends);
    }

private:
    static QString noticeText() {
        Form* notice = Forms::instance().find("frmResize");
        return notice && notice->isVisible() ? notice->findChild<QLabel*>("lblResize")->text() : QString();
    }

    std::unique_ptr<test::Sandbox> sandbox;
    QStringList journal;
    Form* menu = nullptr;
    Form* settings = nullptr;
};

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"

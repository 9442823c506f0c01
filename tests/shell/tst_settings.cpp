#include "app_paths.h"
#include "forms.h"
#include "journal_form.h"
#include "placement.h"
#include "scripted_seams.h"
#include "settings_window.h"
#include "shell.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace velmora;

namespace {
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerShellWindows(); }
    void init() {
        seams = std::make_unique<test::ScriptedSeams>();
        folders = std::make_unique<test::TempFolders>();
        journal.clear();
        placement::setModeText(placement::kMaximized);
        menu = Forms::instance().open("frmMenu");
        press(menu, "cmdSettings");
        settings = Forms::instance().find("frmSettings");
        QVERIFY(settings);
    }
    void cleanup() {
        test::closeAllWindows();
        folders.reset();
        seams.reset();
    }

    void showsItsTexts() {
        QCOMPARE(settings->windowTitle(), QString("Settings"));
        QCOMPARE(settings->findChild<QLabel*>("Label8")->text(),
                 QString("If, for any reason, you wish to uninstall this program, click the button below to start "
                         "your system's software manager. Then select the program you wish to remove, click "
                         "Remove and click OK."));
        QCOMPARE(settings->findChild<QPushButton*>("cmdMitte")->text(), QString("Center Screen"));
        // Every wrapped text fits its box: no last line is cut off.
        const auto labels = settings->findChildren<QLabel*>();
        for (const QLabel* label : labels)
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(label->objectName()));
    }

    void centerScreenAppliesNowAndAtTheNextStart() {
        QVERIFY(menu->windowState() & Qt::WindowMaximized);
        press(settings, "cmdMitte");
        QVERIFY(!(menu->windowState() & Qt::WindowMaximized));
        QCOMPARE(placement::modeText(), QString("0"));
        QCOMPARE(readFile(folders->user() + "/Screen.txt"), placement::modeDocument("0"));
        QCOMPARE(noticeText(), QString("Next time you restart the program all pages will open centered."));
        QVERIFY(seams->messages.isEmpty());

        // Next start: the mode comes back from the file.
        test::closeAllWindows();
        placement::setModeText(placement::kMaximized);
        menu = Forms::instance().open("frmMenu");
        QVERIFY(!(menu->windowState() & Qt::WindowMaximized));
    }

    void twoModeChangesShowOneNoticeWithTheSecondText() {
        press(settings, "cmdMaximize");
        Form* notice = Forms::instance().find("frmResize");
        QCOMPARE(noticeText(), QString("Next time you restart the program all pages will open maximized."));
        press(settings, "cmdMitte");
        QCOMPARE(Forms::instance().find("frmResize"), notice);
        QCOMPARE(noticeText(), QString("Next time you restart the program all pages will open centered."));
        QVERIFY(menu->windowState() == Qt::WindowNoState);
        press(notice, "cmdClose");
        QVERIFY(!Forms::instance().find("frmResize"));
        QVERIFY(Forms::instance().find("frmSettings"));  // the settings window stays
    }

    void anUnwritableFolderKeepsTheOldFileAndSaysSo() {
        QFile::copy(":/forms/shell/frmMenu.json", folders->program() + "/blocker");
        QFile old(folders->program() + "/Screen.txt");
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(placement::modeDocument("2"));
        old.close();
        // A user folder that cannot be made: its parent is a file.
        AppPaths::setUserDir(folders->program() + "/blocker/velmora");

        press(settings, "cmdMitte");
        QCOMPARE(seams->messages.size(), 1);
        QVERIFY(seams->messages[0].contains("holds until you close the program"));
        QVERIFY(!Forms::instance().find("frmResize"));
        QCOMPARE(placement::modeText(), QString("0"));  // this run only
        QCOMPARE(readFile(folders->program() + "/Screen.txt"), placement::modeDocument("2"));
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
            seams->executables.insert(program, "/usr/bin/" + program);
        seams->startResult = starts;

        press(settings, "cmdAddRemove");
        QCOMPARE(seams->started.size(), installed.size());
        if (!installed.isEmpty())
            QCOMPARE(seams->started[0].first, "/usr/bin/" + installed[0]);
        QCOMPARE(seams->endProgramCalls, ends ? 1 : 0);
        QCOMPARE(seams->messages.size(), ends ? 0 : 1);
        // Ending closes every window in order; otherwise everything stays open.
        QCOMPARE(Forms::instance().loaded().isEmpty(), ends);
        QCOMPARE(journal.contains("unload frmBMI"), ends);
    }

private:
    static void press(QWidget* window, const char* name) {
        auto* button = window->findChild<QPushButton*>(name);
        QVERIFY2(button && button->isVisible(), name);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    static QString noticeText() {
        Form* notice = Forms::instance().find("frmResize");
        return notice && notice->isVisible() ? notice->findChild<QLabel*>("lblResize")->text() : QString();
    }

    std::unique_ptr<test::ScriptedSeams> seams;
    std::unique_ptr<test::TempFolders> folders;
    QStringList journal;
    Form* menu = nullptr;
    Form* settings = nullptr;
};

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"

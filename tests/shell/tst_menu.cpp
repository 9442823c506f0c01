#include "platform/forms.h"
#include "shell/menu_window.h"
#include "shell/shell.h"
#include "support/journal_form.h"
#include "support/scripted_seams.h"

#include <QPushButton>
#include <QtTest>

using namespace velmora;
using namespace velmora::platform;
using namespace velmora::shell;
using test::JournalForm;

namespace {

const QStringList kSideWindows = {"frmDisclaimer", "frmAboutVelmora",  "frmSettings",
                                  "frmSupport",    "frmProgramsBooks", "frmOrderRegInfo"};

// A stand-in browser with the two frames the menu's "Minerals" sets.
class BrowserForm : public JournalForm {
public:
    explicit BrowserForm(QStringList* journal) : JournalForm(journal) {
        (new QWidget(this))->setObjectName("fraVitamins");
        auto* minerals = new QWidget(this);
        minerals->setObjectName("fraMinerals");
        minerals->setVisible(false);
    }
};

}  // namespace

class TestMenu : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerShellWindows(); }

    void init() {
        sandbox = std::make_unique<test::Sandbox>();
        journal.clear();
        // Stand-ins for the windows that the menu opens.
        QStringList standIns = kSideWindows;
        standIns.removeAll("frmSettings");
        standIns << "frmSalt"
                 << "frmFoodBasket"
                 << "frmBMI"
                 << "frmIntroduction0"
                 << "frmSources";
        test::registerJournalForms(standIns, &journal);
        Forms::instance().registerForm("frmVitamins", [this] { return new BrowserForm(&journal); });
        menu = Forms::instance().open("frmMenu");
        QVERIFY(menu);
        journal.clear();
    }
    void cleanup() { sandbox.reset(); }

    void startsWithTheMainColumnAndItsButtons() {
        QCOMPARE(menu->windowTitle(), QString("Velmora"));
        QCOMPARE(frameState(), QString("A"));
        auto* counter = menu->findChild<QPushButton*>("cmdCounter");
        QVERIFY(counter);
        QCOMPARE(counter->text(), QString("    Food Counter"));
        for (const char* name :
             {"cmdReadFirst", "cmdAbout", "cmdSettings", "cmdSupport", "cmdPrograms", "cmdOrderRegInfo"})
            QVERIFY2(menu->findChild<QPushButton*>(name)->isVisible(), name);
    }

    // Each row presses buttons in turn; every press must be on a button the user can see.
    void frameSwitching_data() {
        QTest::addColumn<QStringList>("presses");
        QTest::addColumn<QString>("state");
        QTest::newRow("tools") << QStringList{"cmdTools"} << "B";
        QTest::newRow("nutrients") << QStringList{"cmdNutrientInfo"} << "C";
        QTest::newRow("text files") << QStringList{"cmdTextFiles"} << "D";
        QTest::newRow("tools, then nutrients") << QStringList{"cmdTools", "cmdNutrientInfo"} << "C";
        QTest::newRow("nutrients, then tools") << QStringList{"cmdNutrientInfo", "cmdTools"} << "B";
        QTest::newRow("tools twice") << QStringList{"cmdTools", "cmdTools"} << "B";
        QTest::newRow("close tools") << QStringList{"cmdTools", "cmdCloseFoods"} << "A";
        QTest::newRow("close nutrients") << QStringList{"cmdNutrientInfo", "cmdCloseNutrientInfo"} << "A";
        QTest::newRow("text files from tools, close: tools stays closed")
            << QStringList{"cmdTools", "cmdTextFiles", "cmdRestoreMenu"} << "A";
        QTest::newRow("text files from nutrients") << QStringList{"cmdNutrientInfo", "cmdTextFiles"} << "D";
        QTest::newRow("back from text files, then nutrients")
            << QStringList{"cmdTextFiles", "cmdRestoreMenu", "cmdNutrientInfo"} << "C";
    }
    void frameSwitching() {
        QFETCH(QStringList, presses);
        QFETCH(QString, state);
        for (const QString& name : presses)
            press(name);
        QCOMPARE(frameState(), state);
    }

    void aPageButtonOpensOnceAndAClosedPageOpensFresh() {
        press("cmdTools");
        press("cmdBMI");
        press("cmdBMI");
        QCOMPARE(journal, QStringList{"load frmBMI"});
        Forms::instance().close("frmBMI");
        press("cmdBMI");
        QCOMPARE(journal, (QStringList{"load frmBMI", "unload frmBMI", "load frmBMI"}));
    }

    void sideButtonsKeepOneSideWindowOpen() {
        press("cmdAbout");
        QVERIFY(Forms::instance().find("frmAboutVelmora"));
        press("cmdSettings");
        QVERIFY(!Forms::instance().find("frmAboutVelmora"));
        Form* settings = Forms::instance().find("frmSettings");
        QVERIFY(settings && settings->isVisible());
        press("cmdSettings");  // only activated
        QCOMPARE(Forms::instance().find("frmSettings"), settings);
        QCOMPARE(openSideWindows(), QStringList{"frmSettings"});
    }

    void sideButtonsCloseTheOthersInListOrder() {
        // Opened directly in another order; the side button closes them in its own order.
        for (const char* name : {"frmOrderRegInfo", "frmSupport", "frmDisclaimer"})
            Forms::instance().open(name);
        journal.clear();
        press("cmdPrograms");
        QCOMPARE(journal, (QStringList{"unload frmDisclaimer", "unload frmSupport", "unload frmOrderRegInfo",
                                       "load frmProgramsBooks"}));
    }

    void mineralsThenVitaminsStaysOnMinerals() {
        press("cmdNutrientInfo");
        press("cmdMinerals");
        Form* browser = Forms::instance().find("frmVitamins");
        QVERIFY(browser);
        QVERIFY(browser->findChild<QWidget*>("fraMinerals")->isVisibleTo(browser));
        QVERIFY(!browser->findChild<QWidget*>("fraVitamins")->isVisibleTo(browser));
        press("cmdVitamins");
        QVERIFY(browser->findChild<QWidget*>("fraMinerals")->isVisibleTo(browser));
        Forms::instance().close("frmVitamins");
        press("cmdVitamins");
        browser = Forms::instance().find("frmVitamins");
        QVERIFY(browser->findChild<QWidget*>("fraVitamins")->isVisibleTo(browser));
    }

    void closingTheMenuClosesEveryWindowInLoadOrder() {
        press("cmdTools");
        press("cmdFoodBasket");
        press("cmdBMI");
        press("cmdIntroduction0");
        press("cmdAbout");
        Forms::instance().load("frmSalt");  // loaded, never shown
        journal.clear();
        menu->close();
        QCOMPARE(journal, (QStringList{"unload frmFoodBasket", "unload frmBMI", "unload frmIntroduction0",
                                       "unload frmAboutVelmora", "unload frmSalt"}));
        QVERIFY(Forms::instance().loaded().isEmpty());
        QCOMPARE(sandbox->seams.endProgramCalls, 1);
    }

private:
    void press(const QString& name) { test::click(menu, name); }

    // A: main column alone; B: with the tools panel; C: with the nutrients panel;
    // D: the text pages list alone.
    QString frameState() const {
        const auto shown = [this](const char* name) { return menu->findChild<QWidget*>(name)->isVisibleTo(menu); };
        const bool menuColumn = shown("fraMenu");
        const bool tools = shown("fraTools");
        const bool nutrients = shown("fraNutrientInfo");
        if (!menuColumn && shown("fraTextFiles") && !tools && !nutrients)
            return "D";
        if (menuColumn && tools && !nutrients)
            return "B";
        if (menuColumn && nutrients && !tools)
            return "C";
        if (menuColumn && !tools && !nutrients)
            return "A";
        return "invalid";
    }

    static QStringList openSideWindows() {
        QStringList open;
        for (const QString& name : kSideWindows) {
            if (Forms::instance().find(name))
                open.append(name);
        }
        return open;
    }

    std::unique_ptr<test::Sandbox> sandbox;
    QStringList journal;
    Form* menu = nullptr;
};

QTEST_MAIN(TestMenu)
#include "tst_menu.moc"

#include "page/placement.h"
#include "platform/forms.h"
#include "support/journal_form.h"
#include "support/suite.h"
#include "support/window_driver.h"

#include <QPushButton>
#include <QTest>

using namespace velmora;
using namespace velmora::platform;
using namespace velmora::page;
using test::JournalForm;

namespace {

const QStringList kSideWindows = {"frmDisclaimer", "frmAboutVelmora",  "frmSettings",
                                  "frmSupport",    "frmProgramsBooks", "frmOrderRegInfo"};

// A stand-in browser with the two frames the menu's "Minerals" sets.
class BrowserForm : public JournalForm {
public:
    explicit BrowserForm(QStringList* journal) : JournalForm(journal) {
        (new QWidget(this))->setObjectName("fraVitamins");
        // Hidden explicitly, while fraVitamins is left alone, so a new browser starts on Vitamins.
        auto* minerals = new QWidget(this);
        minerals->setObjectName("fraMinerals");
        minerals->setVisible(false);
    }
};

}  // namespace

class TestMenu : public QObject {
    Q_OBJECT
private slots:
    void init() {
        driver.start(placement::kMaximized);
        journal.clear();
        // Stand-ins for the windows that the menu opens.
        QStringList standIns = kSideWindows;
        // Settings stays the real window, so it leaves no entry in the journal and tests must look
        // it up in the registry.
        standIns.removeAll("frmSettings");
        standIns << "frmSalt"
                 << "frmFoodBasket"
                 << "frmBMI"
                 << "frmIntroduction0"
                 << "frmSources";
        test::registerJournalForms(standIns, &journal);
        // Builds a new browser at each load, so a closed and reopened one is back on its starting
        // frame.
        Forms::instance().registerForm("frmVitamins", [this] { return new BrowserForm(&journal); });
        menu = driver.open("frmMenu");
        // Qt Test does not run the test function when a check in init fails, so the tests use menu
        // without a null check.
        QVERIFY(menu);
        // From here on the journal holds only what the test itself causes.
        journal.clear();
    }
    void cleanup() { driver.stop(); }

    void startsWithTheMainColumnAndItsButtons() {
        QCOMPARE(menu->windowTitle(), QString("Velmora"));
        QCOMPARE(frameState(), QString("A"));
        auto* counter = driver.control<QPushButton>(menu, "cmdCounter");
        QVERIFY(counter);
        QCOMPARE(counter->text(), QString("    Food Counter"));
        for (const char* name :
             {"cmdReadFirst", "cmdAbout", "cmdSettings", "cmdSupport", "cmdPrograms", "cmdOrderRegInfo"})
            QVERIFY2(driver.control<QPushButton>(menu, name)->isVisible(), name);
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
        // Traced: B after cmdTools, D after cmdTextFiles, then A and not B, because going back
        // does not bring the tools panel along.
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
            driver.click(menu, name);
        QCOMPARE(frameState(), state);
    }

    void aPageButtonOpensOnceAndAClosedPageOpensFresh() {
        driver.click(menu, "cmdTools");
        driver.click(menu, "cmdBMI");
        driver.click(menu, "cmdBMI");
        // Two presses, one load: the second finds the page already open.
        QCOMPARE(journal, QStringList{"load frmBMI"});
        Forms::instance().close("frmBMI");
        driver.click(menu, "cmdBMI");
        QCOMPARE(journal, (QStringList{"load frmBMI", "unload frmBMI", "load frmBMI"}));
    }

    void sideButtonsKeepOneSideWindowOpen() {
        driver.click(menu, "cmdAbout");
        QVERIFY(Forms::instance().find("frmAboutVelmora"));
        driver.click(menu, "cmdSettings");
        QVERIFY(!Forms::instance().find("frmAboutVelmora"));
        Form* settings = Forms::instance().find("frmSettings");
        QVERIFY(settings && settings->isVisible());
        driver.click(menu, "cmdSettings");  // only activated
        // The same pointer shows that the window was kept, not closed and built again.
        QCOMPARE(Forms::instance().find("frmSettings"), settings);
        QCOMPARE(openSideWindows(), QStringList{"frmSettings"});
    }

    void sideButtonsCloseTheOthersInListOrder() {
        // Opened directly in another order; the side button closes them in its own order.
        for (const char* name : {"frmOrderRegInfo", "frmSupport", "frmDisclaimer"})
            Forms::instance().open(name);
        journal.clear();
        driver.click(menu, "cmdPrograms");
        // Opened as OrderRegInfo, Support, Disclaimer, yet unloaded in the order of kSideWindows;
        // the new window loads only after the last unload. The extra parentheses keep the macro
        // from splitting the list at its commas.
        QCOMPARE(journal, (QStringList{"unload frmDisclaimer", "unload frmSupport", "unload frmOrderRegInfo",
                                       "load frmProgramsBooks"}));
    }

    void mineralsThenVitaminsStaysOnMinerals() {
        driver.click(menu, "cmdNutrientInfo");
        driver.click(menu, "cmdMinerals");
        Form* browser = Forms::instance().find("frmVitamins");
        QVERIFY(browser);
        QVERIFY(driver.control(browser, "fraMinerals")->isVisibleTo(browser));
        QVERIFY(!driver.control(browser, "fraVitamins")->isVisibleTo(browser));
        // With the browser already open, this press leaves the Minerals frame showing; only the
        // close below gets Vitamins back.
        driver.click(menu, "cmdVitamins");
        QVERIFY(driver.control(browser, "fraMinerals")->isVisibleTo(browser));
        Forms::instance().close("frmVitamins");
        driver.click(menu, "cmdVitamins");
        browser = Forms::instance().find("frmVitamins");
        QVERIFY(driver.control(browser, "fraVitamins")->isVisibleTo(browser));
    }

    void closingTheMenuClosesEveryWindowInLoadOrder() {
        driver.click(menu, "cmdTools");
        driver.click(menu, "cmdFoodBasket");
        driver.click(menu, "cmdBMI");
        driver.click(menu, "cmdIntroduction0");
        driver.click(menu, "cmdAbout");
        // Loaded last, so its unload must come last too, which shows that hidden windows are
        // closed along with visible ones.
        Forms::instance().load("frmSalt");  // loaded, never shown
        journal.clear();
        menu->close();
        QCOMPARE(journal, (QStringList{"unload frmFoodBasket", "unload frmBMI", "unload frmIntroduction0",
                                       "unload frmAboutVelmora", "unload frmSalt"}));
        // The registry must be empty of the menu as well, whose own unload is not in the journal.
        QVERIFY(Forms::instance().loaded().isEmpty());
        QCOMPARE(driver.seams().endProgramCalls, 1);
    }

private:
    // A: main column alone; B: with the tools panel; C: with the nutrients panel;
    // D: the text pages list alone.
    QString frameState() const {
        // isVisibleTo() tells whether the frame would show if the menu did, so the result does not
        // depend on the menu window itself being on screen.
        const auto shown = [this](const char* name) { return driver.control(menu, name)->isVisibleTo(menu); };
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
        // Reached, for example, when tools and nutrients show together; it equals no expected
        // letter, so the comparison fails.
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

    test::WindowDriver driver;
    QStringList journal;
    Form* menu = nullptr;
};

VELMORA_TEST_MAIN(tst_menu, TestMenu)
#include "tst_menu.moc"

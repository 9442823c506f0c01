// The "Vitamins / Minerals" browser, driven through its real window by object name.
#include "page/design_scaler.h"
#include "page/placement.h"
#include "platform/forms.h"
#include "support/journal_form.h"
#include "support/suite.h"
#include "support/window_driver.h"

#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTest>

using namespace velmora;
using namespace velmora::platform;
using namespace velmora::page;

namespace {

// The name under which the registry of forms finds the browser; a test that gets nullptr from
// find() with it takes the browser as closed.
const QString kBrowser = QStringLiteral("frmVitamins");

// Every button of the browser: its frame, caption, tooltip, the window it opens (or the
// view it shows) and, for a food-sources button, the nutrient button it stands beside.
struct ButtonRow {
    const char* name;
    const char* frame;
    // Empty for a food-sources button, which carries a picture instead; the layout test skips
    // buttons without a caption when it measures text.
    const char* caption;
    const char* toolTip;
    // Either a window name or "view:" and the view to switch to. "view:minerals" therefore loads
    // no page, while "frmVitaminA" must appear in the journal as "load frmVitaminA".
    const char* opens;
    // Empty for buttons other than the food-sources ones. The tests use it as the mark of such a
    // button: when it is set, the picture, the place and the size are checked too.
    const char* beside;
};

// clang-format off
const ButtonRow kButtons[] = {
    {"cmdVitaminA", "fraVitamins", "Vit. A", "", "frmVitaminA", ""},
    {"cmdFS", "fraVitamins", "", "FoodSources", "frmVitaminAContent", "cmdVitaminA"},
    {"cmdFraMinerals", "fraVitamins", "Minerals", "", "view:minerals", ""},
    {"cmdVitaminB1", "fraVitamins", "Vit. B1", "", "frmVitaminB1", ""},
    {"cmdFSB1", "fraVitamins", "", "FoodSources", "frmVitaminB1Content", "cmdVitaminB1"},
    {"cmdD", "fraVitamins", "Vit. D", "", "frmVitD", ""},
    {"cmdFSD", "fraVitamins", "", "FoodSources", "frmVitD", "cmdD"},
    {"cmdVitaminB2", "fraVitamins", "Vit. B2", "", "frmVitaminB2", ""},
    {"cmdFSB2", "fraVitamins", "", "FoodSources", "frmVitaminB2Content", "cmdVitaminB2"},
    {"cmdE", "fraVitamins", "Vit. E", "", "frmVitE", ""},
    {"cmdFSE", "fraVitamins", "", "FoodSources", "frmVitEContent", "cmdE"},
    {"cmdB3", "fraVitamins", "Vit. B3", "", "frmVitaminB3", ""},
    {"cmdFSB3", "fraVitamins", "", "FoodSources", "frmVitaminB3Content", "cmdB3"},
    {"cmdInositol", "fraVitamins", "Inositol", "", "frmVitInositol", ""},
    {"cmdFSInositol", "fraVitamins", "", "FoodSources", "frmVitInositolContent", "cmdInositol"},
    {"cmdB5", "fraVitamins", "Vit. B5", "", "frmVitaminB5", ""},
    {"cmdFSB5", "fraVitamins", "", "FoodSources", "frmVitaminB5Content", "cmdB5"},
    {"cmdK", "fraVitamins", "Vit. K", "", "frmVitK", ""},
    {"cmdFSKContent", "fraVitamins", "", "FoodSources", "frmVitKContent", "cmdK"},
    {"cmdB6", "fraVitamins", "Vit. B6", "", "frmVitaminB6", ""},
    {"cmdFSB6", "fraVitamins", "", "FoodSources", "frmVitaminB6Content", "cmdB6"},
    {"cmdP", "fraVitamins", "Vit. P", "", "frmVitP", ""},
    {"cmdFSPContent", "fraVitamins", "", "FoodSources", "frmVitPContent", "cmdP"},
    {"cmdB7", "fraVitamins", "Vit. B7", "", "frmVitaminB7", ""},
    {"cmdFSB7", "fraVitamins", "", "FoodSources", "frmVitaminB7Content", "cmdB7"},
    {"cmdPABA", "fraVitamins", "PABA", "", "frmVitPABA", ""},
    {"cmdFSPABA", "fraVitamins", "", "FoodSources", "frmVitPABA", "cmdPABA"},
    {"cmdB9", "fraVitamins", "Vit. B9", "", "frmVitaminB9", ""},
    {"cmdFSB9", "fraVitamins", "", "FoodSources", "frmVitaminB9Content", "cmdB9"},
    {"cmdVitlike", "fraVitamins", "     Vitamin-like     BT / F / H / T / U", "", "frmVitaminlike", ""},
    {"cmdB12", "fraVitamins", "Vit. B12", "", "frmVitaminB12", ""},
    {"cmdFSB12", "fraVitamins", "", "FoodSources", "frmVitaminB12Content", "cmdB12"},
    {"cmdB15", "fraVitamins", "Vit. B15", "", "frmVitaminB15", ""},
    {"cmdFSB15", "fraVitamins", "", "FoodSources", "frmVitaminB15", "cmdB15"},
    {"cmdB17", "fraVitamins", "Vit. B17", "", "frmVitaminB17", ""},
    {"cmdFSB17", "fraVitamins", "", "FoodSources", "frmVitaminB17Content", "cmdB17"},
    {"cmdRDAMales", "fraVitamins", "Males", "", "frmRDAMales", ""},
    {"cmdVitaminC", "fraVitamins", "Vit. C", "", "frmVitaminC", ""},
    {"cmdFSC", "fraVitamins", "", "FoodSources", "frmVitaminCContent", "cmdVitaminC"},
    {"cmdRDAFem", "fraVitamins", "Females", "", "frmRDAFem", ""},
    {"cmdCholine", "fraVitamins", "Choline", "", "frmVitCholine", ""},
    {"cmdFSCholine", "fraVitamins", "", "FoodSources", "frmVitCholineContent", "cmdCholine"},
    {"cmdRDA", "fraVitamins", "Infants/Children", "", "frmRDA", ""},
    {"cmdIntro", "fraVitamins", "General Vitamin Information", "Sources", "frmVitaminsInfo", ""},
    {"cmdSources", "fraVitamins", "Vitamin / Mineral Sources", "Sources", "frmVitaminsSources", ""},
    {"cmdCalcium", "fraMinerals", "Calcium", "", "frmMinCalcium", ""},
    {"cmdFSCalcium", "fraMinerals", "", "FoodSources", "frmMinCalciumCont", "cmdCalcium"},
    {"cmdFraVitamins", "fraMinerals", "Vitamins", "", "view:vitamins", ""},
    {"cmdChloride", "fraMinerals", "Chloride", "", "frmMinChloride", ""},
    {"cmdFSChloride", "fraMinerals", "", "FoodSources", "frmMinChloride", "cmdChloride"},
    {"cmdSelenium", "fraMinerals", "Selenium", "", "frmMinSelenium", ""},
    {"cmdFSSelenium", "fraMinerals", "", "FoodSources", "frmMinSeleniumCont", "cmdSelenium"},
    {"cmdChromium", "fraMinerals", "Chromium", "", "frmMinChromium", ""},
    {"cmdFSChromium", "fraMinerals", "", "FoodSources", "frmMinChromiumCont", "cmdChromium"},
    {"cmdSodium", "fraMinerals", "Sodium", "", "frmMinSodium", ""},
    {"cmdFSSodium", "fraMinerals", "", "FoodSources", "frmMinSodiumCont", "cmdSodium"},
    {"cmdCobalt", "fraMinerals", "Cobalt", "", "frmMinCobalt", ""},
    {"cmdFSCobalt", "fraMinerals", "", "FoodSources", "frmMinCobaltCont", "cmdCobalt"},
    {"cmdSulfur", "fraMinerals", "Sulfur", "", "frmMinSulfur", ""},
    {"cmdFSSulfur", "fraMinerals", "", "FoodSources", "frmMinSulfurCont", "cmdSulfur"},
    {"cmdCopper", "fraMinerals", "Copper", "", "frmMinCopper", ""},
    {"cmdFSCopper", "fraMinerals", "", "FoodSources", "frmMinCopperCont", "cmdCopper"},
    {"cmdVanadium", "fraMinerals", "Vanadium", "", "frmMinVanadium", ""},
    {"cmdFSVanadium", "fraMinerals", "", "FoodSources", "frmMinVanadiumCont", "cmdVanadium"},
    {"cmdGermanium", "fraMinerals", "Germanium", "", "frmMinGermanium", ""},
    {"cmdFSGermanium", "fraMinerals", "", "FoodSources", "frmMinGermanium", "cmdGermanium"},
    {"cmdZinc", "fraMinerals", "Zinc", "", "frmMinZinc", ""},
    {"cmdFSZinc", "fraMinerals", "", "FoodSources", "frmMinZincCont", "cmdZinc"},
    {"cmdIodine", "fraMinerals", "Iodine", "", "frmMinIodine", ""},
    {"cmdFSIodine", "fraMinerals", "", "FoodSources", "frmMinIodineCont", "cmdIodine"},
    {"cmdIron", "fraMinerals", "Iron", "", "frmMinIron", ""},
    {"cmdFSIron", "fraMinerals", "", "FoodSources", "frmMinIronCont", "cmdIron"},
    {"cmdAluminum", "fraMinerals", "Aluminum", "", "frmMinAluminum", ""},
    {"cmdLithium", "fraMinerals", "Lithium", "", "frmMinLithium", ""},
    {"cmdFSLithium", "fraMinerals", "", "FoodSources", "frmMinLithiumCont", "cmdLithium"},
    {"cmdBeryllium", "fraMinerals", "Beryllium", "", "frmMinBeryllium", ""},
    {"cmdMagnesium", "fraMinerals", "Magnesium", "", "frmMinMagnesium", ""},
    {"cmdFSMagnesium", "fraMinerals", "", "FoodSources", "frmMinMagnesiumCont", "cmdMagnesium"},
    {"cmdCadmium", "fraMinerals", "Cadmium", "", "frmMinCadmium", ""},
    {"cmdManganese", "fraMinerals", "Manganese", "", "frmMinManganese", ""},
    {"cmdFSManganese", "fraMinerals", "", "FoodSources", "frmMinManganeseCont", "cmdManganese"},
    {"cmdFluoride", "fraMinerals", "Fluoride", "", "frmMinFluoride", ""},
    {"cmdMolybdenum", "fraMinerals", "Molybdenum", "", "frmMinMolybdenum", ""},
    {"cmdFSMolybdenum", "fraMinerals", "", "FoodSources", "frmMinMolybdenumCont", "cmdMolybdenum"},
    {"cmdLead", "fraMinerals", "Lead", "", "frmMinLead", ""},
    {"cmdPhosphorus", "fraMinerals", "Phosphorus", "", "frmMinPhosphorus", ""},
    {"cmdFSPhosphorus", "fraMinerals", "", "FoodSources", "frmMinPhosphorusCont", "cmdPhosphorus"},
    {"cmdMercury", "fraMinerals", "Mercury", "", "frmMinMercury", ""},
    {"cmdPotassium", "fraMinerals", "Potassium", "", "frmMinPotassium", ""},
    {"cmdFSPotassium", "fraMinerals", "", "FoodSources", "frmMinPotassiumCont", "cmdPotassium"},
    {"cmdNickel", "fraMinerals", "Nickel", "", "frmMinNickel", ""},
    {"cmdSources2", "fraMinerals", "Mineral / Vitamin Sources", "", "frmVitaminsSources", ""},
};
// clang-format on

bool isView(const QString& opens) { return opens.startsWith(QLatin1String("view:")); }

// Collects the windows the table names, without the view switches and with each name once, in the
// order of first appearance. Several buttons share a page: cmdB15 and cmdFSB15 both name
// frmVitaminB15, which is listed, and so registered, a single time.
QStringList targets() {
    QStringList names;
    for (const ButtonRow& row : kButtons) {
        if (!isView(row.opens) && !names.contains(row.opens))
            names.append(row.opens);
    }
    return names;
}

}  // namespace

// Drives the browser as a user would, through clicks on named buttons, and judges the outcome by
// three things: the registry of loaded forms, the journal of page loads and the frame on show. The
// pages behind the buttons are registered as journal forms, so a test can tell a fresh load from
// the raising of an open page. Expectations for the buttons come from the table above, which
// several tests walk; init() and cleanup() give each test row its own start and stop of the
// driver.
class TestBrowser : public QObject {
    Q_OBJECT
private slots:
    void init() {
        driver.start(page::placement::kNormal);
        // QTest runs all rows on one object, so the journal would otherwise still hold the loads
        // of the row before.
        journal.clear();
        // Comes before a test opens the browser, so that a click already finds the journal forms.
        // They write into the member through the pointer given here.
        test::registerJournalForms(targets(), &journal);
    }
    void cleanup() { driver.stop(); }

    // Checks the table against the window in both directions. As the two sorted lists must be
    // equal, a button missing from the table fails, and so does a row without a button or a name
    // listed twice. A new button in the browser needs a new row here.
    void everyButtonIsInTheTable() {
        // Counts distinct pages, not buttons: the two view switches are left out and shared pages
        // count once. Adding a button that opens a new page changes this number; one that opens a
        // page already listed does not.
        QCOMPARE(targets().size(), 84);
        Form* browser = driver.open(kBrowser);
        if (!driver.settled(browser))
            return;
        QStringList names;
        for (const QPushButton* button : browser->findChildren<QPushButton*>())
            names.append(button->objectName());
        QStringList listed;
        for (const ButtonRow& row : kButtons)
            listed.append(QString::fromUtf8(row.name));
        names.sort();
        listed.sort();
        QCOMPARE(names, listed);
    }

    // One row for each button, tagged with the button's name, so a failure says which button it
    // was.
    void eachButtonOpensItsPageAndKeepsTheBrowser_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<QString>("opens");
        QTest::addColumn<QString>("beside");
        for (const ButtonRow& row : kButtons)
            QTest::newRow(row.name) << QString::fromUtf8(row.name) << QString::fromUtf8(row.frame)
                                    << QString::fromUtf8(row.caption) << QString::fromUtf8(row.toolTip)
                                    << QString::fromUtf8(row.opens) << QString::fromUtf8(row.beside);
    }
    void eachButtonOpensItsPageAndKeepsTheBrowser() {
        QFETCH(QString, name);
        QFETCH(QString, frame);
        QFETCH(QString, caption);
        QFETCH(QString, toolTip);
        QFETCH(QString, opens);
        QFETCH(QString, beside);
        // A QPointer turns null when the form is destroyed, which lets the check after the click
        // notice a browser that was deleted instead of reading freed memory.
        QPointer<Form> browser = driver.open(kBrowser);
        if (!driver.settled(browser))
            return;
        // A fresh browser shows the vitamins view, so a button of the other frame has to be
        // brought into view before it can be clicked. This also holds for cmdFraVitamins, whose
        // click then leads back from minerals to vitamins.
        if (frame == "fraMinerals")
            driver.click(browser, "cmdFraMinerals");
        auto* button = driver.control<QPushButton>(browser, name);
        QCOMPARE(button->parentWidget()->objectName(), frame);
        QCOMPARE(button->text(), caption);
        QCOMPARE(button->toolTip(), toolTip);
        // A food-sources button shows the one shared picture at its own size.
        QCOMPARE(button->icon().isNull(), beside.isEmpty());
        // The picture is compared pixel by pixel as an image with that of cmdFS, because icons and
        // pixmaps offer no comparison of their content. The row of cmdFS itself compares the
        // button with itself, so there only the size and the presence of an icon tell anything.
        if (!beside.isEmpty()) {
            QCOMPARE(button->iconSize(), QSize(20, 20));
            const auto reference = driver.control<QPushButton>(browser, "cmdFS");
            QCOMPARE(button->icon().pixmap(20, 20).toImage(), reference->icon().pixmap(20, 20).toImage());
        }

        // Taken after the switch of frames, so any later difference in the list comes from the one
        // click under test.
        const QList<Form*> before = Forms::instance().loaded();
        driver.click(browser, name);
        QVERIFY(browser);
        QCOMPARE(Forms::instance().find(kBrowser), browser.data());
        QVERIFY(browser->isVisible());
        if (isView(opens)) {
            // Cuts off the five characters of "view:", so "view:minerals" is compared as
            // "minerals".
            QCOMPARE(view(browser), opens.sliced(QString("view:").size()));
            QVERIFY(journal.isEmpty());
            QCOMPARE(Forms::instance().loaded(), before);
            return;
        }
        // The whole journal is compared: one click must load one page, and a second load or a load
        // of another page fails.
        QCOMPARE(journal, QStringList{"load " + opens});
        Form* page = Forms::instance().find(opens);
        QVERIFY(page && page->isVisible());
        // Compares order as well as content: the new page must stand at the end, and the forms
        // loaded before must all still be there.
        QCOMPARE(Forms::instance().loaded(), before + QList<Form*>{page});
        // The view the click came from stays.
        QCOMPARE(view(browser), QString(frame == "fraMinerals" ? "minerals" : "vitamins"));
    }

    // A nutrient button and its food-sources button, or the two sources buttons, open one
    // page between them; a click on an open page's button raises it and loads nothing.
    void aSecondClickRaisesTheOpenPage_data() {
        // The last name in "clicks" is the click under test; those before it open the page and,
        // where needed, switch the frame. In the row of both sources buttons, cmdSources opens the
        // page, cmdFraMinerals brings cmdSources2 into view, and the click on cmdSources2 must
        // then raise the page.
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("page");
        QTest::newRow("twice the same") << QStringList{"cmdVitaminC", "cmdVitaminC"} << "frmVitaminC";
        QTest::newRow("nutrient, then its icon") << QStringList{"cmdB15", "cmdFSB15"} << "frmVitaminB15";
        QTest::newRow("icon, then its nutrient") << QStringList{"cmdFSPABA", "cmdPABA"} << "frmVitPABA";
        QTest::newRow("both sources buttons")
            << QStringList{"cmdSources", "cmdFraMinerals", "cmdSources2"} << "frmVitaminsSources";
        QTest::newRow("chloride") << QStringList{"cmdFraMinerals", "cmdChloride", "cmdFSChloride"} << "frmMinChloride";
    }
    void aSecondClickRaisesTheOpenPage() {
        QFETCH(QStringList, clicks);
        QFETCH(QString, page);
        Form* browser = driver.open(kBrowser);
        if (!driver.settled(browser))
            return;
        // Split off first, so that the loop runs only the preparing clicks.
        const QString last = clicks.takeLast();
        for (const QString& name : std::as_const(clicks))
            driver.click(browser, name);
        QPointer<Form> opened = Forms::instance().find(page);
        QVERIFY(opened);
        // A dynamic property lives and dies with its object. Reading 7 back at the end shows that
        // the page is the same form and was not replaced by a newly loaded one.
        opened->setProperty("marker", 7);
        // Without another window in front the page could be active already, and the last click
        // would prove nothing about raising.
        Forms::instance().open("frmVitaminA");  // another page in front
        // Activation arrives through events from the window system, so the test waits for it.
        // Clicking earlier could let the late activation of this page land after the raise.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), Forms::instance().find("frmVitaminA"),
                                  velmora::test::kEventsComeWithin);
        // Drops the loads of the preparing clicks and of frmVitaminA, itself a journal form, so
        // that an empty journal afterwards speaks for the last click alone.
        journal.clear();
        driver.click(browser, last);
        QVERIFY(journal.isEmpty());
        QCOMPARE(Forms::instance().find(page), opened.data());
        QCOMPARE(opened->property("marker").toInt(), 7);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), opened.data(), velmora::test::kEventsComeWithin);
    }

    // Goes by way of the menu instead of opening the browser directly, so the menu's own handling
    // of cmdVitamins is covered. The view must be "vitamins" though no frame button was clicked.
    void theFirstOpeningShowsTheVitaminsView() {
        Form* menu = driver.open("frmMenu");
        driver.click(menu, "cmdNutrientInfo");
        driver.click(menu, "cmdVitamins");
        Form* browser = driver.window(kBrowser);
        if (!driver.settled(browser))
            return;
        QCOMPARE(view(browser), QString("vitamins"));
        QCOMPARE(driver.shownText(browser, "fraVitamins"), QString("Vitamins"));
    }

    void theFrameButtonsSwitchBothFrames() {
        Form* browser = driver.open(kBrowser);
        if (!driver.settled(browser))
            return;
        // The second round starts from a view that was reached by a click, not from the state
        // after loading, so a switch that works only once fails.
        for (int round = 0; round < 2; ++round) {
            driver.click(browser, "cmdFraMinerals");
            QCOMPARE(view(browser), QString("minerals"));
            QCOMPARE(driver.shownText(browser, "fraMinerals"), QString("Minerals"));
            driver.click(browser, "cmdFraVitamins");
            QCOMPARE(view(browser), QString("vitamins"));
        }
    }

    // The menu's "Minerals" shows the minerals view however it finds the browser; its
    // load step runs only when the browser was closed: a mode changed since, or a size the
    // user gave it, stays as it is.
    void theMenusMineralsButtonShowsTheMineralsView_data() {
        QTest::addColumn<QString>("before");  // "closed", "vitamins", "minerals"
        QTest::newRow("browser closed") << "closed";
        QTest::newRow("open in the vitamins view") << "vitamins";
        QTest::newRow("open in the minerals view") << "minerals";
    }
    // Puts the browser into the state named by the row, clicks the menu's button and compares what
    // is there now with what was there before. For "closed" the pointer stays null, and the checks
    // on the kept window are skipped.
    void theMenusMineralsButtonShowsTheMineralsView() {
        QFETCH(QString, before);
        Form* menu = driver.open("frmMenu");
        driver.click(menu, "cmdNutrientInfo");
        QPointer<Form> browser;
        if (before != "closed") {
            browser = driver.open(kBrowser);
            if (!driver.settled(browser))
                return;
            if (before == "minerals")
                driver.click(browser, "cmdFraMinerals");
            // Differs from the design size of 792 x 534, so a placement that ran again would show
            // in the size.
            browser->resize(700, 500);
            // Set after the browser has loaded. If the click ran the load step again, the window
            // would come up maximized, which the checks below rule out.
            page::placement::setModeText(page::placement::kMaximized);
        }
        driver.click(menu, "cmdMinerals");
        Form* now = driver.window(kBrowser);
        if (!driver.settled(now))
            return;
        // Holds for the two open cases only: the same form must come back, neither maximized nor
        // resized, with just its view changed where it showed vitamins.
        if (browser) {
            QCOMPARE(now, browser.data());
            QVERIFY(!(now->windowState() & Qt::WindowMaximized));
            QCOMPARE(now->size(), QSize(700, 500));
        }
        QVERIFY(now->isVisible());
        // Being visible is not enough, since the menu was clicked last: the browser must also
        // become the active window, which may take a few events.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), now, velmora::test::kEventsComeWithin);
        QCOMPARE(view(now), QString("minerals"));
    }

    // The counterpart of the minerals button: cmdVitamins brings back the browser that is open and
    // leaves its view alone. The vitamins view appears through this button only when the browser
    // is loaded anew, as the next test shows.
    void theMenusVitaminsButtonKeepsTheMineralsView() {
        Form* menu = driver.open("frmMenu");
        driver.click(menu, "cmdNutrientInfo");
        driver.click(menu, "cmdMinerals");
        QPointer<Form> browser = driver.window(kBrowser);
        if (!driver.settled(browser))
            return;
        driver.click(menu, "cmdVitamins");
        QCOMPARE(Forms::instance().find(kBrowser), browser.data());
        QCOMPARE(view(browser), QString("minerals"));
    }

    void reopeningGivesTheVitaminsView() {
        Form* menu = driver.open("frmMenu");
        driver.click(menu, "cmdNutrientInfo");
        driver.click(menu, "cmdMinerals");
        // Opened through the registry, not by a click in the browser, to have a page whose
        // survival can be checked once the browser is closed.
        Form* pageBefore = Forms::instance().open("frmMinIron");
        driver.window(kBrowser)->close();
        // The registry must have let go of the browser here. Otherwise the next click would only
        // raise the old one, still in its minerals view, and the reopening would not be tested.
        QVERIFY(!Forms::instance().find(kBrowser));
        QCOMPARE(Forms::instance().find("frmMinIron"), pageBefore);  // pages opened from it stay
        driver.click(menu, "cmdVitamins");
        Form* browser = driver.window(kBrowser);
        if (!driver.settled(browser))
            return;
        QCOMPARE(view(browser), QString("vitamins"));
    }

    void thePlacementModeDecidesTheWindowState_data() { test::WindowDriver::addPlacementRows({kBrowser}); }
    // The size is the design size in pixels at 96 dpi, where a pixel is 15 twips: 11880 / 15 = 792
    // and 8010 / 15 = 534.
    void thePlacementModeDecidesTheWindowState() { driver.checkPlacement(QSize(792, 534)); }  // 11880 x 8010 twips

    // Every show of the content comes at least 80 ms after the latest resize step; a burst
    // of steps 50 ms apart keeps it hidden until 80 ms after the last.
    void theResizeGuardWaitsEightyMillisecondsAfterTheLastStep() {
        // Loaded without being shown, so the timer can be looked at before the first show brings
        // its resize.
        Form* browser = Forms::instance().load(kBrowser);
        QVERIFY(browser);
        QVERIFY(
            !driver.control<platform::Delay>(browser, "Timer1")->isActive());  // nothing to wait for before a resize
        // Shown only after the timer check, because the placement on showing may itself start the
        // timer.
        browser->show();
        driver.checkResizeGuard(browser, 80);
    }

    // At the design size every caption shows whole on its button, food-sources buttons
    // stand right beside their nutrient buttons, and the two frames take one place.
    void theLayoutHoldsAtTheDesignSize() {
        Form* browser = driver.open(kBrowser);
        if (!driver.settled(browser))
            return;
        QCOMPARE(browser->size(), QSize(792, 534));
        // Measures captions with the button's own style and font: the style says which rectangle
        // is left for the contents, and the font metrics say how much the wrapped text needs.
        // boundingRect() may return more than the area it was given, which is how a caption that
        // does not fit is found.
        for (QPushButton* button : browser->findChildren<QPushButton*>()) {
            if (button->text().isEmpty())
                continue;
            QStyleOptionButton option;
            // Takes over the button's rectangle, state and font metrics, from which the style
            // works out the contents area.
            option.initFrom(button);
            const QRect area = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            const QRect needed = button->fontMetrics().boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap,
                                                                    button->text());
            QVERIFY2(area.contains(needed), qPrintable(QString("%1 needs %2 x %3 px, has %4 x %5")
                                                           .arg(button->objectName())
                                                           .arg(needed.width())
                                                           .arg(needed.height())
                                                           .arg(area.width())
                                                           .arg(area.height())));
        }
        auto* vitlike = driver.control<QPushButton>(browser, "cmdVitlike");
        // On one line this caption is wider than its button, so the fit found above rests on word
        // wrapping. Should the caption or the button change so that one line suffices, this check
        // fails.
        QVERIFY(vitlike->fontMetrics().horizontalAdvance(vitlike->text()) > vitlike->width());  // two lines

        // What stands immediately right of a button, in the same frame and row.
        const auto rightNeighbour = [&](const QPushButton* button) -> QString {
            // right() is the last pixel inside the button, hence the + 1: a button from x = 100
            // with a width of 80 has right() = 179, and a neighbour may start at 179, 180 or 181.
            // The pixel of tolerance leaves room for rounding. The two vertical comparisons demand
            // that the rows overlap, so a button further up or down does not count.
            for (const QPushButton* other : browser->findChildren<QPushButton*>()) {
                if (other != button && other->parentWidget() == button->parentWidget() &&
                    qAbs(other->x() - (button->geometry().right() + 1)) <= 1 &&
                    other->geometry().top() < button->geometry().bottom() &&
                    button->geometry().top() < other->geometry().bottom())
                    return other->objectName();
            }
            return {};
        };
        // For each food-sources row the icon must be what stands right of its nutrient button,
        // start at the same height within a pixel, and have its designed size.
        for (const ButtonRow& row : kButtons) {
            const QString beside = QString::fromUtf8(row.beside);
            if (beside.isEmpty())
                continue;
            auto* nutrient = driver.control<QPushButton>(browser, beside);
            auto* icon = driver.control<QPushButton>(browser, QString::fromUtf8(row.name));
            QCOMPARE(rightNeighbour(nutrient), icon->objectName());
            QVERIFY2(qAbs(icon->y() - nutrient->y()) <= 1, row.name);
            // At 15 twips to a pixel, 440 / 15 = 29.3 gives 29 and 465 / 15 = 31.
            QCOMPARE(icon->size(), QSize(29, 31));  // 440 x 465 twips
        }
        // Buttons for which the table has no food-sources button; a neighbour found here would
        // look to a user like their icon.
        for (const char* alone : {"cmdVitlike", "cmdAluminum", "cmdBeryllium", "cmdCadmium", "cmdFluoride", "cmdLead",
                                  "cmdMercury", "cmdNickel"})
            QVERIFY2(rightNeighbour(driver.control<QPushButton>(browser, alone)).isEmpty(), alone);
        QCOMPARE(driver.text(browser, "Label8"), QString("Poisonous"));
        // Equal places matter because the browser shows one frame or the other: a difference would
        // make the content jump on each switch.
        QCOMPARE(driver.control(browser, "fraVitamins")->geometry(),
                 driver.control(browser, "fraMinerals")->geometry());
        auto* scaler = browser->findChild<DesignScaler*>();
        QVERIFY(scaler);
        // Equal geometry now could still come from different designs, so the rectangles the scaler
        // keeps are compared as well.
        QCOMPARE(scaler->designOf(driver.control(browser, "fraVitamins"))->rect,
                 scaler->designOf(driver.control(browser, "fraMinerals"))->rect);
    }

    void escapeLeavesTheBrowserOpen() {
        driver.open("frmMenu");
        Form* browser = driver.open(kBrowser);
        if (!driver.settled(browser))
            return;
        // Sent once to the window and once to a button in it, as a key press normally goes to the
        // widget with the focus and passes to its parents only if it is not accepted there.
        QTest::keyClick(browser, Qt::Key_Escape);
        QTest::keyClick(driver.control(browser, "cmdVitaminA"), Qt::Key_Escape);
        QCOMPARE(Forms::instance().find(kBrowser), browser);
        QVERIFY(browser->isVisible());
        QVERIFY(Forms::instance().find("frmMenu"));
        // The menu is open as well, so an Escape that reached the program's exit would be counted
        // here.
        QCOMPARE(driver.seams().endProgramCalls, 0);
    }

private:
    // Which of its two frames the browser shows a user: "vitamins", "minerals", "both" or
    // "neither".
    QString view(QWidget* browser) const {
        const bool vitamins = driver.isShown(browser, "fraVitamins");
        const bool minerals = driver.isShown(browser, "fraMinerals");
        // Equal flags mean that the frames are not exclusive. Naming these states lets the
        // callers' comparison fail with a telling word: a switch that shows minerals without
        // hiding vitamins gives "both" where "minerals" is expected.
        if (vitamins == minerals)
            return vitamins ? "both" : "neither";
        return vitamins ? "vitamins" : "minerals";
    }

    test::WindowDriver driver;
    // Filled by the journal forms through the pointer passed in init(), one "load NAME" for each
    // page loaded. Tests clear it or compare it whole, so entries from preparing steps count too.
    QStringList journal;
};

VELMORA_TEST_MAIN(tst_browser, TestBrowser)
#include "platform/clock.h"
#include "tst_browser.moc"

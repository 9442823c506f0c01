// The carbohydrate page and the sugar and AGE pages, driven through their real windows
// from the main menu: the series "Sugar 1/3" to "Sugar 3/3" with its way on to the page on
// preventing AGEs, the links between the carbohydrate page and the sugar pages, and the two
// overlays, the list of saccharides and the dietary recommendations.
#include "health_topics/topic_pages.h"
#include "page/design_scaler.h"
#include "page/page.h"
#include "page/placement.h"
#include "platform/forms.h"
#include "support/suite.h"
#include "support/window_driver.h"
#include "support/window_steps.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QWindow>

using namespace velmora;
using namespace velmora::platform;
using namespace velmora::page;
using velmora::test::loadedNames;

namespace {

// How each page opens from the main menu: the button that shows the menu's frame, then the
// page's own button in it.
const test::MenuEntry kMenu[] = {
    {"frmGlyconutrients", "cmdNutrientInfo", "cmdGlyconutrients", "Carbohydrates"},
    {"frmSugar", "cmdTextFiles", "cmdSugar1", "Table Sugar and Disease"},
    {"frmSugar2", "cmdTextFiles", "cmdSugar2", "Possible Toxicity of Sugar"},
    {"frmSugarAGEs", "cmdTextFiles", "cmdSugarAGE", "Sugar and Aging"},
    {"frmAGEinhibitors", "cmdTextFiles", "cmdlSugarAGE2", "Prevention of AGEs"},
};

// Whether `overlay` is what a user sees all over its area: nothing of the page lies on it.
bool liesOnTop(QWidget* page, QWidget* overlay) {
    if (!overlay->isVisible())
        return false;
    const QRect area(overlay->mapTo(page, QPoint(0, 0)), overlay->size());
    for (const QPoint& p : {area.topLeft() + QPoint(2, 2), area.topRight() + QPoint(-2, 2), area.center(),
                            area.bottomLeft() + QPoint(2, -2), area.bottomRight() - QPoint(2, 2)}) {
        QWidget* top = page->childAt(p);
        if (top != overlay && !overlay->isAncestorOf(top))
            return false;
    }
    return true;
}

// A left click as the user makes it: at the place of `control` on its window, given to the
// window, so that whatever lies on top there takes it.
void clickAtPlaceOf(QWidget* control) {
    QWidget* window = control->window();
    const QPoint at = control->mapTo(window, control->rect().center());
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
}

// The width a label's text takes on one line, in pixels.
double oneLineWidth(const QLabel* label) {
    QFont font = label->font();
    font.setHintingPreference(QFont::PreferNoHinting);
    return QFontMetricsF(font, label).horizontalAdvance(label->text());
}

}  // namespace

class TestSugarPages : public QObject {
    Q_OBJECT
private slots:
    void init() {
        driver.start(page::placement::kNormal);
        menu = driver.open("frmMenu");
    }
    void cleanup() { driver.stop(); }

    void pages_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("buttons");  // what a user can press, top to bottom
        QTest::addColumn<QString>("overlay");
        QTest::newRow("carbohydrates") << "frmGlyconutrients"
                                       << "Carbohydrates, Glyconutrients, Saccharides"
                                       << QStringList{"View List of the Eight Essential Saccharides", "Close"}
                                       << "fraSaccharides";
        QTest::newRow("sugar 1") << "frmSugar"
                                 << "Sugar 1/3" << QStringList{">"} << "";
        QTest::newRow("sugar 2") << "frmSugar2"
                                 << "Sugar 2/3" << QStringList{"<", ">"} << "";
        QTest::newRow("sugar 3") << "frmSugarAGEs"
                                 << "Sugar 3/3" << QStringList{"Open Prevention and Removal of AGEs", "<", "Close"}
                                 << "";
        QTest::newRow("AGEs") << "frmAGEinhibitors"
                              << "Prevention and Removal of AGEs (Glycosylation End-products)"
                              << QStringList{"View Dr. Ostrel's Dietary Recommendations", "Close"} << "fraDrOstrel";
    }
    // Each page opens from its menu button beside the menu, with its caption, the buttons the
    // page has (the first sugar page no "<" and no "Close", the AGE page no "<") and its
    // overlay hidden; the menu button again brings the same window forward.
    void eachPageOpensFromTheMenu_data() { pages_data(); }
    void eachPageOpensFromTheMenu() {
        QFETCH(QString, page);
        QFETCH(QString, caption);
        QFETCH(QStringList, buttons);
        QFETCH(QString, overlay);
        const test::MenuEntry& entry = test::menuEntry(kMenu, page);
        driver.click(menu, entry.frameButton);
        QCOMPARE(driver.shownText(menu, entry.button), QString(entry.caption));
        Form* form = driver.clickToOpen(menu, entry.button, page);
        QVERIFY(form->isVisible());
        QCOMPARE(form->windowTitle(), caption);
        QVERIFY(menu->isVisible());

        QCOMPARE(test::shownButtonsInReadingOrder(form), buttons);
        if (!overlay.isEmpty())
            QVERIFY(!driver.isShown(form, overlay));

        driver.click(menu, entry.button);
        QCOMPARE(Forms::instance().find(page), form);
        QCOMPARE(loadedNames(), QStringList({"frmMenu", page}));
    }

    void controls_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("effect");  // next, link, close, show or hide
        QTest::addColumn<QString>("target");  // the window or the overlay
        // clang-format off
        QTest::newRow("carbohydrates: saccharide list") << "frmGlyconutrients" << "cmdSaccharidesList" << "View List of the Eight Essential Saccharides" << "show" << "fraSaccharides";
        QTest::newRow("carbohydrates: list's Close") << "frmGlyconutrients" << "cmdCloseSaccharides" << "Close" << "hide" << "fraSaccharides";
        QTest::newRow("carbohydrates: sugar link") << "frmGlyconutrients" << "lblSugar" << "Sugar Text Files" << "link" << "frmSugar";
        QTest::newRow("carbohydrates: Close") << "frmGlyconutrients" << "cmdClose" << "Close" << "close" << "";
        QTest::newRow("sugar 1: glyconutrients link") << "frmSugar" << "lblGlyconutrients" << "Glyconutrients" << "link" << "frmGlyconutrients";
        QTest::newRow("sugar 1: >") << "frmSugar" << "cmdSugar2" << ">" << "next" << "frmSugar2";
        QTest::newRow("sugar 2: <") << "frmSugar2" << "cmdBack" << "<" << "next" << "frmSugar";
        QTest::newRow("sugar 2: >") << "frmSugar2" << "cmdNext" << ">" << "next" << "frmSugarAGEs";
        QTest::newRow("sugar 2: diabetes link") << "frmSugar2" << "lblDiabetes" << "See: Diabetes" << "link" << "frmDiabetes";
        QTest::newRow("sugar 3: <") << "frmSugarAGEs" << "cmdBack" << "<" << "next" << "frmSugar2";
        QTest::newRow("sugar 3: prevention") << "frmSugarAGEs" << "cmdPreventionAGE" << "Open Prevention and Removal of AGEs" << "next" << "frmAGEinhibitors";
        QTest::newRow("sugar 3: Close") << "frmSugarAGEs" << "cmdClose" << "Close" << "close" << "";
        QTest::newRow("AGEs: recommendations") << "frmAGEinhibitors" << "cmdDrOstrel" << "View Dr. Ostrel's Dietary Recommendations" << "show" << "fraDrOstrel";
        QTest::newRow("AGEs: recommendations' Close") << "frmAGEinhibitors" << "cmdCloseDrOstrel" << "Close" << "hide" << "fraDrOstrel";
        QTest::newRow("AGEs: Close") << "frmAGEinhibitors" << "cmdClose" << "Close" << "close" << "";
        // clang-format on
    }
    // Every button and link label of the five pages, pressed on a page opened from the menu:
    // a next or back button opens its target and then closes its page; a link opens its
    // target and keeps its page, and pressed again brings the same window forward; Close
    // closes the page alone; an overlay's buttons show it on top of the page and hide it.
    void everyButtonAndLinkLeadsWhereItSays_data() { controls_data(); }
    void everyButtonAndLinkLeadsWhereItSays() {
        QFETCH(QString, page);
        QFETCH(QString, control);
        QFETCH(QString, caption);
        QFETCH(QString, effect);
        QFETCH(QString, target);
        QPointer<Form> form = openFromMenu(page);
        if (effect == "hide")
            driver.click(form, showButtonOf(target));
        QCOMPARE(driver.shownText(form, control), caption);

        if (effect == "next") {
            test::checkItTurnsThePage(driver, form, page, control, target);
        } else if (effect == "link") {
            test::checkItOpensBeside(driver, form, page, control, target);
            QVERIFY(qobject_cast<page::Page*>(driver.window(target)));  // the real page, built from its description
        } else if (effect == "close") {
            test::checkItClosesThePage(driver, form, page, control);
        } else {
            test::WindowSteps steps;
            driver.click(form, control);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(steps.steps.isEmpty());
            QWidget* overlay = driver.control(form, target);
            QCOMPARE(liesOnTop(form, overlay), effect == "show");
            QCOMPARE(overlay->isVisible(), effect == "show");
            QCOMPARE(loadedNames(), QStringList({"frmMenu", page}));
        }
    }

    void walks_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("presses");
        QTest::addColumn<QStringList>("pages");  // the page after each press
        QTest::newRow("forth from Sugar 1/3") << "frmSugar" << QStringList{"cmdSugar2", "cmdNext", "cmdPreventionAGE"}
                                              << QStringList{"frmSugar2", "frmSugarAGEs", "frmAGEinhibitors"};
        QTest::newRow("back from Sugar 3/3")
            << "frmSugarAGEs" << QStringList{"cmdBack", "cmdBack"} << QStringList{"frmSugar2", "frmSugar"};
        QTest::newRow("in at Possible Toxicity, back")
            << "frmSugar2" << QStringList{"cmdBack"} << QStringList{"frmSugar"};
        QTest::newRow("to and fro") << "frmSugar"
                                    << QStringList{"cmdSugar2", "cmdBack", "cmdSugar2", "cmdNext", "cmdBack"}
                                    << QStringList{"frmSugar2", "frmSugar", "frmSugar2", "frmSugarAGEs", "frmSugar2"};
    }
    // Walking the series from whichever page the menu opened: after each press exactly one
    // page of the series is open, beside the menu, and a page reached again is a fresh one.
    void walkingTheSeries_data() { walks_data(); }
    void walkingTheSeries() {
        QFETCH(QString, start);
        QFETCH(QStringList, presses);
        QFETCH(QStringList, pages);
        test::walkTheSeries(driver, openFromMenu(start), presses, pages);
    }

    void linkPairs_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("firstLink");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("secondLink");
        QTest::newRow("from the carbohydrate page") << "frmGlyconutrients"
                                                    << "lblSugar"
                                                    << "frmSugar"
                                                    << "lblGlyconutrients";
        QTest::newRow("from Sugar 1/3") << "frmSugar"
                                        << "lblGlyconutrients"
                                        << "frmGlyconutrients"
                                        << "lblSugar";
    }
    // "Sugar Text Files" and "Glyconutrients" open each other any number of times: both
    // pages stay open, neither gets a second window, and each comes forward as it was (the
    // saccharide list left open stays open).
    void theTwoLinksOpenEachOtherAnyNumberOfTimes_data() { linkPairs_data(); }
    void theTwoLinksOpenEachOtherAnyNumberOfTimes() {
        QFETCH(QString, first);
        QFETCH(QString, firstLink);
        QFETCH(QString, second);
        QFETCH(QString, secondLink);
        QPointer<Form> one = openFromMenu(first);
        QPointer<Form> two = driver.clickToOpen(one, firstLink, second);
        for (int round = 0; round < 3; ++round) {
            QApplication::setActiveWindow(two);
            QCOMPARE(driver.clickToOpen(two, secondLink, first), one.data());
            QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), one.data(), velmora::test::kEventsComeWithin);
            QApplication::setActiveWindow(one);
            QCOMPARE(driver.clickToOpen(one, firstLink, second), two.data());
            QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), two.data(), velmora::test::kEventsComeWithin);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(one && one->isVisible() && two && two->isVisible());
        QCOMPARE(loadedNames(), QStringList({"frmMenu", first, second}));

        QPointer<Form> carbohydrates = Forms::instance().find("frmGlyconutrients");
        Form* sugar = Forms::instance().find("frmSugar");
        driver.click(carbohydrates, "cmdSaccharidesList");
        QApplication::setActiveWindow(sugar);
        QCOMPARE(driver.clickToOpen(sugar, "lblGlyconutrients", "frmGlyconutrients"), carbohydrates.data());
        QVERIFY(driver.isShown(carbohydrates, "fraSaccharides"));
    }

    void overlays_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("overlay");
        QTest::addColumn<QString>("showButton");
        QTest::addColumn<QString>("hideButton");
        QTest::addColumn<bool>("coversClose");  // whether it lies over the page's Close
        QTest::newRow("saccharides") << "frmGlyconutrients"
                                     << "fraSaccharides"
                                     << "cmdSaccharidesList"
                                     << "cmdCloseSaccharides" << true;
        QTest::newRow("recommendations") << "frmAGEinhibitors"
                                         << "fraDrOstrel"
                                         << "cmdDrOstrel"
                                         << "cmdCloseDrOstrel" << false;
    }
    // The overlay's buttons show it over the page and hide it any number of times, and the
    // page stays as it was.
    void anOverlayShowsAndHidesAnyNumberOfTimes_data() { overlays_data(); }
    void anOverlayShowsAndHidesAnyNumberOfTimes() {
        QFETCH(QString, page);
        QFETCH(QString, overlay);
        QFETCH(QString, showButton);
        QFETCH(QString, hideButton);
        Form* form = openFromMenu(page);
        QWidget* frame = driver.control(form, overlay);
        QVERIFY(!frame->isVisible());
        for (int round = 0; round < 3; ++round) {
            driver.click(form, showButton);
            QVERIFY2(liesOnTop(form, frame), qPrintable(overlay + " does not lie on top of the page"));
            driver.click(form, hideButton);
            QVERIFY(!frame->isVisible());
            QVERIFY(driver.isShown(form, showButton));
        }
        QCOMPARE(loadedNames(), QStringList({"frmMenu", page}));
    }

    // A page closed (by its close box) while its overlay shows opens again fresh, the
    // overlay hidden.
    void aPageReopensWithItsOverlayHidden_data() { overlays_data(); }
    void aPageReopensWithItsOverlayHidden() {
        QFETCH(QString, page);
        QFETCH(QString, overlay);
        QFETCH(QString, showButton);
        QPointer<Form> form = openFromMenu(page);
        driver.click(form, showButton);
        QVERIFY(driver.isShown(form, overlay));
        form->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(form.isNull());
        Form* again = driver.clickToOpen(menu, test::menuEntry(kMenu, page).button, page);
        QVERIFY(!driver.isShown(again, overlay));
        QVERIFY(driver.isShown(again, showButton));
    }

    // A click at the place of the page's Close while the overlay shows: the saccharide
    // list's own Close lies there, so the click hides the list and the page stays; the
    // recommendations leave the page's Close free, so the click closes the page.
    void theCloseUnderAnOverlay_data() { overlays_data(); }
    void theCloseUnderAnOverlay() {
        QFETCH(QString, page);
        QFETCH(QString, overlay);
        QFETCH(QString, showButton);
        QFETCH(QString, hideButton);
        QFETCH(bool, coversClose);
        QPointer<Form> form = openFromMenu(page);
        driver.click(form, showButton);
        QWidget* pageClose = driver.control(form, "cmdClose");
        QWidget* overlayClose = driver.control(form, hideButton);
        const QPoint at = pageClose->mapTo(form, pageClose->rect().center());
        QCOMPARE(form->childAt(at) == overlayClose, coversClose);

        clickAtPlaceOf(pageClose);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (coversClose) {
            QVERIFY(form && form->isVisible());
            QVERIFY(!driver.isShown(form, overlay));
            QCOMPARE(loadedNames(), QStringList({"frmMenu", page}));
        } else {
            QVERIFY(form.isNull());
            QCOMPARE(loadedNames(), QStringList{"frmMenu"});
        }
    }

    void quotedTexts_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("overlay");  // shown first, when the text is in one
        // clang-format off
        QTest::newRow("carbohydrates heading") << "frmGlyconutrients" << "lblCarbohydrates" << "Carbohydrates" << "";
        QTest::newRow("main carbohydrates") << "frmGlyconutrients" << "lblMainCarbohydrates" << "The main Carbohydrates:" << "";
        QTest::newRow("monosaccharides") << "frmGlyconutrients" << "lblMonosaccharides" << "Monosoccarides: Glucose, Fructose, Galactose." << "";
        QTest::newRow("disaccharides") << "frmGlyconutrients" << "lblDisaccharides" << "Disaccharides: Sucrose, Lactose, Maltose." << "";
        QTest::newRow("polysaccharides") << "frmGlyconutrients" << "lblPolysaccharides" << "Polysaccharides: Glycogen, Starch, Dextrin, Cellulose." << "";
        QTest::newRow("glyconutrients heading") << "frmGlyconutrients" << "lblGlyconutrients" << "Glyconutrients" << "";
        QTest::newRow("table sugar lead-in") << "frmGlyconutrients" << "lblTableSugar" << "For specific information on Table Sugar view:" << "";
        QTest::newRow("saccharide list caption") << "frmGlyconutrients" << "fraSaccharides" << "Eight Essential Saccharides" << "fraSaccharides";
        QTest::newRow("saccharide 1") << "frmGlyconutrients" << "lblSaccharide1" << "1. Glucose" << "fraSaccharides";
        QTest::newRow("saccharide 2") << "frmGlyconutrients" << "lblSaccharide2" << "2. Galactose" << "fraSaccharides";
        QTest::newRow("saccharide 3") << "frmGlyconutrients" << "lblSaccharide3" << "3. Mannose" << "fraSaccharides";
        QTest::newRow("saccharide 4") << "frmGlyconutrients" << "lblSaccharide4" << "4. Fucose" << "fraSaccharides";
        QTest::newRow("saccharide 5") << "frmGlyconutrients" << "lblSaccharide5" << "5. Xylose" << "fraSaccharides";
        QTest::newRow("saccharide 6") << "frmGlyconutrients" << "lblSaccharide6" << "6. N-acetylneuraminic acid" << "fraSaccharides";
        QTest::newRow("saccharide 7") << "frmGlyconutrients" << "lblSaccharide7" << "7. N-acetylglucosamine" << "fraSaccharides";
        QTest::newRow("saccharide 8") << "frmGlyconutrients" << "lblSaccharide8" << "8. N-acetylgalactosamine" << "fraSaccharides";
        QTest::newRow("sugar 1 title") << "frmSugar" << "lblTitle" << "Table Sugar" << "";
        QTest::newRow("related sugars lead-in") << "frmSugar" << "lblRelatedSugars" << "For more information on related sugars and Glyconutrients, view:" << "";
        QTest::newRow("sugar names lead-in") << "frmSugar" << "lblSugarNames" << "A short list of the more common Sugar names:" << "";
        QTest::newRow("disease heading") << "frmSugar" << "lblDiseaseHeading" << "Table Sugar and Disease" << "";
        QTest::newRow("sugar 2 title") << "frmSugar2" << "lblTitle" << "Possible Side-Effects and Toxicity of Sugar" << "";
        QTest::newRow("major sources lead-in") << "frmSugar2" << "lblMajorSources" << "Major sources for information on Sugar's Effect on the Body:" << "";
        QTest::newRow("sugar 3 title") << "frmSugarAGEs" << "lblTitle" << "Sugar and the Aging Process: Advanced Glycosylation End-products (AGEs)" << "";
        QTest::newRow("AGE title") << "frmAGEinhibitors" << "lblTitle" << "Prevention of Advanced Glycosylation End-products (AGEs):" << "";
        QTest::newRow("number 1") << "frmAGEinhibitors" << "lblNumber1" << "1." << "";
        QTest::newRow("number 5") << "frmAGEinhibitors" << "lblNumber5" << "5." << "";
        QTest::newRow("recommendations caption") << "frmAGEinhibitors" << "fraDrOstrel" << "Optimum Dietary Intake of Essential Nutrients by L. Ostrel, M.D." << "fraDrOstrel";
        QTest::newRow("vitamin C") << "frmAGEinhibitors" << "lblNutrient1" << "Vitamin C" << "fraDrOstrel";
        QTest::newRow("vitamin E") << "frmAGEinhibitors" << "lblNutrient2" << "Vitamin E" << "fraDrOstrel";
        QTest::newRow("B-complex") << "frmAGEinhibitors" << "lblNutrient3" << "B-complex" << "fraDrOstrel";
        QTest::newRow("chromium") << "frmAGEinhibitors" << "lblNutrient4" << "Chromium" << "fraDrOstrel";
        QTest::newRow("lecithin") << "frmAGEinhibitors" << "lblNutrient5" << "Lecithin" << "fraDrOstrel";
        // clang-format on
    }
    // The headings, lines, names and captions the pages quote read exactly so, where a user
    // sees them.
    void theQuotedTextsReadExactly_data() { quotedTexts_data(); }
    void theQuotedTextsReadExactly() {
        QFETCH(QString, page);
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(QString, overlay);
        Form* form = openFromMenu(page);
        if (!overlay.isEmpty())
            driver.click(form, showButtonOf(overlay));
        QCOMPARE(driver.shownText(form, control), text);
    }

    // The nine sugar names stand in two rows, read left to right: five, then four.
    void theNineSugarNamesStandInTwoRows() {
        const QList<QStringList> rows = {{"Sucrose", "Glucose", "Cane Sugar", "Maple Syrup", "Modified Corn Starch"},
                                         {"Fructose", "Levulose", "Corn Syrup", "Molasses"}};
        Form* form = openFromMenu("frmSugar");
        QMap<int, QMap<int, QString>> shown;  // top, then left: text
        for (int n = 1; n <= 9; ++n) {
            auto* label = driver.control<QLabel>(form, QString("lblName%1").arg(n));
            QVERIFY(label->isVisible());
            shown[label->y()][label->x()] = label->text();
        }
        QList<QStringList> read;
        for (const QMap<int, QString>& row : shown)
            read.append(row.values());
        QCOMPARE(read, rows);
    }

    void sameLine_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("leadIn");
        QTest::addColumn<QString>("link");
        QTest::newRow("Sugar Text Files") << "frmGlyconutrients"
                                          << "lblTableSugar"
                                          << "lblSugar";
        QTest::newRow("Glyconutrients") << "frmSugar"
                                        << "lblRelatedSugars"
                                        << "lblGlyconutrients";
        QTest::newRow("See: Diabetes") << "frmSugar2"
                                       << "lblEffect3"
                                       << "lblDiabetes";
    }
    // A link follows the text that leads to it on the same line: the text takes one line,
    // and the link starts a little after its last word, neither covering it nor far from it.
    void aLinkFollowsItsTextOnTheSameLine_data() { sameLine_data(); }
    void aLinkFollowsItsTextOnTheSameLine() {
        QFETCH(QString, page);
        QFETCH(QString, leadIn);
        QFETCH(QString, link);
        Form* form = openFromMenu(page);
        auto* text = driver.control<QLabel>(form, leadIn);
        auto* target = driver.control<QLabel>(form, link);
        QCOMPARE(target->y(), text->y());
        const double end = text->x() + oneLineWidth(text);
        QVERIFY2(end <= text->x() + text->width(), qPrintable(leadIn + " takes more than one line"));
        QVERIFY2(target->x() >= end, qPrintable(link + " covers the end of " + leadIn));
        QVERIFY2(target->x() - end <= 8,
                 qPrintable(QString("%1 stands %2 px after its text").arg(link).arg(target->x() - end)));
        QVERIFY(target->x() + oneLineWidth(target) <= target->x() + target->width());
    }

    void citations_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("overlay");
        QTest::addColumn<QStringList>("work");  // the title, then the other parts the line names
        // clang-format off
        QTest::newRow("consumption figures") << "frmSugar" << "lblNoFood" << "" << QStringList{"Dietary Guidelines for Americans, 2020\u20132025"};
        QTest::newRow("key statement") << "frmSugar" << "lblKeySource" << "" << QStringList{"Pure, White and Deadly", "John Yudkin", "Davis-Poynter", "1972"};
        QTest::newRow("sugar 2, first") << "frmSugar2" << "lblSource1" << "" << QStringList{"Pure, White and Deadly", "John Yudkin", "1972"};
        QTest::newRow("sugar 2, second") << "frmSugar2" << "lblSource2" << "" << QStringList{"Diet, Nutrition and the Prevention of Chronic Diseases", "WHO Technical Report Series 916", "2003"};
        QTest::newRow("sugar 3") << "frmSugarAGEs" << "lblSource" << "" << QStringList{"Free Radicals in Biology and Medicine", "Fourth edition", "Barry Halliwell", "Gutteridge", "2007"};
        QTest::newRow("supplements") << "frmAGEinhibitors" << "lblRecommendation3Source" << "" << QStringList{"PDR for Nutritional Supplements", "Hendler", "Rorvik", "2001"};
        QTest::newRow("glutathione") << "frmAGEinhibitors" << "lblRecommendation5Source" << "" << QStringList{"Free Radicals in Biology and Medicine", "Barry Halliwell", "Gutteridge", "2007"};
        QTest::newRow("nutrient roles") << "frmAGEinhibitors" << "lblDrOstrelSource" << "fraDrOstrel" << QStringList{"Dietary Reference Intakes: The Essential Guide to Nutrient Requirements", "2006"};
        // clang-format on
    }
    // Every work a page cites is listed in the program's sources document, title, authors
    // and year alike.
    void everyCitedWorkIsInTheSources_data() { citations_data(); }
    void everyCitedWorkIsInTheSources() {
        QFETCH(QString, page);
        QFETCH(QString, label);
        QFETCH(QString, overlay);
        QFETCH(QStringList, work);
        Form* form = openFromMenu(page);
        if (!overlay.isEmpty())
            driver.click(form, showButtonOf(overlay));
        const QString shown = driver.shownText(form, label);
        for (const QString& part : work)
            QVERIFY2(shown.contains(part), qPrintable(label + " does not name " + part));
        const QStringList sources = test::sourcesDocumentLines();
        QVERIFY(!sources.isEmpty());
        QVERIFY2(test::listsWork(sources, work), qPrintable(work.join(", ") + " is not in the sources document"));
    }

    // Every page takes the user's placement: "0" a normal window in the top-left corner at
    // its design size (11880 x 8010 twips, or more for a page grown to hold its notes),
    // anything else maximized.
    void placement_data() {
        QStringList pages;
        for (const test::MenuEntry& entry : kMenu)
            pages.append(entry.page);
        test::WindowDriver::addPlacementRows(pages);
    }
    void placement() {
        QFETCH(QString, page);
        const QSize client = test::WindowDriver::described(page).client;
        driver.checkPlacement(QSize(twipsToPixels(client.width()), twipsToPixels(client.height())));
    }

private:
    // The page opened by its menu button.
    Form* openFromMenu(const QString& page) {
        const test::MenuEntry& entry = test::menuEntry(kMenu, page);
        driver.click(menu, entry.frameButton);
        return driver.clickToOpen(menu, entry.button, page);
    }

    static QString showButtonOf(const QString& overlay) {
        return overlay == "fraSaccharides" ? "cmdSaccharidesList" : "cmdDrOstrel";
    }

    test::WindowDriver driver;
    Form* menu = nullptr;
};

VELMORA_TEST_MAIN(tst_sugar_pages, TestSugarPages)
#include "tst_sugar_pages.moc"

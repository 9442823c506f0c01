// The enzymes page, the four pages on fats and oils and the two fluoridation pages, driven
// through their real windows from the main menu: where every button leads, the series and
// their way back, the fluoride page of the minerals reference at the end of the
// fluoridation pages, the table of omega fatty acids and the texts the pages quote.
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
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QTest>

using namespace velmora;
using namespace velmora::platform;
using namespace velmora::page;
using velmora::test::loadedNames;

namespace {

// How a page opens from the main menu: the button that shows the menu's frame, then the
// page's own button in it.
const test::MenuEntry kMenu[] = {
    {"frmEnzymes", "cmdNutrientInfo", "cmdEnzymes", "Enzymes"},
    {"frmFats1", "cmdNutrientInfo", "cmdFats", "Fats and Oils"},
    {"frmFluoride", "cmdTextFiles", "cmdFluoridation", "Fluoridation"},
};

// How a user reaches each page: the first page of its series from the menu, then ">" on
// each page up to it. The pages on the way, the page itself last.
const QList<QStringList> kRoutes = {
    {"frmEnzymes"},
    {"frmFats1"},
    {"frmFats1", "frmFats2"},
    {"frmFats1", "frmFats2", "frmFats3"},
    {"frmFats1", "frmFats2", "frmFats3", "frmFats4"},
    {"frmFluoride"},
    {"frmFluoride", "frmFluoride2"},
};

const QString kMineralPage = "frmMinFluoride";

void dropClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

const QColor kDarkRed(0x80, 0, 0);
const QColor kDarkGreen(0, 0x40, 0);
const QColor kNavy(0, 0, 0x80);

QColor textColour(const QWidget* label) { return label->palette().color(QPalette::WindowText); }

// The lines of the program's sources document, curly apostrophes read as straight ones.
QStringList sourceLines() { return test::sourcesDocumentLines().replaceInStrings(QChar(0x2019), QString("'")); }

}  // namespace

class TestReadingPages : public QObject {
    Q_OBJECT
private slots:
    void init() {
        driver.start(page::placement::kNormal);
        menu = driver.open("frmMenu");
    }
    void cleanup() {
        driver.stop();
        // A test that put a failing window in place of a page gives the page back.
        if (!replaced.isEmpty()) {
            Forms::instance().registerForm(replaced, [name = replaced] { return new Page(name); });
            replaced.clear();
        }
    }

    void pages_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("buttons");  // what a user can press, top to bottom
        // clang-format off
        QTest::newRow("enzymes") << "frmEnzymes" << "Enzymes and Co-Enzymes" << QStringList{"Close"};
        QTest::newRow("fats 1") << "frmFats1" << "Fats and Oils 1/4" << QStringList{">"};
        QTest::newRow("fats 2") << "frmFats2" << "Fats and Oils 2/4" << QStringList{"<", ">"};
        QTest::newRow("fats 3") << "frmFats3" << "Fats and Oils 3/4" << QStringList{"<", ">"};
        QTest::newRow("fats 4") << "frmFats4" << "Fats and Oils 4/4" << QStringList{"<", "Close"};
        QTest::newRow("fluoridation 1") << "frmFluoride" << "Fluoridation 1/2" << QStringList{"<", ">"};
        QTest::newRow("fluoridation 2") << "frmFluoride2" << "Fluoridation 2/2" << QStringList{"<", "Close"};
        // clang-format on
    }
    // Each page, reached as a user reaches it (the first page of its series from the menu,
    // then ">"), has its caption and exactly the buttons it should: the first fats page
    // neither "<" nor "Close", the last one its two buttons up in the table's frame. It is
    // the only page of its series open, beside the menu.
    void eachPageAsAUserReachesIt_data() { pages_data(); }
    void eachPageAsAUserReachesIt() {
        QFETCH(QString, page);
        QFETCH(QString, caption);
        QFETCH(QStringList, buttons);
        Form* form = reach(page);
        QVERIFY(form->isVisible());
        QCOMPARE(form->windowTitle(), caption);
        QCOMPARE(test::shownButtonsInReadingOrder(form), buttons);
        QVERIFY(menu->isVisible());
        QCOMPARE(loadedNames(), QStringList({"frmMenu", page}));
    }

    void menuEntries_data() {
        QTest::addColumn<QString>("page");
        for (const test::MenuEntry& entry : kMenu)
            QTest::newRow(entry.caption) << entry.page;
    }
    // The menu's "Enzymes", "Fats and Oils" and "Fluoridation" open their page beside the
    // menu; pressed again, they bring the same window forward without loading it again.
    void theMenuOpensEachFirstPageOnce_data() { menuEntries_data(); }
    void theMenuOpensEachFirstPageOnce() {
        QFETCH(QString, page);
        const test::MenuEntry& entry = test::menuEntry(kMenu, page);
        driver.click(menu, entry.frameButton);
        QCOMPARE(driver.shownText(menu, entry.button), QString(entry.caption));
        Form* form = driver.clickToOpen(menu, entry.button, page);
        form->setProperty("marker", 7);
        QApplication::setActiveWindow(menu);
        driver.click(menu, entry.button);
        QCOMPARE(Forms::instance().find(page), form);
        QCOMPARE(form->property("marker").toInt(), 7);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), form, velmora::test::kEventsComeWithin);
        QCOMPARE(loadedNames(), QStringList({"frmMenu", page}));
    }

    void buttons_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("design");  // twips, in its container
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("target");  // empty: Close
        // clang-format off
        QTest::newRow("enzymes: Close") << "frmEnzymes" << "cmdClose" << "Close" << QRect(11040, 7560, 730, 330) << 11.25 << false << "";
        QTest::newRow("fats 1: >") << "frmFats1" << "cmdNext" << ">" << QRect(11280, 7560, 495, 330) << 12.0 << true << "frmFats2";
        QTest::newRow("fats 2: <") << "frmFats2" << "cmdBack" << "<" << QRect(10800, 7560, 495, 330) << 12.0 << true << "frmFats1";
        QTest::newRow("fats 2: >") << "frmFats2" << "cmdNext" << ">" << QRect(11280, 7560, 495, 330) << 12.0 << true << "frmFats3";
        QTest::newRow("fats 3: <") << "frmFats3" << "cmdBack" << "<" << QRect(10800, 7560, 495, 330) << 12.0 << true << "frmFats2";
        QTest::newRow("fats 3: >") << "frmFats3" << "cmdNext" << ">" << QRect(11280, 7560, 495, 330) << 12.0 << true << "frmFats4";
        QTest::newRow("fats 4: <") << "frmFats4" << "cmdBack" << "<" << QRect(10260, 3930, 495, 330) << 12.0 << true << "frmFats3";
        QTest::newRow("fats 4: Close") << "frmFats4" << "cmdClose" << "Close" << QRect(10740, 3930, 675, 330) << 11.25 << false << "";
        QTest::newRow("fluoridation 1: <") << "frmFluoride" << "cmdBack" << "<" << QRect(10800, 7560, 495, 330) << 12.0 << true << "frmMinFluoride";
        QTest::newRow("fluoridation 1: >") << "frmFluoride" << "cmdNext" << ">" << QRect(11280, 7560, 495, 330) << 12.0 << true << "frmFluoride2";
        QTest::newRow("fluoridation 2: <") << "frmFluoride2" << "cmdBack" << "<" << QRect(10560, 7560, 495, 330) << 12.0 << true << "frmFluoride";
        QTest::newRow("fluoridation 2: Close") << "frmFluoride2" << "cmdClose" << "Close" << QRect(11040, 7560, 730, 330) << 11.25 << false << "";
        // clang-format on
    }
    // Every button of the seven pages, white and where the pages' design puts it, pressed
    // on a page reached as a user reaches it: "<" and ">" open their page and then close
    // their own, so one page of the series stays open beside the menu; "Close" closes its
    // page alone.
    void everyButtonLeadsWhereItSays_data() { buttons_data(); }
    void everyButtonLeadsWhereItSays() {
        QFETCH(QString, page);
        QFETCH(QString, control);
        QFETCH(QString, caption);
        QFETCH(QRect, design);
        QFETCH(double, points);
        QFETCH(bool, bold);
        QFETCH(QString, target);
        QPointer<Form> form = reach(page);
        auto* button = driver.control<QAbstractButton>(form, control);
        QCOMPARE(driver.shownText(form, control), caption);
        const auto placed = form->findChild<DesignScaler*>()->designOf(button);
        QVERIFY(placed);
        QCOMPARE(placed->rect, design);
        QCOMPARE(placed->fontPoints, points);
        QCOMPARE(button->font().bold(), bold);
        QCOMPARE(button->palette().color(QPalette::Button), QColor(Qt::white));

        if (target.isEmpty())
            test::checkItClosesThePage(driver, form, page, control);
        else
            test::checkItTurnsThePage(driver, form, page, control, target);
    }

    void walks_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("presses");
        QTest::addColumn<QStringList>("pages");  // the page after each press
        QTest::newRow("fats, forth and back")
            << "frmFats1" << QStringList{"cmdNext", "cmdNext", "cmdNext", "cmdBack", "cmdBack", "cmdBack"}
            << QStringList{"frmFats2", "frmFats3", "frmFats4", "frmFats3", "frmFats2", "frmFats1"};
        QTest::newRow("fats, to and fro") << "frmFats1" << QStringList{"cmdNext", "cmdBack", "cmdNext", "cmdNext"}
                                          << QStringList{"frmFats2", "frmFats1", "frmFats2", "frmFats3"};
        QTest::newRow("fluoridation, to and fro") << "frmFluoride" << QStringList{"cmdNext", "cmdBack", "cmdNext"}
                                                  << QStringList{"frmFluoride2", "frmFluoride", "frmFluoride2"};
        QTest::newRow("fluoridation, back to the mineral page")
            << "frmFluoride" << QStringList{"cmdNext", "cmdBack", "cmdBack"}
            << QStringList{"frmFluoride2", "frmFluoride", "frmMinFluoride"};
    }
    // Walking a series from its first page: after each press exactly one page is open
    // beside the menu, the pages left are gone, and a page reached again is a fresh one.
    void walkingTheSeries_data() { walks_data(); }
    void walkingTheSeries() {
        QFETCH(QString, start);
        QFETCH(QStringList, presses);
        QFETCH(QStringList, pages);
        test::walkTheSeries(driver, reach(start), presses, pages);
    }

    // "Fats and Oils" pressed in the menu while the third page is open opens the first page
    // beside it; each page then goes on by its own buttons.
    void fatsFromTheMenuBesideAnOpenPageOfTheSeries() {
        QPointer<Form> third = reach("frmFats3");
        Form* first = driver.clickToOpen(menu, "cmdFats", "frmFats1");
        QCOMPARE(loadedNames(), QStringList({"frmMenu", "frmFats3", "frmFats1"}));
        QVERIFY(third && third->isVisible());
        QVERIFY(first->isVisible());

        driver.clickToOpen(first, "cmdNext", "frmFats2");
        dropClosedWindows();
        QCOMPARE(loadedNames(), QStringList({"frmMenu", "frmFats3", "frmFats2"}));
        QCOMPARE(Forms::instance().find("frmFats3"), third.data());

        driver.clickToOpen(third, "cmdNext", "frmFats4");
        dropClosedWindows();
        QVERIFY(third.isNull());
        QCOMPARE(loadedNames(), QStringList({"frmMenu", "frmFats2", "frmFats4"}));
    }

    void backToTheMineralPage_data() {
        QTest::addColumn<bool>("fromMineralPage");  // else from the menu
        QTest::addColumn<bool>("mineralPageOpen");
        QTest::newRow("from the menu, the mineral page closed") << false << false;
        QTest::newRow("from the menu, the mineral page open") << false << true;
        QTest::newRow("from the mineral page's More on Fluoridation") << true << true;
    }
    // "<" on "Fluoridation 1/2" leads to the real fluoride page of the minerals reference,
    // however the page was reached: it opens it (or, when it is open, brings the same window
    // forward without loading it again) and then closes itself. "More on Fluoridation"
    // opens the page beside the mineral page, which stays open.
    void backToTheMineralPage() {
        QFETCH(bool, fromMineralPage);
        QFETCH(bool, mineralPageOpen);
        QPointer<Form> mineral;
        if (mineralPageOpen) {
            mineral = driver.open(kMineralPage);
            mineral->setProperty("marker", 7);
        }
        QPointer<Form> fluoridation;
        if (fromMineralPage) {
            QCOMPARE(driver.shownText(mineral, "cmdMore"), QString("More on Fluoridation"));
            fluoridation = driver.clickToOpen(mineral, "cmdMore", "frmFluoride");
            QVERIFY(mineral->isVisible());
        } else {
            fluoridation = reach("frmFluoride");
        }
        QCOMPARE(fluoridation->windowTitle(), QString("Fluoridation 1/2"));
        QVERIFY(fluoridation->isVisible());

        Form* back = driver.clickToOpen(fluoridation, "cmdBack", kMineralPage);
        dropClosedWindows();
        QVERIFY(fluoridation.isNull());
        QCOMPARE(back->windowTitle(), QString("Fluoride"));
        QVERIFY(back->isVisible());
        QVERIFY(driver.isShown(back, "cmdMore"));
        if (mineralPageOpen) {
            QCOMPARE(back, mineral.data());
            QCOMPARE(back->property("marker").toInt(), 7);
        }
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), back, velmora::test::kEventsComeWithin);
        QCOMPARE(loadedNames(), QStringList({"frmMenu", kMineralPage}));
    }

    void unopenable_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("target");
        QTest::newRow("fluoridation 1: <") << "frmFluoride"
                                           << "cmdBack"
                                           << "frmMinFluoride";
        QTest::newRow("fluoridation 2: <") << "frmFluoride2"
                                           << "cmdBack"
                                           << "frmFluoride";
        QTest::newRow("fats 1: >") << "frmFats1"
                                   << "cmdNext"
                                   << "frmFats2";
    }
    // A "<" or ">" whose page fails to load leaves its own page open, so the user is never
    // left with neither.
    void aStepWhosePageCannotOpenKeepsThisPage_data() { unopenable_data(); }
    void aStepWhosePageCannotOpenKeepsThisPage() {
        QFETCH(QString, page);
        QFETCH(QString, control);
        QFETCH(QString, target);
        replaced = target;
        Forms::instance().registerForm(target, [] { return nullptr; });
        QPointer<Form> form = driver.open(page);
        driver.click(form, control);
        dropClosedWindows();
        QVERIFY(form && form->isVisible());
        QCOMPARE(loadedNames(), QStringList({"frmMenu", page}));
        QVERIFY(driver.takeMessages().isEmpty());
    }

    void omegaTable_data() {
        QTest::addColumn<int>("row");  // from 1
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("acid");
        QTest::addColumn<QString>("foods");
        // clang-format off
        QTest::newRow("Alpha-Linolenic-Acid (ALA)") << 1 << "Omega-3:" << "Alpha-Linolenic-Acid (ALA)" << "Flax, Purslane, Beans (Navy, Kidney, Green, etc.), Lettuce, Soybean, Spinach, Cabbage, Brussels Sprouts, Black Currents, Almonds, Beet, Pepper, etc.";
        QTest::newRow("Eicosapentaenoic-Acid (EPA)") << 2 << "Omega-3:" << "Eicosapentaenoic-Acid (EPA)" << "Fish";
        QTest::newRow("Docosahexaenoic-Acid (DHA)") << 3 << "Omega-3:" << "Docosahexaenoic-Acid (DHA)" << "Fish, Eggs";
        QTest::newRow("Linoleic-Acid (LA; healthy)") << 4 << "Omega-6:" << "Linoleic-Acid (LA; healthy)" << "Melon, Walnut, Avocado, Cucumber, Safflower, Sunflower seed, Brazilnut, Evening Primrose seed, Pumpkin seed, Date, Hemp seed, etc.";
        QTest::newRow("Gamma-Linolenic-Acid (GLA; healthy)") << 5 << "Omega-6:" << "Gamma-Linolenic-Acid (GLA; healthy)" << "Black Current seed, Evening Primrose seed, Borage seed, Carrot seed";
        QTest::newRow("Arachidonic-Acid (AA; inflammatory)") << 6 << "Omega-6:" << "Arachidonic-Acid (AA; inflammatory)" << "Meat, Milk products";
        QTest::newRow("Oleic-Acid") << 7 << "Omega-9:" << "Oleic-Acid" << "Avocado, Olive, Brazilnut, Sesame seed, Pistachio, Cashew, Peanut, Cucumber, Carrot seed, Cantaloupe, Melon, Banana, Beans, Broccoli, Brussels Sprouts, Cauliflower leaf, Celery, Eggplant, Hemp seeds, Paprika, Peach, Tomato, Apple, Apricot.";
        // clang-format on
    }
    // The table of omega fatty acids reads as written, row by row: each acid, bold dark
    // green, stands in the grey column under its bold dark red heading, its food sources in
    // dark red right below it, in the frame of the last fats page; the acids of a column
    // follow one another downwards in the table's order.
    void theOmegaTableReadsAsWritten_data() { omegaTable_data(); }
    void theOmegaTableReadsAsWritten() {
        QFETCH(int, row);
        QFETCH(QString, heading);
        QFETCH(QString, acid);
        QFETCH(QString, foods);
        Form* form = reach("frmFats4");
        auto* frame = driver.control<QGroupBox>(form, "Frame1");
        auto* acidLabel = driver.control<QLabel>(form, QString("lblAcid%1").arg(row));
        auto* foodsLabel = driver.control<QLabel>(form, QString("lblFoods%1").arg(row));
        QCOMPARE(driver.shownText(form, acidLabel->objectName()), acid);
        QCOMPARE(driver.shownText(form, foodsLabel->objectName()), foods);
        QCOMPARE(acidLabel->parentWidget(), frame);
        QCOMPARE(foodsLabel->parentWidget(), frame);

        // Its column: the heading and the grey box that hold it.
        QLabel* columnHeading = nullptr;
        for (int column = 1; column <= 3; ++column) {
            auto* candidate = driver.control<QLabel>(form, QString("lblOmegaHeading%1").arg(column));
            if (candidate->x() == acidLabel->x())
                columnHeading = candidate;
        }
        QVERIFY2(columnHeading, "the acid stands in no column");
        QCOMPARE(columnHeading->text(), heading);
        QVERIFY(columnHeading->y() < acidLabel->y());
        QWidget* box = nullptr;
        for (QWidget* child : frame->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (child->objectName().startsWith("shpColumn") && child->geometry().contains(acidLabel->geometry()))
                box = child;
        }
        QVERIFY2(box, "the acid lies in no grey box");
        QVERIFY(box->geometry().contains(foodsLabel->geometry()));
        QVERIFY(box->geometry().contains(columnHeading->geometry()));
        QCOMPARE(box->grab().toImage().pixelColor(box->width() / 2, 1), QColor(0xE0, 0xE0, 0xE0));

        QCOMPARE(foodsLabel->x(), acidLabel->x());
        QCOMPARE(foodsLabel->y(), acidLabel->y() + acidLabel->height());
        if (row > 1) {
            auto* previous = driver.control<QLabel>(form, QString("lblFoods%1").arg(row - 1));
            if (previous->x() == acidLabel->x())
                QVERIFY(acidLabel->y() > previous->y() + previous->height() - 1);
        }

        QVERIFY(columnHeading->font().bold());
        QCOMPARE(textColour(columnHeading), kDarkRed);
        QVERIFY(acidLabel->font().bold());
        QCOMPARE(textColour(acidLabel), kDarkGreen);
        QVERIFY(!foodsLabel->font().bold());
        QCOMPARE(textColour(foodsLabel), kDarkRed);
    }

    // The last fats page's two buttons are the table frame's own: they lie inside it, below
    // the table, so they move with the frame; and the frame stands where the design puts it.
    void theLastFatsPageKeepsItsButtonsInTheTableFrame() {
        Form* form = reach("frmFats4");
        auto* frame = driver.control<QGroupBox>(form, "Frame1");
        QCOMPARE(frame->title(), QString("Essential Fatty Acids and Omega Fatty Acids"));
        QCOMPARE(form->findChild<DesignScaler*>()->designOf(frame)->rect, QRect(240, 4230, 11445, 4275));
        int tableBottom = 0;
        for (QLabel* label : frame->findChildren<QLabel*>())
            tableBottom = std::max(tableBottom, label->geometry().bottom());
        for (const char* name : {"cmdBack", "cmdClose"}) {
            auto* button = driver.control<QAbstractButton>(form, name);
            QCOMPARE(button->parentWidget(), frame);
            QVERIFY2(frame->rect().contains(button->geometry()), name);
            QVERIFY2(button->y() > tableBottom, name);
        }
    }

    void quotedTexts_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        // clang-format off
        QTest::newRow("frmEnzymes lblEssential") << "frmEnzymes" << "lblEssential" << "Enzymes are essential for every biological process in the body:";
        QTest::newRow("frmEnzymes lblCoenzymes") << "frmEnzymes" << "lblCoenzymes" << "Enzymes need Co-enzymes (includes all of the vitamin B-group) to work properly. ";
        QTest::newRow("frmEnzymes lblGroups") << "frmEnzymes" << "lblGroups" << "There are two groups of Enzymes:";
        QTest::newRow("frmEnzymes lblMetabolic") << "frmEnzymes" << "lblMetabolic" << "1. Metabolic Enzymes include: ";
        QTest::newRow("frmEnzymes lblDigestive") << "frmEnzymes" << "lblDigestive" << "2. Digestive Enzymes include: ";
        QTest::newRow("frmEnzymes lblImmune") << "frmEnzymes" << "lblImmune" << "Enzymes which strengthen the immune system:";
        QTest::newRow("frmFats1 lblComposition") << "frmFats1" << "lblComposition" << "Composition of Fats and Oils:";
        QTest::newRow("frmFats1 lblUses") << "frmFats1" << "lblUses" << "Uses of Fat:";
        QTest::newRow("frmFats1 lblSaturated") << "frmFats1" << "lblSaturated" << "Saturated Fats:";
        QTest::newRow("frmFats1 lblUnsaturated") << "frmFats1" << "lblUnsaturated" << "Unsaturated Fats:";
        QTest::newRow("frmFats1 lblMonounsaturated") << "frmFats1" << "lblMonounsaturated" << "Monounsaturated Fats:";
        QTest::newRow("frmFats1 lblPolyunsaturated") << "frmFats1" << "lblPolyunsaturated" << "Polyunsaturated Fats:";
        QTest::newRow("frmFats2 lblTrans") << "frmFats2" << "lblTrans" << "Trans-fatty Acids:";
        QTest::newRow("frmFats2 lblCholesterol") << "frmFats2" << "lblCholesterol" << "Cholesterol:";
        QTest::newRow("frmFats2 lblLipids") << "frmFats2" << "lblLipids" << "Lipids:";
        QTest::newRow("frmFats2 lblTriglycerides") << "frmFats2" << "lblTriglycerides" << "Triglycerides:";
        QTest::newRow("frmFats3 lblEssential") << "frmFats3" << "lblEssential" << "Essential Fatty Acids:";
        QTest::newRow("frmFats3 lblFamily") << "frmFats3" << "lblFamily" << "The family of Essential Fatty Acids includes:";
        QTest::newRow("frmFats3 lblHemp") << "frmFats3" << "lblHemp" << "Fatty acids found in Hemp seeds:";
        QTest::newRow("frmFats3 lblFlax") << "frmFats3" << "lblFlax" << "Fatty acids found in Flax seeds:";
        QTest::newRow("frmFats4 lblTherapeuticUses") << "frmFats4" << "lblTherapeuticUses" << "Complementary Therapeutic Uses of Flax seed oil and Hemp seed oil:";
        QTest::newRow("frmFats4 lblDoctors") << "frmFats4" << "lblDoctors" << "Doctors, Pharmaceutical companies and Nutrition:";
        QTest::newRow("frmFats4 Frame1") << "frmFats4" << "Frame1" << "Essential Fatty Acids and Omega Fatty Acids";
        QTest::newRow("frmFluoride lblAbout") << "frmFluoride" << "lblAbout" << "About Fluoride:";
        QTest::newRow("frmFluoride2 lblPage2") << "frmFluoride2" << "lblPage2" << "Page 2";
        QTest::newRow("frmFluoride2 lblMajorSource") << "frmFluoride2" << "lblMajorSource" << "Major source for information on Fluoridation:";
        // clang-format on
    }
    // The headings and lines the pages quote read exactly so, trailing blanks included,
    // where a user sees them.
    void theQuotedTextsReadExactly_data() { quotedTexts_data(); }
    void theQuotedTextsReadExactly() {
        QFETCH(QString, page);
        QFETCH(QString, control);
        QFETCH(QString, text);
        Form* form = reach(page);
        QCOMPARE(driver.shownText(form, control), text);
    }

    void looks_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QColor>("colour");
        // clang-format off
        QTest::newRow("enzymes: opening line") << "frmEnzymes" << "lblEssential" << true << kDarkRed;
        QTest::newRow("enzymes: co-enzymes") << "frmEnzymes" << "lblCoenzymes" << true << kDarkGreen;
        QTest::newRow("enzymes: a lead-in") << "frmEnzymes" << "lblMetabolic" << false << kDarkGreen;
        QTest::newRow("enzymes: a text") << "frmEnzymes" << "lblQ10" << false << kDarkGreen;
        QTest::newRow("fats: a heading") << "frmFats2" << "lblCholesterol" << true << kDarkRed;
        QTest::newRow("fats: a text") << "frmFats2" << "lblCholesterolHigh" << false << kDarkGreen;
        QTest::newRow("fluoridation: the heading") << "frmFluoride" << "lblAbout" << true << kDarkRed;
        QTest::newRow("fluoridation: a text") << "frmFluoride" << "lblEthics" << false << kNavy;
        QTest::newRow("fluoridation 2: a text") << "frmFluoride2" << "lblRemoval" << false << kNavy;
        // clang-format on
    }
    // Headings are bold dark red; the texts dark green on the enzymes and fats pages, navy
    // on the fluoridation pages.
    void headingsAndTextsKeepTheirColours_data() { looks_data(); }
    void headingsAndTextsKeepTheirColours() {
        QFETCH(QString, page);
        QFETCH(QString, control);
        QFETCH(bool, bold);
        QFETCH(QColor, colour);
        Form* form = reach(page);
        auto* label = driver.control<QLabel>(form, control);
        QCOMPARE(label->font().bold(), bold);
        QCOMPARE(textColour(label), colour);
    }

    void enzymeLists_data() {
        QTest::addColumn<QString>("leadIn");
        QTest::addColumn<QString>("list");
        QTest::newRow("metabolic") << "lblMetabolic"
                                   << "lblMetabolicList";
        QTest::newRow("digestive") << "lblDigestive"
                                   << "lblDigestiveList";
    }
    // Each enzyme list follows its lead-in on the next line, indented.
    void theEnzymeListsStandIndentedUnderTheirLeadIns_data() { enzymeLists_data(); }
    void theEnzymeListsStandIndentedUnderTheirLeadIns() {
        QFETCH(QString, leadIn);
        QFETCH(QString, list);
        Form* form = reach("frmEnzymes");
        auto* scaler = form->findChild<DesignScaler*>();
        const QRect lead = scaler->designOf(driver.control(form, leadIn))->rect;
        const QRect names = scaler->designOf(driver.control(form, list))->rect;
        QCOMPARE(lead.left(), 300);
        QCOMPARE(names.left(), 540);
        QVERIFY(names.top() > lead.top());
        QVERIFY(names.top() - (lead.top() + lead.height()) < 240);
        QVERIFY(!driver.shownText(form, list).isEmpty());
    }

    void pictures_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<QSize>("design");  // twips
        QTest::newRow("hemp") << "imgHemp" << QString("Hemp seed") << QSize(3000, 2010);
        QTest::newRow("flax") << "imgFlax" << QString("Flax seed") << QSize(3000, 2250);
    }
    // The third fats page shows its two pictures on the right, each with its tooltip,
    // drawn (not an empty box).
    void theSeedPicturesShowWithTheirTooltips_data() { pictures_data(); }
    void theSeedPicturesShowWithTheirTooltips() {
        QFETCH(QString, control);
        QFETCH(QString, toolTip);
        QFETCH(QSize, design);
        Form* form = reach("frmFats3");
        QVERIFY(driver.isShown(form, control));
        QWidget* picture = driver.control(form, control);
        QCOMPARE(picture->toolTip(), toolTip);
        QCOMPARE(form->findChild<DesignScaler*>()->designOf(picture)->rect.size(), design);
        QVERIFY(picture->x() > form->width() / 2);
        const QImage image = picture->grab().toImage();
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); y += 4) {
            for (int x = 0; x < image.width(); x += 4)
                colours.insert(image.pixel(x, y));
        }
        QVERIFY2(colours.size() > 10, "the picture is blank");
    }

    void citations_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("shown");   // what the label names
        QTest::addColumn<QStringList>("listed");  // what the sources document's line names
        const QString review = "Fluoride in Drinking Water: A Scientific Review of EPA's Standards";
        const QStringList nrc = {review, "National Research Council", "2006"};
        // clang-format off
        QTest::newRow("thyroid") << "frmFluoride" << "lblThyroidSource" << nrc << nrc;
        QTest::newRow("major source") << "frmFluoride2" << "lblSourceBook" << nrc << nrc;
        QTest::newRow("intelligence") << "frmFluoride" << "lblIntelligence" << QStringList{"National Toxicology Program", "2024"}
            << QStringList{"NTP Monograph on the State of the Science Concerning Fluoride Exposure and Neurodevelopment and Cognition", "National Toxicology Program", "2024"};
        QTest::newRow("cholesterol values") << "frmFats2" << "lblCholesterolRange" << QStringList{"Adult Treatment Panel III", "National Heart, Lung, and Blood Institute", "2002"}
            << QStringList{"Third Report of the National Cholesterol Education Program", "Adult Treatment Panel III", "National Heart, Lung, and Blood Institute", "2002"};
        // clang-format on
    }
    // Every work a page cites is listed in the program's sources document.
    void everyCitedWorkIsInTheSources_data() { citations_data(); }
    void everyCitedWorkIsInTheSources() {
        QFETCH(QString, page);
        QFETCH(QString, label);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, listed);
        Form* form = reach(page);
        const QString text = driver.shownText(form, label);
        for (const QString& part : shown)
            QVERIFY2(text.contains(part), qPrintable(label + " does not name " + part));
        const QStringList works = sourceLines();
        QVERIFY(!works.isEmpty());
        const bool found = std::any_of(works.begin(), works.end(), [&](const QString& line) {
            return std::all_of(listed.begin(), listed.end(), [&](const QString& part) { return line.contains(part); });
        });
        QVERIFY2(found, qPrintable(listed.join(", ") + " is not in the sources document"));
    }

    // Every page takes the user's placement: "0" a normal window in the top-left corner at
    // the design size, anything else maximized.
    void placement_data() {
        QStringList pages;
        for (const QStringList& route : kRoutes)
            pages.append(route.last());
        test::WindowDriver::addPlacementRows(pages);
    }
    // 11880 x 8010 twips; the last fats page is 8640 twips high, for the cautions above its
    // table, set as the paragraphs are
    void placement() {
        QFETCH(QString, page);
        driver.checkPlacement(page == "frmFats4" ? QSize(792, 576) : QSize(792, 534));
    }

private:
    // The page as a user reaches it: the first page of its series from the menu, then ">"
    // on each page up to it.
    Form* reach(const QString& page) {
        for (const QStringList& route : kRoutes) {
            if (route.last() != page)
                continue;
            const test::MenuEntry& entry = test::menuEntry(kMenu, route.first());
            driver.click(menu, entry.frameButton);
            Form* form = driver.clickToOpen(menu, entry.button, route.first());
            for (qsizetype i = 1; i < route.size(); ++i)
                form = driver.clickToOpen(form, "cmdNext", route[i]);
            dropClosedWindows();
            return form;
        }
        qFatal("no route to %s", qPrintable(page));
    }

    test::WindowDriver driver;
    Form* menu = nullptr;
    QString replaced;  // the page a failing window stands in for
};

VELMORA_TEST_MAIN(tst_reading_pages, TestReadingPages)
#include "tst_reading_pages.moc"

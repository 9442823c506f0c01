// The diabetes series and the glycemic index page, driven through their real windows from
// the main menu: the three pages with their way forth and back, the link to the glycemic
// index page that keeps its page, the sugar page's link into the series, and the glycemic
// index page's key points and its two lists of foods, row by row.
#include "description/descriptions.h"
#include "description/reader.h"
#include "health_topics/topic_pages.h"
#include "page/placement.h"
#include "platform/forms.h"
#include "support/suite.h"
#include "support/window_driver.h"
#include "support/window_steps.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTest>

using namespace velmora;
using namespace velmora::platform;
using velmora::test::loadedNames;

namespace {

// A row of a glycemic index list as the table of foods gives it: the food, the gap after it
// ("2 tabs", "1 tab", "10 spaces"), the number of periods and the value.
struct Row {
    const char* food;
    const char* gap;
    int periods;
    const char* value;

    // The gap as characters: so many tabs or blanks.
    QString gapText() const {
        const QStringList words = QString::fromUtf8(gap).split(' ');
        const QChar c = words.value(1).startsWith("tab") ? QChar('\t') : QChar(' ');
        return QString(words.value(0).toInt(), c);
    }
    bool tabbed() const { return gapText().startsWith('\t'); }
    // The row as the list holds it: the food, its gap, the periods, one blank, the value.
    QString text() const {
        return QString::fromUtf8(food) + gapText() + QString(periods, '.') + ' ' + QString::fromUtf8(value);
    }
};

// clang-format off
const Row kHighIndex[] = {
    {"Maltose", "2 tabs", 20, "110"},
    {"Glucose", "2 tabs", 20, "100"},
    {"Baked potato", "1 tab", 13, "95 to 98"},
    {"French fries", "1 tab", 13, "95 to 98"},
    {"Parsnips", "2 tabs", 22, "97"},
    {"Rice flour", "2 tabs", 22, "95"},
    {"Modified starch", "1 tab", 22, "95"},
    {"Mashed potatoes", "1 tab", 22, "90"},
    {"Potato chips", "1 tab", 22, "90"},
    {"Cooked carrots", "10 spaces", 13, "85 to 92"},
    {"Honey", "2 tabs", 22, "85"},
    {"Cornflakes", "1 tab", 13, "80 to 85"},
    {"Popcorn", "2 tabs", 13, "80 to 85"},
    {"Rice cakes", "1 tab", 22, "85"},
    {"Instant rice", "1 tab", 22, "85"},
    {"Puffed rice", "1 tab", 22, "85"},
    {"White rice", "2 tabs", 13, "70 to 72"},
    {"Pumpkin", "2 tabs", 22, "75"},
    {"Watermelon", "1 tab", 22, "75"},
    {"Whole Wheat Bread", "2 spaces", 23, "72"},
    {"White Bread", "1 tab", 22, "72"},
    {"Sugar", "2 tabs", 22, "70"},
    {"Most cereals (sugar)", "1 space", 22, "70"},
    {"Chocolate bars", "1 tab", 22, "70"},
    {"Cookies", "2 tabs", 22, "70"},
    {"Colas", "2 tabs", 22, "70"},
    {"Ravioli", "2 tabs", 22, "70"},
    {"Boiled potato", "1 tab", 22, "70"},
    {"Unpeeled potato", "1 tab", 22, "65"},
    {"Beets", "2 tabs", 22, "65"},
    {"Museli", "2 tabs", 22, "65"},
    {"Brown rice", "1 tab", 22, "65"},
    {"Raisins", "2 tabs", 22, "65"},
    {"Bananas", "2 tabs", 13, "60 to 62"},
    {"Cantaloupe", "1 tab", 22, "60"},
    {"Pastry", "2 tabs", 22, "59"},
};
const Row kLowIndex[] = {
    {"Spaghetti", "2 tabs", 21, "50"},
    {"Peas, canned", "1 tab", 21, "50"},
    {"Peas, fresh", "1 tab", 21, "40"},
    {"Bran", "2 tabs", 21, "50"},
    {"Sweet potatoes", "1 tab", 21, "50"},
    {"Grapes", "2 tabs", 21, "45"},
    {"Sugar-free cereal", "1 tab", 21, "40"},
    {"Oatmeal", "2 tabs", 21, "40"},
    {"Oranges", "2 tabs", 21, "40"},
    {"Kidney beans", "1 tab", 21, "40"},
    {"Pumpernickel", "1 tab", 21, "40"},
    {"Rye bread", "19 spaces", 21, "40"},
    {"100% Whole Wheat Bread", "2 spaces", 11, "40"},
    {"Apples", "2 tabs", 21, "39"},
    {"Tomatoes", "2 tabs", 21, "38"},
    {"Chick peas", "1 tab", 12, "30 to 36"},
    {"Lima beans", "1 tab", 21, "36"},
    {"Yoghurt", "2 tabs", 21, "35"},
    {"Figs", "2 tabs", 21, "35"},
    {"Dried Apricots", "1 tab", 21, "35"},
    {"Pears", "2 tabs", 21, "34"},
    {"Milk", "2 tabs", 21, "34"},
    {"Skim milk", "2 tabs", 21, "32"},
    {"Quinoa", "2 tabs", 12, "32 to 35"},
    {"Raw carrots", "1 tab", 21, "30"},
    {"Dried beans", "1 tab", 21, "30"},
    {"Lentils", "2 tabs", 21, "30"},
    {"Fruit", "2 tabs", 21, "30"},
    {"Most beans", "1 tab", 21, "30"},
    {"Peaches", "2 tabs", 21, "26"},
    {"Plums", "2 tabs", 21, "25"},
    {"Cherries", "2 tabs", 21, "23"},
    {"Fructose", "2 tabs", 21, "20"},
    {"Onions", "2 tabs", 21, "15"},
    {"Soybeans", "2 tabs", 21, "15"},
    {"Garlic", "2 tabs", 21, "15"},
    {"Most Vegetables", "1 tab", 21, "15"},
    {"Zucchini", "2 tabs", 21, "15"},
    {"Peanuts", "2 tabs", 21, "13"},
};
// clang-format on

template <size_t N>
QList<Row> rowsOf(const Row (&rows)[N]) {
    return QList<Row>(std::begin(rows), std::end(rows));
}

QList<Row> rowsOf(const QString& list) { return list == "List1" ? rowsOf(kHighIndex) : rowsOf(kLowIndex); }

QStringList textsOf(const QList<Row>& rows) {
    QStringList texts;
    for (const Row& row : rows)
        texts.append(row.text());
    return texts;
}

// How each page opens from the main menu: the button that shows the menu's frame, then the
// page's own button in it.
const test::MenuEntry kMenu[] = {
    {"frmDiabetes", "cmdTextFiles", "cmdDiabetes"},
    {"frmGlycemicIndex", "cmdTools", "cmdGlycemicIndex"},
    {"frmSugar2", "cmdTextFiles", "cmdSugar2"},
};

// The stored description of a window's control, as the program reads it.
description::ResolvedControl storedControl(const QString& window, const QString& name) {
    const Result<description::ResolvedForm> form = description::readDescription(description::Descriptions::builtIn(),
                                                                                window);
    if (!form.ok())
        qFatal("%s", qPrintable(form.error()));
    const description::ResolvedControl* control = description::findControl(form->controls, name);
    if (!control)
        qFatal("%s has no control %s", qPrintable(window), qPrintable(name));
    return *control;
}

const QString kSubHeading = "Regulation through Diet and the Glycemic Index:";

}  // namespace

class TestDiabetesPages : public QObject {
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
        QTest::addColumn<QStringList>("buttons");  // what a user can press, left to right
        QTest::newRow("diabetes 1") << "frmDiabetes"
                                    << "Sugar, Glucose and Type II Diabetes 1/3" << QStringList{">"};
        QTest::newRow("diabetes 2") << "frmDiabetes2"
                                    << "Sugar, Glucose and Type II Diabetes 2/3" << QStringList{"<", ">"};
        QTest::newRow("diabetes 3") << "frmDiabetes3"
                                    << "Sugar, Glucose and Type II Diabetes3/3" << QStringList{"<", "Close"};
        QTest::newRow("glycemic index") << "frmGlycemicIndex"
                                        << "Dietary Essentials for permanent long term weight loss:" << QStringList{};
    }
    // Each page shows its caption and the buttons it has: the first page neither "<" nor
    // "Close", the glycemic index page none at all (its close box closes it).
    void eachPageHasItsCaptionAndButtons_data() { pages_data(); }
    void eachPageHasItsCaptionAndButtons() {
        QFETCH(QString, page);
        QFETCH(QString, caption);
        QFETCH(QStringList, buttons);
        Form* form = reach(page);
        QCOMPARE(form->windowTitle(), caption);
        const QStringList captions = test::shownButtonsLeftToRight(form);
        QCOMPARE(captions, buttons);
    }

    void menuEntries_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("caption");  // the menu button's
        QTest::newRow("Diabetes") << "frmDiabetes"
                                  << "Diabetes";
        QTest::newRow("Glycemic Index") << "frmGlycemicIndex"
                                        << "Glycemic Index";
    }
    // The menu's button opens its page beside the menu; pressed again it brings the same
    // window forward.
    void theMenuOpensThePage_data() { menuEntries_data(); }
    void theMenuOpensThePage() {
        QFETCH(QString, page);
        QFETCH(QString, caption);
        const test::MenuEntry& entry = test::menuEntry(kMenu, page);
        driver.click(menu, entry.frameButton);
        QCOMPARE(driver.shownText(menu, entry.button), caption);
        Form* form = driver.clickToOpen(menu, entry.button, page);
        QVERIFY(form->isVisible());
        QVERIFY(menu->isVisible());
        QApplication::setActiveWindow(menu);
        driver.click(menu, entry.button);
        QCOMPARE(Forms::instance().find(page), form);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), form, velmora::test::kEventsComeWithin);
        QCOMPARE(loadedNames(), QStringList({"frmMenu", page}));
    }

    void steps_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("effect");  // next, link or close
        QTest::addColumn<QString>("target");
        QTest::newRow("1: >") << "frmDiabetes"
                              << "cmdDiabetes2"
                              << "next"
                              << "frmDiabetes2";
        QTest::newRow("2: <") << "frmDiabetes2"
                              << "cmdBack"
                              << "next"
                              << "frmDiabetes";
        QTest::newRow("2: >") << "frmDiabetes2"
                              << "cmdNext"
                              << "next"
                              << "frmDiabetes3";
        QTest::newRow("2: glycemic index") << "frmDiabetes2"
                                           << "lblGIndex"
                                           << "link"
                                           << "frmGlycemicIndex";
        QTest::newRow("3: <") << "frmDiabetes3"
                              << "cmdBack"
                              << "next"
                              << "frmDiabetes2";
        QTest::newRow("3: Close") << "frmDiabetes3"
                                  << "cmdClose"
                                  << "close"
                                  << "";
        QTest::newRow("sugar 2: diabetes") << "frmSugar2"
                                           << "lblDiabetes"
                                           << "link"
                                           << "frmDiabetes";
    }
    // Every button and link of the series: "<" and ">" open their page before their own
    // closes; a link opens its page and keeps its own, and pressed again only brings the same
    // window forward; "Close" closes its page alone.
    void everyButtonAndLinkLeadsWhereItSays_data() { steps_data(); }
    void everyButtonAndLinkLeadsWhereItSays() {
        QFETCH(QString, page);
        QFETCH(QString, control);
        QFETCH(QString, effect);
        QFETCH(QString, target);
        QPointer<Form> form = reach(page);
        if (effect == "next")
            test::checkItTurnsThePage(driver, form, page, control, target);
        else if (effect == "link")
            test::checkItOpensBeside(driver, form, page, control, target);
        else
            test::checkItClosesThePage(driver, form, page, control);
    }

    // Forth to the third page and back to the first: after each press exactly one page of
    // the series is open, beside the menu, and a page reached again is a fresh one.
    void walkingTheSeriesForthAndBack() {
        const QStringList presses = {"cmdDiabetes2", "cmdNext", "cmdBack", "cmdBack"};
        const QStringList pages = {"frmDiabetes2", "frmDiabetes3", "frmDiabetes2", "frmDiabetes"};
        test::walkTheSeries(driver, reach("frmDiabetes"), presses, pages);
    }

    // "See: Diabetes" on Sugar 2/3 while the user reads Diabetes 3/3: the first page had
    // closed on the way, so the link opens a new one beside the third; each then goes on by
    // its own buttons, and "<" of the third page finds the second already open and brings
    // it forward.
    void theSugarLinkOpensANewFirstPageBesideTheThird() {
        QPointer<Form> third = reach("frmDiabetes3");
        Form* sugar = openFromMenu("frmSugar2");
        QPointer<Form> first = driver.clickToOpen(sugar, "lblDiabetes", "frmDiabetes");
        QCOMPARE(loadedNames(), QStringList({"frmMenu", "frmDiabetes3", "frmSugar2", "frmDiabetes"}));
        QVERIFY(third && third->isVisible() && first->isVisible());

        QPointer<Form> second = driver.clickToOpen(first, "cmdDiabetes2", "frmDiabetes2");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
        QCOMPARE(loadedNames(), QStringList({"frmMenu", "frmDiabetes3", "frmSugar2", "frmDiabetes2"}));
        QCOMPARE(driver.clickToOpen(third, "cmdBack", "frmDiabetes2"), second.data());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(third.isNull());
        QCOMPARE(loadedNames(), QStringList({"frmMenu", "frmSugar2", "frmDiabetes2"}));
    }

    // The glycemic index link brings the page forward as the user left it: what was typed
    // into its key points stays while it is open.
    void theLinkBringsTheGlycemicIndexPageForwardUnchanged() {
        Form* second = reach("frmDiabetes2");
        Form* index = driver.clickToOpen(second, "lblGIndex", "frmGlycemicIndex");
        auto* box = driver.control<QPlainTextEdit>(index, "Text2");
        box->moveCursor(QTextCursor::End);
        QTest::keyClicks(box, "my notes");
        const QString typed = box->toPlainText();
        QApplication::setActiveWindow(second);
        QCOMPARE(driver.clickToOpen(second, "lblGIndex", "frmGlycemicIndex"), index);
        QCOMPARE(driver.text(index, "Text2"), typed);
        QVERIFY(typed.endsWith("my notes"));
    }

    // The link to the glycemic index page is drawn as a link: underlined, blue, with the
    // link pointer.
    void theGlycemicIndexLinkLooksLikeALink() {
        Form* second = reach("frmDiabetes2");
        auto* link = driver.control<QLabel>(second, "lblGIndex");
        QVERIFY(link->font().underline());
        QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 192));
        QCOMPARE(link->cursor().shape(), Qt::BitmapCursor);
    }

    void theQuotedTexts_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        // clang-format off
        QTest::newRow("diabetes 1 title") << "frmDiabetes" << "lblTitle" << "Diabetes Introduction";
        QTest::newRow("stage 1") << "frmDiabetes" << "lblStage1" << "Stage 1: Development of Insulin Resistance.";
        QTest::newRow("stage 2") << "frmDiabetes" << "lblStage2" << "Stage 2: Insulin Resistance with Hyperinsulinism.";
        QTest::newRow("stage 3") << "frmDiabetes" << "lblStage3" << "Stage 3: Insulin Resistance with Hyperinsulinism and an abnormal GTT result.";
        QTest::newRow("stage 4") << "frmDiabetes" << "lblStage4" << "Stage 4: Type II Diabetes with high Insulin levels.";
        QTest::newRow("stage 5") << "frmDiabetes" << "lblStage5" << "Stage 5: Type II Diabetes with low Insulin levels.";
        QTest::newRow("diabetes 2 title") << "frmDiabetes2" << "lblTitle" << "Nutrition and Type II Diabetes";
        QTest::newRow("glycemic index link") << "frmDiabetes2" << "lblGIndex" << "Open Foods: Glycemic Index";
        QTest::newRow("nutrients heading") << "frmDiabetes2" << "lblNutrients" << "Beneficial Nutrients";
        QTest::newRow("nutrient 1") << "frmDiabetes2" << "lblNutrient1" << "Vitamin C:";
        QTest::newRow("nutrient 2") << "frmDiabetes2" << "lblNutrient2" << "Taurine:";
        QTest::newRow("nutrient 3") << "frmDiabetes2" << "lblNutrient3" << "B-Complex:";
        QTest::newRow("nutrient 4") << "frmDiabetes2" << "lblNutrient4" << "Zinc:";
        QTest::newRow("nutrient 5") << "frmDiabetes2" << "lblNutrient5" << "Manganese:";
        QTest::newRow("nutrient 6") << "frmDiabetes2" << "lblNutrient6" << "Bioflavonoid Complex:";
        QTest::newRow("nutrient 7") << "frmDiabetes2" << "lblNutrient7" << "Alpha Lipoic Acid:";
        QTest::newRow("nutrient 8") << "frmDiabetes2" << "lblNutrient8" << "Chromium picolinate:";
        QTest::newRow("nutrient 9") << "frmDiabetes2" << "lblNutrient9" << "Calcium, Potassium and Magnesium :";
        QTest::newRow("herbs heading") << "frmDiabetes2" << "lblAyurvedic" << "Ayurvedic Herbs used to regulate blood sugar levels";
        QTest::newRow("diabetes 3 title") << "frmDiabetes3" << "lblTitle" << "Anti-Diabetic Foods";
        QTest::newRow("food 1") << "frmDiabetes3" << "lblFood1" << "Apples";
        QTest::newRow("food 2") << "frmDiabetes3" << "lblFood2" << "Bearberry";
        QTest::newRow("food 3") << "frmDiabetes3" << "lblFood3" << "Broccoli";
        QTest::newRow("food 4") << "frmDiabetes3" << "lblFood4" << "Brown rice";
        QTest::newRow("food 5") << "frmDiabetes3" << "lblFood5" << "Fenugreek";
        QTest::newRow("food 6") << "frmDiabetes3" << "lblFood6" << "Garlic";
        QTest::newRow("food 7") << "frmDiabetes3" << "lblFood7" << "Huckleberry";
        QTest::newRow("food 8") << "frmDiabetes3" << "lblFood8" << "Jerusalem artichoke";
        QTest::newRow("food 9") << "frmDiabetes3" << "lblFood9" << "Oat bran";
        QTest::newRow("food 10") << "frmDiabetes3" << "lblFood10" << "Onions";
        QTest::newRow("food 11") << "frmDiabetes3" << "lblFood11" << "Rye bread";
        QTest::newRow("food 12") << "frmDiabetes3" << "lblFood12" << "Soybeans";
        QTest::newRow("food 13") << "frmDiabetes3" << "lblFood13" << "Whole grains";
        QTest::newRow("sources lead-in") << "frmDiabetes3" << "lblSources" << "Nutrition and Diabetes Sources:";
        QTest::newRow("weight loss title") << "frmGlycemicIndex" << "Label1" << "Dietary Essentials for Permanent Long Term Weight Loss";
        QTest::newRow("key points") << "frmGlycemicIndex" << "Label3" << "What causes Overweight? - Key points for weight loss:";
        QTest::newRow("high index heading") << "frmGlycemicIndex" << "Label2" << "Food with a high Glycemic Index (GI)";
        QTest::newRow("low index heading") << "frmGlycemicIndex" << "Label4" << "Recommended Food with a low GI";
        // clang-format on
    }
    // The titles, stage lines, names, foods and headings the pages quote read exactly so,
    // where a user sees them.
    void theQuotedTextsReadExactly_data() { theQuotedTexts_data(); }
    void theQuotedTextsReadExactly() {
        QFETCH(QString, page);
        QFETCH(QString, control);
        QFETCH(QString, text);
        QCOMPARE(driver.shownText(reach(page), control), text);
    }

    void citations_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("labels");  // the lines that cite the work
        QTest::addColumn<QStringList>("work");    // the title, then the other parts the lines name
        QTest::newRow("corticosteroids") << "frmDiabetes" << QStringList{"lblFootnote"}
                                         << QStringList{"The Merck Manual of Diagnosis and Therapy",
                                                        "Eighteenth edition", "2006"};
        QTest::newRow("nutrition") << "frmDiabetes3" << QStringList{"lblSource1"}
                                   << QStringList{"Modern Nutrition in Health and Disease", "Eleventh edition",
                                                  "Lippincott Williams & Wilkins", "2014"};
        QTest::newRow("herbs") << "frmDiabetes3" << QStringList{"lblSource2", "lblSource3"}
                               << QStringList{"Herbal Medicines", "Third edition", "Joanne Barnes",
                                              "J. David Phillipson", "London: Pharmaceutical Press, 2007"};
    }
    // Every work a page cites is listed in the program's sources document, title, authors,
    // publisher and year alike.
    void everyCitedWorkIsInTheSources_data() { citations_data(); }
    void everyCitedWorkIsInTheSources() {
        QFETCH(QString, page);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, work);
        Form* form = reach(page);
        QStringList lines;
        for (const QString& label : labels)
            lines.append(driver.shownText(form, label));
        const QString shown = lines.join(' ');
        for (const QString& part : work)
            QVERIFY2(shown.contains(part), qPrintable(labels.join('+') + " does not name " + part));
        const QStringList sources = test::sourcesDocumentLines();
        QVERIFY(!sources.isEmpty());
        QVERIFY2(test::listsWork(sources, work), qPrintable(work.join(", ") + " is not in the sources document"));
    }

    void lists_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("heading");  // the label above it
        QTest::addColumn<QString>("headingText");
        QTest::newRow("high index") << "List1"
                                    << "Label2"
                                    << "Food with a high Glycemic Index (GI)";
        QTest::newRow("low index") << "List2"
                                   << "Label4"
                                   << "Recommended Food with a low GI";
    }
    // Each list holds its rows exactly and in the order of the table of foods ("White rice",
    // 70 to 72, before "Pumpkin", 75; "Peas, fresh", 40, between two rows of 50): as stored,
    // and as the list shows them under their heading, tabs, periods and blanks alike.
    void eachListHoldsItsRowsInOrder_data() { lists_data(); }
    void eachListHoldsItsRowsInOrder() {
        QFETCH(QString, list);
        QFETCH(QString, heading);
        QFETCH(QString, headingText);
        const QStringList expected = textsOf(rowsOf(list));
        QCOMPARE(storedControl("frmGlycemicIndex", list).items, expected);
        Form* page = openFromMenu("frmGlycemicIndex");
        QCOMPARE(driver.shownText(page, heading), headingText);
        QVERIFY(driver.isShown(page, list));
        QCOMPARE(driver.lines(page, list), expected);
        QVERIFY(!driver.control<QListWidget>(page, list)->isSortingEnabled());
    }

    // The rows whose gap is made of tabs line up: each reaches the same tab stop, so their
    // runs of periods, which the table counts to end together, end within the width of a
    // period of each other, every value inside the list. One row cannot: "Rice cakes" is as
    // wide as "White rice" in this typeface but has one tab where "White rice" has two, so no
    // stops a fixed distance apart take both to the same place; it reaches the stop before
    // the others. (The rows with blanks for a gap stand where their blanks put them.)
    void theTabbedRowsLineUp_data() { lists_data(); }
    void theTabbedRowsLineUp() {
        QFETCH(QString, list);
        Form* page = openFromMenu("frmGlycemicIndex");
        auto* box = driver.control<QListWidget>(page, list);
        const int right = box->viewport()->mapTo(box, QPoint(box->viewport()->width(), 0)).x();
        const QList<Row> rows = rowsOf(list);
        QMap<int, QString> ends;  // where a row ends: its food
        int riceCakes = -1;
        for (int i = 0; i < rows.size(); ++i) {
            const int end = driver.lineEnd(page, list, i);
            QVERIFY2(end > 0 && end < right, qPrintable(QString("%1 ends at %2").arg(rows[i].food).arg(end)));
            if (QLatin1String(rows[i].food) == "Rice cakes")
                riceCakes = end;
            else if (rows[i].tabbed())
                ends.insert(end, rows[i].food);
        }
        QVERIFY(!ends.isEmpty());
        const int period = QFontMetrics(box->font()).horizontalAdvance('.');
        QVERIFY2(ends.lastKey() - ends.firstKey() <= period, qPrintable(QString("%1 ends at %2, %3 at %4")
                                                                            .arg(ends.first())
                                                                            .arg(ends.firstKey())
                                                                            .arg(ends.last())
                                                                            .arg(ends.lastKey())));
        if (riceCakes >= 0)
            QVERIFY(riceCakes < ends.firstKey());
    }

    // Picking a row only selects it: no window opens or closes and nothing is said.
    void pickingARowOnlySelectsIt_data() { lists_data(); }
    void pickingARowOnlySelectsIt() {
        QFETCH(QString, list);
        Form* page = openFromMenu("frmGlycemicIndex");
        test::WindowSteps steps;
        const int row = driver.pick(page, list, rowsOf(list).at(3).text());
        QCOMPARE(row, 3);
        QTest::keyClick(driver.control<QListWidget>(page, list), Qt::Key_Down);
        QCOMPARE(driver.control<QListWidget>(page, list)->currentRow(), 4);
        QVERIFY(steps.steps.isEmpty());
        QVERIFY(driver.takeMessages().isEmpty());
        QCOMPARE(loadedNames(), QStringList({"frmMenu", "frmGlycemicIndex"}));
    }

    // The key points as stored: a first line of one blank, then text lines indented by two
    // blanks, six paragraphs apart by one empty line each, the fourth opening with its
    // sub-heading, and a line break at the end.
    void theKeyPointsAreStoredInTheirShape() {
        const QString text = storedControl("frmGlycemicIndex", "Text2").text;
        QVERIFY(text.endsWith('\n'));
        QVERIFY2(!text.contains('\r'), "every line ends with one line break");
        QStringList lines = text.split('\n');
        lines.removeLast();  // after the final line break
        QCOMPARE(lines.first(), QString(" "));
        QList<QStringList> paragraphs{{}};
        for (const QString& line : lines.mid(1)) {
            if (line.isEmpty()) {
                QVERIFY2(!paragraphs.last().isEmpty(), "two empty lines in a row");
                paragraphs.append(QStringList());
                continue;
            }
            QVERIFY2(line.startsWith("  ") && !line.at(2).isSpace(), qPrintable("not indented by two blanks: " + line));
            paragraphs.last().append(line);
        }
        QCOMPARE(paragraphs.size(), 6);
        QVERIFY(!paragraphs.last().isEmpty());
        QCOMPARE(paragraphs[3].first(), "  " + kSubHeading);
        for (int i = 0; i < paragraphs.size(); ++i) {
            if (i != 3)
                QVERIFY(!paragraphs[i].join(' ').contains(kSubHeading));
        }
    }

    // The key points show as stored in a box the user may scroll and type in; what was typed
    // is gone once the page is closed (by its close box) and opened again.
    void typedKeyPointsAreGoneAtTheNextOpening() {
        const QString stored = storedControl("frmGlycemicIndex", "Text2").text;
        QPointer<Form> page = openFromMenu("frmGlycemicIndex");
        auto* box = driver.control<QPlainTextEdit>(page, "Text2");
        QCOMPARE(driver.text(page, "Text2"), stored);
        QVERIFY(!box->isReadOnly());
        QVERIFY(box->verticalScrollBar()->isVisible());
        QVERIFY(!box->horizontalScrollBar()->isVisible());

        box->setFocus();
        QTest::keyClicks(box, "typed ");
        QVERIFY(driver.text(page, "Text2") != stored);
        page->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(page.isNull());
        QCOMPARE(loadedNames(), QStringList{"frmMenu"});
        QCOMPARE(driver.text(openFromMenu("frmGlycemicIndex"), "Text2"), stored);
    }

    // Every page takes the user's placement: "0" a normal window in the top-left corner at
    // the design size, anything else maximized. The second page is taller, to hold its
    // cautions whole.
    void placement_data() {
        test::WindowDriver::addPlacementRows({"frmDiabetes", "frmDiabetes2", "frmDiabetes3", "frmGlycemicIndex"});
    }
    void placement() {
        QFETCH(QString, page);
        // 11880 x 8010 twips, the second page 11880 x 8745
        driver.checkPlacement(page == "frmDiabetes2" ? QSize(792, 583) : QSize(792, 534));
    }

private:
    // The page opened by its menu button (once the menu shows the frame that holds it).
    Form* openFromMenu(const QString& page) {
        const test::MenuEntry& entry = test::menuEntry(kMenu, page);
        if (!driver.isShown(menu, entry.button))
            driver.click(menu, entry.frameButton);
        return driver.clickToOpen(menu, entry.button, page);
    }

    // The page as a user reaches it: from the menu, or through the series.
    Form* reach(const QString& page) {
        if (page == "frmDiabetes2")
            return driver.clickToOpen(reach("frmDiabetes"), "cmdDiabetes2", page);
        if (page == "frmDiabetes3")
            return driver.clickToOpen(reach("frmDiabetes2"), "cmdNext", page);
        return openFromMenu(page);
    }

    test::WindowDriver driver;
    Form* menu = nullptr;
};

VELMORA_TEST_MAIN(tst_diabetes_pages, TestDiabetesPages)
#include "tst_diabetes_pages.moc"

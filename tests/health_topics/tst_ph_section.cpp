// The acid-base section, driven through its seven real windows: the row of section buttons
// and the switch between pages, the way in from the main menu, Escape, placement and the
// resize guards, the pH scale, the food lists and the glossary.
#include "page/design_scaler.h"
#include "page/form_builder.h"
#include "page/placement.h"
#include "platform/forms.h"
#include "support/suite.h"
#include "support/window_driver.h"
#include "support/window_steps.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QTest>

using namespace velmora;
using namespace velmora::platform;
using namespace velmora::page;

namespace {

// How a page sets itself up when it loads: A moves to the top-left corner and applies the
// placement mode, B only applies it (and guards its content while it is resized).
enum class Frame { A, B };

struct PageRow {
    const char* name;
    const char* caption;
    Frame frame;
    int guardMs;  // 0: no guard
};

struct SectionButton {
    const char* name;
    const char* caption;
    int left;
    int width;
    const char* opens;
};

struct Rgb {
    int r, g, b;
    QColor colour() const { return QColor(r, g, b); }
};

struct NumberCell {
    const char* text;
    Rgb background;
};

struct Mark {
    const char* label;
    const char* cell;
};

struct Band {
    const char* range;
    const char* text;
    Rgb background;
};

// clang-format off
const PageRow kPages[] = {
    {"frmAcidBase", "Acid-Base Balance", Frame::B, 40},
    {"frmScale", "Acid/Alkaline pH Scale", Frame::B, 40},
    {"frmAlkalineAcid", "Alkaline/Acid forming Foods", Frame::B, 40},
    {"frmTesting", "pH Testing", Frame::B, 40},
    {"frmControl", "pH Control", Frame::B, 40},
    {"frmGlossaryPH", "Glossary: Acid-Base", Frame::A, 0},
    {"frmSummary", "Summary / Sources / Recommended Reading", Frame::A, 0},
};
const SectionButton kButtons[] = {
    {"cmdBalance", "Acid-Base Balance", 0, 1950, "frmAcidBase"},
    {"cmdScale", "pH Scale", 1950, 1590, "frmScale"},
    {"cmdAcidFood", "Alkaline/Acid Food", 3540, 1950, "frmAlkalineAcid"},
    {"cmdTesting", "pH Testing", 5490, 1590, "frmTesting"},
    {"cmdControl", "pH Control", 7080, 1590, "frmControl"},
    {"cmdGlossary", "Glossary", 8670, 1590, "frmGlossaryPH"},
    {"cmdSummary", "Summary", 10260, 1590, "frmSummary"},
};

const char* const kTxtAlkaline[] = {"Apples", "Apricots", "Avocados", "Bananas", "Blackberry", "Blueberry", "Cantaloupe", "Cherry", "Corn", "Coconut", "Currants", "Dates", "Figs", "Grapes", "Grapefruit", "Honeydew", "Lemons", "Limes", "Nectarines", "Oranges", "Onions", "Peaches"};
const char* const kTxtAlkaline2[] = {"Wormwood", "Fennel", "Caraway", "Catnip", "Celery", "Saffron", "Masterwort", "Plantain", "Potato juice", "Slippery Elm", "Pineapples", "Raspberries", "Raisins", "Strawberries", "Tangerines", "Tomatoes", "Watermelon", "Pears", "Honey", "Horseradish", "Mushrooms", "Soy"};
const char* const kTxtAcid[] = {"Coffee", "Alcohol", "Cocoa", "Milk", "Cheese", "Soft drinks", "Sugar", "Meat", "Black tea", "Lentils", "Legumes", "Eggs", "Fish", "Chickpeas", "Olives", "Poultry", "Sauerkraut", "Mustard", "Flour", "Black tea", "Green tea", "Prunes"};
const char* const kTxtAcid2[] = {"Beans", "Mustard", "Cashews", "Peanuts", "Walnuts", "Most oils", "Cranberries", "Vinegar", "Most grains", "Tofu", "Most Drugs", "Pasta", "Brewer's yeast", "Lambsquarter", "Asparagus", "Shellfish", "Prunes", "Plums", "Pepper", "Pasta", "Noodles", "Tobacco"};

// The scale's number column from the top.
const NumberCell kCells[] = {
    {"14", {0, 0, 192}},
    {"13", {0, 0, 192}},
    {"12", {0, 0, 192}},
    {"11", {0, 0, 192}},
    {"10", {0, 0, 192}},
    {"9", {0, 0, 192}},
    {"8", {0, 0, 255}},
    {"7.4", {0, 128, 0}},
    {"7", {255, 128, 0}},
    {"6.8", {255, 0, 0}},
    {"6", {255, 0, 0}},
    {"5", {255, 0, 0}},
    {"4", {255, 0, 0}},
    {"3", {255, 0, 0}},
    {"2", {255, 0, 0}},
    {"1", {255, 0, 0}},
    {"0", {255, 0, 0}},
};
const Mark kMarks[] = {
    {"Lye (concentrated)", "14"},
    {"Ammonia", "11"},
    {"Baking Soda", "9"},
    {"Pancreatic juice at 8.0", "8"},
    {"Urine", "6"},
    {"Coffee", "5"},
    {"Vinegar", "3"},
    {"Lemon juice / Gastric juice", "2"},
    {"Weaker Acids", "1"},
    {"Stronger acids / Battery acid", "0"},
};
// The three band rows with a range cell, from the top; the ideal line lies between the
// second and the third.
const Band kBands[] = {
    {"7.45 - 8.00", "     A blood pH level between 7.45 and 8 is called Alkalosis.", {0, 0, 255}},
    {"7.35 - 7.45", "     Between 7.35 and 7.45 is considered a normal pH range of blood.", {0, 128, 0}},
    {"7.35 - 6.80", "     A blood pH level between 7.35 and 6.8 is called Acidosis.", {255, 128, 0}},
};
const char kIdealLine[] = "For blood a pH level of 7.365 is considered ideal";
const char kUrineLine[] = "Urine may be slightly acidic (pH ranges are for blood tests only).";
const char kUpperPanel[] = "Life is not possible at blood pH levels between 8 and 14.";
const char kLowerPanel[] = "Life is not possible at blood pH levels between 6.8 and 0.";

const char* const kTerms[] = {"Acid:", "Acidosis:", "Alkali:", "Alkalosis:", "Amino acids:", "Base:", "Litmus paper:", "pH:"};
// clang-format on

const QColor kWhite(255, 255, 255);
const QColor kDarkRed(128, 0, 0);
const QColor kDarkGreen(0, 64, 0);
const QColor kNavy(0, 0, 128);
const QColor kYellow(255, 255, 0);
const QColor kLightCyan(192, 255, 255);

// The name the button of `button` has on `page`: the first is cmdAcidBase on the control page.
QString buttonName(const QString& page, const SectionButton& button) {
    if (page == "frmControl" && QLatin1String(button.name) == QLatin1String("cmdBalance"))
        return QStringLiteral("cmdAcidBase");
    return QString::fromUtf8(button.name);
}

const SectionButton& ownButton(const QString& page) {
    for (const SectionButton& button : kButtons) {
        if (page == QLatin1String(button.opens))
            return button;
    }
    qFatal("%s is no page of the section", qPrintable(page));
}

QStringList sectionPages() {
    QStringList pages;
    for (const PageRow& row : kPages)
        pages.append(QString::fromUtf8(row.name));
    return pages;
}

// The pages of the section that are loaded.
QStringList loadedSectionPages() { return test::loadedNamesAmong(sectionPages()); }

// The labels of `window` whose text is `text`.
QList<QLabel*> labelsReading(const QWidget* window, const QString& text) {
    QList<QLabel*> found;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->text() == text)
            found.append(label);
    }
    return found;
}

// The one label of `window` that reads `text`; the test stops when there is none or more.
QLabel* theLabel(const QWidget* window, const QString& text) {
    const QList<QLabel*> found = labelsReading(window, text);
    if (found.size() != 1)
        test::WindowDriver::stopTest(
            QString("%1 labels of %2 read \"%3\"").arg(found.size()).arg(window->objectName(), text),
            test::Where::current());
    return found.first();
}

// Where `w` lies in `ancestor`, in pixels.
QRect within(const QWidget* w, const QWidget* ancestor) { return QRect(w->mapTo(ancestor, QPoint(0, 0)), w->size()); }

QColor backgroundOf(const QWidget* w) { return w->palette().color(w->backgroundRole()); }
QColor textColourOf(const QWidget* w) { return w->palette().color(w->foregroundRole()); }

// Records, when the window it watches closes, whether `target` was open and shown then.
class CloseWatch : public QObject {
public:
    explicit CloseWatch(QString target) : target_(std::move(target)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Close) {
            const Form* open = Forms::instance().find(target_);
            targetShownAtClose = open && open->isVisible();
            closed = true;
        }
        return false;
    }
    bool closed = false;
    bool targetShownAtClose = false;

private:
    QString target_;
};

}  // namespace

class TestPhSection : public QObject {
    Q_OBJECT
private slots:
    void init() { driver.start(page::placement::kNormal); }
    void cleanup() { driver.stop(); }

    void pages_data() {
        QTest::addColumn<QString>("page");
        for (const PageRow& row : kPages)
            QTest::newRow(row.name) << QString::fromUtf8(row.name);
    }

    // The five guarded pages keep every control inside fraResize with a 40 ms timer; the
    // glossary and the summary have neither, so nothing of theirs ever hides.
    void eachPageHasItsCaptionAndFrame_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("guarded");
        QTest::addColumn<int>("guardMs");
        for (const PageRow& row : kPages)
            QTest::newRow(row.name) << QString::fromUtf8(row.name) << QString::fromUtf8(row.caption)
                                    << (row.frame == Frame::B) << row.guardMs;
    }
    void eachPageHasItsCaptionAndFrame() {
        QFETCH(QString, page);
        QFETCH(QString, caption);
        QFETCH(bool, guarded);
        QFETCH(int, guardMs);
        Form* form = driver.open(page);
        QCOMPARE(form->windowTitle(), caption);
        auto* content = form->findChild<QWidget*>("fraResize");
        auto* timer = form->findChild<platform::Delay*>("Timer1");
        QCOMPARE(content != nullptr, guarded);
        QCOMPARE(timer != nullptr, guarded);
        if (!guarded)
            return;
        QCOMPARE(timer->interval(), guardMs);
        for (QWidget* w : form->findChildren<QWidget*>()) {
            if (w != content && w->parentWidget() == form)
                QFAIL(qPrintable(w->objectName() + " lies outside fraResize"));
        }
    }

    // Every page has the same seven buttons in one row along its top, and no other button:
    // a page is left through them or the close box. Each caption shows on one line.
    void everyPageCarriesTheRowOfSectionButtons_data() { pages_data(); }
    void everyPageCarriesTheRowOfSectionButtons() {
        QFETCH(QString, page);
        Form* form = driver.open(page);
        auto* scaler = form->findChild<DesignScaler*>();
        QStringList expected;
        for (const SectionButton& b : kButtons) {
            const QString name = buttonName(page, b);
            expected.append(name);
            auto* button = driver.control<QPushButton>(form, name);
            QCOMPARE(button->text(), QString::fromUtf8(b.caption));
            QCOMPARE(within(button, form).topLeft(), QPoint(b.left / 15, 0));
            QCOMPARE(scaler->designOf(button)->rect, QRect(b.left, 0, b.width, 375));
            QCOMPARE(scaler->designOf(button)->fontPoints, 11.25);
            QCOMPARE(button->font().family(), QString("Times New Roman"));
            QCOMPARE(backgroundOf(button), kWhite);
            QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) < button->width() - 8,
                     qPrintable(name + "'s caption does not fit on one line"));
        }
        QStringList buttons;
        for (const QPushButton* button : form->findChildren<QPushButton*>())
            buttons.append(button->objectName());
        buttons.sort();
        expected.sort();
        QCOMPARE(buttons, expected);
    }

    // A button of another page opens that page and then closes this one: the target is
    // open and shown before this page closes, this page's window is released, and one page
    // of the section is open.
    void aSectionButtonOpensItsPageThenClosesThisOne_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("target");
        for (const PageRow& row : kPages) {
            const QString page = QString::fromUtf8(row.name);
            for (const SectionButton& b : kButtons) {
                const QString target = QString::fromUtf8(b.opens);
                if (target == page)
                    continue;
                const QString button = buttonName(page, b);
                QTest::addRow("%s %s", row.name, qPrintable(button)) << page << button << target;
            }
        }
    }
    void aSectionButtonOpensItsPageThenClosesThisOne() {
        QFETCH(QString, page);
        QFETCH(QString, button);
        QFETCH(QString, target);
        QPointer<Form> form = openSettled(page);
        CloseWatch watch(target);
        form->installEventFilter(&watch);
        driver.click(form, button);
        QVERIFY2(watch.closed, qPrintable(page + " did not close"));
        QVERIFY2(watch.targetShownAtClose, qPrintable(target + " was not open when " + page + " closed"));
        Form* opened = Forms::instance().find(target);
        QVERIFY(opened && opened->isVisible());
        QVERIFY(!Forms::instance().find(page));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(form.isNull());
        QCOMPARE(loadedSectionPages(), QStringList{target});
    }

    // The page's own button neither closes the page nor opens another one, and leaves the
    // window as the user left it: its size and the text typed into a food list.
    void thePagesOwnButtonLeavesThePageAsItWas_data() { pages_data(); }
    void thePagesOwnButtonLeavesThePageAsItWas() {
        QFETCH(QString, page);
        QPointer<Form> form = openSettled(page);
        form->resize(700, 500);
        if (!waitForContent(form))
            return;
        QPlainTextEdit* list = form->findChild<QPlainTextEdit*>("txtAcid");
        if (list) {
            list->moveCursor(QTextCursor::End);
            QTest::keyClicks(list, "Kale");
        }
        const QString typed = list ? list->toPlainText() : QString();
        const QList<Form*> before = Forms::instance().loaded();
        driver.click(form, buttonName(page, ownButton(page)));
        QCOMPARE(driver.takeMessages(), QStringList{"Already open!"});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(form, qPrintable(page + " closed"));
        QCOMPARE(Forms::instance().loaded(), before);
        QVERIFY(form->isVisible());
        QCOMPARE(form->size(), QSize(700, 500));
        if (list)
            QCOMPARE(list->toPlainText(), typed);
    }

    // The menu's "Acid-Base Balance" opens the section's first page and stays open.
    void theMenuOpensTheSectionAndStaysOpen() {
        Form* menu = driver.open("frmMenu");
        QCOMPARE(driver.text(menu, "cmdAcidBase"), QString("Acid-Base Balance"));
        Form* page = driver.clickToOpen(menu, "cmdAcidBase", "frmAcidBase");
        QCOMPARE(page->windowTitle(), QString("Acid-Base Balance"));
        QVERIFY(Forms::instance().find("frmMenu") == menu && menu->isVisible());
    }

    // The menu can open the first page while another page of the section is open; both
    // stay open. Switching to it then brings the same window to the front without loading
    // it again (the placement, which would make it a normal window, is not applied again).
    void switchingToAnOpenFirstPageRaisesItWithoutLoadingIt() {
        Form* menu = driver.open("frmMenu");
        Form* first = driver.clickToOpen(menu, "cmdAcidBase", "frmAcidBase");
        if (!driver.settled(first))
            return;
        Form* scale = driver.clickToOpen(first, "cmdScale", "frmScale");
        QTRY_VERIFY_WITH_TIMEOUT(!Forms::instance().find("frmAcidBase"), velmora::test::kEventsComeWithin);
        QPointer<Form> again = driver.clickToOpen(menu, "cmdAcidBase", "frmAcidBase");
        QVERIFY(!(again->windowState() & Qt::WindowMaximized));
        QCOMPARE(loadedSectionPages(), (QStringList{"frmScale", "frmAcidBase"}));
        again->showMaximized();
        again->setProperty("marker", 7);
        scale->activateWindow();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), scale, velmora::test::kEventsComeWithin);
        if (!driver.settled(scale))
            return;
        driver.click(scale, "cmdBalance");
        QCOMPARE(Forms::instance().find("frmAcidBase"), again.data());
        QCOMPARE(again->property("marker").toInt(), 7);
        QVERIFY(again->windowState() & Qt::WindowMaximized);
        QVERIFY(!Forms::instance().find("frmScale"));
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), again.data(), velmora::test::kEventsComeWithin);
        QVERIFY(Forms::instance().find("frmMenu"));
    }

    void foodLists_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("alkaline 1") << "txtAlkaline" << test::strings(kTxtAlkaline) << kDarkGreen;
        QTest::newRow("alkaline 2") << "txtAlkaline2" << test::strings(kTxtAlkaline2) << kDarkGreen;
        QTest::newRow("acid 1") << "txtAcid" << test::strings(kTxtAcid) << QColor(255, 0, 0);
        QTest::newRow("acid 2") << "txtAcid2" << test::strings(kTxtAcid2) << QColor(255, 0, 0);
    }

    // Each food list holds its 22 items in order, repeats included, every one ended by a
    // line break; the box can be typed into and shows every line without a scroll bar, also
    // when more is typed into it than it shows.
    void theFoodListsHoldTheirItems_data() { foodLists_data(); }
    void theFoodListsHoldTheirItems() {
        QFETCH(QString, box);
        QFETCH(QStringList, items);
        QFETCH(QColor, colour);
        QCOMPARE(items.size(), 22);
        Form* form = openSettled("frmAlkalineAcid");
        auto* list = driver.control<QPlainTextEdit>(form, box);
        QCOMPARE(list->toPlainText(), items.join('\n') + '\n');
        QVERIFY(!list->isReadOnly());
        QVERIFY(list->isVisible());
        QCOMPARE(list->palette().color(QPalette::Text), colour);
        QCOMPARE(list->palette().color(QPalette::Base), kWhite);
        QVERIFY(QTest::qWaitForWindowExposed(form, velmora::test::kEventsComeWithin));
        QCoreApplication::processEvents();
        QVERIFY2(!list->verticalScrollBar()->isVisible(), "the list does not show all its lines");
        QVERIFY(!list->horizontalScrollBar()->isVisible());
        // Lines typed beyond the box's height bring no scroll bar either.
        list->moveCursor(QTextCursor::End);
        for (int i = 0; i < 10; ++i) {
            QTest::keyClick(list, Qt::Key_Return);
            QTest::keyClicks(list, "Kale");
        }
        QCoreApplication::processEvents();
        QVERIFY(!list->verticalScrollBar()->isVisible());
    }

    // Text typed into a food list is gone once the page has been left and opened again.
    void typedTextIsGoneAfterLeavingThePage_data() { foodLists_data(); }
    void typedTextIsGoneAfterLeavingThePage() {
        QFETCH(QString, box);
        QFETCH(QStringList, items);
        Form* form = openSettled("frmAlkalineAcid");
        auto* list = driver.control<QPlainTextEdit>(form, box);
        list->moveCursor(QTextCursor::End);
        QTest::keyClicks(list, "Kale");
        QCOMPARE(list->toPlainText(), items.join('\n') + "\nKale");
        Form* scale = driver.clickToOpen(form, "cmdScale", "frmScale");
        if (!driver.settled(scale))
            return;
        form = driver.clickToOpen(scale, "cmdAcidFood", "frmAlkalineAcid");
        QCOMPARE(driver.control<QPlainTextEdit>(form, box)->toPlainText(), items.join('\n') + '\n');
    }

    // Escape on the food page ends the program through the orderly exit, wherever the focus
    // is; another key does nothing. The other pages ignore Escape.
    void escapeEndsTheProgramOnTheFoodPageOnly_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("focus");  // the control that has the key, or the window
        QTest::addColumn<bool>("ends");
        for (const PageRow& row : kPages) {
            const bool food = QLatin1String(row.name) == QLatin1String("frmAlkalineAcid");
            QTest::addRow("%s", row.name) << QString::fromUtf8(row.name) << "" << food;
        }
        QTest::newRow("frmAlkalineAcid, in a food list") << "frmAlkalineAcid"
                                                         << "txtAlkaline2" << true;
        QTest::newRow("frmAlkalineAcid, on a section button") << "frmAlkalineAcid"
                                                              << "cmdTesting" << true;
        QTest::newRow("frmTesting, on a section button") << "frmTesting"
                                                         << "cmdScale" << false;
    }
    void escapeEndsTheProgramOnTheFoodPageOnly() {
        QFETCH(QString, page);
        QFETCH(QString, focus);
        QFETCH(bool, ends);
        driver.open("frmMenu");
        Form* form = openSettled(page);
        QWidget* target = focus.isEmpty() ? static_cast<QWidget*>(form) : driver.control(form, focus);
        QTest::keyClick(target, Qt::Key_F2);
        QCOMPARE(driver.seams().endProgramCalls, 0);
        QTest::keyClick(target, Qt::Key_Escape);
        QCOMPARE(driver.seams().endProgramCalls, ends ? 1 : 0);
        if (ends) {
            QVERIFY(Forms::instance().loaded().isEmpty());
        } else {
            QCOMPARE(Forms::instance().find(page), form);
            QVERIFY(form->isVisible());
        }
    }

    // "0" gives a normal window of the design size at the top-left corner; "2", "1" and a
    // text that is no number a maximized one.
    void thePlacementModeDecidesTheWindowState_data() { test::WindowDriver::addPlacementRows(sectionPages()); }
    // 11880 x 8010 twips; the food lists' page is higher by the cautions under its lists
    void thePlacementModeDecidesTheWindowState() {
        QFETCH(QString, page);
        driver.checkPlacement(page == "frmAlkalineAcid" ? QSize(792, 650) : QSize(792, 534));
    }

    // A burst of resizes hides a guarded page's content until 40 ms after the last step.
    void theGuardedPagesHideTheirContentWhileResized_data() {
        QTest::addColumn<QString>("page");
        for (const PageRow& row : kPages) {
            if (row.frame == Frame::B)
                QTest::newRow(row.name) << QString::fromUtf8(row.name);
        }
    }
    void theGuardedPagesHideTheirContentWhileResized() {
        QFETCH(QString, page);
        Form* form = Forms::instance().load(page);
        QVERIFY(form);
        QVERIFY(!driver.control<platform::Delay>(form, "Timer1")->isActive());
        form->show();
        driver.checkResizeGuard(form, 40);
    }

    // The glossary and the summary show everything at every step of a resize.
    void theGlossaryAndSummaryNeverHide_data() {
        QTest::addColumn<QString>("page");
        for (const PageRow& row : kPages) {
            if (row.frame == Frame::A)
                QTest::newRow(row.name) << QString::fromUtf8(row.name);
        }
    }
    void theGlossaryAndSummaryNeverHide() {
        QFETCH(QString, page);
        Form* form = driver.open(page);
        QVERIFY(QTest::qWaitForWindowExposed(form, velmora::test::kEventsComeWithin));
        const QList<QWidget*> controls = form->findChildren<QWidget*>();
        QVERIFY(controls.size() > 10);
        const auto allShown = [&] {
            return std::all_of(controls.cbegin(), controls.cend(), [](const QWidget* w) { return w->isVisible(); });
        };
        QVERIFY(allShown());
        for (const QSize size : {QSize(700, 480), QSize(760, 500), QSize(900, 600), QSize(792, 534)}) {
            form->resize(size);
            QCoreApplication::processEvents();
            QVERIFY(allShown());
            driver.clock().advance(20);
            QVERIFY(allShown());
        }
        QVERIFY(driver.clock().runAll());
        QVERIFY(allShown());
    }

    // The number column reads 14 to 0 from the top in touching cells of the listed
    // colours, "8" taller and "6.8" shorter than the others.
    void theScaleColumnReadsFourteenToZero() {
        Form* form = openSettled("frmScale");
        QList<QRect> cells;
        for (const NumberCell& cell : kCells) {
            QLabel* label = theLabel(form, QString::fromUtf8(cell.text));
            const QString what = QString("cell \"%1\"").arg(cell.text);
            QVERIFY2(label->isVisible(), qPrintable(what + " is hidden"));
            QCOMPARE(backgroundOf(label), cell.background.colour());
            QCOMPARE(textColourOf(label), kWhite);
            QVERIFY(label->alignment() & Qt::AlignHCenter);
            const QRect r = within(label, form);
            if (!cells.isEmpty()) {
                QCOMPARE(r.left(), cells.first().left());
                QCOMPARE(r.width(), cells.first().width());
                QVERIFY2(r.top() == cells.last().bottom() + 1, qPrintable(what + " does not follow the cell above"));
            }
            cells.append(r);
        }
        const int usual = cells.first().height();
        QVERIFY(cells.at(6).height() > usual);  // "8"
        QVERIFY(cells.at(9).height() < usual);  // "6.8"
    }

    // Right of the column: the navy panel beside "14" to the top of "8", the three band rows
    // and the ideal line, then the dark red panel beside "6.8" to "0". The band texts keep
    // their five leading blanks and stand beside their range cells on the colour of the
    // matching number cell.
    void theScalePanelsAndBandsStandBesideTheirCells() {
        Form* form = openSettled("frmScale");
        const auto cell = [&](const char* text) { return within(theLabel(form, QString::fromUtf8(text)), form); };
        QWidget* upper = theLabel(form, kUpperPanel)->parentWidget();
        QWidget* lower = theLabel(form, kLowerPanel)->parentWidget();
        for (QLabel* text : {theLabel(form, kUpperPanel), theLabel(form, kLowerPanel)}) {
            QVERIFY(text->font().bold());
            QCOMPARE(textColourOf(text), kWhite);
        }
        QCOMPARE(backgroundOf(upper), kNavy);
        QCOMPARE(backgroundOf(lower), kDarkRed);
        const QRect high = within(upper, form);
        const QRect low = within(lower, form);
        QCOMPARE(high.left(), cell("14").right() + 1);
        QCOMPARE(high.top(), cell("14").top());
        QVERIFY(high.bottom() > cell("8").top() && high.bottom() < cell("8").bottom());
        QCOMPARE(low.top(), cell("6.8").top());
        QCOMPARE(low.bottom(), cell("0").bottom());

        int top = high.bottom() + 1;
        for (int i = 0; i < 3; ++i) {
            const Band& band = kBands[i];
            if (i == 2) {  // the ideal line, across the whole width
                QLabel* ideal = theLabel(form, kIdealLine);
                const QRect r = within(ideal, form);
                QCOMPARE(r.top(), top);
                QCOMPARE(r.left(), high.left());
                QCOMPARE(r.right(), high.right());
                QVERIFY(ideal->font().bold());
                QCOMPARE(textColourOf(ideal), kYellow);
                QCOMPARE(backgroundOf(ideal), QColor(0, 128, 0));
                top = r.bottom() + 1;
            }
            QLabel* range = theLabel(form, QString::fromUtf8(band.range));
            QLabel* text = theLabel(form, QString::fromUtf8(band.text));
            const QRect rr = within(range, form);
            const QRect tr = within(text, form);
            QCOMPARE(rr.top(), top);
            QCOMPARE(tr.top(), top);
            QCOMPARE(rr.left(), high.left());
            QCOMPARE(tr.left(), rr.right() + 1);
            QCOMPARE(tr.right(), high.right());
            for (QLabel* label : {range, text}) {
                QCOMPARE(backgroundOf(label), band.background.colour());
                QCOMPARE(textColourOf(label), kWhite);
            }
            top = rr.bottom() + 1;
        }
        QCOMPARE(top, low.top());
    }

    // Each reference mark is a light cyan label at the height of its cell, on the panel
    // beside it, with a light cyan line from the number column to the label.
    void theReferenceMarksStandAtTheirCells_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("cell");
        for (const Mark& mark : kMarks)
            QTest::newRow(mark.label) << QString::fromUtf8(mark.label) << QString::fromUtf8(mark.cell);
    }
    void theReferenceMarksStandAtTheirCells() {
        QFETCH(QString, label);
        QFETCH(QString, cell);
        Form* form = openSettled("frmScale");
        QLabel* mark = theLabel(form, label);
        QCOMPARE(textColourOf(mark), kLightCyan);
        QWidget* panel = mark->parentWidget();
        const bool high = cell.toDouble() >= 8;
        QCOMPARE(panel, theLabel(form, high ? kUpperPanel : kLowerPanel)->parentWidget());
        const QRect cellRect = within(theLabel(form, cell), form);
        const QRect panelRect = within(panel, form);
        const QRect markRect = within(mark, form);
        // Beside the panel, "8" is only the part of its cell that the panel covers.
        const int cellBottom = std::min(cellRect.bottom(), panelRect.bottom());
        const int middle = markRect.center().y();
        QVERIFY2(middle >= cellRect.top() && middle <= cellBottom,
                 qPrintable(QString("the mark's middle %1 is not within its cell, %2 to %3")
                                .arg(middle)
                                .arg(cellRect.top())
                                .arg(cellBottom)));
        QVERIFY(panelRect.contains(markRect));
        QList<QWidget*> lines;
        for (QWidget* w : panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            const QRect r = within(w, form);
            if (!qobject_cast<QLabel*>(w) && r.height() <= 2 && r.top() >= markRect.top() &&
                r.bottom() <= markRect.bottom())
                lines.append(w);
        }
        QCOMPARE(lines.size(), 1);
        const QRect line = within(lines.first(), form);
        QCOMPARE(line.left(), cellRect.right() + 1);
        QVERIFY(line.right() < markRect.left() && markRect.left() - line.right() < 10);
        const QImage image = lines.first()->grab().toImage();
        QCOMPARE(QColor(image.pixel(line.width() / 2, 0)), kLightCyan);
    }

    // Above the scale, the yellow bold line on the page's dark green.
    void theUrineLineStandsAboveTheScale() {
        Form* form = openSettled("frmScale");
        QLabel* urine = theLabel(form, kUrineLine);
        QVERIFY(urine->isVisible());
        QVERIFY(urine->font().bold());
        QCOMPARE(textColourOf(urine), kYellow);
        QCOMPARE(backgroundOf(form), kDarkGreen);
        QVERIFY(within(urine, form).bottom() < within(theLabel(form, "14"), form).top());
    }

    // The eight terms from the top, bold dark red at the left, each with its definition in
    // dark green on the same line further right.
    void theGlossaryListsItsEightTerms() {
        Form* form = driver.open("frmGlossaryPH");
        auto* scaler = form->findChild<DesignScaler*>();
        int above = -1;
        for (const char* term : kTerms) {
            QLabel* label = theLabel(form, QString::fromUtf8(term));
            QVERIFY(label->isVisible());
            QVERIFY(label->font().bold());
            QCOMPARE(textColourOf(label), kDarkRed);
            const QRect r = scaler->designOf(label)->rect;
            QCOMPARE(r.left(), 300);
            QVERIFY2(r.top() > above, qPrintable(QString("\"%1\" is out of order").arg(term)));
            above = r.top();
            QList<QLabel*> definitions;
            for (QLabel* other : form->findChildren<QLabel*>()) {
                const QRect o = scaler->designOf(other)->rect;
                if (o.top() == r.top() && o.left() == 1800)
                    definitions.append(other);
            }
            QCOMPARE(definitions.size(), 1);
            QVERIFY(!definitions.first()->text().isEmpty());
            QVERIFY(!definitions.first()->font().bold());
            QCOMPARE(textColourOf(definitions.first()), kDarkGreen);
        }
    }

    // Headings and other texts the pages quote, each in one visible label, and the pictures
    // each page draws.
    void eachPageShowsItsQuotedTexts_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("headings");  // bold and dark red
        QTest::addColumn<QStringList>("quoted");
        QTest::addColumn<int>("pictures");
        QTest::newRow("frmAcidBase") << "frmAcidBase"
                                     << QStringList{"Acid-Base Balance", "Symptoms of Alkalosis may include:",
                                                    "Symptoms of Acidosis may include:", "Cancer and pH-levels:"}
                                     << QStringList{} << 0;
        QTest::newRow("frmAlkalineAcid") << "frmAlkalineAcid" << QStringList{}
                                         << QStringList{"Alkaline Forming Foods", "Acid Forming Foods",
                                                        "Good Alkalizers:", "Apple Cider Vinegar:"}
                                         << 3;
        QTest::newRow("frmTesting") << "frmTesting" << QStringList{"pH Testing"} << QStringList{} << 3;
        QTest::newRow("frmControl") << "frmControl"
                                    << QStringList{"pH Control", "Acid-/Base Regulators:",
                                                   "Minerals in our diet which neutralize acidity include:"}
                                    << QStringList{"Potassium, Magnesium, Calcium and Sodium.",
                                                   "Also see: Alkaline/Acid Food"}
                                    << 0;
        QTest::newRow("frmSummary") << "frmSummary" << QStringList{} << QStringList{} << 0;
        QTest::newRow("frmGlossaryPH") << "frmGlossaryPH" << QStringList{} << QStringList{} << 0;
    }
    void eachPageShowsItsQuotedTexts() {
        QFETCH(QString, page);
        QFETCH(QStringList, headings);
        QFETCH(QStringList, quoted);
        QFETCH(int, pictures);
        Form* form = openSettled(page);
        for (const QString& text : headings + quoted) {
            QLabel* label = theLabel(form, text);
            QVERIFY2(label->isVisible(), qPrintable(text + " is hidden"));
            if (headings.contains(text)) {
                QVERIFY(label->font().bold());
                QCOMPARE(textColourOf(label), kDarkRed);
            }
        }
        const QList<page::PictureWidget*> drawn = form->findChildren<page::PictureWidget*>();
        QCOMPARE(drawn.size(), pictures);
        for (const page::PictureWidget* picture : drawn)
            QVERIFY2(picture->isValid(), qPrintable(picture->objectName() + " shows no picture"));
    }

    // "pH Control" is set larger than the page's texts; "Also see: Alkaline/Acid Food" is a
    // plain black label that opens nothing when clicked.
    void theControlPagesTitleAndNote() {
        Form* form = openSettled("frmControl");
        auto* scaler = form->findChild<DesignScaler*>();
        QCOMPARE(scaler->designOf(theLabel(form, "pH Control"))->fontPoints, 14.25);
        QLabel* note = theLabel(form, "Also see: Alkaline/Acid Food");
        QCOMPARE(textColourOf(note), QColor(Qt::black));
        QVERIFY(!note->font().bold() && !note->font().underline());
        const QList<Form*> before = Forms::instance().loaded();
        driver.click(form, note->objectName());
        QCoreApplication::processEvents();
        QCOMPARE(Forms::instance().loaded(), before);
    }

    // The summary's references stand in a white frame with its bold dark red caption.
    void theSummaryFramesItsReferences() {
        Form* form = driver.open("frmSummary");
        QList<QGroupBox*> frames = form->findChildren<QGroupBox*>();
        QCOMPARE(frames.size(), 1);
        QGroupBox* frame = frames.first();
        QCOMPARE(frame->title(), QString("Sources and Recommended Reading:"));
        QVERIFY(frame->font().bold());
        QCOMPARE(textColourOf(frame), kDarkRed);
        QCOMPARE(backgroundOf(frame), kWhite);
        QCOMPARE(frame->findChildren<QLabel*>().size(), 6);  // three titles, each with its line of authors
    }

private:
    // Opens `page` and waits until its content shows (a guarded page hides it for a moment
    // after its first showing).
    Form* openSettled(const QString& page) {
        Form* form = driver.open(page);
        waitForContent(form);
        return form;
    }
    bool waitForContent(Form* form) {
        if (!form->findChild<QWidget*>("fraResize"))
            return true;
        return driver.settled(form);
    }

    test::WindowDriver driver;
};

VELMORA_TEST_MAIN(tst_ph_section, TestPhSection)
#include "platform/clock.h"
#include "tst_ph_section.moc"

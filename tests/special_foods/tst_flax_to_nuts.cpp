// The food pages from Flax to Nuts: nine single pages and the four-page Fruits series,
// driven through their real windows. Each page's buttons and where they lead, paging
// through the fruit series, the link labels to other food pages, and the quoted titles
// and headings.
#include "page/design_scaler.h"
#include "page/placement.h"
#include "platform/forms.h"
#include "support/journal_form.h"
#include "support/suite.h"
#include "support/window_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>

using namespace velmora;
using namespace velmora::platform;
using namespace velmora::page;

namespace {

// A page, its window caption and its neighbours in its series; single pages and last
// pages print and close.
struct PageRow {
    const char* page;
    const char* caption;
    const char* back;  // "<" leads there; nullptr: no "<"
    const char* next;  // ">" leads there; nullptr: no ">"
    bool printsAndCloses;
};

const PageRow kPages[] = {
    {"frmFlax", "Flax (Linseed)", nullptr, nullptr, true},
    {"frmOats", "Oats", nullptr, nullptr, true},
    {"frmOlive", "Olive", nullptr, nullptr, true},
    {"frmBerries", "Berries", nullptr, nullptr, true},
    {"frmFruits", "Fruits 1/4", nullptr, "frmFruits2", false},
    {"frmFruits2", "Fruits 2/4", "frmFruits", "frmFruits3", false},
    {"frmFruits3", "Fruits 3/4", "frmFruits2", "frmFruits4", false},
    {"frmFruits4", "Fruits 4/4", "frmFruits3", nullptr, true},
    {"frmBroccoli", "Broccoli", nullptr, nullptr, true},
    {"frmGreenTea", "Green Tea", nullptr, nullptr, true},
    {"frmKelp", "Kelp", nullptr, nullptr, true},
    {"frmLegumes", "Legumes", nullptr, nullptr, true},
    {"frmNuts", "Nuts", nullptr, nullptr, true},
};

const QStringList kFruitPages = {"frmFruits", "frmFruits2", "frmFruits3", "frmFruits4"};

struct LinkRow {
    const char* page;
    const char* label;
    const char* caption;
    const char* target;
};

const LinkRow kLinks[] = {
    {"frmFruits", "lblApples", "See Apples", "frmApples"},
    {"frmFruits3", "lblPineapple", "See Pineapple", "frmPineapple"},
    {"frmLegumes", "lblSprouts", "See Sprouts", "frmSprouts"},
};

// The pages the links lead to are built elsewhere; here they are stand-ins that note
// each load and unload.
const QStringList kLinkTargets = {"frmApples", "frmPineapple", "frmSprouts"};

// Every title, heading and fixed caption the pages quote, exactly, blanks included.
struct QuotedRow {
    const char* page;
    const char* label;
    const char* text;
};

// clang-format off
const QuotedRow kQuoted[] = {
{"frmFlax", "lbl1", "Flax / Linseed"},
    {"frmFlax", "lbl7", "Flax contains:"},
    {"frmFlax", "Label1", "Flaxseed / Linseed"},
    {"frmOats", "lbl1", "Oats"},
    {"frmOats", "lbl7", "Oats also contain good amounts of:"},
    {"frmOlive", "lbl1", "Olive"},
    {"frmOlive", "lbl3", "Olive Oil:"},
    {"frmOlive", "lbl16", "Olive Leaf:"},
    {"frmOlive", "lbl6", "Uses:"},
    {"frmOlive", "lbl13", "Actions:"},
    {"frmOlive", "lbl18", "Actions:"},
    {"frmOlive", "lbl7", "Olive oil..."},
    {"frmBerries", "lbl1", "Berries"},
    {"frmBerries", "lbl5", "Cranberries:"},
    {"frmBerries", "lbl9", "Strawberries and Raspberries:"},
    {"frmBerries", "lbl13", "Blueberries:"},
    {"frmBerries", "lbl16", "Goji / Chinese Wolfberry / Lycii:"},
    {"frmBerries", "lbl22", "Other Berries include: "},
    {"frmFruits", "lbl1", "Fruits"},
    {"frmFruits", "lbl5", "Apples:"},
    {"frmFruits", "lbl8", "Apricots:"},
    {"frmFruits", "lbl11", "Cherries:"},
    {"frmFruits", "lbl16", "Dates:"},
    {"frmFruits", "lbl19", "Figs:"},
    {"frmFruits", "lblApples", "See Apples"},
    {"frmFruits2", "lbl22", "Grapefruit:"},
    {"frmFruits2", "lbl27", "Grapes:"},
    {"frmFruits2", "lbl30", "Jujube Dates:"},
    {"frmFruits2", "lbl35", "Kiwis:"},
    {"frmFruits2", "lbl38", "Mangos:"},
    {"frmFruits3", "lbl42", "Oranges:"},
    {"frmFruits3", "lbl45", "Papayas:"},
    {"frmFruits3", "lbl48", "Peaches:"},
    {"frmFruits3", "lbl51", "Pears:"},
    {"frmFruits3", "lbl54", "Pineapples / Bromelain:"},
    {"frmFruits3", "lbl57", "Prunes:"},
    {"frmFruits3", "lblPineapple", "See Pineapple"},
    {"frmFruits4", "lbl60", "Schizandra:"},
    {"frmFruits4", "lbl63", "Note: "},
    {"frmFruits4", "lbl67", "Side-Effects:"},
    {"frmFruits4", "lbl70", "Note: "},
    {"frmBroccoli", "lbl1", "Broccoli"},
    {"frmBroccoli", "lbl5", "Uses: (clinical data may not be available for any of the health claims)"},
    {"frmBroccoli", "lbl8", "The therapeutic Phytochemicals include:"},
    {"frmGreenTea", "lbl1", "Green Tea "},
    {"frmGreenTea", "lbl7", "Uses:"},
    {"frmGreenTea", "lbl16", "Note: "},
    {"frmKelp", "lbl1", "Kelp"},
    {"frmLegumes", "lbl1", "Legumes"},
    {"frmLegumes", "lbl7", "Lentils:"},
    {"frmLegumes", "lbl10", "Peas:"},
    {"frmLegumes", "lbl13", "Chick peas:"},
    {"frmLegumes", "lbl16", "Fava beans:"},
    {"frmLegumes", "lbl19", "Lima beans:"},
    {"frmLegumes", "lbl22", "Mung beans:"},
    {"frmLegumes", "lblSprouts", "See Sprouts"},
    {"frmNuts", "lbl1", "Nuts"},
    {"frmNuts", "lbl5", "Walnuts:"},
    {"frmNuts", "lbl8", "Pine nuts:"},
    {"frmNuts", "lbl11", "Pistachios:"},
    {"frmNuts", "lbl14", "Almonds:"},
    {"frmNuts", "lbl19", "Note: "},
};
// clang-format on

const PageRow& pageRow(const QString& page) {
    for (const PageRow& row : kPages) {
        if (page == QLatin1String(row.page))
            return row;
    }
    qFatal("no page %s", qPrintable(page));
}

// The buttons a page of this kind has, with their captions, from left to right.
QList<std::pair<QString, QString>> buttonsOf(const PageRow& row) {
    QList<std::pair<QString, QString>> buttons;
    if (row.back)
        buttons.emplace_back("cmdBack", "<");
    if (row.printsAndCloses)
        buttons << std::pair<QString, QString>("cmdPrint", "Print") << std::pair<QString, QString>("cmdClose", "Close");
    if (row.next)
        buttons.emplace_back("cmdNext", ">");
    return buttons;
}

QRect designRect(const QWidget* control) {
    const auto design = control->window()->findChild<DesignScaler*>()->designOf(control);
    return design ? design->rect : QRect();
}

void deleteClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Notes, when the watched page starts to close, whether `target` was open and shown
// then.
class CloseWatch : public QObject {
public:
    CloseWatch(QWidget* page, QString target) : target_(std::move(target)) { page->installEventFilter(this); }
    bool closed = false;
    bool targetShownFirst = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Close && !closed) {
            closed = true;
            const Form* target = Forms::instance().find(target_);
            targetShownFirst = target && target->isVisible();
        }
        return false;
    }

private:
    QString target_;
};

}  // namespace

class TestFlaxToNuts : public QObject {
    Q_OBJECT
private slots:
    void init() {
        driver.start(page::placement::kNormal);
        journal.clear();
        test::registerJournalForms(kLinkTargets, &journal);
    }
    void cleanup() { driver.stop(); }

    void pages_data() {
        QTest::addColumn<QString>("page");
        for (const PageRow& row : kPages)
            QTest::newRow(row.page) << row.page;
    }

    // Each page shows its caption and exactly the buttons of its kind, captioned, in one
    // row at the bottom right with a white face: "Print" left of "Close", "<" left of ">"
    // or of "Print", the arrows bold 12 pt. Its only clickable labels are its links, and
    // Escape leaves it open.
    void aPageHasTheButtonsOfItsKind_data() { pages_data(); }
    void aPageHasTheButtonsOfItsKind() {
        QFETCH(QString, page);
        const PageRow& row = pageRow(page);
        Form* form = driver.open(page);
        QCOMPARE(form->windowTitle(), QString(row.caption));

        const auto expected = buttonsOf(row);
        QStringList names;
        for (const auto* button : form->findChildren<QAbstractButton*>())
            names << button->objectName();
        names.sort();
        QStringList expectedNames;
        for (const auto& [name, caption] : expected)
            expectedNames << name;
        expectedNames.sort();
        QCOMPARE(names, expectedNames);

        int left = -1;
        int top = -1;
        for (const auto& [name, caption] : expected) {
            auto* button = driver.control<QAbstractButton>(form, name);
            QCOMPARE(driver.shownText(form, name), caption);
            QCOMPARE(button->palette().color(QPalette::Button), QColor(Qt::white));
            const QRect rect = designRect(button);
            QVERIFY2(rect.left() > left, qPrintable(name + " is not right of the button before it"));
            if (top >= 0)
                QCOMPARE(rect.top(), top);
            left = rect.right();
            top = rect.top();
            if (caption == "<" || caption == ">") {
                QVERIFY(button->font().bold());
                QCOMPARE(form->findChild<DesignScaler*>()->designOf(button)->fontPoints, 12.0);
            }
        }
        // The row ends at the page's right, below every text.
        QVERIFY(left > 11000);
        for (const QLabel* label : form->findChildren<QLabel*>()) {
            const QRect rect = designRect(label);
            if (rect.bottom() >= top)
                QVERIFY2(rect.right() < 9000, qPrintable(label->objectName() + " runs into the button row"));
        }

        QStringList links;
        for (const LinkRow& link : kLinks) {
            if (page == QLatin1String(link.page))
                links << link.label;
        }
        QStringList clickable;
        for (const QLabel* label : form->findChildren<QLabel*>()) {
            if (label->metaObject() != &QLabel::staticMetaObject)
                clickable << label->objectName();
        }
        clickable.sort();
        QCOMPARE(clickable, links);

        QTest::keyClick(form, Qt::Key_Escape);
        deleteClosedWindows();
        QCOMPARE(Forms::instance().find(page), form);
        QVERIFY(form->isVisible());
    }

    void buttonsLeadWhereTheySay_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("target");  // empty: the page only closes
        for (const PageRow& row : kPages) {
            if (row.back)
                QTest::addRow("%s <", row.page) << row.page << "cmdBack" << row.back;
            if (row.next)
                QTest::addRow("%s >", row.page) << row.page << "cmdNext" << row.next;
            if (row.printsAndCloses)
                QTest::addRow("%s Close", row.page) << row.page << "cmdClose" << QString();
        }
    }
    // "<" and ">" open their neighbour, shown before this page closes; "Close" closes the
    // page and opens nothing.
    void buttonsLeadWhereTheySay() {
        QFETCH(QString, page);
        QFETCH(QString, button);
        QFETCH(QString, target);
        QPointer<Form> form = driver.open(page);
        CloseWatch watch(form, target);
        const int before = Forms::instance().loaded().size();
        driver.click(form, button);
        deleteClosedWindows();
        QVERIFY(form.isNull());
        QVERIFY(!Forms::instance().find(page));
        if (target.isEmpty()) {
            QCOMPARE(Forms::instance().loaded().size(), before - 1);
            return;
        }
        Form* opened = Forms::instance().find(target);
        QVERIFY2(opened, qPrintable(target + " did not open"));
        QVERIFY(opened->isVisible());
        QCOMPARE(opened->windowTitle(), QString(pageRow(target).caption));
        QVERIFY2(watch.targetShownFirst, qPrintable(page + " closed before " + target + " showed"));
        QCOMPARE(Forms::instance().loaded().size(), before);
    }

    // ">" from "Fruits 1/4" to "Fruits 4/4" and "<" back again: each step shows the
    // neighbour before the page closes, and one fruit page is open at a time.
    void theFruitSeriesPagesBothWays() {
        QString at = "frmFruits";
        driver.open(at);
        const auto step = [&](const QString& button, const QString& to) {
            QPointer<Form> current = driver.window(at);
            CloseWatch watch(current, to);
            driver.click(current, button);
            deleteClosedWindows();
            QVERIFY2(current.isNull(), qPrintable(at + " stayed open"));
            QVERIFY2(watch.targetShownFirst, qPrintable(at + " closed before " + to + " showed"));
            for (const QString& page : kFruitPages)
                QCOMPARE(Forms::instance().find(page) != nullptr, page == to);
            QVERIFY(driver.window(to)->isVisible());
            at = to;
        };
        for (int page = 1; page < kFruitPages.size(); ++page) {
            step("cmdNext", kFruitPages[page]);
            if (QTest::currentTestFailed())
                return;
        }
        for (int page = kFruitPages.size() - 2; page >= 0; --page) {
            step("cmdBack", kFruitPages[page]);
            if (QTest::currentTestFailed())
                return;
        }
    }

    void links_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("target");
        for (const LinkRow& link : kLinks)
            QTest::newRow(link.label) << link.page << link.label << link.caption << link.target;
    }

    // A link label opens its food page and keeps its own page open and unchanged; a second
    // click shows the same window again and loads nothing new.
    void aLinkKeepsItsPage_data() { links_data(); }
    void aLinkKeepsItsPage() {
        QFETCH(QString, page);
        QFETCH(QString, label);
        QFETCH(QString, caption);
        QFETCH(QString, target);
        QPointer<Form> form = driver.open(page);
        QCOMPARE(driver.shownText(form, label), caption);
        Form* opened = driver.clickToOpen(form, label, target);
        QVERIFY(opened->isVisible());
        deleteClosedWindows();
        QVERIFY(!form.isNull());
        QVERIFY(form->isVisible());
        QCOMPARE(form->windowTitle(), QString(pageRow(page).caption));

        driver.click(form, label);
        deleteClosedWindows();
        QCOMPARE(driver.window(target), opened);
        QVERIFY(!form.isNull());
        QCOMPARE(journal, QStringList{"load " + target});
    }

    // "See Sprouts" while the sprouts page is open already brings that window to the
    // front; no second one loads, and "Legumes" stays open.
    void aLinkToAnOpenPageShowsItAgain() {
        Form* legumes = driver.open("frmLegumes");
        Form* sprouts = driver.open("frmSprouts");
        QPointer<Form> page = driver.open("frmLegumes");
        QCOMPARE(page.data(), legumes);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), legumes, velmora::test::kEventsComeWithin);
        driver.click(legumes, "lblSprouts");
        QCOMPARE(driver.window("frmSprouts"), sprouts);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), sprouts, velmora::test::kEventsComeWithin);
        QCOMPARE(journal, QStringList{"load frmSprouts"});
        deleteClosedWindows();
        QVERIFY(!page.isNull());
        QVERIFY(legumes->isVisible());
    }

    // "See Apples" on "Fruits 1/4", then ">": the apples page stays open, "Fruits 2/4"
    // opens and "Fruits 1/4" closes.
    void theApplesPageOutlastsItsFruitPage() {
        QPointer<Form> fruits = driver.open("frmFruits");
        Form* apples = driver.clickToOpen(fruits, "lblApples", "frmApples");
        driver.clickToOpen(fruits, "cmdNext", "frmFruits2");
        deleteClosedWindows();
        QVERIFY(fruits.isNull());
        QCOMPARE(driver.window("frmApples"), apples);
        QVERIFY(apples->isVisible());
        QVERIFY(driver.window("frmFruits2")->isVisible());
        QCOMPARE(journal, QStringList{"load frmApples"});
    }

    void quotedTextsAreExact_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        for (const QuotedRow& row : kQuoted)
            QTest::addRow("%s %s", row.page, row.label) << row.page << row.label << row.text;
    }
    // Titles, headings, the picture caption and the link captions show as quoted, to the
    // trailing blank.
    void quotedTextsAreExact() {
        QFETCH(QString, page);
        QFETCH(QString, label);
        QFETCH(QString, text);
        Form* form = driver.open(page);
        QCOMPARE(driver.shownText(form, label), text);
    }

    void besideRows_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("text");
        const char* rows[][3] = {
            {"frmLegumes", "lbl7", "lbl8"},     {"frmLegumes", "lbl10", "lbl11"}, {"frmLegumes", "lbl13", "lbl14"},
            {"frmLegumes", "lbl16", "lbl17"},   {"frmLegumes", "lbl19", "lbl20"}, {"frmLegumes", "lbl22", "lbl23"},
            {"frmNuts", "lbl5", "lbl6"},        {"frmNuts", "lbl8", "lbl9"},      {"frmNuts", "lbl11", "lbl12"},
            {"frmNuts", "lbl14", "lbl15"},      {"frmBerries", "lbl13", "lbl14"}, {"frmBerries", "lbl22", "lbl23"},
            {"frmFruits", "lbl6", "lblApples"},
        };
        for (const auto& row : rows)
            QTest::addRow("%s %s", row[0], row[1]) << row[0] << row[1] << row[2];
    }
    // A heading that stands beside its text (and the apples link beside the apples text)
    // shares the text's first line, at its left, without overlapping it.
    void headingsBesideTheirTexts_data() { besideRows_data(); }
    void headingsBesideTheirTexts() {
        QFETCH(QString, page);
        QFETCH(QString, heading);
        QFETCH(QString, text);
        Form* form = driver.open(page);
        const QRect left = designRect(driver.control(form, heading));
        const QRect right = designRect(driver.control(form, text));
        QCOMPARE(left.top(), right.top());
        QVERIFY(left.right() < right.left());
    }

    // The list items of Olive and Green Tea stand indented under their lead-in, one below
    // the other; the other berries' names go on from the heading's line to the next.
    void listItemsStandIndentedInOrder_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("above");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<bool>("indented");
        QTest::newRow("frmOlive") << "frmOlive"
                                  << "lbl7" << QStringList{"lbl8", "lbl9", "lbl10", "lbl11", "lbl12"} << true;
        QTest::newRow("frmGreenTea") << "frmGreenTea"
                                     << "lbl7"
                                     << QStringList{"lbl8", "lbl9", "lbl10", "lbl11", "lbl12", "lbl13", "lbl14"}
                                     << true;
        QTest::newRow("frmBerries") << "frmBerries"
                                    << "lbl22" << QStringList{"lbl23", "lbl24"} << false;
    }
    void listItemsStandIndentedInOrder() {
        QFETCH(QString, page);
        QFETCH(QString, above);
        QFETCH(QStringList, items);
        QFETCH(bool, indented);
        Form* form = driver.open(page);
        const QRect lead = designRect(driver.control(form, above));
        QRect previous;
        for (const QString& item : items) {
            const QRect rect = designRect(driver.control(form, item));
            if (indented)
                QVERIFY2(rect.left() > lead.left(), qPrintable(item + " is not indented"));
            if (previous.isValid()) {
                QCOMPARE(rect.left(), previous.left());
                QVERIFY2(rect.top() > previous.bottom(), qPrintable(item + " is not below the item before it"));
            }
            previous = rect;
        }
    }

    void placement_data() {
        QStringList pages;
        for (const PageRow& row : kPages)
            pages << row.page;
        test::WindowDriver::addPlacementRows(pages);
    }
    // The pages take the user's placement mode: normal at their design size for "0",
    // maximized otherwise.
    void placement() { driver.checkPlacement(QSize(792, 534)); }

private:
    test::WindowDriver driver;
    QStringList journal;
};

VELMORA_TEST_MAIN(tst_flax_to_nuts, TestFlaxToNuts)
#include "tst_flax_to_nuts.moc"

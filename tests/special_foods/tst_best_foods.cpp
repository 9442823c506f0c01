// The Special Foods index and the Chlorella page, driven through their real windows:
// the 28 food labels in their columns and rows and the pages they open, the picture row,
// Escape, placement and the resize guard of the index; the content and buttons of Chlorella.
#include "page/placement.h"
#include "platform/forms.h"
#include "support/suite.h"
#include "support/window_driver.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <iterator>

using namespace velmora;
using namespace velmora::platform;

namespace {

const QString kIndex = QStringLiteral("frmBestFoods");
const QString kChlorella = QStringLiteral("frmChlorella");

// As normal windows the index is 11880 x 9615 twips, for its flax note set as its links are
// and room under its frame of links, the food pages 11880 x 8010.
const QSize kIndexDesignSize(792, 641);
const QSize kDesignSize(792, 534);

// The food labels as the index lists them: column and row in the frame, label, caption,
// the page it opens and that page's window caption.
struct FoodRow {
    int column;
    int row;
    const char* label;
    const char* caption;
    const char* opens;
    const char* windowCaption;
};

// clang-format off
const FoodRow kFoods[] = {
    {1, 1, "lblApple", "Apples", "frmApples", "Apples"},
    {1, 2, "lblBanana", "Bananas", "frmBanana", "Bananas"},
    {1, 3, "lblBarleygreens", "Barleygrass / Barley Greens", "frmBarley", "Barleygrass, Barley grass, Barley Green 1/2"},
    {1, 4, "lblBeePollen", "Bee Pollen / Bee Propolis", "frmBeePollen", "Bee Pollen and Bee Propolis 1/2"},
    {1, 5, "lblBerries", "Berries", "frmBerries", "Berries"},
    {1, 6, "lblBroccoli", "Broccoli", "frmBroccoli", "Broccoli"},
    {1, 7, "lblChlorella", "Chlorella", "frmChlorella", "Chlorella"},
    {2, 1, "lblFlax", "Flax seeds", "frmFlax", "Flax (Linseed)"},
    {2, 2, "lblFruits", "Fruits", "frmFruits", "Fruits 1/4"},
    {2, 3, "lblGarlic", "Garlic / Onions", "frmGarlic", "Garlic / Onions"},
    {2, 4, "lblGrains", "Grains", "frmGrains", "Grains 1/3"},
    {2, 5, "lblGreenTea", "Green Tea", "frmGreenTea", "Green Tea"},
    {2, 6, "lblKelp", "Kelp", "frmKelp", "Kelp"},
    {2, 7, "lblLegumes", "Legumes", "frmLegumes", "Legumes"},
    {3, 1, "lblNuts", "Nuts (not peanuts)", "frmNuts", "Nuts"},
    {3, 2, "lblOats", "Oats", "frmOats", "Oats"},
    {3, 3, "lblOlive", "Olive", "frmOlive", "Olive"},
    {3, 4, "lblPineapple", "Pineapple", "frmPineapple", "Pineapple / Bromelain"},
    {3, 5, "lblSardines", "Sardines", "frmSardines", "Sardines"},
    {3, 6, "lblSpirulina", "Spirulina", "frmSpirulina", "Spirulina 1/2"},
    {3, 7, "lblSprouts", "Sprouts", "frmSprouts", "Sprouts"},
    {4, 1, "lblSoyBean", "Soybean products", "frmSoyBeans", "Soy Beans"},
    {4, 2, "lblSunflowerSeeds", "Sunflower seeds", "frmSunflower", "Sunflower"},
    {4, 3, "lblYams", "Sweet Potato", "frmYams", "Sweet Potato"},
    {4, 4, "lblTomato", "Tomato", "frmTomato", "Tomato"},
    {4, 5, "lblVegetables", "Vegetables (in general)", "frmVegetables", "Vegetables"},
    {4, 6, "lblWheatgrass", "Wheatgrass", "frmWheatgrass", "Wheatgrass 1/3"},
    {4, 7, "lblYogurt", "Yogurt", "frmYogurt", "Yogurt"},
};
// clang-format on

// Where each column of food labels starts inside the frame, in twips.
const int kColumnLefts[] = {300, 3690, 6240, 8610};

// The picture row, left to right: left edge and width in twips, tooltip.
struct PictureRow {
    const char* name;
    int left;
    int width;
    const char* toolTip;
};

// clang-format off
const PictureRow kPictures[] = {
    {"Image1", 180, 1575, "Pineapple"},
    {"Image3", 1740, 2145, "Mangos"},
    {"Image4", 3870, 2490, "Brussel Sprouts"},
    {"Image5", 6345, 2310, "Sweet Potato"},
    {"Image2", 8640, 3075, "Artichoke"},
};
// clang-format on

int pixels(int twips) { return qRound(twips / 15.0); }

// The 1-based rank of `value` among the distinct values of `all`, smallest first.
int rankOf(int value, QList<int> all) {
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return int(all.indexOf(value)) + 1;
}

// The shown top-level windows named `name`.
int shownWindowsNamed(const QString& name) {
    const auto windows = QApplication::topLevelWidgets();
    return int(std::count_if(windows.begin(), windows.end(),
                             [&](QWidget* w) { return w->objectName() == name && w->isVisible(); }));
}

// Notes the name of every program window that is asked to close, in order.
class CloseRecorder : public QObject {
public:
    CloseRecorder() { qApp->installEventFilter(this); }
    ~CloseRecorder() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close && qobject_cast<Form*>(watched))
            closed.append(watched->objectName());
        return false;
    }
    QStringList closed;
};

}  // namespace

class TestBestFoods : public QObject {
    Q_OBJECT
private slots:
    void init() { driver.start(page::placement::kNormal); }
    void cleanup() { driver.stop(); }

    void theMenuOpensTheIndexAndStaysOpen() {
        Form* menu = driver.open("frmMenu");
        Form* index = driver.clickToOpen(menu, "cmdBestFood", kIndex);
        QCOMPARE(index->windowTitle(), QString("Special Foods"));
        QVERIFY(index->isVisible());
        QVERIFY(Forms::instance().find("frmMenu") == menu && menu->isVisible());
    }

    void foodLabels_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("opens");
        QTest::addColumn<QString>("windowCaption");
        for (const FoodRow& f : kFoods)
            QTest::newRow(f.label) << f.column << f.row << f.label << f.caption << f.opens << f.windowCaption;
    }
    // Each food label stands in its column and row of the frame with its caption. A click
    // opens its page beside the index; a second click brings the same window back and
    // opens no second one. A page that comes later is named by the label all the same.
    void foodLabels() {
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(QString, label);
        QFETCH(QString, caption);
        QFETCH(QString, opens);
        QFETCH(QString, windowCaption);
        Form* index = driver.open(kIndex);
        if (!driver.settled(index))
            return;
        auto* food = driver.control<QLabel>(index, label);
        QCOMPARE(driver.shownText(index, label), caption);

        auto* frame = driver.control<QGroupBox>(index, "Frame1");
        QCOMPARE(food->parentWidget(), frame);
        QList<int> lefts, tops;
        for (const FoodRow& f : kFoods) {
            QWidget* other = driver.control(index, f.label);
            lefts.append(other->x());
            tops.append(other->y());
        }
        QCOMPARE(food->x(), pixels(kColumnLefts[column - 1]));
        QCOMPARE(rankOf(food->x(), lefts), column);
        QCOMPARE(rankOf(food->y(), tops), row);

        if (!Forms::instance().isRegistered(opens)) {
            // Described later; until then the click must leave everything as it was.
            QCOMPARE(driver.actionOf(index, label), "open " + opens);
            const QList<Form*> before = Forms::instance().loaded();
            driver.click(index, label);
            QCOMPARE(Forms::instance().loaded(), before);
            return;
        }
        Form* page = driver.clickToOpen(index, label, opens);
        QCOMPARE(page->windowTitle(), windowCaption);
        QVERIFY(page->isVisible());
        QVERIFY(Forms::instance().find(kIndex) == index && index->isVisible());
        driver.click(index, label);
        QCOMPARE(Forms::instance().find(opens), page);
        QCOMPARE(shownWindowsNamed(opens), 1);
        page->close();  // the close box
        QVERIFY(!Forms::instance().find(opens));
        QVERIFY(Forms::instance().find(kIndex) == index && index->isVisible());
    }

    // Every label the index shows in its frame is one of the table's: none is missing
    // from the table, none shows twice.
    void theFrameHoldsTheFoodsAndNothingElse() {
        Form* index = driver.open(kIndex);
        QStringList shown;
        for (QLabel* label : driver.control<QGroupBox>(index, "Frame1")->findChildren<QLabel*>())
            shown.append(label->objectName());
        QStringList expected;
        for (const FoodRow& f : kFoods)
            expected.append(f.label);
        shown.sort();
        expected.sort();
        QCOMPARE(shown, expected);
        QCOMPARE(driver.text(index, "Frame1"),
                 QString("Foods with the broadest Amino-acid, Vitamin, and Mineral content:"));
    }

    // The index is dark green; the frame caption and the food names light yellow-green,
    // bold and underlined on the green; the statement lines dark green, bold and centred
    // on their light box, each whole on its lines.
    void theIndexLooksAsDesigned() {
        const QColor darkGreen(0, 64, 0);
        const QColor yellowGreen(223, 239, 128);
        Form* index = driver.open(kIndex);
        if (!driver.settled(index))
            return;
        QCOMPARE(index->palette().color(QPalette::Window), darkGreen);
        auto* frame = driver.control<QGroupBox>(index, "Frame1");
        QCOMPARE(frame->palette().color(QPalette::WindowText), yellowGreen);
        QVERIFY(frame->font().bold());
        for (const FoodRow& f : kFoods) {
            auto* food = driver.control<QLabel>(index, f.label);
            QCOMPARE(food->palette().color(QPalette::WindowText), yellowGreen);
            QVERIFY2(food->font().bold() && food->font().underline(), f.label);
            QVERIFY2(!food->autoFillBackground(), f.label);
        }
        QWidget* box = driver.control(index, "Shape1");
        const QColor light = box->palette().color(QPalette::Window);
        QVERIFY(box->autoFillBackground());
        QVERIFY2(light.lightness() > 200, qPrintable(light.name()));
        int previousBottom = -1;
        for (const char* name : {"Label3", "Label1", "Label2"}) {
            auto* statement = driver.control<QLabel>(index, name);
            QVERIFY2(!driver.shownText(index, name).isEmpty(), name);
            QCOMPARE(statement->palette().color(QPalette::WindowText), darkGreen);
            QVERIFY2(statement->font().bold(), name);
            QVERIFY2(statement->alignment() & Qt::AlignHCenter, name);
            QVERIFY2(box->geometry().contains(statement->geometry()), name);
            QVERIFY2(statement->y() > previousBottom, name);  // in reading order
            previousBottom = statement->geometry().bottom();
        }
        // The first line introduces the findings that follow it.
        QVERIFY(driver.text(index, "Label3").endsWith(':'));
        QVERIFY(driver.text(index, "Label3").contains("1994"));
    }

    void thePictureRow_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("toolTip");
        for (const PictureRow& p : kPictures)
            QTest::newRow(p.name) << p.name << p.left << p.width << p.toolTip;
    }
    // Five pictures on one line below the frame, each with its food's name as tooltip.
    void thePictureRow() {
        QFETCH(QString, name);
        QFETCH(int, left);
        QFETCH(int, width);
        QFETCH(QString, toolTip);
        Form* index = driver.open(kIndex);
        if (!driver.settled(index))
            return;
        QWidget* picture = driver.control(index, name);
        QVERIFY(driver.isShown(index, name));
        QCOMPARE(picture->toolTip(), toolTip);
        QCOMPARE(picture->x(), pixels(left));
        QCOMPARE(picture->width(), pixels(width));
        QCOMPARE(picture->height(), pixels(1965));
        QCOMPARE(picture->y(), driver.control(index, "Image1")->y());
        QWidget* frame = driver.control(index, "Frame1");
        QVERIFY(picture->y() > frame->geometry().bottom());
        QVERIFY(picture->geometry().bottom() < index->height());
    }

    // Escape on the index ends the program in order: the index first, then every other
    // window in the order it was loaded; other keys do nothing.
    void escapeOnTheIndexEndsTheProgramInOrder() {
        Form* menu = driver.open("frmMenu");
        Form* index = driver.clickToOpen(menu, "cmdBestFood", kIndex);
        if (!driver.settled(index))
            return;
        driver.clickToOpen(index, "lblChlorella", kChlorella);
        QTest::keyClick(index, Qt::Key_A);
        QCOMPARE(driver.seams().endProgramCalls, 0);
        QVERIFY(Forms::instance().find(kIndex));

        QStringList expected{kIndex};
        for (Form* form : Forms::instance().loaded()) {
            if (form->objectName() != kIndex)
                expected.append(form->objectName());
        }
        QCOMPARE(expected, (QStringList{kIndex, "frmMenu", kChlorella}));
        CloseRecorder recorder;
        QTest::keyClick(index, Qt::Key_Escape);
        QCOMPARE(recorder.closed, expected);
        QVERIFY(Forms::instance().loaded().isEmpty());
        QCOMPARE(driver.seams().endProgramCalls, 1);
    }

    // A food page has no Escape of its own: it stays, and so does everything else.
    void escapeOnChlorellaDoesNothing() {
        Form* index = driver.open(kIndex);
        if (!driver.settled(index))
            return;
        Form* page = driver.clickToOpen(index, "lblChlorella", kChlorella);
        QTest::keyClick(page, Qt::Key_Escape);
        QTest::keyClick(driver.control(page, "cmdClose"), Qt::Key_Escape);
        QCOMPARE(driver.seams().endProgramCalls, 0);
        QVERIFY(Forms::instance().find(kChlorella) == page && page->isVisible());
        QVERIFY(Forms::instance().find(kIndex) == index && index->isVisible());
    }

    void thePlacementModeDecidesTheWindowState_data() { test::WindowDriver::addPlacementRows({kIndex, kChlorella}); }
    void thePlacementModeDecidesTheWindowState() {
        QFETCH(QString, page);
        driver.checkPlacement(page == kIndex ? kIndexDesignSize : kDesignSize);
    }

    // A burst of resize steps keeps the index's content hidden until 10 ms after the
    // last; nothing waits before the first resize.
    void theIndexWaitsForTheLastResizeStep() {
        Form* index = driver.open(kIndex);
        if (!driver.settled(index))
            return;
        QVERIFY(!driver.control<platform::Delay>(index, "Timer1")->isActive());
        if (!driver.checkResizeGuard(index, 10))
            return;
        QVERIFY(driver.isShown(index, "lblChlorella"));
    }

    // clang-format off
    void chlorellaShowsItsTitleAndHeadings_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bold");
        QTest::newRow("title") << "lbl1" << "Chlorella" << true;
        QTest::newRow("actions") << "lbl7" << "Actions:" << true;
        QTest::newRow("note") << "lbl14" << "Note:" << true;
        QTest::newRow("sources") << "lbl17" << "Sources:" << false;
    }
    // clang-format on
    void chlorellaShowsItsTitleAndHeadings() {
        QFETCH(QString, label);
        QFETCH(QString, text);
        QFETCH(bool, bold);
        Form* page = driver.open(kChlorella);
        QCOMPARE(page->windowTitle(), QString("Chlorella"));
        QCOMPARE(driver.shownText(page, label), text);
        QCOMPARE(driver.control<QLabel>(page, label)->font().bold(), bold);
    }

    // Title, ten paragraphs and three headings stand in one column in reading order, each
    // with its text; the title in its box at the top left.
    void chlorellaReadsTopToBottom() {
        Form* page = driver.open(kChlorella);
        const QStringList order{"lbl1",  "lbl3",  "lbl4",  "lbl5",  "lbl7",  "lbl8",  "lbl9",
                                "lbl10", "lbl11", "lbl12", "lbl14", "lbl15", "lbl17", "lbl18"};
        int previousBottom = -1;
        for (const QString& name : order) {
            QWidget* label = driver.control(page, name);
            QVERIFY2(!driver.shownText(page, name).trimmed().isEmpty(), qPrintable(name));
            QVERIFY2(label->y() > previousBottom, qPrintable(name));
            previousBottom = label->geometry().bottom();
            if (name != "lbl1")
                QCOMPARE(label->x(), driver.control(page, "lbl3")->x());
        }
        QWidget* title = driver.control(page, "lbl1");
        QVERIFY(driver.control(page, "Shape2")->geometry().contains(title->geometry()));
        QVERIFY(title->geometry().center().x() < page->width() / 2);
        QVERIFY(previousBottom < driver.control(page, "cmdClose")->y());
    }

    // Print and Close side by side at the bottom right, Print on the left; no other
    // button. Close releases the page: the next opening is a fresh window.
    void chlorellaHasPrintAndCloseAndCloseReleasesIt() {
        Form* index = driver.open(kIndex);
        if (!driver.settled(index))
            return;
        QPointer<Form> page = driver.clickToOpen(index, "lblChlorella", kChlorella);
        QStringList buttons;
        for (QPushButton* button : page->findChildren<QPushButton*>())
            buttons.append(button->objectName());
        buttons.sort();
        QCOMPARE(buttons, (QStringList{"cmdClose", "cmdPrint"}));
        auto* print = driver.control<QPushButton>(page, "cmdPrint");
        auto* close = driver.control<QPushButton>(page, "cmdClose");
        QCOMPARE(print->text(), QString("Print"));
        QCOMPARE(close->text(), QString("Close"));
        QCOMPARE(print->y(), close->y());
        QVERIFY(print->geometry().right() < close->x());
        QVERIFY(close->geometry().right() > page->width() * 9 / 10);
        QVERIFY(close->y() > page->height() * 9 / 10);

        page->setProperty("marker", 7);
        driver.click(page, "cmdClose");
        QVERIFY(!Forms::instance().find(kChlorella));
        QVERIFY(Forms::instance().find(kIndex) == index && index->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(page.isNull());
        Form* again = driver.clickToOpen(index, "lblChlorella", kChlorella);
        QVERIFY(!again->property("marker").isValid());
    }

private:
    test::WindowDriver driver;
};

VELMORA_TEST_MAIN(tst_best_foods, TestBestFoods)
#include "platform/clock.h"
#include "tst_best_foods.moc"

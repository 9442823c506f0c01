// The three tables of recommended dietary allowances: their cells, how each kind of cell
// looks, the therapeutic-dosage view of the adult pages, the resize guard and placement.
#include "page/cell_table.h"
#include "page/design_scaler.h"
#include "page/placement.h"
#include "platform/forms.h"
#include "support/suite.h"
#include "support/window_driver.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTest>

using namespace velmora;
using namespace velmora::platform;
using namespace velmora::page;

namespace {

// The test compares these with exact QColor equality, for cell backgrounds, for text and for
// pixels read back from a grabbed image, so each must match the painted colour to the last
// component. kBlack serves twice: as the text of plain cells and as the outline drawn round each
// sampled cell.
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QColor kYellow(255, 255, 192);
const QColor kGreen(0, 128, 0);
const QColor kRed(192, 0, 0);
const QColor kBlue(0, 0, 192);

// The table frames of each page: vitamins, then minerals.
QStringList tableFrames(const QString& page) {
    // The males page alone has frames of its own name. Every other name falls through to the
    // females' pair, and that includes "frmRDA": cellsTileTheirFrames looks up "fraVitFemales" and
    // "fraMinFemales" on the infants' page as well.
    if (page == "frmRDAMales")
        return {"fraVitMales", "fraMinMales"};
    return {"fraVitFemales", "fraMinFemales"};
}

// The rectangle comes from the window's DesignScaler in design units, so it does not depend on the
// window's current size. The window must own a scaler, since the pointer is used unchecked. A
// control the scaler does not know gives a null rectangle, which contains no cell.
QRect designRect(QWidget* window, QWidget* control) {
    const auto design = window->findChild<DesignScaler*>()->designOf(control);
    return design ? design->rect : QRect();
}

}  // namespace

// Qt Test calls init and cleanup round each data row, not just round each function, so every row
// starts from a freshly started driver in normal placement and opens its page anew.
class TestRdaTables : public QObject {
    Q_OBJECT
private slots:
    void init() { driver.start(page::placement::kNormal); }
    void cleanup() { driver.stop(); }

    // clang-format off
    void cellsHoldTheTablesTexts_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("text");
        // The numbers in a cell's name are its row and then its column: "lblVit3_14" is row 3,
        // column 14 of the vitamins table. The column stays the same across pages, so vitamin K
        // for males aged 19 to 30 is "lblVit5_14", again column 14.
        QTest::newRow("K, 0 - 0.5 year") << "frmRDA" << "lblVit3_14" << "2.0";
        // Units are compared letter for letter. Choline's has blanks round the slash and B5's has
        // none, so evening out the spelling would fail one of the two rows.
        QTest::newRow("infants' choline unit") << "frmRDA" << "lblVit2_15" << "mg / day";
        QTest::newRow("infants' B5 unit") << "frmRDA" << "lblVit2_5" << "mg/day";
        QTest::newRow("females' B5 unit") << "frmRDAFem" << "lblVit2_5" << "mg/day";
        QTest::newRow("males' B5 unit") << "frmRDAMales" << "lblVit2_5" << "mg/day";
        QTest::newRow("B5, 0 - 0.5 year") << "frmRDA" << "lblVit3_5" << "1.7";
        QTest::newRow("Children band") << "frmRDA" << "lblVit5_1" << "Children";
        // An empty text still needs a cell that exists. This separates the band's cell and the
        // blank first cell of the RDA/AI row from the gaps that gapsHoldNoCell checks.
        QTest::newRow("Children band, its one empty cell") << "frmRDA" << "lblVit5_2" << "";
        QTest::newRow("RDA/AI row, empty first cell") << "frmRDA" << "lblVit8_1" << "";
        QTest::newRow("RDA/AI row, B1") << "frmRDA" << "lblVit8_2" << "RDA";
        QTest::newRow("RDA/AI row, Choline") << "frmRDA" << "lblVit8_15" << "AI";
        QTest::newRow("minerals, Children row") << "frmRDA" << "lblMin5_1" << "Children";
        QTest::newRow("minerals, Children row, Ca") << "frmRDA" << "lblMin5_2" << "AI";
        QTest::newRow("minerals, Children row, Copper") << "frmRDA" << "lblMin5_4" << "RDA";
        QTest::newRow("minerals, Mn, 0 - 0.5 year") << "frmRDA" << "lblMin3_9" << "0.003";
        QTest::newRow("females, C, 14 - 18") << "frmRDAFem" << "lblVit4_11" << "65";
        QTest::newRow("females, Years row") << "frmRDAFem" << "lblVit8_1" << "Years";
        // With no units row, the adult minerals run one row ahead of the vitamins: the ages 9 - 13
        // stand in "lblMin2_1" but in "lblVit3_1", and the RDA/AI row is 7 instead of 8.
        QTest::newRow("females' minerals start with ages") << "frmRDAFem" << "lblMin2_1" << "9 - 13";
        QTest::newRow("females, iron, 19 - 30") << "frmRDAFem" << "lblMin4_7" << "18";
        QTest::newRow("females' minerals RDA/AI row") << "frmRDAFem" << "lblMin7_1" << "Females";
        QTest::newRow("males, K, 19 - 30") << "frmRDAMales" << "lblVit5_14" << "120";
        QTest::newRow("males, B6, 51 - 70") << "frmRDAMales" << "lblVit7_6" << "1.7";
        QTest::newRow("males' minerals start with ages") << "frmRDAMales" << "lblMin2_1" << "9 - 13";
        QTest::newRow("males, Cr, 14 - 18") << "frmRDAMales" << "lblMin3_3" << "35";
        QTest::newRow("males' minerals RDA/AI row") << "frmRDAMales" << "lblMin7_2" << "AI";
    }
    // clang-format on
    void cellsHoldTheTablesTexts() {
        QFETCH(QString, page);
        QFETCH(QString, cell);
        QFETCH(QString, text);
        Form* form = driver.open(page);
        QCOMPARE(driver.text(form, cell), text);
    }

    // Where the tables have no cell, there is none: the top-left corners, the columns the
    // Children band spans, a units row of the adult minerals.
    void gapsHoldNoCell() {
        Form* infants = driver.open("frmRDA");
        QVERIFY(!infants->findChild<QObject*>("lblVit1_1"));
        QVERIFY(!infants->findChild<QObject*>("lblMin1_1"));
        // Column 1 holds the word "Children" and column 2 the band itself, so the columns from 3
        // to 15 must have no object at all, not merely a hidden or empty one.
        for (int col = 3; col <= 15; ++col)
            QVERIFY(!infants->findChild<QObject*>(QString("lblVit5_%1").arg(col)));
        // The band's one cell spans all fourteen value columns.
        const QRect band = driver.control<TableCell>(infants, "lblVit5_2")->designRect();
        // Row 4 has separate cells, so its first and last value cells, columns 2 and 15, give the
        // edges the band has to reach.
        QCOMPARE(band.left(), driver.control<TableCell>(infants, "lblVit4_2")->designRect().left());
        QCOMPARE(band.right(), driver.control<TableCell>(infants, "lblVit4_15")->designRect().right());
        for (const QString page : {"frmRDAFem", "frmRDAMales"}) {
            Form* adults = driver.open(page);
            for (const QString unit : {"mg/day", "ug/day"}) {
                // The last frame in the list is the minerals one. Its text boxes are searched by
                // content instead of by name, so a units row would be found whatever its cells
                // were called.
                for (const test::TextBox& cell :
                     test::WindowDriver::textBoxes(adults->findChild<QWidget*>(tableFrames(page).last())))
                    QVERIFY2(cell.text != unit, qPrintable(page + ": " + cell.control->objectName()));
            }
        }
    }

    // clang-format off
    void cellsLookAsTheirKindSays_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<double>("points");
        // The sizes follow the kind of cell on all three pages: headers, groups, units and the
        // RDA/AI row have 11.25 points, while ages, values and the band have 12.
        QTest::newRow("infants, header") << "frmRDA" << "lblVit1_2" << kGreen << kWhite << true << 11.25;
        QTest::newRow("infants, group") << "frmRDA" << "lblVit2_1" << kGreen << kWhite << true << 11.25;
        QTest::newRow("infants, unit") << "frmRDA" << "lblVit2_2" << kWhite << kBlack << false << 11.25;
        QTest::newRow("infants, age") << "frmRDA" << "lblVit3_1" << kWhite << kGreen << false << 12.0;
        QTest::newRow("infants, value") << "frmRDA" << "lblVit6_4" << kYellow << kBlack << false << 12.0;
        QTest::newRow("infants, band") << "frmRDA" << "lblVit5_2" << kWhite << kBlack << true << 12.0;
        QTest::newRow("infants, RDA/AI") << "frmRDA" << "lblVit8_3" << kWhite << kBlack << false << 11.25;
        QTest::newRow("infants, minerals RDA/AI") << "frmRDA" << "lblMin5_3" << kWhite << kBlack << false << 11.25;
        QTest::newRow("females, header") << "frmRDAFem" << "lblMin1_13" << kRed << kWhite << true << 11.25;
        QTest::newRow("females, 9 - 13 age") << "frmRDAFem" << "lblVit3_1" << kWhite << kRed << false << 12.0;
        QTest::newRow("females, 9 - 13 value") << "frmRDAFem" << "lblVit3_2" << kYellow << kBlack << false << 12.0;
        // Adult age rows alternate between two looks. A plain row has a coloured age on white and
        // yellow values; the next has a white age on the page's colour and white values. For the
        // females' vitamins, row 3 (9 - 13) is plain and row 4 (14 - 18) filled, so inserting a
        // row would swap the looks of those below it.
        QTest::newRow("females, 14 - 18 age") << "frmRDAFem" << "lblVit4_1" << kRed << kWhite << false << 12.0;
        QTest::newRow("females, 14 - 18 value") << "frmRDAFem" << "lblVit4_2" << kWhite << kBlack << false << 12.0;
        QTest::newRow("females, 31 - 50 age") << "frmRDAFem" << "lblMin5_1" << kRed << kWhite << false << 12.0;
        QTest::newRow("females, 51 - 70 value") << "frmRDAFem" << "lblMin6_9" << kYellow << kBlack << false << 12.0;
        QTest::newRow("females, vitamins Years") << "frmRDAFem" << "lblVit8_1" << kRed << kWhite << true << 11.25;
        QTest::newRow("females, vitamins RDA/AI") << "frmRDAFem" << "lblVit8_5" << kRed << kWhite << true << 11.25;
        QTest::newRow("females, minerals RDA/AI") << "frmRDAFem" << "lblMin7_5" << kWhite << kBlack << false << 11.25;
        QTest::newRow("males, unit") << "frmRDAMales" << "lblVit2_15" << kWhite << kBlack << false << 11.25;
        QTest::newRow("males, 19 - 30 age") << "frmRDAMales" << "lblVit5_1" << kWhite << kBlue << false << 12.0;
        QTest::newRow("males, 31 - 50 age") << "frmRDAMales" << "lblVit6_1" << kBlue << kWhite << false << 12.0;
        QTest::newRow("males, 31 - 50 value") << "frmRDAMales" << "lblVit6_3" << kWhite << kBlack << false << 12.0;
        QTest::newRow("males, vitamins Years") << "frmRDAMales" << "lblVit8_1" << kBlue << kWhite << true << 11.25;
        // The two adult pages differ here: the females' vitamins RDA/AI cells look like a header,
        // bold white on red, while the males' are plain black on white although their "Years" cell
        // is filled.
        QTest::newRow("males, vitamins RDA/AI") << "frmRDAMales" << "lblVit8_2" << kWhite << kBlack << false << 11.25;
        QTest::newRow("males, minerals group") << "frmRDAMales" << "lblMin7_1" << kBlue << kWhite << true << 11.25;
    }
    // clang-format on
    void cellsLookAsTheirKindSays() {
        QFETCH(QString, page);
        QFETCH(QString, cell);
        QFETCH(QColor, background);
        QFETCH(QColor, text);
        QFETCH(bool, bold);
        QFETCH(double, points);
        Form* form = driver.open(page);
        auto* shown = driver.control<TableCell>(form, cell);
        QCOMPARE(shown->background(), background);
        QCOMPARE(shown->foreground(), text);
        QCOMPARE(shown->font().bold(), bold);
        QCOMPARE(shown->designPoints(), points);
        // The mask drops the vertical bits, so a cell may be aligned vertically in whatever way it
        // likes.
        QCOMPARE(shown->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QVERIFY(shown->outlined());
        // The checks above read the cell's properties and need no visible window. Those below read
        // painted pixels, so they run only for a settled form.
        if (!driver.settled(form))  // the cells show once the resize guard lets them
            return;
        // A single black line all round, the cell's colour within it.
        const QImage image = shown->table()->grab(shown->geometry()).toImage();
        // The samples lie halfway along the left, right and bottom edges, clear of the corners
        // where two lines meet.
        QCOMPARE(QColor(image.pixel(0, image.height() / 2)), kBlack);
        QCOMPARE(QColor(image.pixel(image.width() - 1, image.height() / 2)), kBlack);
        QCOMPARE(QColor(image.pixel(image.width() / 2, image.height() - 1)), kBlack);
        // Pixel (1, 1) is the first one inside the corner. It would turn black if the line grew to
        // two pixels, and it lies far enough from the centred text to show the plain background.
        QCOMPARE(QColor(image.pixel(1, 1)), background);
    }

    // Qt Test finds a test's rows by the name of the test plus "_data", so a test that shares
    // these rows needs a small forwarding function of its own.
    void pages_data() {
        QTest::addColumn<QString>("page");
        for (const char* page : {"frmRDA", "frmRDAFem", "frmRDAMales"})
            QTest::newRow(page) << page;
    }

    // Rows touch, 405 twips apart; no cell overlaps another or leaves its frame, and
    // every text shows whole in its cell at the designed size.
    void cellsTileTheirFrames_data() { pages_data(); }
    void cellsTileTheirFrames() {
        QFETCH(QString, page);
        Form* form = driver.open(page);
        for (const QString& frameName : tableFrames(page)) {
            auto* frame = driver.control<QGroupBox>(form, frameName);
            // Cell rectangles count from the frame's corner, so only the frame's size is taken and
            // set at the origin; its position on the page would shift the comparison.
            const QRect inside(QPoint(0, 0), designRect(form, frame).size());
            const QList<TableCell*> cells = frame->findChildren<TableCell*>();
            // Without a floor on the count, a frame with no cells would pass the loop below
            // unchecked.
            QVERIFY(cells.size() > 60);
            QList<int> tops;
            for (const TableCell* cell : cells) {
                const QRect r = cell->designRect();
                QCOMPARE(r.height(), 405);
                QVERIFY2(inside.contains(r), qPrintable(cell->objectName()));
                QVERIFY2(cell->showsWholeText(), qPrintable(cell->objectName()));
                // Cells of one row share a top edge, so the list ends with one entry for each row.
                if (!tops.contains(r.top()))
                    tops.append(r.top());
                // Touching is allowed, overlapping is not. A cell with top 0 and height 405 covers
                // 0 to 404, and its neighbour below starts at 405, so the two do not intersect.
                for (const TableCell* other : cells) {
                    QVERIFY2(other == cell || !r.intersects(other->designRect()),
                             qPrintable(cell->objectName() + " overlaps " + other->objectName()));
                }
            }
            // The tops were gathered in the order of the child list, which need not run down the
            // page; the steps between neighbours mean something only once sorted.
            std::sort(tops.begin(), tops.end());
            // The comparison adds 1 for a vitamins frame: 8 rows there, 7 for minerals. This holds
            // for the infants' page too.
            QCOMPARE(tops.size(), 7 + int(frameName.startsWith("fraVit")));
            for (qsizetype i = 1; i < tops.size(); ++i)
                QCOMPARE(tops[i] - tops[i - 1], 405);
        }
    }

    void adultPages_data() {
        QTest::addColumn<QString>("page");
        QTest::newRow("females") << "frmRDAFem";
        QTest::newRow("males") << "frmRDAMales";
    }

    // "Therapeutic Dose" shows the dosage frame in place of the tables, however often it
    // is pressed; the frame's "Close" brings both tables back; the page's "Close" closes
    // it from either view, and it opens again with its tables.
    void theDosageViewReplacesTheTables_data() { adultPages_data(); }
    void theDosageViewReplacesTheTables() {
        QFETCH(QString, page);
        Form* form = driver.open(page);
        if (!driver.settled(form))
            return;
        const QStringList tables = tableFrames(page);
        // The lambda holds the form by reference. When the loop below closes the page and assigns
        // the newly opened one to the same variable, the next call reads the new form.
        const auto view = [&] {
            return QList<bool>{driver.isShown(form, tables[0]), driver.isShown(form, tables[1]),
                               driver.isShown(form, "fraDosage")};
        };
        const QList<bool> tablesView{true, true, false};
        const QList<bool> dosageView{false, false, true};
        QCOMPARE(view(), tablesView);
        driver.click(form, "cmdDosageVisible");
        QCOMPARE(view(), dosageView);
        driver.click(form, "cmdDosageVisible");
        QCOMPARE(view(), dosageView);
        QCOMPARE(driver.shownText(form, "Label4"),
                 QString("For a grown person, some example therapeutic daily dosages may be:"));
        driver.click(form, "cmdCloseDosage");
        QCOMPARE(view(), tablesView);
        // The first pass closes the page from the tables, the second from the dosage view. In
        // both, the page must open again with its tables, so the chosen view does not survive
        // closing.
        for (bool dosage : {false, true}) {
            if (dosage)
                driver.click(form, "cmdDosageVisible");
            QVERIFY(driver.isShown(form, "cmdDosageVisible"));
            driver.click(form, "cmdClose");
            // Once the page is gone from the loaded forms, the old pointer must not be used; the
            // next line replaces it before anything reads it.
            QVERIFY(!Forms::instance().find(page));
            form = driver.open(page);
            if (!driver.settled(form))
                return;
            QCOMPARE(view(), tablesView);
        }
    }

    // Beside the quoted example amounts the dosage view says plainly that they lie above the
    // adults' tolerable upper intake levels, names those levels, puts higher amounts under a
    // physician's supervision and warns that preformed vitamin A can harm an unborn child.
    // The caution shows with the amounts only, next to their list, on both adult pages.
    void theDosageViewCautionsAgainstItsAmounts_data() { adultPages_data(); }
    void theDosageViewCautionsAgainstItsAmounts() {
        QFETCH(QString, page);
        Form* form = driver.open(page);
        if (!driver.settled(form))
            return;
        QVERIFY(!driver.isShown(form, "lblDosageCaution"));
        driver.click(form, "cmdDosageVisible");
        QVERIFY(driver.isShown(form, "lblDosageCaution"));
        const QString caution = driver.shownText(form, "lblDosageCaution");
        // Each fragment is looked up by itself, so the sentences may be rearranged, but the
        // wording and figures inside a fragment must stay exact. A failure prints the missing
        // fragment.
        for (const char* words :
             {"above the tolerable upper intake levels", "U.S. Institute of Medicine", "for adults",
              "vitamin A 10,000 IU of preformed vitamin A", "vitamin D 4,000 IU", "vitamin E 1,000 mg from supplements",
              "vitamin B6 100 mg", "niacin 35 mg from supplements", "folic acid 1 mg",
              "Amounts above these levels are taken only under a physician's supervision.",
              "Preformed vitamin A above its level can harm an unborn child."})
            QVERIFY2(caution.contains(QString::fromUtf8(words)), words);
        // Design rectangles are compared, so the result does not hang on the screen or the window
        // size. The loop covers "Label3" to "Label15", which takes in the introduction in "Label4"
        // and the vitamin A line in "Label7".
        const QRect beside = designRect(form, driver.control(form, "lblDosageCaution"));
        for (int i = 3; i <= 15; ++i) {
            const QString name = QStringLiteral("Label%1").arg(i);
            QVERIFY2(!designRect(form, driver.control(form, name)).intersects(beside), qPrintable(name));
        }
        QCOMPARE(driver.shownText(form, "Label7"), QString("Vitamin A ~ 15000 to 50000 IU (beta-carotene);"));
    }

    void theInfantsPageHasNoDosageView() {
        Form* form = driver.open("frmRDA");
        // The search ignores visibility, so hiding these controls on the infants' page would not
        // be enough; they must not be created.
        for (const char* name : {"cmdDosageVisible", "fraDosage", "cmdCloseDosage"})
            QVERIFY2(!form->findChild<QWidget*>(name), name);
    }

    // A burst of resize steps keeps the content hidden until 40 ms after the last one,
    // and the view it shows then is the one it had.
    void theResizeGuardWaitsForTheLastStep() {
        Form* form = driver.open("frmRDAFem");
        if (!driver.settled(form))
            return;
        // The burst starts from the dosage view because the page opens with its tables: a guard
        // that simply showed the opening view again would be caught.
        driver.click(form, "cmdDosageVisible");
        if (!driver.checkResizeGuard(form, 40))
            return;
        QVERIFY(driver.isShown(form, "fraDosage"));
        QVERIFY(!driver.isShown(form, "fraVitFemales"));
    }

    void theTablesFollowThePlacementMode_data() {
        test::WindowDriver::addPlacementRows({"frmRDA", "frmRDAFem", "frmRDAMales"});
    }
    // Twips become pixels at 15 to 1: 11880 / 15 = 792 and 8820 / 15 = 588.
    void theTablesFollowThePlacementMode() { driver.checkPlacement(QSize(792, 588)); }  // 11880 x 8820 twips

private:
    test::WindowDriver driver;
};

VELMORA_TEST_MAIN(tst_rda_tables, TestRdaTables)
#include "tst_rda_tables.moc"

/*
 * Drives the Food Selector window to check the nutrient name labels, the source list behind each
 * label, and the loader of the list file. Two shared tables, one for looks and one for contents,
 * feed data-driven tests, which fetch their columns by name and compare them with what the window
 * shows. Each test row runs between a start and a stop of the driver, so no click carries over
 * from one row to the next. The later tests chain clicks on labels, buttons and food lines to see
 * how a source list works together with the pane, the basket and the counters.
 */
#include "food_selector/display_table.h"
#include "food_selector/food_selector_driver.h"
#include "food_selector/food_table/food_table.h"
#include "food_selector/sources/source_lists.h"
#include "page/design_scaler.h"
#include "support/suite.h"

#include <QFile>
#include <QTemporaryDir>

using namespace velmora;
using namespace velmora::platform;
using namespace velmora::description;
using namespace velmora::page;
using namespace velmora::food_selector;
using namespace velmora::test;

namespace {

// Lines of the food list by their position.
using Lines = QMap<int, QString>;

// The 55 nutrient name labels as designed: caption, tooltip (empty: none), frame, and
// place within the frame in twips.
// clang-format off
void labelTable() {
    // The columns are filled in this order by the << chains below and fetched by these names, so a
    // new column needs a value in each row and a QFETCH in the test. A plain character literal is
    // stored as a QString, which is why the rows need no conversion.
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("frame");
    // Left, top, width and height, counted from the corner of the label's own frame and not of the
    // window. For lblA, 480, 330, 405 and 345 twips make 32, 22, 27 and 23 pixels at 15 twips
    // each.
    QTest::addColumn<QRect>("rect");
    QTest::newRow("lblA") << "lblA" << "A" << "Carotinoids" << "fraVitamins" << QRect(480, 330, 405, 345);
    QTest::newRow("lblB1") << "lblB1" << "B1" << "Thiamin" << "fraVitamins" << QRect(1320, 330, 405, 345);
    QTest::newRow("lblB2") << "lblB2" << "B2" << "Riboflavin" << "fraVitamins" << QRect(2370, 330, 405, 345);
    QTest::newRow("lblB3") << "lblB3" << "B3" << "Niacin" << "fraVitamins" << QRect(3390, 330, 405, 345);
    QTest::newRow("lblB5") << "lblB5" << "B5" << "Pantothenic-acid" << "fraVitamins" << QRect(4380, 330, 405, 345);
    QTest::newRow("lblB6") << "lblB6" << "B6" << "Pyridoxine" << "fraVitamins" << QRect(5280, 330, 405, 345);
    QTest::newRow("lblB7") << "lblB7" << "B7" << "Biotin" << "fraVitamins" << QRect(6330, 330, 405, 345);
    QTest::newRow("lblB9") << "lblB9" << "B9" << "Folate / Folic acid" << "fraVitamins" << QRect(7320, 330, 405, 345);
    QTest::newRow("lblB12") << "lblB12" << "B12" << "Cobalamin" << "fraVitamins" << QRect(8280, 330, 525, 345);
    QTest::newRow("lblB15") << "lblB15" << "B15" << "Pangamic-acid" << "fraVitamins" << QRect(9450, 330, 645, 345);
    QTest::newRow("lblB17") << "lblB17" << "B17" << "Laetrile / Amygdalin" << "fraVitamins"
        << QRect(10590, 330, 645, 345);
    QTest::newRow("lblC") << "lblC" << "C" << "" << "fraVitamins" << QRect(480, 690, 405, 345);
    QTest::newRow("lblBioflavonoids") << "lblBioflavonoids" << "Bioflavonoids" << "" << "fraVitamins"
        << QRect(1320, 720, 1485, 345);
    QTest::newRow("lblCholine") << "lblCholine" << "Choline" << "" << "fraVitamins" << QRect(3360, 720, 1125, 345);
    QTest::newRow("lblInositol") << "lblInositol" << "Inositol" << "" << "fraVitamins" << QRect(4830, 720, 1005, 345);
    QTest::newRow("lblPABA") << "lblPABA" << "PABA" << "" << "fraVitamins" << QRect(6330, 720, 945, 345);
    QTest::newRow("lblD") << "lblD" << "D" << "" << "fraVitamins" << QRect(8280, 720, 405, 345);
    QTest::newRow("lblE") << "lblE" << "E" << "" << "fraVitamins" << QRect(9450, 720, 405, 345);
    QTest::newRow("lblK") << "lblK" << "K" << "" << "fraVitamins" << QRect(10620, 720, 405, 345);
    QTest::newRow("lblCalcium") << "lblCalcium" << "Calcium" << "" << "fraMinerals" << QRect(480, 330, 1275, 345);
    QTest::newRow("lblChromium") << "lblChromium" << "Chromium" << "" << "fraMinerals" << QRect(2250, 330, 1275, 345);
    QTest::newRow("lblCobalt") << "lblCobalt" << "Cobalt" << "" << "fraMinerals" << QRect(4350, 330, 915, 345);
    QTest::newRow("lblCopper") << "lblCopper" << "Copper" << "" << "fraMinerals" << QRect(6150, 330, 945, 345);
    QTest::newRow("lblGermanium") << "lblGermanium" << "Germanium" << "" << "fraMinerals"
        << QRect(8010, 330, 1275, 345);
    // This label is 330 twips high, 22 pixels, where its neighbours have 345, or 23 pixels.
    // lblLeucine has the same smaller height, so the two values are not to be evened out.
    QTest::newRow("lblIodine") << "lblIodine" << "Iodine" << "" << "fraMinerals" << QRect(10050, 330, 855, 330);
    QTest::newRow("lblIron") << "lblIron" << "Iron" << "" << "fraMinerals" << QRect(480, 720, 675, 345);
    QTest::newRow("lblLithium") << "lblLithium" << "Lithium" << "" << "fraMinerals" << QRect(2250, 720, 975, 345);
    QTest::newRow("lblMagnesium") << "lblMagnesium" << "Magnesium" << "" << "fraMinerals"
        << QRect(4350, 720, 1455, 345);
    QTest::newRow("lblManganese") << "lblManganese" << "Manganese" << "" << "fraMinerals"
        << QRect(6150, 720, 1395, 345);
    QTest::newRow("lblMolybdenum") << "lblMolybdenum" << "Molybdenum" << "" << "fraMinerals"
        << QRect(8010, 720, 1575, 345);
    QTest::newRow("lblPhosphorus") << "lblPhosphorus" << "Phosphorus" << "" << "fraMinerals"
        << QRect(10020, 720, 1275, 345);
    QTest::newRow("lblPotassium") << "lblPotassium" << "Potassium" << "" << "fraMinerals"
        << QRect(480, 1110, 1200, 345);
    QTest::newRow("lblSelenium") << "lblSelenium" << "Selenium" << "" << "fraMinerals" << QRect(2250, 1110, 1065, 345);
    QTest::newRow("lblSodium") << "lblSodium" << "Sodium" << "" << "fraMinerals" << QRect(4350, 1110, 945, 345);
    QTest::newRow("lblSulfur") << "lblSulfur" << "Sulfur" << "" << "fraMinerals" << QRect(6150, 1110, 825, 345);
    QTest::newRow("lblVanadium") << "lblVanadium" << "Vanadium" << "" << "fraMinerals" << QRect(8010, 1110, 1275, 345);
    QTest::newRow("lblZinc") << "lblZinc" << "Zinc" << "" << "fraMinerals" << QRect(10050, 1110, 645, 345);
    QTest::newRow("lblCysteine") << "lblCysteine" << "Cysteine / Cystine" << "" << "fraAminoAcids"
        << QRect(480, 330, 2475, 345);
    QTest::newRow("lblHistidine") << "lblHistidine" << "Histidine" << "" << "fraAminoAcids"
        << QRect(4350, 300, 1155, 345);
    QTest::newRow("lblIsoleucine") << "lblIsoleucine" << "Isoleucine" << "" << "fraAminoAcids"
        << QRect(6150, 300, 1275, 345);
    QTest::newRow("lblLeucine") << "lblLeucine" << "Leucine" << "" << "fraAminoAcids" << QRect(8010, 300, 1065, 330);
    QTest::newRow("lblLysine") << "lblLysine" << "Lysine" << "" << "fraAminoAcids" << QRect(10050, 300, 945, 345);
    QTest::newRow("lblMethionine") << "lblMethionine" << "Methionine" << "" << "fraAminoAcids"
        << QRect(480, 720, 1275, 345);
    QTest::newRow("lblPhenylalanine") << "lblPhenylalanine" << "Phenylalanine" << "" << "fraAminoAcids"
        << QRect(2250, 720, 1575, 345);
    QTest::newRow("lblTaurine") << "lblTaurine" << "Taurine" << "" << "fraAminoAcids" << QRect(4350, 720, 1125, 345);
    QTest::newRow("lblThreonine") << "lblThreonine" << "Threonine" << "" << "fraAminoAcids"
        << QRect(6150, 720, 1575, 345);
    QTest::newRow("lblTryptophan") << "lblTryptophan" << "Tryptophan" << "" << "fraAminoAcids"
        << QRect(8010, 720, 1575, 345);
    // The one width here that is not a multiple of 15: the right edge lies at 10050 + 1415 = 11465
    // twips, about 764.3 pixels, so the expected geometry of this row depends on how twipsToPixels
    // rounds.
    QTest::newRow("lblValine") << "lblValine" << "Valine" << "" << "fraAminoAcids" << QRect(10050, 720, 1415, 345);
    QTest::newRow("lblAlphaLipoicAcid") << "lblAlphaLipoicAcid" << "Alpha Lipoic acid" << "" << "fraOthers"
        << QRect(420, 330, 2025, 345);
    QTest::newRow("lblEssFattyAcids") << "lblEssFattyAcids" << "F / Essential Fatty acids" << "" << "fraOthers"
        << QRect(2790, 330, 2625, 345);
    // Positions start again from the corner of Frame2, so 120 twips here does not mean that the
    // label stands left of those in fraOthers.
    QTest::newRow("lblQ10") << "lblQ10" << "Q10" << "" << "Frame2" << QRect(120, 300, 525, 345);
    QTest::newRow("lblStearidonicAcid") << "lblStearidonicAcid" << "Stearidonic acid" << "" << "Frame2"
        << QRect(810, 300, 1755, 345);
    QTest::newRow("lblLecithin") << "lblLecithin" << "Lecithin" << "" << "Frame2" << QRect(2700, 300, 1005, 345);
    QTest::newRow("lblLutein") << "lblLutein" << "Lutein" << "" << "Frame2" << QRect(3840, 300, 945, 345);
    QTest::newRow("lblLycopene") << "lblLycopene" << "Lycopene" << "" << "Frame2" << QRect(4830, 300, 1245, 345);
}
// clang-format on

// What each label lists: the heading, the number of lines and some of the lines.
// clang-format off
void sourcesTable() {
    // One row for each label of the table above, by the same object names. A label added there
    // needs a row here too, or its list goes unchecked.
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("heading");
    // The full number of lines, with empty lines and lines in parentheses counted too. Together
    // with the pinned lines it catches an entry that was dropped or added anywhere in the list.
    QTest::addColumn<int>("count");
    // Positions count from 0, and each row pins at least the first and the last line, so the
    // highest key is the count less one: 95 lines for lblA end at position 94. An entry that is
    // added or removed means changing the count and shifting the pins after it.
    QTest::addColumn<Lines>("pinned");
    QTest::newRow("lblA") << "lblA" << "A / Carotenoids" << 95 << Lines{{0, "Aloe vera"}, {78, "(Red chili peppers)"},
        {85, "Strawberry"}, {86, "Soybean"}, {94, "Watermelon"}};
    QTest::newRow("lblB1") << "lblB1" << "Vitamin B1" << 110 << Lines{{0, "Almonds"}, {49, "Ginseng, Korean"},
        {109, "Whey"}};
    QTest::newRow("lblB2") << "lblB2" << "Vitamin B2" << 105 << Lines{{0, "Almonds"}, {45, "Ginseng, American"},
        {46, "Ginseng, Korean"}, {104, "Wheat germ"}};
    QTest::newRow("lblB3") << "lblB3" << "Vitamin B3" << 103 << Lines{{0, "Almonds"}, {8, "Beans"}, {9, "Bean sprouts"},
        {102, "Wild Rice"}};
    // Apple stands before Aloe vera, so the list is not in alphabetical order. Pins like these
    // hold the order of the entries as given and would fail if something sorted them on the way to
    // the window.
    QTest::newRow("lblB5") << "lblB5" << "Vitamin B5" << 81 << Lines{{0, "Apple"}, {1, "Aloe vera"}, {80, "Wild Rice"}};
    QTest::newRow("lblB6") << "lblB6" << "Vitamin B6" << 73 << Lines{{0, "Aloe vera"}, {72, "Whey"}};
    QTest::newRow("lblB7") << "lblB7" << "Vitamin B7" << 26 << Lines{{0, "Almonds"}, {25, "Whey"}};
    QTest::newRow("lblB9") << "lblB9" << "Vitamin B9" << 63 << Lines{{0, "Almonds"}, {62, "Whey"}};
    QTest::newRow("lblB12") << "lblB12" << "Vitamin B12" << 18 << Lines{{0, "Aloe vera"}, {17, "Whey"}};
    QTest::newRow("lblB15") << "lblB15" << "Vitamin B15" << 11 << Lines{{0, "Cabbage"}, {10, "Whey"}};
    QTest::newRow("lblB17") << "lblB17" << "Vitamin B17" << 32 << Lines{{0, "Almonds"}, {31, "Sweet Potato"}};
    QTest::newRow("lblC") << "lblC" << "Vitamin C" << 87 << Lines{{0, "Aloe vera"}, {86, "Watercress"}};
    QTest::newRow("lblBioflavonoids") << "lblBioflavonoids" << "Vitamin Bioflavonoids" << 28 << Lines{{0, "Apple"},
        {27, "Tomato"}};
    QTest::newRow("lblCholine") << "lblCholine" << "Vitamin Choline" << 42 << Lines{{0, "Aloe vera"}, {21, "Lettuce"},
        {41, "Wheat germ"}};
    QTest::newRow("lblInositol") << "lblInositol" << "Vitamin Inositol" << 32 << Lines{{0, "Asparagus"},
        {31, "Watermelon"}};
    QTest::newRow("lblPABA") << "lblPABA" << "Vitamin PABA" << 10 << Lines{{0, "Cabbage"}, {9, "(Whole Grains)"}};
    QTest::newRow("lblD") << "lblD" << "Vitamin D" << 9 << Lines{{0, "Avocado"}, {8, "(Skin plus Sunshine)"}};
    QTest::newRow("lblE") << "lblE" << "Vitamin E" << 66 << Lines{{0, "Almonds"}, {65, "(Whole Grains)"}};
    QTest::newRow("lblK") << "lblK" << "Vitamin K" << 20 << Lines{{0, "Asparagus"}, {19, "(Vegetables)"}};
    QTest::newRow("lblCalcium") << "lblCalcium" << "Mineral Calcium" << 125 << Lines{{0, "Almonds"}, {50, "Fig"},
        {106, "(soft bones in fish)"}, {124, "Yam"}};
    QTest::newRow("lblChromium") << "lblChromium" << "Mineral Chromium" << 84 << Lines{{0, "Aloe vera"},
        {83, "(Whole Grains)"}};
    QTest::newRow("lblCobalt") << "lblCobalt" << "Mineral Cobalt" << 67 << Lines{{0, "Almonds"}, {66, "Walnut"}};
    QTest::newRow("lblCopper") << "lblCopper" << "Mineral Copper" << 98 << Lines{{0, "Aloe vera"}, {97, "Yam"}};
    QTest::newRow("lblGermanium") << "lblGermanium" << "Mineral Germanium" << 12 << Lines{{0, "Aloe vera"},
        {11, "(Shiitake)"}};
    QTest::newRow("lblIodine") << "lblIodine" << "Mineral Iodine" << 45 << Lines{{0, "Almonds"}, {44, "Walnut"}};
    QTest::newRow("lblIron") << "lblIron" << "Mineral Iron" << 119 << Lines{{0, "Almonds"}, {118, "Yam"}};
    QTest::newRow("lblLithium") << "lblLithium" << "Mineral Lithium" << 32 << Lines{{0, "Apple"}, {31, "Tomato"}};
    QTest::newRow("lblMagnesium") << "lblMagnesium" << "Mineral Magnesium" << 125 << Lines{{0, "Almonds"},
        {124, "Yam"}};
    QTest::newRow("lblManganese") << "lblManganese" << "Mineral Manganese" << 111 << Lines{{0, "Aloe vera"},
        {110, "Yam"}};
    QTest::newRow("lblMolybdenum") << "lblMolybdenum" << "Mineral Molybdenum" << 66 << Lines{{0, "Almonds"},
        {65, "Wheat germ"}};
    QTest::newRow("lblPhosphorus") << "lblPhosphorus" << "Mineral Phosphorus" << 125 << Lines{{0, "Almonds"},
        {124, "Yam"}};
    QTest::newRow("lblPotassium") << "lblPotassium" << "Mineral Potassium" << 123 << Lines{{0, "Almonds"},
        {122, "Yam"}};
    QTest::newRow("lblSelenium") << "lblSelenium" << "Mineral Selenium" << 73 << Lines{{0, "Almonds"},
        {72, "Wheat germ"}};
    QTest::newRow("lblSodium") << "lblSodium" << "Mineral Sodium" << 117 << Lines{{0, "Aloe vera"}, {116, "Yam"}};
    QTest::newRow("lblSulfur") << "lblSulfur" << "Mineral Sulfur" << 78 << Lines{{0, "Almonds"}, {77, "Wheat germ"}};
    QTest::newRow("lblVanadium") << "lblVanadium" << "Mineral Vanadium" << 31 << Lines{{0, "Almonds"}, {30, "Walnut"}};
    QTest::newRow("lblZinc") << "lblZinc" << "Mineral Zinc" << 120 << Lines{{0, "Almonds"}, {119, "Yam"}};
    QTest::newRow("lblCysteine") << "lblCysteine" << "Cysteine/Cystine" << 73 << Lines{{0, "Aloe vera"}, {72, "Whey"}};
    QTest::newRow("lblHistidine") << "lblHistidine" << "Histidine" << 73 << Lines{{0, "Aloe vera"}, {26, "Eggplant"},
        {27, "Egg"}, {72, "Whey"}};
    // Turnip comes before Tomato here, while the Leucine list, also 82 lines long, has the two the
    // other way round at the same positions 75 and 76. The pins keep the two lists from being
    // taken for one another.
    QTest::newRow("lblIsoleucine") << "lblIsoleucine" << "Isoleucine" << 82 << Lines{{0, "Almonds"}, {75, "Turnip"},
        {76, "Tomato"}, {81, "Wild Rice"}};
    QTest::newRow("lblLeucine") << "lblLeucine" << "Leucine" << 82 << Lines{{0, "Almonds"}, {75, "Tomato"},
        {76, "Turnip"}, {81, "Wild Rice"}};
    QTest::newRow("lblLysine") << "lblLysine" << "Lysine" << 82 << Lines{{0, "Aloe vera"}, {81, "Wild Rice"}};
    QTest::newRow("lblMethionine") << "lblMethionine" << "Methionine" << 79 << Lines{{0, "Aloe vera"},
        {62, "Red peppers"}, {63, "Radish"}, {78, "Wild Rice"}};
    QTest::newRow("lblPhenylalanine") << "lblPhenylalanine" << "Phenylalanine" << 70 << Lines{{0, "Almonds"},
        {69, "Wild Rice"}};
    // The empty line at position 7 is an entry of its own: it counts towards the 9 lines and
    // pushes (Body) to position 8.
    QTest::newRow("lblTaurine") << "lblTaurine" << "Taurine" << 9 << Lines{{0, "Fish"}, {6, "Whey"}, {7, ""},
        {8, "(Body)"}};
    QTest::newRow("lblThreonine") << "lblThreonine" << "Threonine" << 80 << Lines{{0, "Aloe vera"}, {79, "Wild Rice"}};
    QTest::newRow("lblTryptophan") << "lblTryptophan" << "Tryptophan" << 75 << Lines{{0, "Aloe vera"}, {5, "Egg"},
        {26, "Eggplant"}, {74, "Wild Rice"}};
    QTest::newRow("lblValine") << "lblValine" << "Valine" << 91 << Lines{{0, "Almonds"}, {90, "Wild Rice"}};
    QTest::newRow("lblAlphaLipoicAcid") << "lblAlphaLipoicAcid" << "Alpha-Lipoic-Acid" << 6 << Lines{{0, "Broccoli"},
        {5, "Spinach"}};
    QTest::newRow("lblEssFattyAcids") << "lblEssFattyAcids" << "Essential Fatty Acids" << 15 << Lines{
        {0, "Buckwheat seed"}, {11, "(Salmon)"}, {14, "Thyme"}};
    QTest::newRow("lblQ10") << "lblQ10" << "Q10" << 7 << Lines{{0, "Hawthorn berries"}, {5, ""}, {6, "(Body and Q10)"}};
    QTest::newRow("lblStearidonicAcid") << "lblStearidonicAcid" << "Stearidonic-acid" << 4 << Lines{
        {0, "(Echium plantagineum)"}, {3, "Hemp seed"}};
    QTest::newRow("lblLecithin") << "lblLecithin" << "Lecithin" << 13 << Lines{{0, "Avocado"},
        {2, "(Dandelion Flower)"}, {6, "(Peanut)"}, {12, "(Velvet Bean)"}};
    // The run from 16 to 19 pins Raspberry, Orange, Peach and Parsley in an order that sorting
    // would break up.
    QTest::newRow("lblLutein") << "lblLutein" << "Lutein" << 28 << Lines{{0, "Apple"}, {16, "Raspberry"},
        {17, "Orange"}, {18, "Peach"}, {19, "Parsley"}, {27, "Watermelon"}};
    QTest::newRow("lblLycopene") << "lblLycopene" << "Lycopene" << 5 << Lines{{0, "Carrot"}, {1, "Grapefruit"},
        {2, "Tomato"}, {3, "Turnip"}, {4, "Watermelon"}};
}
// clang-format on

// The lines that the display table has no entry for.
const QSet<QString> kNoDisplayEntry = {"", "(Dandelion Flower)", "(Echium species)", "(Skin plus Sunshine)"};
// The lines that Add does not know: these, and every text in parentheses but a few.
const QSet<QString> kNoAddKey = {"", "Chickpeas", "Dandelion Flower", "Fruit", "Lecithin", "Legumes"};
// Exceptions to the rule that a text in parentheses cannot be added. (Salmon) is named here and so
// must have an add key, while (Peanut) is not and must have none. The match is on the whole text,
// parentheses included.
const QSet<QString> kAddableInParentheses = {"(Blackberry)",        "(Clam)",   "(Hazelnut)", "(Oyster)",
                                             "(Red chili peppers)", "(Salmon)", "(Trout)",    "(soft bones in fish)"};

}  // namespace

// QObject has to be the first base for moc. The driver is a private base, so its helpers for
// clicking, picking and reading the window are called here as the class's own methods. Qt Test
// runs the private slots in the order they are declared and pairs each test with the slot of the
// same name ending in _data.
class TestSources : public QObject, FoodSelectorDriver {
    Q_OBJECT
private slots:
    // Qt Test calls this before each row, not just once for each test function, and calls cleanup
    // after the row even when it failed. Rows can therefore count on a window in its starting
    // state, as the row about a counter on a fresh window does.
    void init() { start(); }
    void cleanup() { stop(); }

    // A broken list file is refused with a message that names the file and the fault.
    // clang-format off
    void loadingRejects_data() {
        // The content is the whole file as bytes, so that rows can hold text that is not JSON at
        // all. The message is a fragment that the error must contain, not the full error text.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        // The list file built into the program is the base for the two damaged copies below. If it
        // cannot be opened, the QVERIFY leaves this function before any row is made, so no row is
        // built from empty content by mistake.
        QFile real(":/food_selector/source_lists.json");
        QVERIFY(real.open(QIODevice::ReadOnly));
        const QByteArray whole = real.readAll();
        // Wraps the JSON of one list into a complete file, so that a row shows just the part that
        // is broken. Several lists separated by commas fit as well, which the last row uses. The
        // return type is spelled out because with QStringBuilder switched on the sum would be an
        // expression that refers to temporaries, not a QByteArray.
        const auto one = [](const char* list) -> QByteArray { return QByteArray(R"({"lists": [)") + list + "]}"; };
        QTest::newRow("truncated") << whole.left(whole.size() / 2) << "not valid JSON";
        // Trimming comes first: a line break at the end of the file would otherwise be the
        // character chopped off, and the JSON would still be complete.
        QTest::newRow("last bracket missing") << whole.trimmed().chopped(1) << "not valid JSON";
        // A file of zero bytes counts as a parse failure, unlike the well-formed but empty object
        // two rows below, which gets as far as the check for its key.
        QTest::newRow("empty file") << QByteArray() << "not valid JSON";
        QTest::newRow("a list, not an object") << QByteArray("[]") << "the file must hold one object";
        QTest::newRow("no lists") << QByteArray("{}") << "one key \"lists\" with a list";
        QTest::newRow("lists not a list") << QByteArray(R"({"lists": {}})") << "one key \"lists\" with a list";
        // The key "lists" is present and correct, yet one more key beside it is enough for
        // refusal. A misspelt or outdated key thus shows up at load and is not silently ignored.
        QTest::newRow("unknown key in the file")
            << QByteArray(R"({"lists": [], "labels": []})") << "one key \"lists\" with a list";
        // Errors inside a list give its position counted from 1 and its label in quotes, so that
        // the faulty list can be found in a long file.
        QTest::newRow("unknown key in a list")
            << one(R"({"label": "lblA", "heading": "A", "entries": ["Apple"], "caption": "A"})")
            << "list 1 (\"lblA\"): unknown key \"caption\"";
        QTest::newRow("no heading") << one(R"({"label": "lblA", "entries": ["Apple"]})")
                                    << "list 1 (\"lblA\"): \"heading\" must be a text that is not empty";
        // The label is quoted even when it is empty, so the position is what identifies the list
        // in this message.
        QTest::newRow("empty label") << one(R"({"label": "", "heading": "A", "entries": ["Apple"]})")
                                     << "list 1 (\"\"): \"label\" must be a text that is not empty";
        QTest::newRow("no entries") << one(R"({"label": "lblA", "heading": "A"})")
                                    << "list 1 (\"lblA\"): \"entries\" must be a list of texts that is not empty";
        QTest::newRow("entries empty") << one(R"({"label": "lblA", "heading": "A", "entries": []})")
                                       << "\"entries\" must be a list of texts that is not empty";
        // Entries are counted from 1 as well: the number 2 is the second element and is reported
        // as entry 2. That its value is also 2 is a coincidence.
        QTest::newRow("entry not a text") << one(R"({"label": "lblA", "heading": "A", "entries": ["Apple", 2]})")
                                          << "list 1 (\"lblA\"): entry 2 is not a text";
        // The two Figs have Apple between them, so a check of neighbours alone would miss the
        // repeat. The message gives the text of the entry and not its position.
        QTest::newRow("entry twice")
            << one(R"({"label": "lblA", "heading": "A", "entries": ["Fig", "Apple", "Fig"]})")
            << "list 1 (\"lblA\"): entry \"Fig\" given twice";
        // The two lists differ in heading and entries, so the label alone makes them duplicates.
        // The blame falls on the later one, hence list 2.
        QTest::newRow("label twice") << one(R"({"label": "lblA", "heading": "A", "entries": ["Apple"]},
                                              {"label": "lblA", "heading": "B", "entries": ["Fig"]})")
                                     << "list 2 (\"lblA\"): label given twice";
    }
    // clang-format on
    void loadingRejects() {
        // Each row is written to a real file and read back through loadSourceLists, which takes a
        // path. That way the test also covers the path at the head of the error.
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        // The directory and the file in it are removed when this object goes out of scope, also
        // when one of the checks below leaves the function early.
        QTemporaryDir dir;
        const QString path = dir.filePath("source_lists.json");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        // Closing flushes the buffered bytes to disk. Without it the loader could read a shorter
        // file and refuse it for a different reason than the row intends.
        file.close();
        const Result<QList<food_selector::SourceList>> result = food_selector::loadSourceLists(path);
        QVERIFY(!result.ok());
        // The error has to open with the path itself, followed by a colon and a blank. On failure
        // the second argument prints the error received, which a bare QVERIFY would not show.
        QVERIFY2(result.error().startsWith(path + ": "), qPrintable(result.error()));
        QVERIFY2(result.error().contains(message), qPrintable(result.error()));
    }

    // Every line of every list is a food the Food Selector knows letter for letter, except
    // the few that it shows without a display entry or cannot count.
    void everyLineIsAKnownFood() {
        // Walks the lists that the program itself uses, not a copy in the test, so a new or
        // changed entry is checked without any change here. The first line that fails ends the
        // test.
        for (const food_selector::SourceList& list : food_selector::sourceLists()) {
            for (const QString& line : list.entries) {
                // The loop has no data rows to name the failing case, so label and line go into
                // the failure text.
                const QString where = list.label + ": \"" + line + "\"";
                // Comparing two booleans with != demands that exactly one of them holds: a line
                // has a display entry or stands in kNoDisplayEntry, but not both. The check
                // therefore also fails when an exempt line gains an entry, which keeps the set
                // from going stale.
                QVERIFY2(bool(food_selector::FoodDisplayTable::builtIn().find(line)) != kNoDisplayEntry.contains(line),
                         qPrintable(where));
                // Traced through: Apple is in neither set and has no parenthesis, so it is
                // addable; Chickpeas is ruled out by kNoAddKey; (Peanut) by its parenthesis;
                // (Salmon) has one too but is named among the exceptions and is addable.
                const bool addable = !kNoAddKey.contains(line) &&
                                     (!line.startsWith('(') || kAddableInParentheses.contains(line));
                // Equality checks both directions: an addable line must have a row in the food
                // table, and a line said not to be addable must have none.
                QVERIFY2(bool(food_selector::FoodTable::builtIn().forAddKey(line)) == addable, qPrintable(where));
            }
        }
    }

    // Each label as designed: a link in dark green, bold and underlined, transparent, with
    // the ordinary pointer, and a tooltip only on A and the B vitamins.
    void labelLooksAsDesigned_data() { labelTable(); }
    // Looks the label up by object name and reads its properties directly, without a click, so the
    // result is the look of the label in a freshly started window.
    void labelLooksAsDesigned() {
        QFETCH(QString, label);
        QFETCH(QString, caption);
        QFETCH(QString, toolTip);
        QFETCH(QString, frame);
        // The expected rectangle is built from its edges, each converted to pixels by itself. The
        // corner that QRect takes as its second point still belongs to the rectangle, hence the 1
        // taken off: lblA runs from 32 to 885 / 15 - 1 = 58, which is 27 pixels wide.
        QFETCH(QRect, rect);
        // The fetched text named label hides the driver's method of that name, so the method has
        // to be reached through this.
        QLabel* l = this->label(label);
        QCOMPARE(l->text(), caption);
        QCOMPARE(l->toolTip(), toolTip);
        QCOMPARE(l->parentWidget()->objectName(), frame);
        // Qt reports a widget as visible only when its parents are shown too, so this needs the
        // window to be open and not merely built.
        QVERIFY(l->isVisible());
        QVERIFY(l->isEnabled());
        QCOMPARE(l->font().family(), QString("Times New Roman"));
        // The size is a fraction of a point, so it is read as a floating-point value; the
        // whole-number pointSize could not tell it from 11.
        QCOMPARE(l->font().pointSizeF(), 11.25);
        QVERIFY(l->font().bold());
        QVERIFY(l->font().underline());
        QCOMPARE(l->palette().color(QPalette::WindowText), QColor(0, 64, 0));
        QVERIFY(!l->autoFillBackground());
        QCOMPARE(l->cursor().shape(), Qt::ArrowCursor);
        // At the design size, 15 twips are one pixel.
        QCOMPARE(l->geometry(), QRect(QPoint(twipsToPixels(rect.left()), twipsToPixels(rect.top())),
                                      QPoint(twipsToPixels(rect.left() + rect.width()) - 1,
                                             twipsToPixels(rect.top() + rect.height()) - 1)));
    }

    // A click writes the list's heading over the food list and shows its lines in their
    // order, none picked; a line picked before is dropped, and a second click shows the same
    // lines, not twice as many.
    void labelListsItsSources_data() { sourcesTable(); }
    // Runs the same check after two clicks on one label, with a line picked in between. The second
    // round is what shows that a click replaces the lines and clears the selection.
    void labelListsItsSources() {
        QFETCH(QString, label);
        QFETCH(QString, heading);
        QFETCH(int, count);
        // The type needs its alias here: the comma in QMap<int, QString> would split it into two
        // arguments of the macro.
        QFETCH(Lines, pinned);
        // A failing QCOMPARE or QVERIFY returns from the function it stands in, which here is the
        // lambda and not the test. The caller has to ask afterwards whether something failed.
        const auto expectListed = [&] {
            QCOMPARE(frameTitle("fraFoodListing"), heading);
            const QStringList shown = lines("List1");
            // Checked before the pinned lines because value() gives an empty text for a position
            // past the end. In a list that is too short, a pinned empty line would otherwise seem
            // to match.
            QCOMPARE(shown.size(), count);
            for (auto it = pinned.cbegin(); it != pinned.cend(); ++it)
                QCOMPARE(shown.value(it.key()), it.value());
            QVERIFY(list("List1")->selectedItems().isEmpty());
        };
        click(label);
        expectListed();
        // Stops after a failed first round, so that the pick and the second click do not run on a
        // wrong list and bury the first failure under later ones.
        if (QTest::currentTestFailed())
            return;
        // The map is ordered by key, so this is the text at position 0, Aloe vera for lblA. It
        // puts a selection in place that the next click has to drop.
        pick(pinned.first());
        click(label);
        expectListed();
    }

    // The food list after a series of clicks: labels, "List All Foods", "Reset / Clear" and
    // a counter, which is no link.
    void sequences_data() {
        // Names of clicked widgets, in order, followed by the state expected after the last click.
        // The states in between are not checked.
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::newRow("label after List All Foods")
            << QStringList{"cmdListAll", "lblCysteine"} << "Cysteine/Cystine" << 73 << "Aloe vera";
        // The button brings back the general heading along with its 144 foods, so the heading of
        // the label clicked before must not linger.
        QTest::newRow("List All Foods after a label")
            << QStringList{"lblTryptophan", "cmdListAll"} << "Food Listing" << 144 << "Almonds";
        QTest::newRow("label, List All Foods, label")
            << QStringList{"lblTryptophan", "cmdListAll", "lblTryptophan"} << "Tryptophan" << 75 << "Aloe vera";
        // Reset empties the lines but leaves the heading as it was, so Lutein stays above a list
        // of 0 lines. The row after it shows that the same label fills the list again.
        QTest::newRow("Reset keeps the heading over an empty list")
            << QStringList{"lblLutein", "cmdReset"} << "Lutein" << 0 << "";
        QTest::newRow("label after Reset")
            << QStringList{"lblLutein", "cmdReset", "lblLutein"} << "Lutein" << 28 << "Apple";
        QTest::newRow("another label") << QStringList{"lblLutein", "lblLycopene"} << "Lycopene" << 5 << "Carrot";
        // Counters carry the bare nutrient name and links the lbl prefix: clicking lblCysteine
        // would list its 73 foods, while clicking Cysteine must leave the 5 lines of Lycopene in
        // place.
        QTest::newRow("a counter is no link")
            << QStringList{"lblLycopene", "Cysteine", "EssentialFattyAcids"} << "Lycopene" << 5 << "Carrot";
        QTest::newRow("a counter on a fresh window") << QStringList{"A"} << "Food Listing" << 0 << "";
    }
    void sequences() {
        QFETCH(QStringList, clicks);
        QFETCH(QString, heading);
        QFETCH(int, count);
        QFETCH(QString, first);
        for (const QString& name : clicks)
            click(name);
        QCOMPARE(frameTitle("fraFoodListing"), heading);
        QCOMPARE(lines("List1").size(), count);
        // For an empty list value(0) gives an empty text and does not fail, so rows that expect 0
        // lines need no branch of their own.
        QCOMPARE(lines("List1").value(0), first);
        QVERIFY(list("List1")->selectedItems().isEmpty());
    }

    // A label click replaces the food list and nothing else: the food picked last, the
    // display pane, the basket with its chosen line and every counter stay, and Add still
    // adds the food picked last.
    void aLabelClickChangesNothingElse() {
        // Sets up a state in which each part differs from its starting value: one food in the
        // basket, another one picked but not yet added, a basket line chosen and counters raised.
        // A label click that reset one of them would then be noticed.
        click("lblLecithin");
        pick("Brazilnut");
        click("cmdAdd");
        pick("Avocado");
        pickBasketLine(0);
        // Makes sure that the first Add has counted. Were the counters still at zero, the
        // comparison below could not tell kept counters from cleared ones.
        QCOMPARE(counterText("Selenium"), QString("1"));
        // Taken after the last pick and just before the label click, so that a difference can come
        // from that click alone.
        const QStringList before = shownOutsideTheFoodList();
        click("lblLutein");
        QCOMPARE(frameTitle("fraFoodListing"), QString("Lutein"));
        QCOMPARE(shownOutsideTheFoodList(), before);
        // Nothing is picked in the Lutein list, so Add has to go by the food picked earlier from
        // the Lecithin list, which is Avocado and not the Brazilnut chosen in the basket.
        click("cmdAdd");
        QCOMPARE(lines("lstSelected"), (QStringList{"Brazilnut", "Avocado"}));
        // Brazilnut and Avocado each add one to Iron. A count of 1 would mean that the label click
        // had cleared the counters or that the second Add had not counted.
        QCOMPARE(counterText("Iron"), QString("2"));
    }

    // A line of a source list picked and added: what the pane offers, what Add puts into
    // the basket and which counters it raises; the same as for that line after "List All
    // Foods".
    // clang-format off
    void throughToAdd_data() {
        // A food can go by a different name at each stage, so each has its own column. The line
        // (soft bones in fish) is picked under that text, titled Sardines and Fish, offered as
        // Sardines and put into the basket as Sardines.
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("picked");  // the food that Add is to add
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("basket");  // empty: Add adds nothing
        QTest::newRow("(Salmon) adds itself") << "lblEssFattyAcids" << "(Salmon)" << "(Salmon)"
                                              << "Nutrients of: Salmon" << "Add Salmon? >" << "(Salmon)";
        QTest::newRow("(Red chili peppers) adds Peppers")
            << "lblA" << "(Red chili peppers)" << "(Red chili peppers)" << "Nutrients of: Red chili peppers"
            << "Add Red chili peppers? >" << "Peppers";
        QTest::newRow("Red peppers adds Peppers") << "lblMethionine" << "Red peppers" << "Red peppers"
                                                  << "Nutrients of: Red peppers" << "Add Red peppers? >" << "Peppers";
        QTest::newRow("(soft bones in fish) adds Sardines")
            << "lblCalcium" << "(soft bones in fish)" << "(soft bones in fish)" << "Nutrients of: Sardines and Fish"
            << "Add Sardines? >" << "Sardines";
        QTest::newRow("Kidney bean adds Beans") << "lblLithium" << "Kidney bean" << "Kidney bean"
                                                << "Nutrients of: Beans" << "Add Kidney beans? >" << "Beans";
        QTest::newRow("(Clam) adds Clam")
            << "lblB2" << "(Clam)" << "(Clam)" << "Nutrients of: Clam" << "Add Clam? >" << "Clam";
        QTest::newRow("(Hazelnut) adds Hazelnut") << "lblE" << "(Hazelnut)" << "(Hazelnut)" << "Nutrients of: Hazelnut"
                                                  << "Add Hazelnut? >" << "Hazelnut";
        // The second pass skips this food because the full listing does not show it, so it is
        // checked from the source list alone.
        QTest::newRow("Burdock root, which List All Foods lacks")
            << "lblA" << "Burdock root" << "Burdock root" << "Nutrients of: Burdock root" << "Add Burdock root? >"
            << "Burdock root";
        // The picked food differs from the line clicked: the title keeps (Black Currant seeds),
        // while the selection, the button and the basket all have Black Currant.
        QTest::newRow("(Black Currant seeds) picks Black Currant")
            << "lblStearidonicAcid" << "(Black Currant seeds)" << "Black Currant"
            << "Nutrients of: (Black Currant seeds)" << "Add Black Currant? >" << "Black Currant";
        QTest::newRow("(Egg yolk) picks Egg, as its pane offers")
            << "lblCysteine" << "(Egg yolk)" << "Egg" << "Nutrients of: Egg yolk" << "Add Egg? >" << "Egg";
        // An empty caption means that the pane offers nothing to add. The test clicks Add all the
        // same and expects the basket and the counters to stay empty.
        QTest::newRow("(Whole Grains) shows, adds nothing")
            << "lblB3" << "(Whole Grains)" << "(Whole Grains)" << "Nutrients of: Whole Grains" << "" << "";
        QTest::newRow("Chickpeas shows, adds nothing")
            << "lblCysteine" << "Chickpeas" << "Chickpeas" << "Nutrients of: Chickpeas" << "" << "";
        QTest::newRow("(Peanut) shows, adds nothing")
            << "lblLecithin" << "(Peanut)" << "(Peanut)" << "Nutrients of: (Peanut)" << "" << "";
        // With no display entry the title ends right after its prefix, and the blank after the
        // colon is part of the expected text.
        QTest::newRow("(Skin plus Sunshine) has no entry")
            << "lblD" << "(Skin plus Sunshine)" << "(Skin plus Sunshine)" << "Nutrients of: " << "" << "";
        QTest::newRow("the empty line of Q10") << "lblQ10" << "" << "" << "Nutrients of: " << "" << "";
        QTest::newRow("the empty line of Taurine") << "lblTaurine" << "" << "" << "Nutrients of: " << "" << "";
    }
    // clang-format on
    void throughToAdd() {
        // Sends the line through the same steps twice, first from its source list and then from
        // the full listing, and holds both passes to the same expected values.
        QFETCH(QString, label);
        QFETCH(QString, line);
        QFETCH(QString, picked);
        QFETCH(QString, title);
        QFETCH(QString, caption);
        QFETCH(QString, basket);
        // From the source list, then after "List All Foods" wherever that shows the line too.
        for (const QString& source : {label, QString("cmdListAll")}) {
            // Clears the basket and the counters left by the pass before, or the second pass would
            // find the food there twice. Reset empties the food list as well, so the full listing
            // has to be called up again before Apple can be picked.
            click("cmdReset");
            click("cmdListAll");
            pick("Apple");  // picked first, so that the line must replace it
            if (source == label)
                click(label);
            // A line missing from its own source list is a failure. Missing from the full listing
            // is allowed, and that pass is skipped.
            if (!lines("List1").contains(line)) {
                QVERIFY2(source != label, qPrintable(line));
                continue;
            }
            pick(line);
            QCOMPARE(this->label("lblSelect")->text(), picked);
            QCOMPARE(frameTitle("fraNutrientsListing"), title);
            QCOMPARE(button("cmdAdd")->text(), caption);
            // Looked up by the line clicked and not by the food picked, since the two can differ,
            // as with (Egg yolk) and Egg. No entry means that the text pane must be empty.
            const food_selector::DisplayEntry* entry = food_selector::FoodDisplayTable::builtIn().find(line);
            // A harmful seed or herb has its caution under the nutrients.
            QCOMPARE(text().section("\n\nCaution: ", 0, 0), entry ? entry->text : QString());
            click("cmdAdd");
            QCOMPARE(lines("lstSelected"), basket.isEmpty() ? QStringList() : QStringList{basket});
            // The row is found by the text that went into the basket, so (Red chili peppers) is
            // counted as Peppers. Where nothing is added no row is expected, and the call below
            // then wants no counter raised.
            const food_selector::FoodRow* row = food_selector::FoodTable::builtIn().forBasketLine(basket);
            expectCounters(row ? row->counted : QStringList(), row ? 1 : 0);
        }
    }

private:
    // Everything the window shows besides the food list and its heading.
    QStringList shownOutsideTheFoodList() const {
        // Flattens the window into a list of texts, so that two moments can be compared with one
        // QCOMPARE, which reports the first position that differs.
        QStringList shown{label("lblSelect")->text(), label("lblRemove")->text(), frameTitle("fraNutrientsListing"),
                          text(), button("cmdAdd")->text()};
        shown += lines("lstSelected");
        // The prefix keeps a chosen basket line apart from the basket lines before it, so a lost
        // or moved choice changes the list even though the basket itself is the same.
        for (const QListWidgetItem* line : list("lstSelected")->selectedItems())
            shown.append("chosen: " + line->text());
        // Colour goes in beside the number, so a counter that kept its value but changed its
        // colour still makes a difference.
        for (const QString& counter : kCounters)
            shown.append(counter + " " + counterText(counter) + " " +
                         label(counter)->palette().color(QPalette::WindowText).name());
        return shown;
    }
};

// A class with Q_OBJECT in a source file needs the code that moc generates for it included after
// the class, as done below. Without that include its meta-object would be missing at link time.
VELMORA_TEST_MAIN(tst_sources, TestSources)
#include "tst_sources.moc"

/*
 * Drives the Food Selector window and its companion pages with clicks and keys and checks what the
 * user would see. A pick in the food list fills the nutrient pane, the Add caption and lblSelect,
 * the food that Add then takes; a pick in the basket fills lblRemove, the line that Remove then
 * takes. Add and Remove change the basket and the counters together, so most of the basket tests
 * end by comparing both. The data functions hold the expected texts and counts, and the driver's
 * pick, pickBasketLine and expectCounters do the clicking and reading.
 */
#include "food_selector/display_table.h"
#include "food_selector/food_keys.h"
#include "food_selector/food_selector_driver.h"
#include "food_selector/json_data.h"
#include "food_selector/sources/source_lists.h"
#include "support/suite.h"

#include <QScreen>
#include <QScrollBar>

using namespace velmora;
using namespace velmora::platform;
using namespace velmora::description;
using namespace velmora::page;
using namespace velmora::food_selector;
using namespace velmora::test;

namespace {

// The counters of some rows of the food table, each once.
const QString kAlmonds =
    "B1, B2, B3, B9, B7, B17, Calcium, E, Iodine, Iron, Magnesium, Molybdenum, Phosphorus, "
    "Selenium, Sulfur, Vanadium, Zinc, Isoleucine, Leucine, Phenylalanine, Valine";
// Four keys lead to this row: Beans, Bean sprouts, Kidney bean and Navy bean. The order of the
// names does not matter to expectCounters, but the separator does: names() splits at ", ", so a
// piece of the literal must end in a comma and a blank before the next one starts, or two names
// would run together into one that matches no counter.
const QString kBeans =
    "A, B1, B6, B9, B12, B17, Choline, K, Inositol, Calcium, Chromium, Cobalt, Lithium, Magnesium, "
    "Manganese, Molybdenum, Phosphorus, Potassium, Selenium, Sulfur, Vanadium, Zinc, E, B7, "
    "Cysteine, Histidine, Iron, Leucine, Lysine, Methionine, B3, B5, Phenylalanine, B2, Sodium, "
    "Threonine, Tryptophan, Valine";
const QString kApricot =
    "B5, B17, Bioflavonoids, Calcium, Magnesium, Molybdenum, C, A, Copper, B9, Histidine, Iodine, "
    "Iron, Isoleucine, Leucine, Lysine, Methionine, B3, Phenylalanine, Phosphorus, Potassium, B2, "
    "Sodium, B1, Threonine, Tryptophan, Valine, Zinc";
const QString kBroccoli =
    "B2, B5, B9, C, K, Calcium, Germanium, Iron, Magnesium, Manganese, Phosphorus, Potassium, "
    "Selenium, Lysine, Valine, AlphaLipoicAcid, A, E, Chromium, Cobalt, Copper, Cysteine, "
    "Histidine, Isoleucine, Leucine, Methionine, Molybdenum, B3, Bioflavonoids, Sodium, Sulfur, "
    "B1, Threonine, Tryptophan, B6, Zinc";
const QString kBrusselsSprouts =
    "E, C, Calcium, Copper, Cysteine, B9, Histidine, Iron, Isoleucine, Leucine, Lysine, "
    "Magnesium, Manganese, Methionine, Molybdenum, B2, B5, Phenylalanine, Phosphorus, "
    "Potassium, Bioflavonoids, Selenium, Sodium, B1, Threonine, Tryptophan, Valine, B6, Zinc";
// Holds counters, not the full text of the pane: the entry for "(Black Currant seeds)" further
// down also names Alanine, Boron and Citric-acid, for which there is no counter.
const QString kBlackCurrant =
    "A, E, C, Calcium, Chromium, Cobalt, Copper, Bioflavonoids, Iron, Isoleucine, Leucine, "
    "Magnesium, Manganese, Molybdenum, B3, B5, Phosphorus, Potassium, B2, Sodium, Sulfur, B1, "
    "Threonine, Valine, B6, Zinc";
const QString kAsparagus =
    "A, B1, B2, B3, B9, C, E, K, Inositol, Calcium, Iron, Lithium, Magnesium, Molybdenum, "
    "Phosphorus, Potassium, Sulfur, Vanadium, Zinc, Cysteine, Lysine, Methionine, Valine";
const QString kBurdockRoot =
    "A, C, Calcium, Chromium, Cobalt, Copper, Cysteine, Histidine, Iron, Isoleucine, Leucine, "
    "Lysine, Manganese, Methionine, B3, Phenylalanine, Phosphorus, Potassium, B2, Selenium, "
    "Sodium, B1, Threonine, Tryptophan, Valine, Zinc";
const QString kCabbage =
    "B5, B15, Bioflavonoids, C, Choline, Chromium, Cobalt, Copper, Inositol, K, Lithium, Manganese, "
    "Molybdenum, PABA, Potassium, Selenium, Sulfur, Vanadium, A, Calcium, Cysteine, B9, Histidine, "
    "Iron, Isoleucine, Lysine, Magnesium, Methionine, B3, Phenylalanine, Phosphorus, B2, Sodium, B1, "
    "Threonine, Valine, B6, Zinc";

// The add keys of the rows from "Almonds" to "Cabbage" and of the entries the Add command
// adds itself.
// clang-format off
const QStringList kKeysOfThisRange = {
    "Almonds", "Aloe vera", "Amaranth", "Anise seed", "Apple", "Apricot", "Asparagus", "Avocado", "Banana",
    "Barley", "Beans", "Bean sprouts", "Kidney bean", "Navy bean", "Beet", "Bell Pepper", "(Blackberry)",
    "Black Currant", "Black Pepper", "Blueberry", "Brazilnut", "Brewers Yeast", "Broccoli", "Brown Rice",
    "Brussels Sprouts", "Buckwheat seed", "Burdock root", "Cabbage", "(Clam)", "(Hazelnut)", "(Oyster)",
    "(Salmon)", "(Trout)"};
// clang-format on

}  // namespace

// Each test function and each data row gets a window of its own, opened by init() and closed by
// cleanup(), so a test may leave foods in the basket or help open. A test that needs the window
// closed at the start has to close it first, because init() has already opened it.
class TestFoodSelector : public QObject, FoodSelectorDriver {
    Q_OBJECT
private slots:
    void init() { start(); }
    void cleanup() { stop(); }

    void opensFromTheMenuInItsDesignState() {
        Forms::instance().close("frmFoodBasket");
        Form* menu = open("frmMenu");
        for (const char* button : {"cmdTools", "cmdFoodBasket"})
            click(menu, button);
        // The form that init() opened is gone, so the driver's pointer must be set to the one the
        // menu opened before anything uses it.
        window = Forms::instance().find("frmFoodBasket");
        QVERIFY(qobject_cast<FoodSelectorWindow*>(window));
        QVERIFY(window->isVisible());
        // The open() of the driver does this wait by itself, but here the menu opened the window.
        // Without it the checks for hidden controls below could pass just because the resize guard
        // still hides the whole content.
        waitForContent();
        QCOMPARE(window->windowTitle(),
                 QString("Food Selector: Balance your intake of vitamins, minerals, amino-acids and essential fatty "
                         "acids."));
        QCOMPARE(list("List1")->count(), 0);
        QCOMPARE(frameTitle("fraFoodListing"), QString("Food Listing"));
        QCOMPARE(frameTitle("fraNutrientsListing"), QString("Nutrients of: "));
        QCOMPARE(button("cmdAdd")->text(), QString("ADD >"));
        QVERIFY(!control("fraHelp")->isVisible());
        for (const char* hidden : {"lblSelect", "lblRemove", "cmdGoTo", "cmdGoToRemove"})
            QVERIFY2(!control(hidden)->isVisible(), hidden);
        expectCounters({}, 0);
    }

    // Built-in data that did not load keeps the window closed with the loader's message,
    // rather than show lists that answer nothing; the menu that opened it stays usable.
    void dataThatDidNotLoadKeepsTheWindowClosed() {
        Forms::instance().close(kWindow);
        const QString problem = ":/food_selector/display_table.json: line 3, column 1: not valid JSON: (a test)";
        // The list of load problems is shared by the whole program, so an entry left behind would
        // keep the window from opening in the tests that follow.
        builtInDataProblems().append(problem);
        // A failed QVERIFY or QCOMPARE returns from the function at once, so the list is cleared
        // by a scope guard as well as by the call further down, which a failure would skip.
        const auto restore = qScopeGuard([] { builtInDataProblems().clear(); });
        Form* menu = open("frmMenu");
        for (const char* button : {"cmdTools", "cmdFoodBasket"})
            click(menu, button);
        QVERIFY(!Forms::instance().find(kWindow));
        QCOMPARE(takeMessages(), QStringList{"The window frmFoodBasket cannot be opened:\n" + problem});
        QVERIFY(menu->isVisible());
        builtInDataProblems().clear();
        // The same menu opens the window once the problem list is empty, which shows that the list
        // is looked at on each attempt and that the refusal is not remembered.
        click(menu, "cmdFoodBasket");
        QVERIFY(Forms::instance().find(kWindow));
    }

    // Load variant B: the placement mode decides the window state; a normal window keeps
    // its design place at the top-left corner.
    void placement_data() { addPlacementRows({kWindow}); }
    void placement() {
        Forms::instance().close(kWindow);
        // At 15 twips to the pixel, 11880 / 15 = 792 and 8010 / 15 = 534.
        checkPlacement(QSize(792, 534));  // 11880 by 8010 twips
    }

    void resizingHidesTheContentUntilTheGuardDelayHasPassed() {
        checkResizeGuard(kWindow, 10);
        // Pins the nesting of the controls: exactly one widget lies between the parent of nothing
        // but the window and the button, so the button's grandparent is the window itself.
        QCOMPARE(control("cmdAdd")->parentWidget()->parentWidget(), window);
    }

    void listAllFoodsShowsEveryFoodOnce() {
        // A nutrient's source list comes first so that "List All Foods" has a heading and lines to
        // replace. The second click on it must not append the foods again, which the size of 144
        // would show.
        click("lblB1");
        click("cmdListAll");
        click("cmdListAll");
        QCOMPARE(frameTitle("fraFoodListing"), QString("Food Listing"));
        const QStringList shown = lines("List1");
        QCOMPARE(shown.size(), 144);
        QCOMPARE(shown.first(), QString("Almonds"));
        QCOMPARE(shown.last(), QString("Yam"));
        QVERIFY(shown.indexOf("(Blackberry)") < shown.indexOf("Black Currant"));
        QVERIFY(shown.indexOf("Beans") < shown.indexOf("Bean sprouts"));
        // "Burdock root" can be added all the same: other tests pick it through the driver, which
        // puts a missing line into the list.
        QCOMPARE(shown.indexOf("Cabbage"), shown.indexOf("Buckwheat seed") + 1);  // no "Burdock root"
        QCOMPARE(shown, food_selector::allFoodsList());
        QVERIFY(list("List1")->selectedItems().isEmpty());
        // Every line shows its entry: none leaves the pane empty.
        for (const QString& line : {QString("Almonds"), QString("(Hazelnut)"), QString("Yam")}) {
            // Three samples, the first line, one in parentheses and the last, stand for the whole
            // list here.
            pick(line);
            QVERIFY2(!text().isEmpty(), qPrintable(line));
        }
    }

    // The food list filled anew shows its new lines from the first, however far down the
    // user had scrolled the list before: all foods after a nutrient's sources and the sources
    // of every nutrient after all foods, each scrolled to its end first.
    void aListFilledAnewStartsAtItsTop() {
        QStringList fillers{"cmdListAll"};
        for (const SourceList& sources : sourceLists())
            fillers.append(sources.label);
        QVERIFY(fillers.contains("lblLecithin"));
        QScrollBar* bar = list("List1")->verticalScrollBar();
        // Index 0 is "List All Foods", so each pass goes all foods, one nutrient's sources, all
        // foods. Over the loop each source list is thus filled after the long list, and the long
        // list after each source list.
        for (qsizetype i = 1; i < fillers.size(); ++i) {
            for (const QString& filler : {fillers.at(0), fillers.at(i), fillers.at(0)}) {
                // A list lays out its lines when events run, and the range of the scroll bar is up
                // to date just after that. Reading the maximum before would scroll to the end of
                // the previous content.
                QCoreApplication::processEvents();
                bar->setValue(bar->maximum());
                click(filler);
                QCoreApplication::processEvents();
                QVERIFY2(bar->value() == bar->minimum(),
                         qPrintable(QStringLiteral("%1 shows its list from line %2").arg(filler).arg(bar->value())));
                // The bar standing at its minimum speaks for the bar alone; this looks at the
                // first line itself, whose top must not lie above the visible area.
                QVERIFY(list("List1")->visualItemRect(list("List1")->item(0)).top() >= 0);
            }
        }
    }

    // What a pick shows, and the food that Add then adds.
    // clang-format off
    void display_data() {
        // The columns follow one pick through the window: the line clicked, the title of the
        // nutrient frame, the pane's text, the caption of the Add button and the content of
        // lblSelect. An empty caption means that the pane offers nothing to add.
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");  // empty: not checked here
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("food");
        QTest::newRow("Almonds")
            << "Almonds" << "Nutrients of: Almonds"
            << "B1, B2, B3, B9, B7, B17, Cobald, Calcium, E, Iodine, Iron, Magnesium, Molybdenum, Phosphorus, "
               "Potossium, Selenium, Sulfur, Vanadium, Zinc, Arginine, Isoleucine, Leucine, Phenylalanine, Valine"
            << "Add Almonds? >" << "Almonds";
        QTest::newRow("Wild Rice")
            << "Wild Rice" << "Nutrients of: Wild Rice"
            << "Calcium, Copper, Cysteine, Histidine, Iron, Isoleucine, Leucine, Lysine (high), Magnesium, "
               "Manganese, Methionine (high), Linolenic-acid, Linoleic-acid, Phenylalanine, Phosphorus, Potassium, "
               "Threonine, Tryptophan, Valine, Zinc"
            << "Add Wild Rice? >" << "Wild Rice";
        QTest::newRow("Hawthorn berries")
            << "Hawthorn berries" << "Nutrients of: Hawthorn berries"
            << "A, C, Calcium, Chromium, Magnesium, Manganese, Phosphorus, Potassium, Sodium, B17 (leaf)"
            << "Add Hawthorn berries? >" << "Hawthorn berries";
        QTest::newRow("Cod Liver oil") << "Cod Liver oil" << "Nutrients of: Cod Liver oil"
                                       << "A, D, E, EssentialFattyAcids (Omega 3: DHA, EPA)\n\nCaution: cod liver oil is "
                                          "very rich in preformed vitamin A, in pregnancy to be avoided or taken only "
                                          "on a physician's advice."
                                       << "Add Cod Liver oil? >" << "Cod Liver oil";
        QTest::newRow("Yam")
            << "Yam" << "Nutrients of: Yam"
            << "(Potato Yam; Dioscorea bulbifera. Note: Do not confuse with Sweet Potato which are commonly sold as "
               "Yam; Yam is pale-fleshed - Sweet Potato is orange-fleshed and is known for its high content of "
               "Carotinoids.) Calcium, Copper, Diosgenin, Iron, Mangesium, Manganese, Phosphorus, Potassium, "
               "Sodium, Zinc, Protein"
            << "Add Yam? >" << "Yam";
        // Title and caption drop the parentheses, but lblSelect keeps them, because "(Clam)" is
        // the key that Add knows. The basket line it appends is "Clam", as kOtherEntryOfKey says.
        QTest::newRow("(Clam)") << "(Clam)" << "Nutrients of: Clam"
                                << "(Clam): No complete listing available. B2, B17, Copper, Iron, Selenium, Zinc"
                                << "Add Clam? >" << "(Clam)";
        // The line itself still goes into lblSelect when nothing is offered. Whether Add does
        // something then depends on its key table, which has no "(Apple cider vinegar)".
        QTest::newRow("(Apple cider vinegar)") << "(Apple cider vinegar)" << "Nutrients of: (Apple cider vinegar)"
                                               << "(Apple cider vinegar): No listing." << "" << "(Apple cider vinegar)";
        QTest::newRow("(Tuna)") << "(Tuna)" << "Nutrients of: Tuna" << "(Tuna): No complete listing available." << ""
                                << "(Tuna)";
        QTest::newRow("(Blackeyed Peas)") << "(Blackeyed Peas)" << "Nutrients of: (Blackeyed Peas)"
                                          << "See Peas for a listing." << "" << "(Blackeyed Peas)";
        QTest::newRow("(Corn oil)") << "(Corn oil)" << "Nutrients of: (Corn oil)" << "No listing. See Corn." << ""
                                    << "(Corn oil)";
        QTest::newRow("Fruit") << "Fruit" << "Nutrients of: Fruit" << "Fruit in general - No specific listing." << ""
                               << "Fruit";
        QTest::newRow("(Body and Q10)") << "(Body and Q10)" << "Nutrients of: (Body and Q10)"
                                        << "Body-functions can make small amounts of Q10." << "" << "(Body and Q10)";
        QTest::newRow("(Berries in general), trailing blank")
            << "(Berries in general)" << "Nutrients of: (Berries in general)"
            << "(Berries in general): No listing available. " << "" << "(Berries in general)";
        // Three texts for one pick: the title names Sardines and Fish, the caption offers
        // Sardines, and lblSelect holds the line as it is, which Add turns into the basket line
        // "Sardines".
        QTest::newRow("(soft bones in fish)") << "(soft bones in fish)" << "Nutrients of: Sardines and Fish"
                                              << "Calcium is found in the soft bones in Sardines."
                                              << "Add Sardines? >" << "(soft bones in fish)";
        // Here lblSelect differs from the line picked. "(Black Currant seeds)" is not an add key,
        // "Black Currant" is, so handing over the latter lets Add work.
        QTest::newRow("(Black Currant seeds)")
            << "(Black Currant seeds)" << "Nutrients of: (Black Currant seeds)"
            << "(Black Currant seeds) No listing. See Black Currant: A, Alanine, Alpha-Linolenic-acid, E, Arginine, "
               "C, Asparagine, Aspartic-acid, Boron, Calcium, Chromium, Citric-acid, Cobalt, Copper, Bioflavonoids, "
               "Fructose, Glucose, Glutamine, Iron, Isoleucine, Leucine, Limonene, Linoleic-acid, Lutein, Magnesium, "
               "Manganese, Methanol, Molybdenum, B3, Oleci-acid, B5, Pectin, Phosphorus, Potassium, Proline, "
               "Quercetin, B2, Serine, Silicon, Sodium, Sulfur, B1, Threonine, Valine, B6, Zinc"
            << "Add Black Currant? >" << "Black Currant";
        // The entries that offer a food they stand for now hand that food to Add.
        QTest::newRow("(bitter Almonds)") << "(bitter Almonds)" << "Nutrients of: bitter Almonds" << ""
                                          << "Add Bitter Almonds? >" << "Almonds";
        QTest::newRow("(Apple seed)") << "(Apple seed)" << "Nutrients of: Apple" << "" << "Add Apple? >" << "Apple";
        QTest::newRow("(Apricot seed)") << "(Apricot seed)" << "Nutrients of: Apricot" << "" << "Add Apricot? >"
                                        << "Apricot";
        QTest::newRow("(Egg yolk)") << "(Egg yolk)" << "Nutrients of: Egg yolk" << "" << "Add Egg? >" << "Egg";
        QTest::newRow("(Peach Seed)") << "(Peach Seed)" << "Nutrients of: Peach" << "" << "Add Peach? >" << "Peach";
        QTest::newRow("(Pear seed)") << "(Pear seed)" << "Nutrients of: Pear" << "" << "Add Pear? >" << "Pear";
        // Those that offered an add nobody performs offer none.
        for (const char* line : {"(Fava bean)", "(Huckleberry)", "(Mulberry)"})
            QTest::newRow(line) << line << QString("Nutrients of: ") + line << "" << "" << line;
        QTest::newRow("(Whole Grains)") << "(Whole Grains)" << "Nutrients of: Whole Grains" << "" << ""
                                        << "(Whole Grains)";
        // The pane offers no add, yet "(Trout)" is an add key: Add appends its line and raises no
        // counter, as addAndRemove checks.
        QTest::newRow("(Trout)") << "(Trout)" << "Nutrients of: Trout" << "" << "" << "(Trout)";
        // The caption cannot be built from the food: the title says "Beans", the caption "Kidney
        // beans" and lblSelect "Kidney bean". Each of the three has to be stated in the row.
        QTest::newRow("Kidney bean") << "Kidney bean" << "Nutrients of: Beans" << "" << "Add Kidney beans? >"
                                     << "Kidney bean";
        QTest::newRow("Bean sprouts") << "Bean sprouts" << "Nutrients of: Beans" << "" << "Add Beans? >"
                                      << "Bean sprouts";
        QTest::newRow("Opium Poppy seed") << "Opium Poppy seed" << "Nutrients of: Opium Poppy seed" << ""
                                          << "Add Poppy seed? >" << "Opium Poppy seed";
        QTest::newRow("Amaranth") << "Amaranth" << "Nutrients of: Amaranth, Grain" << "" << "Add Amaranth? >"
                                  << "Amaranth";
        QTest::newRow("(Body)") << "(Body)" << "Nutrients of: (Body plus)" << "" << "" << "(Body)";
    }
    // clang-format on
    void display() {
        QFETCH(QString, line);
        QFETCH(QString, title);
        // The fetched variable hides the driver's text() inside this function, which is why the
        // pane is read through this->text() below.
        QFETCH(QString, text);
        QFETCH(QString, caption);
        QFETCH(QString, food);
        pick("Barley");  // something else shows first
        pick(line);
        QCOMPARE(frameTitle("fraNutrientsListing"), title);
        if (!text.isEmpty())
            QCOMPARE(this->text(), text);
        // Runs for the rows with an empty text column too, so a line without any entry does not
        // belong in this table; aLineWithoutEntryClearsThePane covers that case.
        QVERIFY(!this->text().isEmpty());
        QCOMPARE(button("cmdAdd")->text(), caption);
        QCOMPARE(label("lblSelect")->text(), food);
    }

    // Entries that stand for one food show that food's nutrients.
    void sharedTexts_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("Almonds") << QStringList{"Almonds", "(bitter Almonds)"};
        QTest::newRow("Apple") << QStringList{"Apple", "(Apple seed)"};
        QTest::newRow("Beans") << QStringList{"Beans", "Bean sprouts", "Kidney bean", "Navy bean"};
        QTest::newRow("Soybean") << QStringList{"Soybean", "Soybean sprouts"};
    }
    void sharedTexts() {
        QFETCH(QStringList, lines);
        // The first line of a row is compared with its whole text, the others with the part before
        // their first blank line. It must therefore be a line without a caution: "Almonds" can
        // lead its group, "(bitter Almonds)" cannot.
        pick(lines.first());
        const QString shown = text();
        for (const QString& line : lines) {
            pick(line);
            QCOMPARE(text().section("\n\n", 0, 0), shown);  // a caution may follow the nutrients
        }
    }

    // A line that names a poisonous seed or a herb that can do harm shows its caution under
    // the nutrients as it is picked, before Add is pressed, and on a line without nutrients
    // too; the next food shows none, and Add still adds what it offered.
    void aHarmfulSeedOrHerbShowsItsCaution_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("nutrients");  // the pane's text before the caution; empty: none
        QTest::addColumn<QString>("caution");
        QTest::addColumn<QString>("basket");  // what Add puts in the basket; empty: nothing
        // The second column is compared with the title of the nutrient frame. The bare "Nutrients
        // of: " marks a line whose pane holds the caution and nothing else.
        QTest::newRow("comfrey root") << "Comfrey root"
                                      << "Nutrients of: Comfrey root"
                                      << "comfrey root harms the liver"
                                      << "Comfrey root";
        QTest::newRow("apricot seed, adding apricot") << "(Apricot seed)"
                                                      << "Nutrients of: Apricot"
                                                      << "releases cyanide"
                                                      << "Apricot";
        QTest::newRow("bitter almonds") << "(bitter Almonds)"
                                        << "Nutrients of: bitter Almonds"
                                        << "releases cyanide"
                                        << "Almonds";
        QTest::newRow("kidney bean") << "Kidney bean"
                                     << "Nutrients of: Beans"
                                     << "must be boiled thoroughly"
                                     << "Beans";
        // This line is no add key, so the empty last column stands for a basket that stays empty
        // after the click on Add.
        QTest::newRow("echium, a line without nutrients") << "(Echium species)"
                                                          << "Nutrients of: "
                                                          << "harms the liver"
                                                          << "";
        QTest::newRow("dandelion flower, a line without nutrients") << "(Dandelion Flower)"
                                                                    << "Nutrients of: "
                                                                    << "diuretic herb"
                                                                    << "";
    }
    void aHarmfulSeedOrHerbShowsItsCaution() {
        QFETCH(QString, line);
        QFETCH(QString, nutrients);
        QFETCH(QString, caution);
        QFETCH(QString, basket);
        pick(line);
        QCOMPARE(frameTitle("fraNutrientsListing"), nutrients);
        // A blank line parts the nutrients from the caution: "Comfrey root" gives 2 parts,
        // "(Echium species)" gives 1. The count also holds the caution to a single paragraph,
        // since a blank line within it would make one part more.
        const QStringList parts = text().split("\n\n");
        QVERIFY2(parts.last().startsWith("Caution: ") && parts.last().contains(caution), qPrintable(text()));
        QCOMPARE(parts.size(), nutrients == "Nutrients of: " ? 1 : 2);
        click("cmdAdd");
        // An empty basket text must turn into an empty list, not into a list with one empty line,
        // which would never equal an empty basket.
        QCOMPARE(lines("lstSelected"), basket.isEmpty() ? QStringList{} : QStringList{basket});
        // Apple has no caution of its own, so one seen now could just be left over from the line
        // before.
        pick("Apple");
        QVERIFY2(!text().contains("Caution"), qPrintable(text()));
    }

    // A line that has no entry clears the pane, so Add offers nothing and adds nothing.
    void aLineWithoutEntryClearsThePane_data() {
        QTest::addColumn<QString>("line");
        QTest::newRow("(Skin plus Sunshine)") << "(Skin plus Sunshine)";
        QTest::newRow("empty line") << "";
    }
    void aLineWithoutEntryClearsThePane() {
        QFETCH(QString, line);
        // Something has to stand in the pane first, or the checks for an empty pane would prove
        // nothing. Almonds fills the title, the text and the caption, and the second pick has to
        // clear them.
        pick("Almonds");
        pick(line);
        // The chosen food does change to the line, though it has no entry. Had "Almonds" stayed in
        // lblSelect, the click on Add below would add it.
        QCOMPARE(label("lblSelect")->text(), line);
        QCOMPARE(frameTitle("fraNutrientsListing"), QString("Nutrients of: "));
        QCOMPARE(text(), QString());
        QCOMPARE(button("cmdAdd")->text(), QString());
        click("cmdAdd");
        QVERIFY(lines("lstSelected").isEmpty());
        expectCounters({}, 0);
    }

    // Adds through the Add button, then removes chosen basket lines; every counter that is
    // not listed must read "0".
    // clang-format off
    void addAndRemove_data() {
        // All counters of a row share one value, so a row can hold foods only if their counts come
        // out equal: the same food twice gives 2 throughout, but Almonds with Apricot would mix 1
        // and 2. "(Trout)" may join Almonds because it counts nothing.
        QTest::addColumn<QStringList>("picks");
        QTest::addColumn<QList<int>>("removals");  // basket rows, one after the other
        QTest::addColumn<QStringList>("basket");
        QTest::addColumn<QStringList>("counters");
        QTest::addColumn<int>("value");
        // The 21 names of kAlmonds lack the two nutrients that the pane spells "Cobald" and
        // "Potossium". They count for Cobalt and Potassium, which makes 23 raised counters.
        const QStringList almonds = names(kAlmonds) + QStringList{"Cobalt", "Potassium"};
        QTest::newRow("Almonds, with Cobald and Potossium counted")
            << QStringList{"Almonds"} << QList<int>{} << QStringList{"Almonds"} << almonds << 1;
        QTest::newRow("Almonds twice")
            << QStringList{"Almonds", "Almonds"} << QList<int>{} << QStringList{"Almonds", "Almonds"} << almonds << 2;
        QTest::newRow("Almonds twice, one removed")
            << QStringList{"Almonds", "Almonds"} << QList<int>{1} << QStringList{"Almonds"} << almonds << 1;
        QTest::newRow("Kidney bean gives Beans")
            << QStringList{"Kidney bean"} << QList<int>{} << QStringList{"Beans"} << names(kBeans) << 1;
        QTest::newRow("Navy bean and Bean sprouts give Beans")
            << QStringList{"Navy bean", "Bean sprouts"} << QList<int>{} << QStringList{"Beans", "Beans"}
            << names(kBeans) << 2;
        // The basket holds "Beans", not the line picked, so Remove has to find the counters by the
        // basket text and take back the same 38 that the key raised.
        QTest::newRow("Kidney bean removed as Beans")
            << QStringList{"Kidney bean"} << QList<int>{0} << QStringList{} << QStringList{} << 0;
        QTest::newRow("(Clam) gives Clam")
            << QStringList{"(Clam)"} << QList<int>{} << QStringList{"Clam"}
            << names("B2, B17, Copper, Iron, Selenium, Zinc") << 1;
        QTest::newRow("Clam removed") << QStringList{"(Clam)", "(Clam)"} << QList<int>{0} << QStringList{"Clam"}
                                      << names("B2, B17, Copper, Iron, Selenium, Zinc") << 1;
        QTest::newRow("(Hazelnut) gives Hazelnut")
            << QStringList{"(Hazelnut)"} << QList<int>{} << QStringList{"Hazelnut"}
            << names("B1, B5, E, Selenium, Vanadium, Zinc") << 1;
        QTest::newRow("(Oyster)") << QStringList{"(Oyster)"} << QList<int>{} << QStringList{"(Oyster)"}
                                  << names("B2, B12, B17, Chromium, Iodine, Iron, Selenium, Zinc") << 1;
        QTest::newRow("(Salmon)")
            << QStringList{"(Salmon)"} << QList<int>{} << QStringList{"(Salmon)"}
            << names("B2, B5, B6, B12, EssentialFattyAcids, Iodine, Iron, Taurine, Zinc") << 1;
        QTest::newRow("(Blackberry)") << QStringList{"(Blackberry)"} << QList<int>{} << QStringList{"(Blackberry)"}
                                      << names("C, B9, B17, Magnesium, Manganese, Bioflavonoids") << 1;
        QTest::newRow("(Trout) counts nothing")
            << QStringList{"(Trout)"} << QList<int>{} << QStringList{"(Trout)"} << QStringList{} << 0;
        // Remove has no counters to lower for "(Trout)" but must still delete its line, and
        // Almonds must keep each count at 1.
        QTest::newRow("(Trout) removed") << QStringList{"(Trout)", "Almonds"} << QList<int>{0}
                                         << QStringList{"Almonds"} << almonds << 1;
        QTest::newRow("Apricot counts Bioflavonoids once")
            << QStringList{"Apricot"} << QList<int>{} << QStringList{"Apricot"} << names(kApricot) << 1;
        QTest::newRow("Broccoli counts Valine once")
            << QStringList{"Broccoli"} << QList<int>{} << QStringList{"Broccoli"} << names(kBroccoli) << 1;
        // Two adds make 2 for each counter of the row. Were B2 counted twice per add, it would
        // read 4 and fail.
        QTest::newRow("Brussels Sprouts count B2 once, twice added")
            << QStringList{"Brussels Sprouts", "Brussels Sprouts"} << QList<int>{} << QStringList(2, "Brussels Sprouts")
            << names(kBrusselsSprouts) << 2;
        // The list for this food leaves out Bioflavonoids, which it raises through Rutin, so the
        // row adds the name. The next two rows do the same for Magnesium and Tryptophan, whose
        // names are spelled differently in the food's text.
        QTest::newRow("Asparagus counts Bioflavonoids for Rutin")
            << QStringList{"Asparagus"} << QList<int>{} << QStringList{"Asparagus"}
            << names(kAsparagus) + QStringList{"Bioflavonoids"} << 1;
        QTest::newRow("Burdock root counts Magnesium for Mangesium")
            << QStringList{"Burdock root"} << QList<int>{} << QStringList{"Burdock root"}
            << names(kBurdockRoot) + QStringList{"Magnesium"} << 1;
        QTest::newRow("Cabbage counts Tryptophan for Thryptophan")
            << QStringList{"Cabbage"} << QList<int>{} << QStringList{"Cabbage"}
            << names(kCabbage) + QStringList{"Tryptophan"} << 1;
        QTest::newRow("(Black Currant seeds) gives Black Currant")
            << QStringList{"(Black Currant seeds)"} << QList<int>{} << QStringList{"Black Currant"}
            << names(kBlackCurrant) << 1;
        // Both picks append "Black Currant", so the basket has two equal lines and each counter
        // stands at 2 until row 1 goes. Taking back the counters of another food would leave a mix
        // of counts.
        QTest::newRow("Black Currant removed, not Black Pepper")
            << QStringList{"Black Currant", "(Black Currant seeds)"} << QList<int>{1} << QStringList{"Black Currant"}
            << names(kBlackCurrant) << 1;
        QTest::newRow("(bitter Almonds) gives Almonds")
            << QStringList{"(bitter Almonds)"} << QList<int>{} << QStringList{"Almonds"} << almonds << 1;
        QTest::newRow("(Apricot seed) gives Apricot")
            << QStringList{"(Apricot seed)"} << QList<int>{} << QStringList{"Apricot"} << names(kApricot) << 1;
        // Add finds no key for these last two lines, so it leaves both the basket and the counters
        // alone.
        QTest::newRow("no key: (Fava bean)") << QStringList{"(Fava bean)"} << QList<int>{} << QStringList{}
                                             << QStringList{} << 0;
        QTest::newRow("no key: Chickpeas") << QStringList{"Chickpeas"} << QList<int>{} << QStringList{} << QStringList{}
                                           << 0;
    }
    // clang-format on
    void addAndRemove() {
        QFETCH(QStringList, picks);
        QFETCH(QList<int>, removals);
        QFETCH(QStringList, basket);
        QFETCH(QStringList, counters);
        QFETCH(int, value);
        for (const QString& line : picks) {
            pick(line);
            click("cmdAdd");
        }
        // The rows refer to the basket as the removals before have left it, not to the order of
        // the picks.
        for (int row : removals) {
            pickBasketLine(row);
            click("cmdRemove");
        }
        QCOMPARE(lines("lstSelected"), basket);
        expectCounters(counters, value);
    }

    // Every food of this range in and out again, removing from the middle of the basket:
    // every counter ends where it began.
    void everyFoodAddedAndRemovedLeavesNoCount() {
        // The sums checked below count adds, not different foods. Beans comes in four times,
        // through Beans, Bean sprouts, Kidney bean and Navy bean; with Almonds, Broccoli, Black
        // Currant, Burdock root and Cabbage that gives 9 of the 14 for Cobalt.
        for (const QString& key : kKeysOfThisRange) {
            pick(key);
            click("cmdAdd");
        }
        QCOMPARE(lines("lstSelected").size(), kKeysOfThisRange.size());
        QVERIFY(lines("lstSelected").contains("Beans"));
        QVERIFY(!lines("lstSelected").contains("Kidney bean"));
        // Sums over the rows of these foods: 14 of them contain cobalt, only salmon taurine,
        // only avocado vitamin D.
        QCOMPARE(counterText("Cobalt"), QString("14"));
        QCOMPARE(counterText("Taurine"), QString("1"));
        QCOMPARE(counterText("D"), QString("1"));
        while (!lines("lstSelected").isEmpty()) {
            // The middle row moves through the basket as it shrinks, from row 16 of 33 lines down
            // to row 0 of the last one, so lines go from between others and not just from an end.
            pickBasketLine(int(lines("lstSelected").size() / 2));
            click("cmdRemove");
        }
        expectCounters({}, 0);
        QCOMPARE(label("lblRemove")->text(), QString());
    }

    // As lines come and go and the basket scrolls, its scroll bar on the screen shows what
    // the bar drawn afresh shows: its handle where it stands now, nothing left where it was.
    void theBasketsScrollBarShowsWhereItStands() {
        QScrollBar* bar = list("lstSelected")->verticalScrollBar();
        // Takes the bar's picture from the screen, so it shows what was really painted, leftovers
        // included. The cut-out is made in widget coordinates, which fit the picture when one
        // widget unit is one pixel of the screen.
        const auto shown = [&] {
            QCoreApplication::processEvents();  // the repaint the change asked for
            const QPoint at = bar->mapTo(window, QPoint(0, 0));
            const QImage screen = window->screen()->grabWindow(window->winId()).toImage();
            return screen.copy(QRect(at, bar->size())).convertToFormat(QImage::Format_RGB32);
        };
        // grab() has the bar paint itself into a new image, which cannot hold remains of an
        // earlier position. Both pictures are converted to the same format because images of
        // different formats do not compare equal in general.
        const auto drawnAfresh = [&] { return bar->grab().toImage().convertToFormat(QImage::Format_RGB32); };
        // All the add keys go in so that the basket outgrows its visible area and the scroll bar
        // appears.
        for (const QString& key : kAddKeys) {
            pick(key);
            click("cmdAdd");
        }
        const QImage full = shown();
        QVERIFY(bar->isVisible());
        QCOMPARE(full, drawnAfresh());
        // With each line removed the range of the bar shrinks, so its handle changes size or place
        // and the old one has to be painted over.
        for (int i = 0; i < 5; ++i) {
            pickBasketLine(int(lines("lstSelected").size() / 2));
            click("cmdRemove");
            QCOMPARE(shown(), drawnAfresh());
        }
        bar->setValue(bar->maximum());
        QCOMPARE(shown(), drawnAfresh());
        for (;;) {  // until the bar goes, the basket being short enough
            pickBasketLine(int(lines("lstSelected").size()) - 1);
            click("cmdRemove");
            // shown() must come before the look at isVisible(): it runs the pending events, and
            // the list may hide its bar in them. A hidden bar has no place on the screen to
            // compare, so the loop ends there.
            const QImage now = shown();
            if (!bar->isVisible())
                break;
            QCOMPARE(now, drawnAfresh());
        }
    }

    // The line to remove follows the selection, keyboard included, and Remove deletes the
    // line whose counters it lowers.
    void removeFollowsTheSelectedLine() {
        for (const char* line : {"Almonds", "Apple", "Banana", "Beet", "Cabbage"}) {
            pick(line);
            click("cmdAdd");
        }
        pickBasketLine(0);
        QCOMPARE(label("lblRemove")->text(), QString("Almonds"));
        // Two steps down from row 0 lead to row 2, Banana. No click takes part, so lblRemove must
        // follow the selection itself; if it still said "Almonds", Remove would lower one food's
        // counters and delete another's line.
        QTest::keyClick(list("lstSelected"), Qt::Key_Down);
        QTest::keyClick(list("lstSelected"), Qt::Key_Down);
        QCOMPARE(label("lblRemove")->text(), QString("Banana"));
        click("cmdRemove");
        QCOMPARE(lines("lstSelected"), (QStringList{"Almonds", "Apple", "Beet", "Cabbage"}));
        QCOMPARE(label("lblRemove")->text(), QString());
        // With the selection and lblRemove both empty, a second click on Remove has nothing to act
        // on, which the next click relies on.
        QVERIFY(list("lstSelected")->selectedItems().isEmpty());
        QCOMPARE(counterText("B7"), QString("1"));  // Almonds only, once Banana is gone
        click("cmdRemove");                         // nothing chosen: nothing changes
        QCOMPARE(lines("lstSelected").size(), 4);
        // Four lines are left after Banana, so row 3 is the last one, Cabbage.
        pickBasketLine(3);
        click("cmdRemove");
        QCOMPARE(lines("lstSelected"), (QStringList{"Almonds", "Apple", "Beet"}));
        QCOMPARE(counterText("B15"), QString("0"));  // Cabbage's alone
    }

    // The food list answers the keyboard as it answers a click: each move of the selection
    // shows the food it lands on, ready for Add.
    void theFoodListAnswersTheKeyboard() {
        click("cmdListAll");
        const QStringList foods = lines("List1");
        pick(foods.first());
        QListWidget* list1 = list("List1");
        QTest::keyClick(list1, Qt::Key_Down);
        // The arrow, End and Home keys move the selection without a click, and lblSelect has to
        // name the line reached after each of them.
        QCOMPARE(label("lblSelect")->text(), foods.at(1));
        QTest::keyClick(list1, Qt::Key_End);
        QCOMPARE(label("lblSelect")->text(), foods.last());
        QTest::keyClick(list1, Qt::Key_Home);
        QCOMPARE(label("lblSelect")->text(), foods.first());
        // The list joins keys typed in quick succession into one search text, so "C" and "a" look
        // for "Ca" and not for a line with "a".
        QTest::keyClicks(list1, "Ca");
        QVERIFY2(label("lblSelect")->text().startsWith("Ca"), qPrintable(label("lblSelect")->text()));
        // The food found by typing must be ready for Add with no click on its line.
        click("cmdAdd");
        QCOMPARE(lines("lstSelected").size(), 1);
    }

    void addClearsThePaneAndKeepsTheFood() {
        // In the design state the button reads "ADD >". This click adds nothing but clears the
        // caption all the same.
        click("cmdAdd");  // nothing picked yet
        QVERIFY(lines("lstSelected").isEmpty());
        QCOMPARE(button("cmdAdd")->text(), QString());
        pick("Almonds");
        click("cmdAdd");
        QCOMPARE(frameTitle("fraNutrientsListing"), QString("Nutrients of: "));
        QCOMPARE(text(), QString());
        QCOMPARE(button("cmdAdd")->text(), QString());
        click("cmdAdd");  // the button without caption adds the same food again
        QCOMPARE(lines("lstSelected"), (QStringList{"Almonds", "Almonds"}));
        QCOMPARE(counterText("Zinc"), QString("2"));
        // The line was never deselected, so this click changes no selection. The window has to
        // answer the click itself, or the pane that Add emptied would stay empty.
        pick("Almonds");  // the line still chosen shows its food again
        QCOMPARE(button("cmdAdd")->text(), QString("Add Almonds? >"));
    }

    void resetEmptiesBothListsAndEveryCount() {
        click("cmdListAll");
        for (const char* line : {"Almonds", "Cabbage"}) {
            pick(line);
            click("cmdAdd");
        }
        // Chooses a basket line so that lblRemove holds a text that Reset has to clear.
        pickBasketLine(1);
        // Gives the food list the heading "Vitamin B1" and the pick of Apple fills the pane, so
        // the checks below can tell what Reset clears from what it keeps.
        click("lblB1");
        pick("Apple");
        click("cmdReset");
        QVERIFY(lines("List1").isEmpty());
        QVERIFY(lines("lstSelected").isEmpty());
        QCOMPARE(text(), QString());
        QCOMPARE(label("lblRemove")->text(), QString());
        expectCounters({}, 0);
        // The heading, the pane's title and offer and the chosen food stay.
        QCOMPARE(frameTitle("fraFoodListing"), QString("Vitamin B1"));
        QCOMPARE(frameTitle("fraNutrientsListing"), QString("Nutrients of: Apple"));
        QCOMPARE(button("cmdAdd")->text(), QString("Add Apple? >"));
        // Both lists are empty now, yet Add works: it takes the food from lblSelect, which still
        // says Apple, and not from a line chosen in the food list.
        click("cmdAdd");
        QCOMPARE(lines("lstSelected"), QStringList{"Apple"});
        QCOMPARE(counterText("Lithium"), QString("1"));
    }

    void closingAndOpeningAgainStartsAfresh() {
        pick("Almonds");
        click("cmdAdd");
        window->close();
        // The form is no longer registered, and the driver's pointer is out of date from here
        // until open() sets it again.
        QVERIFY(!Forms::instance().find("frmFoodBasket"));
        open();
        QVERIFY(lines("lstSelected").isEmpty());
        expectCounters({}, 0);
    }

    void helpCoversTheNutrientsUntilClosed() {
        // Returns the topmost visible widget over the middle of lblA, so it tells whether
        // something covers the label, which isVisible() on the label would not.
        const auto underLabelA = [this] {
            QWidget* a = control("lblA");
            return window->childAt(a->mapTo(window, a->rect().center()));
        };
        QCOMPARE(underLabelA(), control("lblA"));
        click("cmdHelp");
        QVERIFY(control("fraHelp")->isVisible());
        // A widget is not its own ancestor, so this asks for something inside the help frame to
        // lie over the label, not just the bare frame.
        QVERIFY(control("fraHelp")->isAncestorOf(underLabelA()));
        // A second click leaves help open: the button does not toggle, and cmdClose is what closes
        // it.
        click("cmdHelp");
        QVERIFY(control("fraHelp")->isVisible());
        QCOMPARE(label("Label1")->text(), QString("1. Click on any desired Vitamin, Mineral or Amino-Acid to view "
                                                  "associated foods in the Food Listing box."));
        QCOMPARE(label("Label10")->text(), QString("4. When an item is added to the Food Basket, it's nutrients will "
                                                   "be checked/displayed with a blue \"1\"."));
        pick("Apple");  // the lists and buttons below stay usable
        click("cmdAdd");
        QCOMPARE(lines("lstSelected"), QStringList{"Apple"});
        click("cmdClose");
        QVERIFY(!control("fraHelp")->isVisible());
        QCOMPARE(underLabelA(), control("lblA"));
    }

    void examplesPageThrough() {
        pick("Apple");
        click("cmdAdd");
        click("cmdFoodComplete1");
        Form* first = Forms::instance().find("frmFoodComplete1");
        QVERIFY(first && first->isVisible());
        // The second click must find the page already open and keep it: the same pointer shows
        // that no second form was made.
        click("cmdFoodComplete1");
        QCOMPARE(Forms::instance().find("frmFoodComplete1"), first);
        click("frmFoodComplete1", "cmdMore");
        click("frmFoodComplete2", "cmdMore");
        QVERIFY(Forms::instance().find("frmFoodComplete3"));
        // Going on closes the page left behind, so pages 1 and 2 are gone once page 3 shows. The
        // way back does the same in the other direction.
        QVERIFY(!Forms::instance().find("frmFoodComplete1"));
        QVERIFY(!Forms::instance().find("frmFoodComplete2"));
        click("frmFoodComplete3", "cmdBack");
        click("frmFoodComplete2", "cmdBack");
        QVERIFY(Forms::instance().find("frmFoodComplete1"));
        QVERIFY(!Forms::instance().find("frmFoodComplete3"));
        QCOMPARE(lines("lstSelected"), QStringList{"Apple"});  // the Food Selector kept its basket
        click("cmdFoodInfo");
        // Clicked twice, as with the examples, with the page open the second time.
        click("cmdFoodInfo");
        QVERIFY(Forms::instance().find("frmFoodInfo")->isVisible());
    }

    // A few of the pages' fixed texts, exactly.
    // clang-format off
    void companionPageTexts_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        // The texts are compared letter by letter with the whole text of a label, so odd spellings
        // and a blank at the end, as in the next two rows, belong to the expected value.
        QTest::newRow("Eggs")
            << "frmFoodComplete1" << "Examples #1: Food with a broad range of Nutrients"
            << "A, B6, B7, B12, B15, B17, Choline, D, E, Inositol, K, PABA, T, Calcium, Chloride, Chromium, Lysine > "
               "Carnitine, T, Magnesium, Manganese, Molybdenum, Phosphorus, Selenium, Sodium, Sulfur, Vanadium, Zinc, "
               "Cysteine > Taurine, Histidine, Isoleucine, Leucine, Lysine, Methionine, Threonine, Tryptophan, Valine.";
        QTest::newRow("specialty of flax") << "frmFoodComplete1" << "Examples #1: Food with a broad range of Nutrients"
                                           << "Unsaturated fatty acids, B17 ";
        QTest::newRow("Whey powder") << "frmFoodComplete2" << "Examples #2: Food with a broad range of Nutrients"
                                     << "2. Whey powder supplies: ";
        QTest::newRow("Sunflower seeds") << "frmFoodComplete3" << "Selected Food Sources of Nutrients"
                                         << "Sunflower seeds:";
        QTest::newRow("substitute") << "frmFoodInfo" << "Food Selector: Additional Information"
                                    << "2. Eggs could be replaced with Quinoa or Whey powder for a complete supply of "
                                       "amino-acids.";
        QTest::newRow("Taurine") << "frmFoodInfo" << "Food Selector: Additional Information"
                                 << "Taurine can be made in the body from Cysteine, B6, A, Manganes and Zinc.";
    }
    // clang-format on
    void companionPageTexts() {
        QFETCH(QString, page);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        Form* form = open(page);
        QCOMPARE(form->windowTitle(), caption);
        QStringList shown;
        // findChildren goes through all levels of the form, so a label inside a frame is found as
        // well. Its text must equal the expected one in full, since contains() on a string list
        // compares whole entries.
        for (const QLabel* l : form->findChildren<QLabel*>())
            shown.append(l->text());
        QVERIFY2(shown.contains(text), qPrintable(text));
    }
};

// The class with Q_OBJECT is declared in this source file and not in a header, so the output of
// moc has to be included after it.
VELMORA_TEST_MAIN(tst_food_selector, TestFoodSelector)
#include "tst_food_selector.moc"

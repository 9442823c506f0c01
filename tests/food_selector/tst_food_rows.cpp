/*
 * Feeds food keys to the Food Selector window through clicks and reads the outcome back from the
 * basket list and the labels of the 50 counters. Picking a food puts it up for Add, Add appends a
 * basket line and raises counters, picking a basket row puts that line up for Remove, and Remove
 * undoes both, so the tests keep to that order. Expected basket lines come from basketEntryFor,
 * expected counts are written out in the data functions. shownCounts and expectCounts turn the
 * labels into numbers, which are judged by counter name or by a tally of how many counters show a
 * number.
 */
#include "food_selector/food_keys.h"
#include "food_selector/food_selector_driver.h"
#include "support/suite.h"

using namespace velmora;
using namespace velmora::platform;
using namespace velmora::description;
using namespace velmora::page;
using namespace velmora::food_selector;

namespace {

// Counter -> count.
using Values = QMap<QString, int>;
// Count -> how many counters show it.
using Tally = QMap<int, int>;

// Lets a row group its counters by count: {{2, "Calcium"}, {1, "K"}} becomes Calcium -> 2 and K ->
// 1. Names are split at ", " and must be spelled as in kCounters, because expectCounts looks up
// just those names here and passes over others. A counter given in two groups keeps the later
// count.
Values counts(std::initializer_list<std::pair<int, const char*>> groups) {
    Values result;
    for (const auto& [value, counters] : groups) {
        for (const QString& counter : test::names(counters))
            result.insert(counter, value);
    }
    return result;
}

}  // namespace

// Every food of the table through the window's own Add and Remove buttons. The window
// stays open across the cases; each starts from "Reset / Clear".
class TestFoodRows : public QObject, public test::FoodSelectorDriver {
    Q_OBJECT
private slots:
    void initTestCase() { start(); }
    // QtTest calls this before each data row too, so a row finds empty lists and counters at 0
    // whatever the row before it did. Reset keeps the food picked last, so a test has to pick
    // before it clicks Add.
    void init() { click("cmdReset"); }
    void cleanupTestCase() { stop(); }

    // One case per add key: Add appends the key's basket line and counts the food once
    // for each of its nutrients; removing that line takes back every count.
    void addingAndRemovingEachKey_data() {
        QTest::addColumn<QString>("key");
        for (const QString& key : test::kAddKeys)
            QTest::newRow(qPrintable(key)) << key;
    }
    void addingAndRemovingEachKey() {
        QFETCH(QString, key);
        // Reset has emptied the food list, so pick first puts the key in as a line and then clicks
        // it.
        pick(key);
        click("cmdAdd");
        QCOMPARE(lines("lstSelected"), QStringList{test::basketEntryFor(key)});
        int raised = 0;
        for (const auto [counter, count] : shownCounts().asKeyValueRange()) {
            // The basket was empty before this one Add, so a 2 would mean that the food raised the
            // same counter twice.
            QVERIFY2(count == 0 || count == 1, qPrintable(counter));
            raised += count;
        }
        QCOMPARE(raised > 0, key != "(Trout)");  // the one food that counts no nutrient
        pickBasketLine(0);
        click("cmdRemove");
        QVERIFY(lines("lstSelected").isEmpty());
        expectCounts({}, {{0, 50}});
    }

    // Every add key in, those that "List All Foods" shows picked from that list, then
    // every line out again from the middle of the basket.
    void roundTripOverTheWholeTable() {
        click("cmdListAll");
        QCOMPARE(lines("List1").size(), 144);
        QStringList basket;
        for (const QString& key : test::kAddKeys) {
            pick(key);
            // The pane offers every food for adding but "(Trout)", which Add adds all the same.
            QCOMPARE(button("cmdAdd")->text().isEmpty(), key == "(Trout)");
            click("cmdAdd");
            basket.append(test::basketEntryFor(key));
        }
        // pick has put in those keys that the 144 lines lacked, "Burdock root" for one, so the
        // list now holds the listed foods and the missing keys. That equals the number of keys
        // only if no listed line lies outside kAddKeys.
        QCOMPARE(lines("List1").size(), test::kAddKeys.size());  // each listed food is an add key
        QCOMPARE(lines("lstSelected"), basket);
        // Every nutrient has a source among them.
        for (const auto [counter, count] : shownCounts().asKeyValueRange())
            QVERIFY2(count > 0, qPrintable(counter));
        // With no counts and no tally given, this checks that the labels still hold plain whole
        // numbers in the right colour now that many foods have added up.
        expectCounts({}, {});
        while (!lines("lstSelected").isEmpty()) {
            // Half the size is a valid row for a basket that is not empty: 5 lines give row 2, 2
            // lines give row 1, 1 line gives row 0. The loop ends because each Remove shortens the
            // basket by one line.
            pickBasketLine(int(lines("lstSelected").size() / 2));
            click("cmdRemove");
        }
        expectCounts({}, {{0, 50}});
        QCOMPARE(label("lblRemove")->text(), QString());
    }

    // Foods added, then basket lines removed by row, one after the other. `named` gives
    // the counters that the case is about; `others` how many of the remaining counters
    // show each count (empty: not checked).
    // clang-format off
    void spotChecks_data() {
        // A value streamed into a row must have exactly the type of its column, hence the
        // written-out Values{} and Tally{} and the typed `none`. Named counters stay out of the
        // tally, so where a tally is given, both together must make 50: "Cod Liver oil" has 4
        // named counters and 46 at 0.
        QTest::addColumn<QStringList>("picks");
        QTest::addColumn<QList<int>>("removals");
        QTest::addColumn<Values>("named");
        QTest::addColumn<Tally>("others");
        const QList<int> none;
        QTest::newRow("Cantaloupe") << QStringList{"Cantaloupe"} << none << Values{} << Tally{{1, 23}, {0, 27}};
        QTest::newRow("Cauliflower gives Cauliflower flower")
            << QStringList{"Cauliflower"} << none << Values{} << Tally{{1, 28}, {0, 22}};
        QTest::newRow("Cauliflower and Cauliflower flower, one row")
            << QStringList{"Cauliflower", "Cauliflower flower"} << none << Values{} << Tally{{2, 28}, {0, 22}};
        // The flower raises 28 counters and the leaf 27, so in this row and the next the tally
        // tells which of the two foods was taken back.
        QTest::newRow("Cauliflower flower removed, Cauliflower leaf kept")
            << QStringList{"Cauliflower", "Cauliflower leaf"} << QList<int>{0} << Values{} << Tally{{1, 27}, {0, 23}};
        QTest::newRow("Cauliflower leaf removed, Cauliflower flower kept")
            << QStringList{"Cauliflower", "Cauliflower leaf"} << QList<int>{1} << Values{} << Tally{{1, 28}, {0, 22}};
        QTest::newRow("Cod Liver oil")
            << QStringList{"Cod Liver oil"} << none << counts({{1, "A, D, E, EssentialFattyAcids"}}) << Tally{{0, 46}};
        QTest::newRow("Egg") << QStringList{"Egg"} << none << Values{} << Tally{{1, 34}, {0, 16}};
        QTest::newRow("Eggplant") << QStringList{"Eggplant"} << none << Values{} << Tally{{1, 34}, {0, 16}};
        // Egg and Eggplant raise 34 counters each, so the tally would be the same whichever
        // stayed; the basket comparison in spotChecks tells them apart.
        QTest::newRow("Egg removed, Eggplant kept")
            << QStringList{"Egg", "Eggplant"} << QList<int>{0} << Values{} << Tally{{1, 34}, {0, 16}};
        QTest::newRow("Dandelion Root removed, Dandelion Leaf kept")
            << QStringList{"Dandelion Leaf", "Dandelion Root"} << QList<int>{1} << Values{} << Tally{{1, 15}, {0, 35}};
        QTest::newRow("Fig twice, one removed") << QStringList{"Fig", "Fig"} << QList<int>{0} << Values{}
                                                << Tally{{1, 27}, {0, 23}};
        QTest::newRow("Fish") << QStringList{"Fish"} << none
                              << counts({{1, "Iodine, B5, Calcium, Zinc, EssentialFattyAcids"}}) << Tally{{0, 45}};
        // The two foods share 29 counters, which stand at 2. The three named ones come from the
        // Seeds alone: the next row removes the Seeds and expects them at 0 and the 29 at 1.
        QTest::newRow("Mungbean Seeds with Mungbean Sprouts")
            << QStringList{"Mungbean Seeds", "Mungbean Sprouts"} << none << counts({{1, "B12, Inositol, Iodine"}})
            << Tally{{2, 29}, {0, 18}};
        QTest::newRow("Mungbean Seeds removed, Mungbean Sprouts kept")
            << QStringList{"Mungbean Seeds", "Mungbean Sprouts"} << QList<int>{0}
            << counts({{0, "B12, Inositol, Iodine"}}) << Tally{{1, 29}, {0, 18}};
        QTest::newRow("Millet twice") << QStringList{"Millet", "Millet"} << none << Values{} << Tally{{2, 17}, {0, 33}};
        QTest::newRow("Millet twice, one removed")
            << QStringList{"Millet", "Millet"} << QList<int>{1} << Values{} << Tally{{1, 17}, {0, 33}};
        QTest::newRow("Grape with Lettuce") << QStringList{"Grape", "Lettuce"} << none
                                            << counts({{2, "Bioflavonoids, Calcium"}}) << Tally{};
        QTest::newRow("Grape removed, Lettuce kept") << QStringList{"Grape", "Lettuce"} << QList<int>{0}
                                                     << counts({{1, "Bioflavonoids, Calcium"}}) << Tally{};
        const char* olive = "A, C, Calcium, Iron, Phosphorus, Potassium, Sodium, EssentialFattyAcids";
        QTest::newRow("Olive oil gives Olive") << QStringList{"Olive oil"} << none << counts({{1, olive}})
                                               << Tally{{0, 42}};
        QTest::newRow("Olive oil removed, Olive kept")
            << QStringList{"Olive oil", "Olive"} << QList<int>{0} << counts({{1, olive}}) << Tally{{0, 42}};
        QTest::newRow("(Red chili peppers) and Red peppers give Peppers")
            << QStringList{"(Red chili peppers)", "Red peppers"} << none << Values{} << Tally{{2, 17}, {0, 33}};
        QTest::newRow("Mustard Greens") << QStringList{"Mustard Greens"} << none
                                        << counts({{1, "Calcium, Copper, Iron, Magnesium, Zinc"}}) << Tally{{0, 45}};
        QTest::newRow("Purslane") << QStringList{"Purslane"} << none << Values{} << Tally{{1, 6}, {0, 44}};
        QTest::newRow("Pecan") << QStringList{"Pecan"} << none << Values{} << Tally{{1, 34}, {0, 16}};
        QTest::newRow("Onion with Potato")
            << QStringList{"Onion", "Potato"} << none
            << counts({{1, "E, Bioflavonoids, Histidine, Lysine, K, Iodine, Manganese, AlphaLipoicAcid"}})
            << Tally{{2, 30}, {0, 12}};
        QTest::newRow("Raspberry") << QStringList{"Raspberry"} << none << counts({{1, "A, C, E, Manganese"}})
                                   << Tally{{0, 46}};
        QTest::newRow("Quinoa with Raisin") << QStringList{"Quinoa", "Raisin"} << none
                                            << counts({{2, "Calcium"}, {1, "K"}, {0, "Selenium"}}) << Tally{};
        // The foods share 20 counters, which stand at 2; 12 others and the 3 named ones come from
        // one food each, and 15 stay at 0, which makes 50.
        QTest::newRow("Sunflower seed with Tangerine")
            << QStringList{"Sunflower seed", "Tangerine"} << none << counts({{1, "B15, Choline, Iodine"}})
            << Tally{{2, 20}, {1, 12}, {0, 15}};
        // Removals are rows of the basket as it stands at that moment: Tangerine goes first from
        // row 1, which leaves Sunflower seed at row 0.
        QTest::newRow("Sunflower seed with Tangerine, both removed")
            << QStringList{"Sunflower seed", "Tangerine"} << QList<int>{1, 0} << Values{} << Tally{{0, 50}};
        QTest::newRow("Seabuckthorn twice") << QStringList{"Seabuckthorn", "Seabuckthorn"} << none
                                            << counts({{2, "A, C, E, EssentialFattyAcids"}}) << Tally{{0, 46}};
        QTest::newRow("Seabuckthorn twice, one removed")
            << QStringList{"Seabuckthorn", "Seabuckthorn"} << QList<int>{0}
            << counts({{1, "A, C, E, EssentialFattyAcids"}}) << Tally{{0, 46}};
        QTest::newRow("(soft bones in fish) gives Sardines")
            << QStringList{"(soft bones in fish)"} << none
            << counts({{1, "Iodine, B5, Calcium, Zinc, EssentialFattyAcids"}}) << Tally{{0, 45}};
        QTest::newRow("Soybean sprouts gives Soybean")
            << QStringList{"Soybean sprouts"} << none << Values{} << Tally{{1, 32}, {0, 18}};
        QTest::newRow("Tomato") << QStringList{"Tomato"} << none << Values{} << Tally{{1, 40}, {0, 10}};
        QTest::newRow("Rose Hips") << QStringList{"Rose Hips"} << none << counts({{1, "A, C, Bioflavonoids"}})
                                   << Tally{{0, 47}};
        QTest::newRow("Whey with Wheat germ: Taurine from Whey alone")
            << QStringList{"Whey", "Wheat germ"} << none << counts({{1, "Taurine"}}) << Tally{};
        QTest::newRow("Yam counts Magnesium for Mangesium")
            << QStringList{"Yam"} << none
            << counts({{1, "Calcium, Copper, Iron, Manganese, Phosphorus, Potassium, Sodium, Zinc, Magnesium"}})
            << Tally{{0, 41}};
        QTest::newRow("Cranberry counts Bioflavonoids for Quercetin")
            << QStringList{"Cranberry"} << none << counts({{1, "A, C, E, Bioflavonoids, Calcium, Zinc"}})
            << Tally{{1, 17}, {0, 27}};  // 22 counters of the row and Bioflavonoids
        const qsizetype quinoa = test::kAddKeys.indexOf("Quinoa");
        // Without a length, mid runs to the end of kAddKeys, so this adds every key from "Quinoa"
        // to "Yam" and expects none of them to raise D or Germanium.
        QTest::newRow("Quinoa to Yam: no D, no Germanium")
            << test::kAddKeys.mid(quinoa) << none << counts({{0, "D, Germanium"}}) << Tally{};
    }
    // clang-format on
    void spotChecks() {
        QFETCH(QStringList, picks);
        QFETCH(QList<int>, removals);
        QFETCH(Values, named);
        QFETCH(Tally, others);
        QStringList basket;
        for (const QString& key : picks) {
            pick(key);
            click("cmdAdd");
            basket.append(test::basketEntryFor(key));
        }
        // The expected basket loses the same rows in the same order as the window's, so the
        // comparison below catches a wrong line removed as well as a wrong line added.
        for (int row : removals) {
            pickBasketLine(row);
            click("cmdRemove");
            basket.removeAt(row);
        }
        QCOMPARE(lines("lstSelected"), basket);
        expectCounts(named, others);
    }

    // Every remove takes back all the counters of its row, also where the counters stand
    // higher through other foods, and deletes just the line chosen: the removes of
    // "Clam", "Hazelnut" and "(Oyster)" no differently from the others.
    void removesBehaveAlike_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("row");
        // The key is the line to pick, while the basket may show another text, as "Clam" for
        // "(Clam)". The row must name all the counters of the food, because the test compares the
        // change of all 50.
        QTest::newRow("Clam") << "(Clam)" << test::names("B2, B17, Copper, Iron, Selenium, Zinc");
        QTest::newRow("Hazelnut") << "(Hazelnut)" << test::names("B1, B5, E, Selenium, Vanadium, Zinc");
        QTest::newRow("(Oyster)") << "(Oyster)" << test::names("B2, B12, B17, Chromium, Iodine, Iron, Selenium, Zinc");
        QTest::newRow("(Salmon)") << "(Salmon)"
                                  << test::names("B2, B5, B6, B12, EssentialFattyAcids, Iodine, Iron, Taurine, Zinc");
        QTest::newRow("Fish") << "Fish" << test::names("Iodine, B5, Calcium, Zinc, EssentialFattyAcids");
    }
    void removesBehaveAlike() {
        QFETCH(QString, key);
        QFETCH(QStringList, row);
        // The key goes in twice with Almonds between, so its counters stand higher than one food
        // would raise them: for "(Clam)", Zinc is at least 3, from two Clams and Almonds.
        for (const QString& food : {key, QString("Almonds"), key, QString("Egg")}) {
            pick(food);
            click("cmdAdd");
        }
        const QString entry = test::basketEntryFor(key);
        const Values before = shownCounts();
        pickBasketLine(2);
        click("cmdRemove");
        // Row 0 carries the same text as the removed row 2. Deleting the first line with that text
        // instead would leave Almonds, the entry, Egg, which this order rules out.
        QCOMPARE(lines("lstSelected"), (QStringList{entry, "Almonds", "Egg"}));
        QCOMPARE(label("lblRemove")->text(), QString());
        const Values after = shownCounts();
        for (const QString& counter : test::kCounters)
            QCOMPARE(before.value(counter) - after.value(counter), row.contains(counter) ? 1 : 0);
    }

private:
    // What every counter shows.
    Values shownCounts() const {
        Values result;
        // toInt gives 0 for a text that is not a number, so this map does not tell such a label
        // from a real 0; expectCounts checks the text itself.
        for (const QString& counter : test::kCounters)
            result.insert(counter, label(counter)->text().toInt());
        return result;
    }
    // Every counter shows a whole number in the colour of its count.
    void expectCounts(const Values& named, const Tally& others) const {
        // A count that no counter shows gets no entry here, so an expected Tally must leave it out
        // instead of giving it 0: all counters at 0 is {{0, 50}}, not {{0, 50}, {1, 0}}.
        Tally tally;
        for (const QString& counter : test::kCounters) {
            QLabel* l = label(counter);
            bool number = false;
            const int count = l->text().toInt(&number);
            // Comparing with the number written out again turns down texts that still parse, such
            // as "01".
            QVERIFY2(number && l->text() == QString::number(count), qPrintable(counter + ": " + l->text()));
            QCOMPARE(l->palette().color(QPalette::WindowText), count > 0 ? test::kBlue : test::kRed);
            if (named.contains(counter))
                QVERIFY2(count == named.value(counter), qPrintable(QString("%1 shows %2").arg(counter).arg(count)));
            else
                ++tally[count];
        }
        if (!others.isEmpty())
            QCOMPARE(tally, others);
    }
};

VELMORA_TEST_MAIN(tst_food_rows, TestFoodRows)
#include "tst_food_rows.moc"

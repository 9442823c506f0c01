/*
 * Checks the built calorie database against the list of names, and then its records against simple
 * rules of nutrition. The list and the database are opened once, before the tests, and stay in two
 * members that the tests just read. One test compares names and counts. The other runs once per
 * record, because its data function makes a test row from each record index, and so needs the
 * database to be open already.
 */
#include "platform/data/record_source.h"
#include "support/suite.h"
#include "tools/calorie_table.h"

#include <QFile>
#include <QSet>
#include <QTest>

using namespace velmora;

namespace {

// Foods that are or contain meat, fish, eggs or milk; every other food is a plant food
// and carries no cholesterol.
const QSet<QString> kMayHoldCholesterol = {"Apple pie",
                                           "Bacon",
                                           "Bagel",
                                           "Baking mix",
                                           "Beef lean",
                                           "Beef: Liver, fried",
                                           "Bread",
                                           "Caviar",
                                           "Cheese: Camembert",
                                           "Cheese: Cheddar",
                                           "Cheese: Cottage",
                                           "Cheese: Gouda",
                                           "Cheese: Mozzarella",
                                           "Cheese: Swiss",
                                           "Cheeseburger",
                                           "Chicken, meat only",
                                           "Donuts, plain",
                                           "Eggs, boiled",
                                           "Garden Salad",
                                           "Halibut, baked",
                                           "Ham: canned",
                                           "Ham: lean, roasted",
                                           "Herring, pickled",
                                           "Honey",
                                           "Hot Dog",
                                           "Ice cream",
                                           "Lamb, choice",
                                           "Lobster, boiled",
                                           "Macaroni, cooked",
                                           "Mackerel",
                                           "Mayonnaise",
                                           "Milk: 1%",
                                           "Milk: 2%",
                                           "Milk: 3%",
                                           "Milk: Buttermilk",
                                           "Milk: Condensed",
                                           "Milk: Dry",
                                           "Milk: Skim",
                                           "Muffin, plain",
                                           "Oyster: canned",
                                           "Potato: mashed",
                                           "Rainbow Trout, baked",
                                           "Salmon, baked",
                                           "Sardines in Olive oil",
                                           "Tuna, canned",
                                           "Yoghurt, plain"};
// Grams of alcohol of the drinks that hold it (7 kcal per gram): 1.5 fl oz of 40 % spirit,
// 12 fl oz of beer.
const QHash<QString, double> kAlcoholGrams = {{"Alcohol 80 proof", 14.0}, {"Beer regular", 13.9}};

double amount(const QString& value) { return value.section(' ', 0, 0).toDouble(); }

}  // namespace

// The calorie table as the build makes it for the program folder.
class TestCalorieData : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before the data functions and tests; if a check here fails, they are not
    // run, so they need not test for an open source.
    void initTestCase() {
        QFile names(VELMORA_SOURCE_DIR "/content/tools/calorie_names.txt");
        QVERIFY(names.open(QIODevice::ReadOnly));
        listNames = tools::readNames(names.readAll());
        source.open(VELMORA_CALORIES_DB, tools::calorieShape());
        // Success is judged by an empty problem text, which is also what a failure prints.
        QVERIFY2(source.problem().isEmpty(), qPrintable(source.problem()));
    }

    // The list of the window and the table agree one to one.
    void everyNameHasOneRecord() {
        // Equal counts and one match per name together leave no surplus record, as long as the
        // names in the list differ from one another.
        QCOMPARE(listNames.size(), 150);
        QCOMPARE(source.count(), 150);
        for (const QString& name : std::as_const(listNames)) {
            // Counts on past the first hit, so that a missing name (0) and a doubled one (2) both
            // fail and the message tells which. Case is ignored here, so two records that differ
            // just in case count as two.
            int matches = 0;
            for (qsizetype r = 0; r < source.count(); ++r)
                matches += source.value(r, "Name").compare(name, Qt::CaseInsensitive) == 0;
            QVERIFY2(matches == 1, qPrintable(QStringLiteral("%1: %2 records").arg(name).arg(matches)));
        }
    }

    // The row is tagged with the food's name, so a failure says which food is wrong; the data
    // itself is just the record index.
    void record_data() {
        QTest::addColumn<qsizetype>("row");
        for (qsizetype r = 0; r < source.count(); ++r)
            QTest::newRow(qPrintable(source.value(r, "Name"))) << r;
    }
    // Every record agrees with itself: its energy with its nutrients, fiber within the
    // carbohydrates, no cholesterol in plant foods.
    void record() {
        QFETCH(qsizetype, row);
        const auto field = [&](const char* name) { return source.value(row, name); };
        const QString name = field("Name");
        const double carbohydrates = amount(field("Carbohydrates"));
        const double protein = amount(field("Protein"));
        const double fat = amount(field("Fat"));
        const double energy = field("Calories").toDouble();
        // Kilocalories per gram: 4 for carbohydrates and protein, 9 for fat, 7 for alcohol. A food
        // missing from kAlcoholGrams gets 0 there. For beer the last term is 7 * 13.9 = 97.3.
        const double expected = 4 * carbohydrates + 4 * protein + 9 * fat + 7 * kAlcoholGrams.value(name);
        // The fixed 10 kcal keeps foods with hardly any energy from failing over rounding; the 20
        // % covers the larger ones. With 25.1 g carbohydrates, 0.5 g protein and 0.3 g fat, 105.1
        // is expected and about 31 may be missing or extra, so 95 passes.
        QVERIFY2(std::abs(energy - expected) <= 0.2 * expected + 10,
                 qPrintable(QStringLiteral("%1 kcal, the nutrients give %2").arg(energy).arg(expected)));
        QVERIFY2(amount(field("Fiber")) <= carbohydrates, qPrintable(field("Fiber")));
        // The lookup respects case, so the set must spell a name as the record does. Foods in the
        // set are not checked at all: they may hold cholesterol but need not.
        if (!kMayHoldCholesterol.contains(name))
            QCOMPARE(field("Cholesterol"), QString("0 mg"));
    }

private:
    QStringList listNames;
    // Record indexes handed out by record_data stay valid because nothing reopens the source after
    // the set-up.
    platform::RecordSource source;
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included below it.
VELMORA_TEST_GUILESS_MAIN(tst_calorie_data, TestCalorieData)
#include "tst_calorie_data.moc"

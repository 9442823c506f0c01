#include "food_selector/display_table.h"
#include "food_selector/food_keys.h"
#include "food_selector/food_table/food_table.h"
#include "support/suite.h"

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace velmora;
using namespace velmora::food_selector;
namespace test = velmora::test;

namespace {

// Writes each text as a file of a fresh folder: a.json, b.json, ...
class Folder {
public:
    explicit Folder(const QStringList& files) {
        for (qsizetype i = 0; i < files.size(); ++i) {
            QFile file(dir.filePath(QString(QChar('a' + int(i))) + ".json"));
            if (file.open(QIODevice::WriteOnly))
                file.write(files[i].toUtf8());
        }
    }
    QString path() const { return dir.path(); }
    QString file(const char* name) const { return dir.filePath(name); }

private:
    QTemporaryDir dir;
};

QString rows(const QString& list) { return QStringLiteral("{\"rows\": [%1]}").arg(list); }

const QString kAlmonds = R"j({"entry": "Almonds", "keys": ["Almonds"], "add": "AddFoodAlmonds",
    "remove": "RemoveFoodAlmonds", "counters": ["B1", "Cobalt"]})j";
const QString kBeans = R"j({"entry": "Beans", "keys": ["Beans", "Kidney bean"], "add": "AddFoodBeans",
    "remove": "RemoveFoodBeans", "counters": ["A", "B1"]})j";
const QString kTrout = R"j({"entry": "(Trout)", "keys": ["(Trout)"], "add": null, "remove": null, "counters": []})j";

// Part of a food's operation name: the entry cut at every character that is neither a
// letter nor a digit, each word with a capital first letter.
QString camelCase(const QString& entry) {
    QString name;
    for (const QString& word : entry.split(QRegularExpression("[^A-Za-z0-9]+"), Qt::SkipEmptyParts))
        name += word.left(1).toUpper() + word.mid(1);
    return name;
}

// The texts of `a` that `b` lacks, each once.
QStringList missingFrom(const QStringList& a, const QStringList& b) {
    QStringList result;
    for (const QString& text : a) {
        if (!b.contains(text) && !result.contains(text))
            result.append(text);
    }
    return result;
}

// Both lists hold the same texts; a failure names those that either lacks.
void expectSameTexts(const QStringList& actual, const QStringList& expected) {
    const QStringList unexpected = missingFrom(actual, expected);
    const QStringList lacking = missingFrom(expected, actual);
    QVERIFY2(unexpected.isEmpty() && lacking.isEmpty(),
             qPrintable("unexpected: " + unexpected.join(", ") + "; lacking: " + lacking.join(", ")));
}

}  // namespace

class TestFoodTable : public QObject {
    Q_OBJECT
private slots:
    // Each broken table is refused with a message that names the file, the row and the fault.
    // clang-format off
    void loadingRejects_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("message");
        QTest::newRow("unknown counter")
            << QStringList{rows(kBeans + "," + QString(kAlmonds).replace("\"Cobalt\"", "\"Cobald\""))}
            << QStringList{"a.json: row 2 (\"Almonds\")", "unknown counter \"Cobald\""};
        QTest::newRow("counter in other letter case")
            << QStringList{rows(QString(kAlmonds).replace("\"B1\"", "\"b1\""))}
            << QStringList{"a.json: row 1 (\"Almonds\")", "unknown counter \"b1\""};
        QTest::newRow("basket entry twice, across files")
            << QStringList{rows(kAlmonds), rows(kTrout + "," + QString(kAlmonds).replace("[\"Almonds\"]", "[\"Nuts\"]"))}
            << QStringList{"b.json: row 2 (\"Almonds\")", "basket entry \"Almonds\" given twice", "a.json: row 1"};
        QTest::newRow("add key twice")
            << QStringList{rows(kBeans + "," + QString(kAlmonds).replace("[\"Almonds\"]", "[\"Kidney bean\"]"))}
            << QStringList{"a.json: row 2 (\"Almonds\")", "add key \"Kidney bean\" given twice", "row 1 (\"Beans\")"};
        QTest::newRow("unknown key") << QStringList{rows(QString(kTrout).replace("\"add\"", "\"adds\""))}
                                     << QStringList{"a.json: row 1", "unknown key \"adds\""};
        QTest::newRow("no counters") << QStringList{rows(R"j({"entry": "X", "keys": ["X"], "add": null, "remove": null})j")}
                                     << QStringList{"a.json: row 1 (\"X\")", "\"counters\""};
        QTest::newRow("no keys") << QStringList{rows(QString(kTrout).replace("[\"(Trout)\"]", "[]"))}
                                 << QStringList{"a.json: row 1", "\"keys\""};
        QTest::newRow("not JSON") << QStringList{"{\"rows\": ["} << QStringList{"a.json", "not valid JSON"};
        QTest::newRow("no rows") << QStringList{"{\"row\": []}"} << QStringList{"a.json", "\"rows\""};
        QTest::newRow("empty folder") << QStringList{} << QStringList{"no food table files"};
    }
    // clang-format on
    void loadingRejects() {
        QFETCH(QStringList, files);
        QFETCH(QStringList, message);
        const Folder folder(files);
        const Result<FoodTable> result = FoodTable::load(folder.path());
        QVERIFY(!result.ok());
        for (const QString& part : message)
            QVERIFY2(result.error().contains(part), qPrintable(result.error()));
    }

    void rowsOfAllFilesAreFoundByExactText() {
        const Folder folder({rows(kBeans + "," + kTrout), rows(kAlmonds)});
        const Result<FoodTable> result = FoodTable::load(folder.path());
        QVERIFY2(result.ok(), qPrintable(result.error()));
        const FoodTable& table = *result;
        QCOMPARE(table.rows().size(), 3);
        QCOMPARE(table.forAddKey("Kidney bean")->entry, QString("Beans"));
        QCOMPARE(table.forAddKey("Almonds")->entry, QString("Almonds"));
        QVERIFY(!table.forAddKey("kidney bean"));
        QVERIFY(!table.forAddKey("Almonds "));
        QCOMPARE(table.forBasketLine("Beans")->entry, QString("Beans"));
        QVERIFY(!table.forBasketLine("Kidney bean"));  // a key, never a basket line
        QVERIFY(table.forAddKey("(Trout)"));
        QVERIFY(!table.forBasketLine("(Trout)"));  // no remove: the line just goes
    }

    // A food counts once for each of its nutrients, even where its row names one twice.
    void aFoodRaisesEachCounterOnce() {
        const Folder folder({rows(R"j({"entry": "Broccoli", "keys": ["Broccoli"], "add": "AddFoodBroccoli",
            "remove": "RemoveFoodBroccoli", "counters": ["B2", "Valine", "B2"]})j")});
        const Result<FoodTable> result = FoodTable::load(folder.path());
        QVERIFY2(result.ok(), qPrintable(result.error()));
        const FoodRow& broccoli = result->rows().first();
        QCOMPARE(broccoli.counted, (QStringList{"B2", "Valine"}));

        Counts counts;
        QSignalSpy changes(&counts, &Counts::changed);
        counts.add(broccoli);
        counts.add(broccoli);
        QCOMPARE(counts.value("B2"), 2);
        QCOMPARE(counts.value("Valine"), 2);
        QCOMPARE(changes.size(), 4);
        counts.remove(broccoli);
        QCOMPARE(counts.value("B2"), 1);
        counts.remove(broccoli);
        counts.remove(broccoli);
        QCOMPARE(counts.value("B2"), -1);
        counts.reset();
        QCOMPARE(counts.value("B2"), 0);
        QCOMPARE(changes.size(), 10 + 50);  // five steps of two counters, then every counter
    }

    // Later food table files only add rows; what is compiled in must load and keep the
    // naming of the operations that the rows stand for.
    void theBuiltInTableLoads() {
        const Result<FoodTable> result = FoodTable::load(":/food_selector/food_table");
        QVERIFY2(result.ok(), qPrintable(result.error()));
        for (const FoodRow& row : result->rows()) {
            const QString name = camelCase(row.entry);
            if (!row.addOperation.isEmpty())
                QCOMPARE(row.addOperation, "AddFood" + name);
            if (!row.removeOperation.isEmpty())
                QCOMPARE(row.removeOperation, "RemoveFood" + name);
        }
    }

    // Add knows exactly the keys of its list; each reaches one row, whose basket line is
    // the key itself or, for a few keys, another row's entry.
    void everyAddKeyReachesItsRow() {
        const FoodTable& table = FoodTable::builtIn();
        QStringList keys;
        for (const FoodRow& row : table.rows())
            keys += row.keys;
        expectSameTexts(keys, test::kAddKeys);
        QCOMPARE(keys.size(), test::kAddKeys.size());
        for (const QString& key : test::kAddKeys) {
            const FoodRow* row = table.forAddKey(key);
            QVERIFY2(row, qPrintable(key));
            QCOMPARE(row->entry, test::basketEntryFor(key));
        }
        // "List All Foods" offers only foods that Add knows.
        const QStringList notAdded = missingFrom(allFoodsList(), test::kAddKeys);
        QVERIFY2(notAdded.isEmpty(), qPrintable(notAdded.join(", ")));
    }

    void everyRowIsReachedByAKey() {
        const FoodTable& table = FoodTable::builtIn();
        QSet<const FoodRow*> reached;
        for (const QString& key : test::kAddKeys)
            reached.insert(table.forAddKey(key));
        QCOMPARE(table.rows().size(), 140);
        for (const FoodRow& row : table.rows())
            QVERIFY2(reached.contains(&row), qPrintable(row.entry));
    }

    // Remove finds every basket entry but "(Trout)", whose line just goes.
    void everyBasketEntryButTroutIsARemoveKey() {
        const FoodTable& table = FoodTable::builtIn();
        QStringList entries;
        for (const FoodRow& row : table.rows())
            entries.append(row.entry);
        expectSameTexts(entries, test::kRemoveKeys + QStringList{"(Trout)"});
        for (const QString& line : test::kRemoveKeys) {
            const FoodRow* row = table.forBasketLine(line);
            QVERIFY2(row, qPrintable(line));
            QCOMPARE(row->entry, line);
        }
        QVERIFY(!table.forBasketLine("(Trout)"));
    }

    // Foods whose rows are the same stay alike, counter for counter and in order.
    // clang-format off
    void identicalRowsStayIdentical_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("Cantaloupe, Melon") << "Cantaloupe" << "Melon";
        QTest::newRow("Fish, Sardines") << "Fish" << "Sardines";
        QTest::newRow("Mandarin, Tangerine") << "Mandarin" << "Tangerine";
        QTest::newRow("Radish, Turnip") << "Radish" << "Turnip";
    }
    // clang-format on
    void identicalRowsStayIdentical() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        const FoodTable& table = FoodTable::builtIn();
        QVERIFY(table.forAddKey(first) && table.forAddKey(second));
        QCOMPARE(table.forAddKey(first)->counters, table.forAddKey(second)->counters);
    }

    // clang-format off
    void displayTableLoadingRejects_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("message");
        const QString apple = R"j({"key": "Apple", "title": "Nutrients of: Apple", "text": "A", "caption": "Add Apple? >"})j";
        QTest::newRow("key twice") << QString("{\"entries\": [%1, %1]}").arg(apple)
                                   << "entry 2 (\"Apple\"): key given twice";
        QTest::newRow("no caption") << QString("{\"entries\": [%1]}").arg(QString(apple).replace("\"caption\"", "\"kaption\""))
                                    << "entry 1 (\"Apple\"): unknown key \"kaption\"";
        QTest::newRow("empty replacement")
            << QString("{\"entries\": [%1]}").arg(QString(apple).replace("\"text\"", "\"replacement\": \"\", \"text\""))
            << "entry 1 (\"Apple\"): \"replacement\"";
    }
    // clang-format on
    void displayTableLoadingRejects() {
        QFETCH(QString, json);
        QFETCH(QString, message);
        const Folder folder({json});
        const Result<FoodDisplayTable> result = FoodDisplayTable::load(folder.file("a.json"));
        QVERIFY(!result.ok());
        QVERIFY2(result.error().contains(message), qPrintable(result.error()));
    }

    // Every food that "List All Foods" shows, and every food that a display entry hands
    // to Add in its stead, has an entry of its own.
    void theBuiltInDisplayTableCoversItsFoods() {
        const Result<FoodDisplayTable> result = FoodDisplayTable::load(":/food_selector/display_table.json");
        QVERIFY2(result.ok(), qPrintable(result.error()));
        QCOMPARE(result->entries().size(), 211);
        QCOMPARE(allFoodsList().size(), 144);
        for (const QString& line : allFoodsList())
            QVERIFY2(result->find(line), qPrintable(line));
        for (const DisplayEntry& entry : result->entries()) {
            if (!entry.replacement.isEmpty())
                QVERIFY2(result->find(entry.replacement), qPrintable(entry.key));
        }
    }
};

VELMORA_TEST_GUILESS_MAIN(tst_food_table, TestFoodTable)
#include "tst_food_table.moc"

#include "display_table.h"
#include "food_table/food_table.h"
#include "sources/source_lists.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

namespace {

// The lines that the display table has no entry for.
const QSet<QString> kNoDisplayEntry = {"", "(Dandelion Flower)", "(Echium species)", "(Skin plus Sunshine)"};
// The lines that Add does not know: these, and every text in parentheses but a few.
const QSet<QString> kNoAddKey = {"", "Chickpeas", "Dandelion Flower", "Fruit", "Lecithin", "Legumes"};
const QSet<QString> kAddableInParentheses = {"(Blackberry)", "(Clam)",   "(Hazelnut)", "(Oyster)",
                                             "(Red chili peppers)", "(Salmon)", "(Trout)", "(soft bones in fish)"};

}  // namespace

class TestSources : public QObject {
    Q_OBJECT
private slots:
    // A broken list file is refused with a message that names the file and the fault.
    void loadingRejects_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QFile real(":/food_selector/source_lists.json");
        QVERIFY(real.open(QIODevice::ReadOnly));
        const QByteArray whole = real.readAll();
        const auto one = [](const char* list) { return QByteArray(R"({"lists": [)") + list + "]}"; };
        QTest::newRow("truncated") << whole.left(whole.size() / 2) << "not valid JSON";
        QTest::newRow("last bracket missing") << whole.trimmed().chopped(1) << "not valid JSON";
        QTest::newRow("empty file") << QByteArray() << "not valid JSON";
        QTest::newRow("a list, not an object") << QByteArray("[]") << "the file must hold one object";
        QTest::newRow("no lists") << QByteArray("{}") << "one key \"lists\" with a list";
        QTest::newRow("lists not a list") << QByteArray(R"({"lists": {}})") << "one key \"lists\" with a list";
        QTest::newRow("unknown key in the file")
            << QByteArray(R"({"lists": [], "labels": []})") << "one key \"lists\" with a list";
        QTest::newRow("unknown key in a list")
            << one(R"({"label": "lblA", "heading": "A", "entries": ["Apple"], "caption": "A"})")
            << "list 1 (\"lblA\"): unknown key \"caption\"";
        QTest::newRow("no heading") << one(R"({"label": "lblA", "entries": ["Apple"]})")
                                    << "list 1 (\"lblA\"): \"heading\" must be a text that is not empty";
        QTest::newRow("empty label") << one(R"({"label": "", "heading": "A", "entries": ["Apple"]})")
                                     << "list 1 (\"\"): \"label\" must be a text that is not empty";
        QTest::newRow("no entries") << one(R"({"label": "lblA", "heading": "A"})")
                                    << "list 1 (\"lblA\"): \"entries\" must be a list of texts that is not empty";
        QTest::newRow("entries empty") << one(R"({"label": "lblA", "heading": "A", "entries": []})")
                                       << "\"entries\" must be a list of texts that is not empty";
        QTest::newRow("entry not a text") << one(R"({"label": "lblA", "heading": "A", "entries": ["Apple", 2]})")
                                          << "list 1 (\"lblA\"): entry 2 is not a text";
        QTest::newRow("entry twice")
            << one(R"({"label": "lblA", "heading": "A", "entries": ["Fig", "Apple", "Fig"]})")
            << "list 1 (\"lblA\"): entry \"Fig\" given twice";
        QTest::newRow("label twice") << one(R"({"label": "lblA", "heading": "A", "entries": ["Apple"]},
                                              {"label": "lblA", "heading": "B", "entries": ["Fig"]})")
                                     << "list 2 (\"lblA\"): label given twice";
    }
    void loadingRejects() {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath("source_lists.json");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        const food::SourceListsResult result = food::loadSourceLists(path);
        QVERIFY(!result.lists);
        QVERIFY2(result.error.startsWith(path + ": "), qPrintable(result.error));
        QVERIFY2(result.error.contains(message), qPrintable(result.error));
    }

    // Every line of every list is a food the Food Selector knows letter for letter, except
    // the few that it shows without a display entry or cannot count.
    void everyLineIsAKnownFood() {
        for (const food::SourceList& list : food::sourceLists()) {
            for (const QString& line : list.entries) {
                const QString where = list.label + ": \"" + line + "\"";
                QVERIFY2(bool(food::FoodDisplayTable::builtIn().find(line)) != kNoDisplayEntry.contains(line),
                         qPrintable(where));
                const bool addable = !kNoAddKey.contains(line) &&
                                     (!line.startsWith('(') || kAddableInParentheses.contains(line));
                QVERIFY2(bool(food::FoodTable::builtIn().forAddKey(line)) == addable, qPrintable(where));
            }
        }
    }
};

QTEST_MAIN(TestSources)
#include "tst_sources.moc"

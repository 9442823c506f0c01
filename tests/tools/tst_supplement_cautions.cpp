#include "description/supplement_cautions.h"
#include "support/suite.h"

#include <QTest>

using velmora::description::SupplementCautions;

namespace {

// A table as small as the cases need: shared words, a supplement of two sets of words, names
// inside longer words and with a curly apostrophe, and caution words that name another
// supplement.
const QByteArray kTable = R"({"cautions": [
  {"names": ["Garlic"], "supplement": "Garlic", "words": ["with anticoagulant medicines ask a physician before taking"]},
  {"names": ["Carnitine"], "supplement": "L-Carnitine", "words": ["with anticoagulant medicines ask a physician before taking"]},
  {"names": ["Glucosamine"], "supplement": "Glucosamine", "words": ["with anticoagulant medicines ask a physician before taking"]},
  {"names": ["Papain"], "supplement": "Papain", "words": ["with anticoagulant medicines ask a physician before taking", "not for use in pregnancy"]},
  {"names": ["Zinc"], "supplement": "Zinc", "words": ["hours apart from tetracycline and quinolone antibiotics"]},
  {"names": ["Iron"], "supplement": "Iron", "words": ["keep out of the reach of children", "not for use with iron overload"]},
  {"names": ["Vitamin C"], "supplement": "Vitamin C", "words": ["with kidney stones or iron overload ask a physician before taking"]},
  {"names": ["St John's wort"], "supplement": "St John's wort", "words": ["may cause serotonin syndrome with antidepressants"]}
], "mentions": [{"text": "frmBanana", "supplements": ["Zinc"]}]})";

const QString kAnticoagulants = "with anticoagulant medicines ask a physician before taking";

}  // namespace

class TestSupplementCautions : public QObject {
    Q_OBJECT
private slots:
    // What the lookup shows beneath a record: one line for each set of words, naming every
    // supplement the record suggests that carries it.
    void cautionLinesOfARecord_data() {
        QTest::addColumn<QStringList>("record");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("nothing suggested") << QStringList{"Probiotics", "Fresh fruit and vegetables"} << QStringList();
        QTest::newRow("zinc as a nutrient of a diet")
            << QStringList{"Vitamin C, Zinc - may support the immune response"}
            << QStringList{"Zinc: hours apart from tetracycline and quinolone antibiotics",
                           "Vitamin C: with kidney stones or iron overload ask a physician before taking"};
        QTest::newRow("named only in warnings")
            << QStringList{"Caution: Zinc binds some antibiotics", "Avoid garlic before surgery", "Limit Iron",
                           "No Papain in pregnancy"}
            << QStringList();
        QTest::newRow("a warning word inside a line suggests all the same")
            << QStringList{"Foods rich in zinc; avoid alcohol"}
            << QStringList{"Zinc: hours apart from tetracycline and quinolone antibiotics"};
        QTest::newRow("shared words name every supplement, in table order")
            << QStringList{"Papain", "Garlic supplements"}
            << QStringList{"Garlic and Papain: " + kAnticoagulants, "Papain: not for use in pregnancy"};
        QTest::newRow("three share the words")
            << QStringList{"L-carnitine", "Papain, Garlic"}
            << QStringList{"Garlic, L-Carnitine and Papain: " + kAnticoagulants, "Papain: not for use in pregnancy"};
        QTest::newRow("one supplement's two sets of words, one line")
            << QStringList{"Iron - if a physician finds a shortage"}
            << QStringList{"Iron: keep out of the reach of children; not for use with iron overload"};
        QTest::newRow("names inside other words")
            << QStringList{"N-acetylglucosamine", "Ironwood bark", "Zincite", "Garlicky"} << QStringList();
        // The iron of "iron overload" in the caution of vitamin C suggests no iron; iron named
        // beside it does.
        QTest::newRow("a name inside caution words")
            << QStringList{"Vitamin C - with kidney stones or iron overload ask a physician before taking it"}
            << QStringList{"Vitamin C: with kidney stones or iron overload ask a physician before taking"};
        QTest::newRow("a name inside caution words and beside them")
            << QStringList{"Vitamin C and iron - with kidney stones or iron overload ask a physician before taking them"}
            << QStringList{"Iron: keep out of the reach of children; not for use with iron overload",
                           "Vitamin C: with kidney stones or iron overload ask a physician before taking"};
        // The lines are searched as one text: a name of two words is not made of the end of
        // one line and the start of the next, nor a name's edge of a line's end.
        QTest::newRow("a name's words on two lines") << QStringList{"Vitamin", "C-rich fruit"} << QStringList();
        QTest::newRow("names at a line's start and end")
            << QStringList{"Fruit and vitamin C", "Zinc"}
            << QStringList{"Zinc: hours apart from tetracycline and quinolone antibiotics",
                           "Vitamin C: with kidney stones or iron overload ask a physician before taking"};
        QTest::newRow("curly apostrophe, first letter in small")
            << QStringList{QString::fromUtf8("st John\u2019s wort")}
            << QStringList{"St John's wort: may cause serotonin syndrome with antidepressants"};
    }
    void cautionLinesOfARecord() {
        QFETCH(QStringList, record);
        QFETCH(QStringList, shown);
        const SupplementCautions table = SupplementCautions::read(kTable, "fixture");
        QCOMPARE(table.problem, QString());
        QCOMPARE(table.cautionLines(record), shown);
    }

    // A table the program cannot trust is not read at all, and says why.
    void aFaultyTableIsRefused_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("problem");
        QTest::newRow("not JSON") << QByteArray("{\"cautions\": [") << "fixture: ";
        QTest::newRow("a flag that exempts a row")
            << QByteArray(
                   R"({"cautions": [{"names": ["Zinc"], "records": false, "supplement": "Zinc", "words": ["w"]}]})")
            << "fixture: a caution with the unknown key \"records\"";
        QTest::newRow("no words") << QByteArray(R"({"cautions": [{"names": ["Zinc"], "supplement": "Zinc"}]})")
                                  << "fixture: a caution without supplement, names or words";
        QTest::newRow("empty words")
            << QByteArray(R"({"cautions": [{"names": ["Zinc"], "supplement": "Zinc", "words": [""]}]})")
            << "fixture: a caution without supplement, names or words";
        QTest::newRow("shown under a name it is not known by")
            << QByteArray(R"({"cautions": [{"names": ["Kelp"], "supplement": "Iodine", "words": ["w"]}]})")
            << "fixture: Iodine is not one of its own names";
        QTest::newRow("a mention of a supplement the table lacks")
            << QByteArray(R"({"cautions": [{"names": ["Zinc"], "supplement": "Zinc", "words": ["w"]}], )"
                          R"("mentions": [{"text": "frmBanana", "supplements": ["Iron"]}]})")
            << "fixture: frmBanana mentions Iron, which the table does not have";
        QTest::newRow("a text listed twice")
            << QByteArray(R"({"cautions": [{"names": ["Zinc"], "supplement": "Zinc", "words": ["w"]}], )"
                          R"("mentions": [{"text": "frmBanana", "supplements": ["Zinc"]}, )"
                          R"({"text": "frmBanana", "supplements": ["Zinc"]}]})")
            << "fixture: a mention without text or supplements, or a text listed twice: frmBanana";
    }
    void aFaultyTableIsRefused() {
        QFETCH(QByteArray, json);
        QFETCH(QString, problem);
        const SupplementCautions table = SupplementCautions::read(json, "fixture");
        QVERIFY2(table.problem.startsWith(problem), qPrintable(table.problem));
        QVERIFY(table.cautions.isEmpty());
        QVERIFY(table.mentions.isEmpty());
        QVERIFY(table.cautionLines({"Zinc"}).isEmpty());
    }

    // The program reads the table it ships, compiled in, as the source tree holds it.
    void theShippedTableIsTheSourceTable() {
        const SupplementCautions& shipped = SupplementCautions::shipped();
        QCOMPARE(shipped.problem, QString());
        const SupplementCautions source = SupplementCautions::readFile(
            QStringLiteral(VELMORA_SOURCE_DIR "/content/supplement_cautions.json"));
        QCOMPARE(source.problem, QString());
        QCOMPARE(shipped.cautions.size(), source.cautions.size());
        for (qsizetype i = 0; i < source.cautions.size(); ++i) {
            QCOMPARE(shipped.cautions.at(i).supplement, source.cautions.at(i).supplement);
            QCOMPARE(shipped.cautions.at(i).words, source.cautions.at(i).words);
        }
        QCOMPARE(shipped.cautionLines({"Zinc"}), source.cautionLines({"Zinc"}));
    }
};

VELMORA_TEST_GUILESS_MAIN(tst_supplement_cautions, TestSupplementCautions)
#include "tst_supplement_cautions.moc"

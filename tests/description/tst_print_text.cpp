// The text a page's print list composes: captions exactly as stored, joined by their line
// breaks (CR LF each), prefixes before their captions, nothing after the last caption. The
// expected texts are written out here by hand, not produced by the composer.
#include "description/resolved_form.h"
#include "support/suite.h"

#include <QTest>

using namespace velmora::description;

namespace {

// An entry of this page: its label, its prefix and the breaks after it.
PrintItem item(const char* label, int breaks = 1, const char* prefix = "") {
    return PrintItem{{}, QString::fromLatin1(label), QString::fromLatin1(prefix), breaks};
}

}  // namespace

Q_DECLARE_METATYPE(QList<PrintItem>)

class TestPrintText : public QObject {
    Q_OBJECT

private slots:
    void composesCaptionsWithTheirBreaks_data() {
        QTest::addColumn<QList<PrintItem>>("items");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QString>("text");

        // The Chlorella page: title / three / "Actions:" and two / three / "Note:" and one /
        // "Sources:" and one; 19 lines, the last ending in its caption's blank.
        const QList<PrintItem> chlorella = {item("lbl1", 2), item("lbl3"),     item("lbl4"),    item("lbl5", 2),
                                            item("lbl7"),    item("lbl8"),     item("lbl9", 2), item("lbl10"),
                                            item("lbl11"),   item("lbl12", 2), item("lbl14"),   item("lbl15", 2),
                                            item("lbl17"),   item("lbl18", 0)};
        QTest::newRow("a page in sections")
            << chlorella << QStringList{"Chlorella", "p3",  "p4",  "p5",    "Actions:", "p8",       "p9",
                                        "p10",       "p11", "p12", "Note:", "p15",      "Sources:", "two works. "}
            << QString(
                   "Chlorella\r\n\r\np3\r\np4\r\np5\r\n\r\nActions:\r\np8\r\np9\r\n\r\np10\r\np11\r\np12\r\n\r\n"
                   "Note:\r\np15\r\n\r\nSources:\r\ntwo works. ");
        QTest::newRow("two captions joined") << QList<PrintItem>{item("lbl23", 0), item("lbl24", 0)}
                                             << QStringList{"Other berries include: ", "elderberries."}
                                             << QString("Other berries include: elderberries.");
        QTest::newRow("list items with a prefix")
            << QList<PrintItem>{item("lbl7"), item("lbl8", 1, "- "), item("lbl9", 1, "- ")}
            << QStringList{"Olive oil...", "lowers", "protects"} << QString("Olive oil...\r\n- lowers\r\n- protects");
        QTest::newRow("three breaks") << QList<PrintItem>{item("lbl14", 3), item("lbl16")}
                                      << QStringList{"end of oil", "Olive Leaf:"}
                                      << QString("end of oil\r\n\r\n\r\nOlive Leaf:");
        QTest::newRow("a single break after the title")
            << QList<PrintItem>{item("Label1"), item("lbl3", 2), item("lbl4")}
            << QStringList{"Apples", "family", "skin"} << QString("Apples\r\nfamily\r\n\r\nskin");
        QTest::newRow("one item") << QList<PrintItem>{item("lbl3", 0)} << QStringList{"Soybeans"}
                                  << QString("Soybeans");
        QTest::newRow("an empty caption keeps its line")
            << QList<PrintItem>{item("lbl1", 2), item("lbl3"), item("lbl4")} << QStringList{"Title", "", "last"}
            << QString("Title\r\n\r\n\r\nlast");
    }
    void composesCaptionsWithTheirBreaks() {
        QFETCH(QList<PrintItem>, items);
        QFETCH(QStringList, captions);
        QFETCH(QString, text);
        QCOMPARE(composePrintText(items, captions), text);
    }
};

VELMORA_TEST_GUILESS_MAIN(tst_print_text, TestPrintText)
#include "tst_print_text.moc"

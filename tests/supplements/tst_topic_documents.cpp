// The 81 documents of the topic pages' stores against their titles and section headings
// (data/topic_documents.tsv: every store item with its title and headings, written down
// apart from the documents) and the topic document
// convention: title, spacer, headings, indents, fonts and colours, read with the program's
// own RTF reader.
#include "platform/rtf/rtf.h"
#include "support/scripted_seams.h"
#include "support/suite.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <cstdint>

namespace rtf = velmora::rtf;

namespace {

const QString kStores = QStringLiteral(VELMORA_SOURCE_DIR "/content/documents/stores");
const QString kHandbook = QStringLiteral("PDR for Nutritional Supplements");

constexpr std::uint32_t kDarkRed = 0x800000;
constexpr std::uint32_t kGreen = 0x008000;
constexpr std::uint32_t kBlack = 0x000000;
constexpr int kIndent = 142;  // twips, every paragraph

struct Expected {
    QString store;
    QString item;
    QString title;
    QStringList headings;
};

// The table: store, item, title, then the headings in order; {studies} and {studies2}
// stand for the two headings that name the handbook.
QList<Expected> expectedDocuments() {
    QFile file(VELMORA_TEST_DATA "/topic_documents.tsv");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<Expected> rows;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        QStringList fields = QString::fromUtf8(line).split(u'\t');
        Expected row{fields.takeFirst(), fields.takeFirst(), fields.takeFirst(), {}};
        for (const QString& heading : std::as_const(fields)) {
            if (heading == "{studies}")
                row.headings << "Studies listed in " + kHandbook;
            else if (heading == "{studies2}")
                row.headings << kHandbook + " lists the following studies showing beneficial effects:";
            else
                row.headings << heading;
        }
        rows << row;
    }
    return rows;
}

QString textOf(const rtf::Paragraph& p) {
    QString text;
    for (const rtf::Run& run : p.runs)
        text += run.text;
    return text;
}

bool isEmpty(const rtf::Paragraph& p) { return textOf(p).trimmed().isEmpty(); }

// Every run with text is bold and in `colour` (none: the automatic colour or black).
bool allBold(const rtf::Paragraph& p, std::optional<std::uint32_t> colour) {
    bool any = false;
    for (const rtf::Run& run : p.runs) {
        if (run.text.trimmed().isEmpty())
            continue;
        any = true;
        const bool colourOk = colour ? run.format.color == colour : (!run.format.color || run.format.color == kBlack);
        if (!run.format.bold || !colourOk)
            return false;
    }
    return any;
}

bool isDarkRedBold(const rtf::Paragraph& p) { return allBold(p, kDarkRed); }

int sizeOf(const rtf::Paragraph& p) {
    if (p.runs.isEmpty())
        return p.emptyFormat ? p.emptyFormat->halfPoints : 0;
    return p.runs.first().format.halfPoints;
}

// The colour table's entries after the automatic one, as 0xRRGGBB.
QList<std::uint32_t> colourTable(const QByteArray& bytes) {
    const QRegularExpression table(R"(\{\\colortbl\s*;([^}]*)\})");
    const QRegularExpression entry(R"(\\red(\d+)\\green(\d+)\\blue(\d+)\s*;)");
    QList<std::uint32_t> colours;
    const QRegularExpressionMatch m = table.match(QString::fromLatin1(bytes));
    for (auto it = entry.globalMatch(m.captured(1)); it.hasNext();) {
        const QRegularExpressionMatch e = it.next();
        colours << (e.captured(1).toUInt() << 16 | e.captured(2).toUInt() << 8 | e.captured(3).toUInt());
    }
    return colours;
}

}  // namespace

class TestTopicDocuments : public QObject {
    Q_OBJECT
private slots:
    void everyDocument_data() {
        QTest::addColumn<QString>("store");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("headings");
        for (const Expected& row : expectedDocuments())
            QTest::addRow("%s/%s", qPrintable(row.store), qPrintable(row.item))
                << row.store << row.item << row.title << row.headings;
    }

    // What every document shares: it is RTF in Times New Roman with dark red first in its
    // colour table, every paragraph is indented 142 twips, the title comes first (dark red,
    // bold, 13 pt), every other text is 11 pt, and it holds no picture, table or field.
    // Then its headings (dark red, bold, 11 pt) stand in the table's order, each after an
    // empty paragraph (or right below the first line of a heading of two), and no other
    // paragraph looks like one. The references document is a list of books instead.
    void everyDocument() {
        QFETCH(QString, store);
        QFETCH(QString, item);
        QFETCH(QString, title);
        QFETCH(QStringList, headings);
        const QByteArray bytes = velmora::test::readFile(kStores + "/" + store + "/" + item + ".rtf");
        QVERIFY2(!bytes.isEmpty(), "no document");
        QVERIFY(bytes.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0"));
        for (const char* word : {"\\pict", "\\trowd", "\\field", "\\object", "\\shp"})
            QVERIFY2(!bytes.contains(word), word);
        QVERIFY(!colourTable(bytes).isEmpty());
        QCOMPARE(colourTable(bytes).first(), kDarkRed);

        const std::optional<rtf::Document> document = rtf::parse(bytes);
        QVERIFY(document);
        const QList<rtf::Paragraph>& paragraphs = document->paragraphs;
        QVERIFY(paragraphs.size() > 2);
        for (qsizetype i = 0; i < paragraphs.size(); ++i) {
            const rtf::Paragraph& p = paragraphs[i];
            QVERIFY2(
                p.leftIndent == kIndent && p.firstLineIndent == 0,
                qPrintable(QString("paragraph %1 \"%2\" is indented %3").arg(i + 1).arg(textOf(p)).arg(p.leftIndent)));
            for (const rtf::Run& run : p.runs) {
                QCOMPARE(run.format.font, QString("Times New Roman"));
                if (i > 0)
                    QVERIFY2(run.format.halfPoints == 22, qPrintable(QString("\"%1\" is not 11 pt").arg(run.text)));
            }
        }
        QCOMPARE(textOf(paragraphs[0]), title);
        QVERIFY(isDarkRedBold(paragraphs[0]));
        QCOMPARE(sizeOf(paragraphs[0]), 26);

        if (item == "rtfReferences") {
            checkReferences(bytes, *document);
            return;
        }
        // The spacer: 4 pt, or 6 pt in a few amino-acid documents (one of which may have none).
        const bool amino = store.startsWith("frmAminoStore");
        if (isEmpty(paragraphs[1]) && sizeOf(paragraphs[1]) < 22)
            QVERIFY2(sizeOf(paragraphs[1]) == 8 || (amino && sizeOf(paragraphs[1]) == 12),
                     qPrintable(QString("a spacer of %1 half-points").arg(sizeOf(paragraphs[1]))));
        else
            QVERIFY2(amino, "no 4-pt spacer under the title");

        QStringList found;
        for (qsizetype i = 1; i < paragraphs.size(); ++i) {
            if (!isDarkRedBold(paragraphs[i]))
                continue;
            found << textOf(paragraphs[i]);
            QVERIFY2(isEmpty(paragraphs[i - 1]) || isDarkRedBold(paragraphs[i - 1]),
                     qPrintable("no empty paragraph before \"" + found.last() + "\""));
        }
        QCOMPARE(found, headings);
    }

    // Every document of the store folders is in the table, and every row of the table has
    // its document. The introduction pages' store, frmStore, keeps documents of a layout of
    // their own (tests/health_topics/tst_introduction.cpp).
    void theStoresHoldExactlyTheTabledDocuments() {
        QStringList tabled;
        for (const Expected& row : expectedDocuments())
            tabled << row.store + "/" + row.item + ".rtf";
        QCOMPARE(tabled.size(), 81);
        QStringList present;
        for (const QString& store : QDir(kStores).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (store == "frmStore")
                continue;
            for (const QString& file : QDir(kStores + "/" + store).entryList(QDir::Files))
                present << store + "/" + file;
        }
        tabled.sort();
        present.sort();
        QCOMPARE(present, tabled);
    }

    // The 6-pt spacer is for amino-acid documents; at most one of them has none.
    void atMostOneAminoAcidDocumentLacksTheSpacer() {
        QStringList without;
        for (const Expected& row : expectedDocuments()) {
            const std::optional<rtf::Document> d = rtf::parse(
                velmora::test::readFile(kStores + "/" + row.store + "/" + row.item + ".rtf"));
            QVERIFY(d && d->paragraphs.size() > 1);
            const rtf::Paragraph& second = d->paragraphs[1];
            if (!(isEmpty(second) && sizeOf(second) < 22) && row.item != "rtfReferences")
                without << row.item;
        }
        QVERIFY2(without.size() <= 1, qPrintable(without.join(", ")));
    }

private:
    // Title, one empty 11-pt paragraph (no spacer), no headings, then eight books separated
    // by empty paragraphs: the title in green bold, the authors or editors in bold black
    // (one or two lines), a plain line of edition, year, place and publisher, and perhaps a
    // line "ISBN ...". Its colours: dark red, green, purple, black.
    void checkReferences(const QByteArray& bytes, const rtf::Document& document) {
        QCOMPARE(colourTable(bytes), (QList<std::uint32_t>{kDarkRed, kGreen, 0x800080, kBlack}));
        const QList<rtf::Paragraph>& paragraphs = document.paragraphs;
        QVERIFY(isEmpty(paragraphs[1]));
        QCOMPARE(sizeOf(paragraphs[1]), 22);
        QList<QList<rtf::Paragraph>> entries{{}};
        for (qsizetype i = 2; i < paragraphs.size(); ++i) {
            QVERIFY2(!isDarkRedBold(paragraphs[i]), qPrintable(textOf(paragraphs[i])));
            if (isEmpty(paragraphs[i])) {
                if (!entries.last().isEmpty())
                    entries.append(QList<rtf::Paragraph>());
            } else {
                entries.last().append(paragraphs[i]);
            }
        }
        if (entries.last().isEmpty())
            entries.removeLast();
        QCOMPARE(entries.size(), 8);
        for (const QList<rtf::Paragraph>& entry : std::as_const(entries)) {
            const QString book = textOf(entry.first());
            QVERIFY2(entry.size() >= 3 && entry.size() <= 5, qPrintable(book));
            QVERIFY2(allBold(entry[0], kGreen), qPrintable(book + ": the title is not green and bold"));
            qsizetype line = 1;
            while (line < entry.size() && allBold(entry[line], std::nullopt))
                ++line;
            QVERIFY2(line == 2 || line == 3, qPrintable(book + ": one or two bold black lines of authors"));
            QVERIFY2(line < entry.size() && !entry[line].runs.first().format.bold,
                     qPrintable(book + ": no plain line of edition and publisher"));
            const qsizetype rest = entry.size() - line - 1;
            QVERIFY2(rest == 0 || (rest == 1 && textOf(entry.last()).startsWith("ISBN ")),
                     qPrintable(book + ": more than an ISBN after the publisher"));
        }
    }
};

VELMORA_TEST_GUILESS_MAIN(tst_topic_documents, TestTopicDocuments)
#include "tst_topic_documents.moc"

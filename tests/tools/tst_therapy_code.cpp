/*
 * Checks the code that shortens therapy texts by swapping fixed phrases for tokens. The first test
 * decodes small inputs, mostly with made-up codes of one or two steps that show how the order of
 * steps and the search within a step decide the result. The second looks at the program's own list
 * of pairs and sends one text through encoding and back.
 */
#include "support/suite.h"
#include "tools/therapy_code.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace velmora;
using tools::CodePair;

// Qt Test stores column values by their meta-type, so the list type is declared as one. The macro
// has to stand outside every namespace, hence the full name.
Q_DECLARE_METATYPE(QList<velmora::tools::CodePair>)

class TestTherapyCode : public QObject {
    Q_OBJECT
private slots:
    // Each step replaces its token everywhere, left to right and without overlaps, exactly
    // as written; what a step inserts is left to the steps after it.
    void decodes_data() {
        QTest::addColumn<QList<CodePair>>("code");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("readable");
        const QList<CodePair> real = tools::therapyCode();
        QTest::newRow("empty stays empty") << real << ""
                                           << "";
        // Each piece misses the form of a token by one detail: one digit, three digits, no braces,
        // and the letter O in place of a zero.
        QTest::newRow("no token passes unchanged") << real << "Zinc\n{1} and {001}, 01, {O1}"
                                                   << "Zinc\n{1} and {001}, 01, {O1}";
        // "{27}" stands for " - may support " with its blanks, so the tokens touch each other and
        // "healing" in the stored text.
        QTest::newRow("every occurrence, lines kept") << real << "{01}\n{07}{27}healing\n{01}"
                                                      << "Vitamin C\nZinc - may support healing\nVitamin C";
        QTest::newRow("another letter case is no token") << QList<CodePair>{{"{ab}", "x"}} << "{ab} {AB} {Ab}"
                                                         << "x {AB} {Ab}";
        // The first step turns "# @" into "@ @", and the second then replaces both.
        QTest::newRow("order: a later step sees an earlier one's output")
            << QList<CodePair>{{"#", "@"}, {"@", "done"}} << "# @"
            << "done done";
        // Now "# @" becomes "# done" first; the "@" put in by the second step finds no step after
        // it.
        QTest::newRow("order swapped: the earlier step comes too late")
            << QList<CodePair>{{"@", "done"}, {"#", "@"}} << "# @"
            << "@ done";
        // The first two letters are taken and the third is left over; a search from the right
        // would give "ab".
        QTest::newRow("no overlaps, from the left") << QList<CodePair>{{"aa", "b"}} << "aaa"
                                                    << "ba";
        // The text contains its own token, so searching it again would never come to an end.
        QTest::newRow("the inserted text is not searched again") << QList<CodePair>{{"{1}", "{1}{1}"}} << "x{1}"
                                                                 << "x{1}{1}";
        // The "ab" in the middle of "aabb" becomes "a", which leaves "aab". A new "ab" has formed
        // there and stays.
        QTest::newRow("nor what it forms with its neighbours") << QList<CodePair>{{"ab", "a"}} << "aabb"
                                                               << "aab";
        QTest::newRow("but the next step sees it") << QList<CodePair>{{"{1}", "{2}{2}"}, {"{2}", "z"}} << "{1}"
                                                   << "zz";
    }
    void decodes() {
        QFETCH(QList<CodePair>, code);
        QFETCH(QString, stored);
        QFETCH(QString, readable);
        QCOMPARE(tools::decodeTherapyText(stored, code), readable);
    }

    // The program's code: 34 different tokens of the form "{NN}", none of whose texts
    // holds a token, so that encoding and decoding are each other's inverse.
    void theProgramsCode() {
        const QList<CodePair>& code = tools::therapyCode();
        QCOMPARE(code.size(), 34);
        static const QRegularExpression form(QStringLiteral("^\\{[0-9]{2}\\}$"));
        QSet<QString> tokens;
        for (const CodePair& pair : code) {
            QVERIFY2(form.match(pair.token).hasMatch(), qPrintable(pair.token));
            // An empty text could not be found again when encoding, so its token would be lost on
            // the way back.
            QVERIFY(!pair.text.isEmpty());
            tokens.insert(pair.token);
            // tokenIn gives an empty string when it finds no token. A token inside a text could be
            // replaced by a later step.
            QCOMPARE(tools::tokenIn(pair.text), QString());
        }
        // The set drops repeated tokens, so it reaches 34 only if all of them differ.
        QCOMPARE(tokens.size(), 34);
        const QString text = QStringLiteral(
            "Vitamin C - may support the immune response\nFlax oil, Hemp oil\nCaution: ");
        const QString stored = tools::encodeTherapyText(text);
        // The blank after "Caution:" belongs to "{33}", while the comma between the two oils is
        // plain text and stays as it is.
        QCOMPARE(stored, QString("{01}{27}the immune response\n{19}, {20}\n{33}"));
        QCOMPARE(tools::decodeTherapyText(stored), text);
    }
};

VELMORA_TEST_GUILESS_MAIN(tst_therapy_code, TestTherapyCode)
#include "tst_therapy_code.moc"

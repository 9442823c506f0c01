/*
 * Checks the RTF reader and writer through three views of the same data: plain text, a
 * QTextDocument, and the paragraph model that parse() and toModel() give. Most tests feed a small
 * RTF body in, turn the result into short strings with the helpers at the top, and compare those,
 * so a failure prints something readable. Round-trip tests send a document through write() and
 * read() again and expect the same description. The tests share no state; each builds its own
 * documents.
 */
#include "platform/rtf/rtf.h"
#include "support/suite.h"

#include <QAbstractTextDocumentLayout>
#include <QRandomGenerator>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace rtf = velmora::rtf;

namespace {

// A note as the program's oldest data files carry it: three lines, each ending CR LF.
constexpr char kOldNote[] =
    "{\\rtf1\\ansi\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss MS Sans Serif;}}\r\n"
    "\\viewkind4\\uc1\\pard\\f0\\fs17 2\r\n"
    "\\par }\r\n";
// sizeof counts the closing NUL, hence the minus one. The three lines are 68, 31 and 8 bytes with
// their CR LF, 107 together, so an accidental edit of the sample stops the build.
static_assert(sizeof kOldNote - 1 == 107);

// The space after \ansi ends that control word. Without it a body starting with a letter would run
// into the word and lose its first characters; the reader swallows the space, so it adds no text.
QByteArray doc(const QByteArray& body) { return "{\\rtf1\\ansi " + body + "}"; }

// Lets string literals be repeated: they convert to QByteArray on the way in, having no repeated()
// of their own.
QByteArray repeated(const QByteArray& part, int times) { return part.repeated(times); }

// The character formatting the reader and writer must keep, in a comparable form.
QString describe(const QTextCharFormat& f) {
    // Parts are added in a fixed order, since the result is compared as a string: bold, italic,
    // underline, strike, size, family, colour. Bold 10-pt Arial in red gives "bold 10pt Arial
    // #ff0000".
    QStringList parts;
    if (f.fontWeight() >= QFont::DemiBold)
        parts << "bold";
    if (f.fontItalic())
        parts << "italic";
    if (f.fontUnderline())
        parts << "underline";
    if (f.fontStrikeOut())
        parts << "strike";
    // The size is written even when unset, as "0pt", so a reader that forgets to set one is
    // noticed. It also means the result is never empty, which runs() depends on.
    parts << QString::number(f.fontPointSize()) + "pt";
    // Only the first family counts, and a format without one adds no word. Tests for an unknown
    // font therefore expect a bare "12pt".
    if (const QString family = f.fontFamilies().toStringList().value(0); !family.isEmpty())
        parts << family;
    // A run in the automatic colour has no brush and gets no colour word, which keeps it distinct
    // from text explicitly set to black, "#000000".
    if (f.foreground().style() != Qt::NoBrush)
        parts << f.foreground().color().name();
    return parts.join(' ');
}

// One entry per paragraph ("¶" and its alignment) and per run of equal formatting
// ("[format] text"), however Qt happens to split the text into fragments.
QStringList runs(const QTextDocument& document) {
    QStringList out;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        out << QString("¶ %1").arg(int(block.blockFormat().alignment()));
        // Starting each paragraph with an empty description forces its first fragment into a new
        // entry, because describe() never returns an empty string. Otherwise text could be
        // appended to the "¶" line.
        QString last;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QString format = describe(it.fragment().charFormat());
            // Neighbouring fragments with equal descriptions are joined. "ab" stored as two 12-pt
            // fragments and "ab" stored as one both give "[12pt] ab", so documents built in
            // different ways can be compared.
            if (format == last)
                out.last() += it.fragment().text();
            else
                out << "[" + format + "] " + it.fragment().text();
            last = format;
        }
    }
    return out;
}

// The inverse of describe(): words such as "bold", "10.5pt" and "#ff0000"; the rest
// is the font family.
QTextCharFormat styled(const QString& description) {
    QTextCharFormat f;
    QStringList family;
    // Words may come in any order except those of the family, which are collected and joined again
    // with single blanks. A family word that is itself "bold", ends in "pt" or starts with '#'
    // would be taken as formatting, so test names must avoid these.
    for (const QString& word : description.split(' ', Qt::SkipEmptyParts)) {
        if (word == "bold")
            f.setFontWeight(QFont::Bold);
        else if (word == "italic")
            f.setFontItalic(true);
        else if (word == "underline")
            f.setFontUnderline(true);
        else if (word == "strike")
            f.setFontStrikeOut(true);
        else if (word.endsWith("pt"))
            f.setFontPointSize(word.chopped(2).toDouble());
        else if (word.startsWith('#'))
            f.setForeground(QColor(word));
        else
            family << word;
    }
    f.setFontFamilies({family.join(' ')});
    return f;
}

// Gives the format of the first character of the first match, so the needle has to be unique in
// the text or its first occurrence must be the one meant. A missing needle returns "not found",
// which then shows up in the failed comparison.
QString formatOf(QTextDocument& document, const QString& needle) {
    const QTextCursor found = document.find(needle, 0, QTextDocument::FindCaseSensitively);
    if (found.isNull())
        return "not found";
    QTextCursor at(&document);
    // QTextCursor::charFormat() describes the character before the cursor. Standing at the start
    // of the match would report the preceding run, so the cursor goes one character in.
    at.setPosition(found.selectionStart() + 1);
    return describe(at.charFormat());
}

// What QTextDocument::toPlainText() makes of our plain text.
QString asDocumentText(QString text) { return text.replace(QChar::Nbsp, u' '); }

// The indents and tab stops of each paragraph, as "li142 fi-200 tx3000,5000".
QStringList paragraphLayout(const rtf::Document& document) {
    // The three parts are written even when they are zero or empty: a paragraph with no settings
    // reads "li0 fi0 tx". Stops keep the order the model holds them in, so the comparison also
    // checks sorting.
    QStringList out;
    for (const rtf::Paragraph& p : document.paragraphs) {
        QStringList stops;
        for (const int stop : p.tabStops)
            stops << QString::number(stop);
        out << QString("li%1 fi%2 tx%3").arg(p.leftIndent).arg(p.firstLineIndent).arg(stops.join(','));
    }
    return out;
}

// The cast matters where char is signed: byte 0xe9 would be -23 there and pass as less than 0x80.
bool isAscii(const QByteArray& bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

// Qt Test runs a function once for each row that its namesake ending in _data adds, and QFETCH
// picks up the columns by name and type. A new column therefore has to be added in both functions.
class TestRtf : public QObject {
    Q_OBJECT
private slots:
    // clang-format off
    void plainTextAndRead_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("expected");

        QTest::newRow("old note") << QByteArray(kOldNote) << "2";
        QTest::newRow("paragraphs") << doc("a\\par b\\par\\par c") << "a\nb\n\nc";
        // A \par ends its paragraph and does not open a new one at the end of the document. Two of
        // them after "a" make two paragraphs, the second empty, and so a single line break.
        QTest::newRow("final par adds no line") << doc("a\\par\\par ") << "a\n";
        QTest::newRow("backslash before line end is par") << doc("a\\\r\nb") << "a\nb";
        QTest::newRow("tab and line") << doc("a\\tab b\\line c") << "a\tb\nc";
        QTest::newRow("source line ends ignored") << doc("a\r\nb\nc\r") << "abc";
        // Exactly one space belongs to the control word. Of the two after \b the first is
        // swallowed and the second is text.
        QTest::newRow("one delimiter space") << doc("\\b  two") << " two";
        QTest::newRow("literal escapes") << doc("a\\\\b\\{c\\}") << "a\\b{c}";
        QTest::newRow("control symbols") << doc("a\\~b\\-c\\_d") << "a\u00a0b\u00adc\u2011d";
        QTest::newRow("character words")
            << doc("\\lquote x\\rquote \\ldblquote y\\rdblquote \\emdash\\endash\\bullet")
            << "\u2018x\u2019\u201cy\u201d\u2014\u2013\u2022";
        QTest::newRow("hex escape") << doc("caf\\'e9 CAF\\'C9") << "café CAFÉ";
        QTest::newRow("cp1252 high bytes")
            << doc("\\'80\\'82\\'83\\'85\\'8a\\'8c\\'91\\'92\\'93\\'94\\'96\\'97\\'99\\'9c\\'9f")
            << "€‚ƒ…ŠŒ‘’“”–—™œŸ";
        // Byte 0x81 has no character in code page 1252. It becomes U+FFFD instead of vanishing, so
        // the text keeps its length.
        QTest::newRow("cp1252 undefined byte") << doc("a\\'81b") << "a\ufffdb";
        QTest::newRow("raw 8-bit bytes are cp1252") << doc("\x93q\x94 \xe9") << "“q” é";
        QTest::newRow("unicode with fallback") << doc("\\u8364?5") << "€5";
        QTest::newRow("unicode with hex fallback") << doc("\\u8364\\'80x") << "€x";
        QTest::newRow("negative unicode") << doc("\\u-10179?\\u-8704?") << "😀";
        QTest::newRow("uc0 has no fallback") << doc("\\uc0\\u233\\u232 x") << "éèx";
        QTest::newRow("uc2 skips two") << doc("\\uc2\\u8364EUx\\u8364\\'80\\'80y") << "€x€y";
        // The count set inside the braces ends with them. Outside, the default of one applies
        // again, so only "?" is skipped; a leaked count of two would swallow "c" as well.
        QTest::newRow("uc is kept per group") << doc("{\\uc2\\u8364ab}\\u8364?c") << "€€c";
        QTest::newRow("group start stops fallback") << doc("\\u8364{x}") << "€x";
        // Three fallback characters are announced but the group closes after one. Skipping must
        // stop at the brace, or it would eat the brace and the "b" behind it.
        QTest::newRow("group end stops fallback") << doc("{\\uc3\\u8364a}b") << "€b";
        // A number that is no 16-bit value yields no character, yet its fallback "?" is still
        // skipped.
        QTest::newRow("unicode out of range") << doc("\\u99999999?x") << "x";
        QTest::newRow("generator") << doc("{\\*\\generator Velmora 4.9;}x") << "x";
        QTest::newRow("unknown ignorable") << doc("{\\*\\unknowndest stuff {nested}}x") << "x";
        QTest::newRow("info") << doc("{\\info{\\title T}{\\author A}}x") << "x";
        QTest::newRow("pict") << doc("{\\pict\\pngblip\\picw10 89504e470d0a1a0a}x") << "x";
        // \bin takes raw bytes by count, whatever they look like. The four bytes "}{\\}" (one
        // backslash) are data, the next brace closes the picture, and later \bin2 swallows "zz"
        // and leaves "y". Reading them as syntax would upset the nesting.
        QTest::newRow("binary data") << doc("{\\pict\\bin4 }{\\}}x\\bin2 zzy") << "xy";
        QTest::newRow("stylesheet") << doc("{\\stylesheet{\\s1 Heading 1;}}x") << "x";
        QTest::newRow("header footer footnote")
            << doc("{\\header H}{\\footer F}a{\\footnote N}") << "a";
        QTest::newRow("field shows its result")
            << doc("{\\field{\\fldinst HYPERLINK \"http://x\"}{\\fldrslt link}}") << "link";
        QTest::newRow("unknown words") << doc("a\\foo b\\bar12 c\\baz-3 d") << "abcd";
        QTest::newRow("text after the document") << QByteArray("{\\rtf1 a}b{c}") << "a";
        QTest::newRow("leading white space") << QByteArray(" \r\n\t{\\rtf1 a}") << "a";

        // Malformed input keeps whatever could be read.
        QTest::newRow("unclosed groups") << QByteArray("{\\rtf1 a{\\b b") << "ab";
        QTest::newRow("extra closing braces") << QByteArray("{\\rtf1 {a}}}}b") << "a";
        QTest::newRow("truncated hex") << QByteArray("{\\rtf1 a\\'") << "a";
        // With only one digit left the escape is incomplete: its introducer is dropped and the "4"
        // remains as text.
        QTest::newRow("short hex") << QByteArray("{\\rtf1 a\\'4") << "a4";
        QTest::newRow("trailing backslash") << QByteArray("{\\rtf1 a\\") << "a";
        QTest::newRow("unicode without number") << doc("a\\u b\\u-c") << "ab-c";
        // Depth comes from the input, so the reader must neither overflow its stack nor lose the
        // outer group, which still has " end" to deliver.
        QTest::newRow("5000 nested groups")
            << "{\\rtf1 " + repeated("{", 5000) + "deep" + repeated("}", 5000) + " end}"
            << "deep end";
        QTest::newRow("5000 unclosed groups") << "{\\rtf1 " + repeated("{\\b ", 5000) + "x" << "x";
        QTest::newRow("10000-letter word") << doc("a\\" + repeated("x", 10000) + " b") << "ab";
        QTest::newRow("50-digit numbers")
            << doc("a\\fs" + repeated("9", 50) + " b\\u-" + repeated("9", 50) + "?c") << "abc";
        QTest::newRow("many runs")
            << doc(repeated("{\\b x}y", 20000)) << QString("xy").repeated(20000);
        // 20000 \par words end 20000 paragraphs, with line breaks only between them, so the
        // expected text drops its last one.
        QTest::newRow("many paragraphs") << doc(repeated("p\\par ", 20000))
                                         << QString("p\n").repeated(20000).chopped(1);
    }
    // clang-format on

    // plainText() and read() must agree, so checking one table covers both.
    void plainTextAndRead() {
        QFETCH(QByteArray, input);
        QFETCH(QString, expected);
        QCOMPARE(rtf::plainText(input), expected);
        QTextDocument document;
        QVERIFY(rtf::read(input, document));
        QCOMPARE(document.toPlainText(), asDocumentText(expected));
    }

    void notRtf_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("plain words") << QByteArray("hello");
        QTest::newRow("missing brace") << QByteArray("\\rtf1 a}");
        QTest::newRow("other word") << QByteArray("{\\rtx1 a}");
        // White space before the opening brace is accepted, as the table above shows, but other
        // leading bytes are not, not even a UTF-8 byte order mark.
        QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf{\\rtf1 a}");
        // The length is passed because the data starts with a NUL, at which the one-argument
        // constructor would stop. That would leave an empty array and repeat the first row.
        QTest::newRow("binary") << QByteArray("\0\x01{\\rtf1 a}", 11);
    }

    void notRtf() {
        QFETCH(QByteArray, input);
        QTextDocument document;
        // The document starts filled so that the test can tell a failed read that empties it from
        // one that leaves old content standing.
        document.setPlainText("previous content");
        QVERIFY(!rtf::read(input, document));
        QVERIFY(document.isEmpty());
        QCOMPARE(rtf::plainText(input), QString());
    }

    // clang-format off
    void formatting_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("needle");
        QTest::addColumn<QString>("expected");

        // Each letter from a to r occurs once in the text and has its own formatting, so it can
        // serve as the needle. \fs counts half points: \fs20 is 10 pt and \fs30 is 15 pt. \plain
        // before "p" drops bold and italic and returns to the \deff0 font at 12 pt.
        const QByteArray sample =
            "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}"
            "{\\f1\\froman\\fcharset0 Times New Roman;}}\r\n"
            "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green128\\blue0;}\r\n"
            "\\pard\\plain\\f0\\fs20 a{\\b b{\\i c}d}e"
            "\\ul f\\ulnone g\\ul h\\ul0 i\\strike j\\strike0 k"
            "\\f1\\fs30 l\\cf1 m\\cf2 n\\cf0 o\\b\\i\\plain p\\b1 q\\b0 r\\par}";
        const struct {
            const char* needle;
            const char* expected;
        } rows[] = {
            {"a", "10pt Arial"},
            {"b", "bold 10pt Arial"},
            {"c", "bold italic 10pt Arial"},
            {"d", "bold 10pt Arial"},
            {"e", "10pt Arial"},
            {"f", "underline 10pt Arial"},
            {"g", "10pt Arial"},
            {"h", "underline 10pt Arial"},
            {"i", "10pt Arial"},
            {"j", "strike 10pt Arial"},
            {"k", "10pt Arial"},
            {"l", "15pt Times New Roman"},
            {"m", "15pt Times New Roman #ff0000"},
            {"n", "15pt Times New Roman #008000"},
            {"o", "15pt Times New Roman"},
            {"p", "12pt Arial"},
            {"q", "bold 12pt Arial"},
            {"r", "12pt Arial"},
        };
        for (const auto& row : rows)
            QTest::addRow("sample %s", row.needle)
                << sample << QString(row.needle) << QString(row.expected);

        QTest::newRow("table without inner groups")
            << doc("{\\fonttbl\\f0 Arial;\\f1 Courier New;}\\f1 x") << "x" << "12pt Courier New";
        QTest::newRow("entry without semicolon")
            << doc("{\\fonttbl{\\f3 Arial}}\\f3 x") << "x" << "12pt Arial";
        // \'3b is an escaped semicolon. It belongs to the name, while the bare one after "Sans"
        // ends the entry, so the table must be split before escapes are resolved or keep the two
        // apart.
        QTest::newRow("escaped font name")
            << doc("{\\fonttbl{\\f0 Caf\\'e9\\'3b Sans;}}\\f0 x") << "x" << "12pt Café; Sans";
        QTest::newRow("unknown font") << doc("{\\fonttbl{\\f0 Arial;}}\\f7 x") << "x" << "12pt";
        QTest::newRow("colour out of range")
            << doc("{\\colortbl;\\red1\\green2\\blue3;}\\cf9 x") << "x" << "12pt";
        QTest::newRow("auto colour entry")
            << doc("{\\colortbl;\\red1\\green2\\blue3;}\\cf0 x") << "x" << "12pt";
        QByteArray manyFonts = "{\\fonttbl";
        // The bound is inclusive: fonts F0 to F100 are declared, 101 in all, one more than the
        // reader applies.
        for (int i = 0; i <= 100; ++i)
            manyFonts += QString("{\\f%1 F%1;}").arg(i).toLatin1();
        manyFonts += "}";
        // Uses F0 to F98, which makes 99 different fonts. The line after the loop adds F99 as the
        // hundredth, which still works, and F100, whose text keeps its size but gets no family.
        for (int i = 0; i < 99; ++i)
            manyFonts += QString("\\f%1 x").arg(i).toLatin1();
        manyFonts += "\\f99 y\\f100 z";
        QTest::newRow("100 fonts are applied") << doc(manyFonts) << "y" << "12pt F99";
        QTest::newRow("further fonts give way") << doc(manyFonts) << "z" << "12pt";
        // 99999 half points would be 49999.5 pt; the reader holds the size at 1638 pt.
        QTest::newRow("huge size is capped") << doc("\\fs99999 x") << "x" << "1638pt";
        // \plain clears bold only until its group closes. The brace brings back the state saved at
        // the group's start, so "y" is bold again.
        QTest::newRow("plain inside a group") << doc("\\b{\\plain x}y") << "y" << "bold 12pt";
        QTest::newRow("pard keeps characters") << doc("\\b x\\par\\pard y") << "y" << "bold 12pt";
    }
    // clang-format on

    void formatting() {
        QFETCH(QByteArray, input);
        QFETCH(QString, needle);
        QFETCH(QString, expected);
        QTextDocument document;
        QVERIFY(rtf::read(input, document));
        QCOMPARE(formatOf(document, needle), expected);
    }

    void alignment() {
        QTextDocument document;
        QVERIFY(rtf::read(doc("\\qc a\\par\\qr b\\par\\pard c\\par\\qj d"), document));
        // Only the horizontal flags are compared, since a block's alignment may also carry
        // vertical ones. "c" is left-aligned because \pard undoes the \qr that would otherwise
        // carry on.
        QList<Qt::Alignment> alignments;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            alignments << (block.blockFormat().alignment() & Qt::AlignHorizontal_Mask);
        QCOMPARE(alignments, (QList<Qt::Alignment>{Qt::AlignHCenter, Qt::AlignRight, Qt::AlignLeft, Qt::AlignJustify}));
    }

    // clang-format off
    void indentsAndTabStops_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("indented paragraph")
            << doc("\\pard\\li142\\plain\\fs22 a\\par") << QStringList{"li142 fi0 tx"};
        QTest::newRow("first-line indent")
            << doc("\\pard\\li720\\fi360 a\\par") << QStringList{"li720 fi360 tx"};
        QTest::newRow("hanging first line")
            << doc("\\pard\\li1440\\fi-720 1.\\tab a\\par") << QStringList{"li1440 fi-720 tx"};
        QTest::newRow("negative left indent") << doc("\\li-300 a\\par") << QStringList{"li-300 fi0 tx"};
        QTest::newRow("tab stops sorted, each once")
            << doc("\\pard\\li142\\tx5000\\tx3000\\tx5000 a\\tab b\\par") << QStringList{"li142 fi0 tx3000,5000"};
        QTest::newRow("pard resets them")
            << doc("\\li500\\fi-100\\tx900 a\\par\\pard b\\par") << QStringList{"li500 fi-100 tx900", "li0 fi0 tx"};
        QTest::newRow("they last until pard")
            << doc("\\li500\\tx900 a\\par b\\par") << QStringList{"li500 fi0 tx900", "li500 fi0 tx900"};
        QTest::newRow("a group keeps them to itself")
            << doc("{\\li500 a\\par}b\\par") << QStringList{"li500 fi0 tx", "li0 fi0 tx"};
        // A paragraph's indents are those in force when it ends, not when its text began: 100 is
        // replaced by 200 before the \par.
        QTest::newRow("the value at par counts") << doc("\\li100 a\\li200\\par") << QStringList{"li200 fi0 tx"};
        QTest::newRow("last paragraph without par") << doc("\\li300\\tx60 a") << QStringList{"li300 fi0 tx60"};
        QTest::newRow("an empty paragraph keeps them")
            << doc("\\pard\\li142\\fs8\\par") << QStringList{"li142 fi0 tx"};
        // Values are clamped, not dropped: indents to between -31680 and 31680, tab stops to
        // between 0 and 31680. The stop at -5 therefore becomes one at 0.
        QTest::newRow("off the page is cut back")
            << doc("\\li99999\\fi-99999\\tx-5\\tx99999 a") << QStringList{"li31680 fi-31680 tx0,31680"};
        QTest::newRow("tab stop without position") << doc("\\tx a") << QStringList{"li0 fi0 tx"};
        QByteArray many;
        QStringList first64;
        // Adds stops at 100, 200 and so on up to 7000, while the expected list ends with the 64th
        // at 6400. Surplus stops are ignored without disturbing the earlier ones.
        for (int i = 1; i <= 70; ++i) {
            many += "\\tx" + QByteArray::number(i * 100);
            if (i <= 64)
                first64 << QString::number(i * 100);
        }
        QTest::newRow("64 tab stops at most") << doc(many + " a") << QStringList{"li0 fi0 tx" + first64.join(',')};
    }
    // clang-format on

    // What the reader takes is what Qt holds, and the writer gives it back: read, write
    // and read again, as the print preview saves a document handed to it.
    void indentsAndTabStops() {
        QFETCH(QByteArray, input);
        QFETCH(QStringList, expected);
        // The result of parse() is dereferenced unchecked, so a row here must be input that the
        // reader accepts.
        QCOMPARE(paragraphLayout(*rtf::parse(input)), expected);
        QTextDocument document;
        QVERIFY(rtf::read(input, document));
        // Tells a fault in reading from one in writing. The document holds pixels, so 142 twips
        // are stored as about 9.47 and toModel() has to arrive at exactly 142 again.
        QCOMPARE(paragraphLayout(rtf::toModel(document)), expected);
        const QByteArray written = rtf::write(document);
        QCOMPARE(paragraphLayout(*rtf::parse(written)), expected);
        QTextDocument again;
        QVERIFY(rtf::read(written, again));
        QCOMPARE(paragraphLayout(rtf::toModel(again)), expected);
    }

    // Twips become pixels at 96 dpi, 15 to the pixel: the first line of a hanging paragraph
    // starts left of the others, and a tab stop is measured from the left margin, whatever
    // the paragraph's indents.
    void indentsAndTabStopsPlaceTheText() {
        QTextDocument document;
        // With no document margin the x positions below count from the left edge of the page. The
        // narrow width makes the sixty words wrap, which gives the hanging paragraph its second
        // line.
        document.setDocumentMargin(0);
        document.setTextWidth(400);
        QVERIFY(rtf::read(doc("\\pard\\li1440\\fi-720\\tx3000 1.\\tab " + repeated("word ", 60) +
                              "\\par\\pard\\li142\\tx3400 Disease\\tab Level\\par"),
                          document));
        const QTextBlock hanging = document.begin();
        // 1440 / 15 = 96 for the paragraph and -720 / 15 = -48 for its first line, which therefore
        // starts at 96 - 48 = 48 while the next line starts at 96.
        QCOMPARE(hanging.blockFormat().leftMargin(), 96.0);
        QCOMPARE(hanging.blockFormat().textIndent(), -48.0);
        document.documentLayout()->blockBoundingRect(hanging);  // lays the blocks out
        const QTextLayout* layout = hanging.layout();
        QVERIFY(layout->lineCount() > 2);
        QCOMPARE(layout->lineAt(0).x(), 48.0);
        QCOMPARE(layout->lineAt(1).x(), 96.0);
        // Position 3 lies after "1", "." and the tab. 3000 / 15 = 200 from the margin; a stop
        // measured from the paragraph's indent would land at 296.
        QCOMPARE(layout->lineAt(0).cursorToX(3), 200.0);  // "word" after the tab
        const QTextBlock columns = hanging.next();
        document.documentLayout()->blockBoundingRect(columns);
        // "Level", to Qt's precision of a 64th of a pixel
        QVERIFY(qAbs(columns.layout()->lineAt(0).cursorToX(8) - 3400 / 15.0) < 1 / 32.0);
    }

    // An empty paragraph is as high as its own font makes it: the 4-pt spacer under a
    // document's title is a small gap, not a line of 12-pt text, also after a round trip.
    void anEmptyParagraphTakesItsOwnSize() {
        // Four paragraphs of 13, 4, 11 and 12 pt, of which the second and the last are empty. The
        // final \par must not add a fifth.
        const QByteArray input = doc(
            "\\pard\\plain\\fs26\\b Title\\par\\pard\\plain\\fs8\\par\\pard\\plain\\fs22 Body\\par"
            "\\pard\\plain\\par");
        QTextDocument document;
        QVERIFY(rtf::read(input, document));
        QTextDocument again;
        QVERIFY(rtf::read(rtf::write(document), again));
        for (QTextDocument* d : {&document, &again}) {
            QList<qreal> heights;
            for (QTextBlock block = d->begin(); block.isValid(); block = block.next())
                heights << d->documentLayout()->blockBoundingRect(block).height();
            QCOMPARE(heights.size(), 4);
            QVERIFY2(heights[1] < heights[2] / 2,
                     qPrintable(QString("spacer %1 px, body %2 px").arg(heights[1]).arg(heights[2])));
            QVERIFY(heights[3] > heights[2]);  // the default 12 pt
            // An empty block has no fragment to carry a size, so the size has to sit in the
            // block's own character format. That is what block.charFormat() returns here.
            QCOMPARE(d->begin().next().charFormat().fontPointSize(), 4.0);
        }
    }

    void roundTripKeepsRunsAndParagraphs() {
        QTextDocument original;
        QTextCursor cursor(&original);
        cursor.insertText("Crème brûlée – 5 € ", styled("12pt DejaVu Sans"));
        cursor.insertText("bold ", styled("bold 12pt DejaVu Sans"));
        cursor.insertText("italic red ", styled("italic 10.5pt Times #ff0000"));
        // The font name holds a semicolon, braces, a backslash and a non-ASCII letter, each of
        // which would break the font table if written as it stands.
        cursor.insertText("日本", styled("underline 20pt Odd; {Font} \\ Ñame #0000ff"));
        QTextBlockFormat centered;
        centered.setAlignment(Qt::AlignHCenter);
        cursor.insertBlock(centered);
        cursor.insertText("struck\tthrough\u2028next line", styled("bold italic underline strike 8pt Times #ff0000"));
        cursor.insertText(" {braces} \\ and 😀", styled("12pt DejaVu Sans #123456"));
        // Two blocks in a row leave an empty paragraph between the centred one and the last. The
        // fresh block format keeps the centring from carrying over.
        cursor.insertBlock(QTextBlockFormat());
        cursor.insertBlock(QTextBlockFormat());
        cursor.insertText("after an empty line", styled("12pt DejaVu Sans"));

        const QByteArray written = rtf::write(original);
        QVERIFY(written.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0"));
        QVERIFY2(isAscii(written), written.constData());

        QTextDocument copy;
        QVERIFY(rtf::read(written, copy));
        // Formatting is compared first, then the bare text; the last check takes the text straight
        // from the RTF without a document between.
        QCOMPARE(runs(copy), runs(original));
        QCOMPARE(copy.toPlainText(), original.toPlainText());
        QCOMPARE(rtf::plainText(written), original.toPlainText());
    }

    // Text without explicit formatting takes the document's default font and size.
    void roundTripResolvesDefaults() {
        // The copy keeps its own default font. If the writer left out the font or size because the
        // text names none, the copy would not show 9-pt Courier New.
        QTextDocument original;
        original.setDefaultFont(QFont("Courier New", 9));
        original.setPlainText("plain");
        QTextDocument copy;
        QVERIFY(rtf::read(rtf::write(original), copy));
        QCOMPARE(formatOf(copy, "plain"), "9pt Courier New");
    }

    void writerEscapes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("latin-1") << "é" << QByteArray("\\'e9");
        QTest::newRow("cp1252 euro") << "€" << QByteArray("\\'80");
        QTest::newRow("cp1252 quote") << "“" << QByteArray("\\'93");
        QTest::newRow("cjk") << "日" << QByteArray("\\u26085?");
        // U+FFE5 is 65509, too large for a signed 16-bit number, so 65536 is subtracted and -27
        // written.
        QTest::newRow("above 32767 is negative") << "￥" << QByteArray("\\u-27?");
        QTest::newRow("c1 control is no cp1252 byte") << "\u0081" << QByteArray("\\u129?");
        QTest::newRow("backslash") << "\\" << QByteArray("\\\\");
        QTest::newRow("braces") << "{}" << QByteArray("\\{\\}");
        // The space after \tab is part of the expected form: without it the following letter would
        // make the word \tabb.
        QTest::newRow("tab") << "a\tb" << QByteArray("a\\tab b");
        QTest::newRow("line") << "a\u2028b" << QByteArray("a\\line b");
        QTest::newRow("non-breaking space") << "a\u00a0b" << QByteArray("a\\~b");
    }

    // Other programs read these escapes too, so their exact form matters, not only the
    // round trip.
    void writerEscapes() {
        QFETCH(QString, text);
        QFETCH(QByteArray, expected);
        QTextDocument document;
        document.setPlainText(text);
        const QByteArray written = rtf::write(document);
        QVERIFY2(written.contains(expected), written.constData());
        // plainText() gives a line break inside a paragraph as '\n' but keeps a non-breaking
        // space, so only U+2028 is replaced in the expected text.
        QCOMPARE(rtf::plainText(written), QString(text).replace(u'\u2028', u'\n'));
    }

    // Random RTF-like bytes: reading never fails, plainText() agrees with read(), and
    // writing what was read gives the same runs back. Runs are compared as toModel() sees
    // them because the writer names the default font where the input named none.
    void randomInputStaysConsistent() {
        // Made of braces, backslashes, digits and the letters of common control words, with braces
        // and backslashes repeated to come up more often. Random picks then form real words and
        // groups now and then instead of plain text alone.
        const QByteArray alphabet = "{}{}\\\\\\'*;uucbifsplaparlinetx0123456789- \r\n\x80\xe9xyz";
        // The fixed seed gives the same 200 inputs on each run, so a failure can be repeated.
        QRandomGenerator random(20240611);
        for (int round = 0; round < 200; ++round) {
            QByteArray input = "{\\rtf1 {\\fonttbl{\\f0 A;}{\\f1 B;}}{\\colortbl;\\red9;}";
            const int length = random.bounded(1, 400);
            // About one byte in four is drawn from the full range 0 to 255, NUL included; the
            // others come from the alphabet. No closing brace is added, so inputs often end inside
            // a group.
            for (int i = 0; i < length; ++i)
                input += random.bounded(4) == 0 ? char(random.bounded(256)) : alphabet[random.bounded(alphabet.size())];
            QTextDocument document;
            QVERIFY(rtf::read(input, document));
            QCOMPARE(document.toPlainText(), asDocumentText(rtf::plainText(input)));
            QTextDocument again;
            QVERIFY(rtf::read(rtf::write(document), again));
            QVERIFY(rtf::toModel(again) == rtf::toModel(document));
        }
    }
};

VELMORA_TEST_MAIN(tst_rtf, TestRtf)
#include "tst_rtf.moc"

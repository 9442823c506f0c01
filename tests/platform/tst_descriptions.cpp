/*
 * Reads window descriptions and their text files through Descriptions and compares what comes out
 * with recordings, with expected values or with expected error parts. The tests draw on three
 * sources: the compiled-in descriptions, the source tree, and small content trees written to a
 * temporary folder for one test. A read gives either a resolved form or an error, so a test checks
 * the form before it looks inside. The formatter tests pass a path and its bytes to
 * canonicalContent() and demand the canonical bytes back, while checkContent() turns the same rule
 * into a list of problems. The sample styles and the sample window are shared constants, so a
 * change to one shifts the values and positions that several tests expect.
 */
#include "platform/description/content_check.h"
#include "platform/description/reader.h"
#include "platform/description/texts.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QMap>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora::platform;

// Rows of the table of broken descriptions.
void addBrokenDescriptionRows();
// Rows of the table of broken text files.
void addBrokenTextRows();

namespace {

// The path is fixed when the test is built, so the recordings are read from the source tree and
// that tree must still be there when the test runs.
const QString kResolvedDir = QStringLiteral(VELMORA_SOURCE_DIR "/tests/platform/data/resolved");

// The descriptions and data tables of the source tree, as the tool reads them.
const Descriptions& sourceTree() {
    // A static local is built on the first call and kept until the program ends. The lambda lets
    // the places be filled in before the one constructor call, and the returned reference stays
    // valid for every test.
    static const Descriptions descriptions([] {
        DescriptionPlaces places;
        places.contentRoot = VELMORA_SOURCE_DIR "/content";
        // The compiled-in windows are looked up here by name as well, so a folder whose windows
        // are compiled in has to be among these places or resourcesAndSourceTreeResolveAlike()
        // fails for them.
        places.extraFormDirs = {VELMORA_SOURCE_DIR "/tests/shell/data/forms"};
        places.programFolder = VELMORA_SOURCE_DIR "/content/program_folder";
        return places;
    }());
    return descriptions;
}

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray fileContent(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A content tree of a few files in a temporary folder: files maps a path below content/
// to its text.
struct TempContent {
    // QTemporaryDir removes the folder and all below it when it is destroyed, so a test keeps its
    // TempContent in a named variable for as long as it reads from it.
    QTemporaryDir dir;
    explicit TempContent(const QMap<QString, QByteArray>& files) {
        for (auto it = files.begin(); it != files.end(); ++it) {
            const QString path = root() + "/" + it.key();
            // Opening a file for writing does not create its folders. For the key
            // "forms/a/frmOne.json" this makes content/forms/a first.
            QDir().mkpath(QFileInfo(path).absolutePath());
            // The QFile is local to one turn of the loop, so its destructor closes it and puts the
            // bytes on disk before a test reads them.
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(it.value());
        }
        // The program folder exists even when no key puts a file in it. mkpath() also succeeds if
        // the loop has made the folder already, as it does for "program_folder/There.rtf".
        QDir().mkpath(root() + "/program_folder");
    }
    QString root() const { return dir.path() + "/content"; }
    // Each call builds a new Descriptions on the same folder. Only the two places set here differ
    // from the defaults, so no extra form folders take part.
    Descriptions descriptions() const {
        DescriptionPlaces places;
        places.contentRoot = root();
        places.programFolder = root() + "/program_folder";
        return Descriptions(places);
    }
};

// "smallNote" builds on "note" and changes only the size, so it resolves to a bold font of size 8.
// "fixedButton" brings its own rect and caption, which is why a control that names it can leave
// out both.
const QByteArray kSharedStyles =
    R"({"styles": {)"
    R"( "note": {"kind": "label", "foreground": "#000080", "font": {"bold": true, "size": 10}},)"
    R"( "smallNote": {"style": "note", "font": {"size": 8}},)"
    R"( "fixedButton": {"kind": "button", "rect": [10, 20, 300, 400], "caption": "OK"}}})";

// A window of every kind of control a text file sets something on, one of them in a frame.
const QByteArray kTextsWindow = R"({"client": [100, 100], "controls": [)"
                                R"( {"kind": "label", "name": "L1", "rect": [1, 2, 3, 4]},)"
                                R"( {"kind": "label", "name": "L2", "rect": [1, 2, 3, 4], "caption": "inline"},)"
                                R"( {"kind": "text", "name": "T1", "rect": [1, 2, 3, 4]},)"
                                R"( {"kind": "combo", "name": "C1", "rect": [1, 2, 3, 4]},)"
                                R"( {"kind": "frame", "name": "F1", "rect": [1, 2, 3, 4], "controls": [)"
                                R"(  {"kind": "label", "name": "L3", "rect": [1, 2, 3, 4]}]},)"
                                R"( {"name": "B1", "style": "fixedButton"}]})";

QStringList describedWindows() { return Descriptions::builtIn().names(); }

// *error is written only on failure, together with an empty result. The caller passes in an empty
// string and tests it before using the bytes.
QByteArray resolvedView(const QString& name, QString* error) {
    const ReadResult result = Descriptions::builtIn().read(name);
    if (!result.form) {
        *error = result.error;
        return {};
    }
    return printResolved(*result.form);
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in "_data" first fills the
// table of rows for the slot named like it without that ending. Renaming one of a pair without the
// other leaves the test without its rows.
class TestDescriptions : public QObject {
    Q_OBJECT
private slots:
    // What every window shows is recorded in tests/platform/data/resolved: a change of
    // how descriptions are written must not change a single resolved line.
    void everyWindowResolvesAsRecorded_data() {
        // QFETCH finds a column by the name of its variable while the test runs, so the column's
        // name and type must match the QFETCH line in the test. The compiler does not notice when
        // they differ.
        QTest::addColumn<QString>("name");
        for (const QString& name : describedWindows())
            QTest::newRow(qPrintable(name)) << name;
    }
    void everyWindowResolvesAsRecorded() {
        QFETCH(QString, name);
        QString error;
        const QByteArray actual = resolvedView(name, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QFile file(kResolvedDir + "/" + name + ".json");
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name + ": no recorded resolved view"));
        const QList<QByteArray> expected = file.readAll().split('\n');
        const QList<QByteArray> lines = actual.split('\n');
        for (qsizetype i = 0; i < std::max(expected.size(), lines.size()); ++i) {
            // QFAIL leaves the test, so only the first differing line is shown, counted from 1.
            // The two texts go into the message in a single arg() call, so a "%4" inside a
            // recorded line is not taken for a placeholder.
            if (expected.value(i) != lines.value(i))
                QFAIL(qPrintable(QStringLiteral("%1, line %2:\n  recorded: %3\n  now:      %4")
                                     .arg(name)
                                     .arg(i + 1)
                                     .arg(QString::fromUtf8(expected.value(i)), QString::fromUtf8(lines.value(i)))));
        }
    }

    // A recorded view without its window would hide a window that went missing.
    void everyRecordedViewHasItsWindow() {
        const QStringList names = describedWindows();
        const QStringList recorded = QDir(kResolvedDir).entryList({"*.json"}, QDir::Files);
        // With a wrong or empty folder the loop below would check nothing and the test would pass.
        QVERIFY(!recorded.isEmpty());
        for (const QString& file : recorded)
            QVERIFY2(names.contains(QFileInfo(file).completeBaseName()), qPrintable(file));
    }

    // Every description and data table is kept in its canonical form, and formatting is
    // a fixed point: the canonical form of a file laid out any other way is the same bytes.
    void everyFileIsCanonicalAndFormattingIsStable_data() {
        QTest::addColumn<QString>("file");
        const QString root = VELMORA_SOURCE_DIR "/";
        // The files are listed from the source tree, not from the resources, because the bytes on
        // disk are what has to be canonical. The tag drops the root from a copy, and the row keeps
        // the full path for opening the file.
        for (const QString& file : contentFiles(sourceTree()))
            QTest::newRow(qPrintable(QString(file).remove(root))) << file;
    }
    void everyFileIsCanonicalAndFormattingIsStable() {
        QFETCH(QString, file);
        const QByteArray content = fileContent(file);
        // The path goes in along with the bytes, so the formatter works on the content it is given
        // and nothing is written back.
        const FormatResult once = canonicalContent(sourceTree(), file, content);
        QVERIFY2(once.text, qPrintable(once.error));
        QVERIFY2(*once.text == content, qPrintable(file + ": not in canonical form"));
        if (file.endsWith(".txt"))
            return;  // a text file has one layout: its lines are the texts
        // QJsonDocument spreads objects and arrays over many lines and sorts the keys of each
        // object by name. The formatter therefore has to restore both the layout and its own order
        // of keys to arrive at the same bytes.
        const QByteArray spread = QJsonDocument::fromJson(content).toJson(QJsonDocument::Indented);
        const FormatResult again = canonicalContent(sourceTree(), file, spread);
        QVERIFY2(again.text, qPrintable(again.error));
        QVERIFY2(*again.text == content, qPrintable(file + ": formatting depends on the layout it starts from"));
    }

    // The check names the file of a description that strays from its canonical form.
    void aDescriptionOutOfFormIsReported_data() {
        QTest::addColumn<QByteArray>("json");
        // The rows share this control, already written the canonical way: on one line, with a
        // blank after each colon and comma. What a row does around it is then the only departure.
        const QByteArray control = R"({"kind": "label", "name": "Label1", "rect": [1, 2, 3, 4]})";
        QTest::newRow("canonical") << QByteArray("{\n  \"client\": [100, 100],\n  \"controls\": [\n    " + control +
                                                 "\n  ]\n}\n");
        QTest::newRow("keys out of order")
            << QByteArray("{\n  \"controls\": [\n    " + control + "\n  ],\n  \"client\": [100, 100]\n}\n");
        QTest::newRow("a default written out")
            << QByteArray("{\n  \"client\": [100, 100],\n  \"position\": \"design\"\n}\n");
        // The window names no font, so its size is already 12 and the control's 12 only repeats
        // it.
        QTest::newRow("a font part the window already has") << QByteArray(
            "{\n  \"client\": [100, 100],\n  \"controls\": [\n    "
            R"({"kind": "label", "name": "Label1", "rect": [1, 2, 3, 4], "font": {"size": 12}})"
            "\n  ]\n}\n");
        QTest::newRow("a control over two lines") << QByteArray(
            "{\n  \"client\": [100, 100],\n  \"controls\": [\n    {\"kind\": \"label\",\n"
            R"( "name": "Label1", "rect": [1, 2, 3, 4]})"
            "\n  ]\n}\n");
        // Only the last byte differs from a canonical file, which shows that the comparison goes
        // down to the byte.
        QTest::newRow("no final line break") << QByteArray("{\n  \"client\": [100, 100]\n}");
    }
    void aDescriptionOutOfFormIsReported() {
        QFETCH(QByteArray, json);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("content/forms/test"));
        const QString file = dir.path() + "/content/forms/test/frmX.json";
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(json);
        // The QFile stays in scope until the test ends, so it must be closed here. Otherwise the
        // bytes could still sit in its buffer when checkContent() reads the file.
        out.close();
        DescriptionPlaces places;
        places.contentRoot = dir.path() + "/content";
        const Descriptions descriptions(places);
        // The list comes from contentFiles(), so the broken rows also prove that a description in
        // a subfolder of forms/ is found.
        const QStringList problems = checkContent(descriptions, contentFiles(descriptions));
        // The row is recognised by its tag, so renaming it in the table means renaming it here.
        // Without this branch the good row would run into the checks for a problem.
        if (QByteArray(QTest::currentDataTag()) == "canonical") {
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));
            return;
        }
        // A file out of form counts as one problem, however many of its lines or keys differ.
        QCOMPARE(problems.size(), 1);
        QVERIFY2(problems.first().startsWith(file + ": not in canonical form"), qPrintable(problems.first()));
    }

    // A control's own properties win over its style's; fonts merge part by part, down a
    // style's bases too; a shared style reaches every window that names it, and a window's
    // own style of the same name replaces it there.
    void stylesLayTheirPropertiesUnderTheControls() {
        // frmTwo has its own "fixedButton" that names "fixedButton" as its base. That base is the
        // shared style, not the style itself, so this is no loop.
        const TempContent content({
            {"forms/styles.json", kSharedStyles},
            {"forms/a/frmOne.json",
             R"({"client": [100, 100], "controls": [)"
             R"( {"name": "L1", "style": "note", "rect": [1, 2, 3, 4], "caption": "one"},)"
             R"( {"name": "L2", "style": "note", "rect": [1, 2, 3, 4], "foreground": "#FF0000", "font": {"italic": true}},)"
             R"( {"name": "L3", "style": "smallNote", "rect": [1, 2, 3, 4]},)"
             R"( {"name": "B1", "style": "fixedButton"}]})"},
            {"forms/a/frmTwo.json",
             R"({"client": [100, 100], "font": {"name": "Arial"},)"
             R"( "styles": {"fixedButton": {"style": "fixedButton", "caption": "Yes"}},)"
             R"( "controls": [{"name": "L1", "style": "note", "rect": [1, 2, 3, 4]}, {"name": "B1", "style": "fixedButton"}]})"},
        });
        const Descriptions descriptions = content.descriptions();
        const ReadResult one = descriptions.read("frmOne");
        QVERIFY2(one.form, qPrintable(one.error));
        // The controls keep the order of the file, so the indexes below are L1, L2, L3 and B1. The
        // reference points into the form held by "one", which has to live as long as it is used.
        const QList<ResolvedControl>& c = one.form->controls;
        QCOMPARE(c[0].kind, QString("label"));
        QCOMPARE(c[0].caption, QString("one"));
        QCOMPARE(c[0].foreground, QColor("#000080"));
        // The name comes from the window's default font, the size 10 and the bold from "note".
        QCOMPARE(c[0].font, (ResolvedFont{"Times New Roman", 10, true, false, false}));
        QCOMPARE(c[1].foreground, QColor("#FF0000"));
        // L2 sets only italic, so the size 10 and the bold of "note" stay. A font that replaced
        // the style's as a whole would lose both.
        QCOMPARE(c[1].font, (ResolvedFont{"Times New Roman", 10, true, true, false}));
        // Size 8 comes from "smallNote" and bold from its base "note".
        QCOMPARE(c[2].font, (ResolvedFont{"Times New Roman", 8, true, false, false}));
        QCOMPARE(c[2].foreground, QColor("#000080"));
        QCOMPARE(c[3].rect, QRect(10, 20, 300, 400));
        QCOMPARE(c[3].caption, QString("OK"));
        const ReadResult two = descriptions.read("frmTwo");
        QVERIFY2(two.form, qPrintable(two.error));
        // Three layers meet here: the window gives Arial, the style gives size 10 and bold, and
        // the control gives nothing.
        QCOMPARE(two.form->controls[0].font, (ResolvedFont{"Arial", 10, true, false, false}));
        QCOMPARE(two.form->controls[1].caption, QString("Yes"));
        // The window's own style sets no rect, so this one shows that the shared style still lies
        // under it.
        QCOMPARE(two.form->controls[1].rect, QRect(10, 20, 300, 400));
    }

    // A broken description is refused with an error that names its file, the control and
    // the value at fault.
    void brokenDescriptionsNameFileControlAndValue_data() { addBrokenDescriptionRows(); }
    void brokenDescriptionsNameFileControlAndValue() {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, expected);
        const QByteArray styles =
            R"({"badCaption": {"caption": 5}, "loop": {"style": "loop2"}, "loop2": {"style": "loop"}})";
        // The extra files keep each row to one fault. frmOne is listed as not built, so "jump
        // frmOne" is wrong only in its verb, and There.rtf exists, so "document rtfNone There.rtf"
        // is wrong only in its control. A body that begins with "styles" takes the place of the
        // common styles, since the object should have that key once.
        const TempContent content({
            {"forms/styles.json", kSharedStyles},
            {"forms/not_built.json", R"({"windows": ["frmOne"]})"},
            {"program_folder/There.rtf", "{\\rtf1}"},
            {"forms/a/frmX.json", R"({"client": [100, 100], )" +
                                      (body.startsWith("\"styles\"") ? body : R"("styles": )" + styles + ", " + body) +
                                      "}"},
        });
        const ReadResult result = content.descriptions().read("frmX");
        // One bad value is enough to refuse the whole window; no partly filled form comes back.
        QVERIFY(!result.form);
        QVERIFY2(result.error.startsWith(content.root() + "/forms/a/frmX.json: "), qPrintable(result.error));
        // The parts are looked for one by one and in no order, so the wording between them may
        // change without breaking a row.
        for (const QString& part : expected)
            QVERIFY2(result.error.contains(part), qPrintable(result.error + "\n  lacks: " + part));
    }

    // Texts are taken verbatim, line by line: blanks at either end, empty lines inside or
    // at the end, lines that look like comments or begin with a bracket all come back to
    // the character, whether the entry is followed by another or ends the file. The file
    // is in its canonical form, so formatting leaves it as it is.
    void aTextFileSetsTextsExactly_data() {
        // The line break that ends the last line is not part of the text. The lines "last: \n\n"
        // are "last: " and an empty line, which join to "last: \n".
        QTest::addColumn<QByteArray>("lines");  // below the header, each with its line break
        QTest::addColumn<QString>("expected");
        QTest::newRow("one line") << QByteArray("Chemicals added during refining.\n")
                                  << QString("Chemicals added during refining.");
        QTest::newRow("trailing blanks") << QByteArray("Full Name (required):  \n")
                                         << QString("Full Name (required):  ");
        QTest::newRow("leading blanks") << QByteArray("   indented\n") << QString("   indented");
        QTest::newRow("several lines") << QByteArray("first\nsecond\nthird\n") << QString("first\nsecond\nthird");
        QTest::newRow("an empty line inside") << QByteArray("first\n\nthird\n") << QString("first\n\nthird");
        QTest::newRow("ending in an empty line") << QByteArray("last: \n\n") << QString("last: \n");
        QTest::newRow("ending in two empty lines") << QByteArray("last\n\n\n") << QString("last\n\n");
        QTest::newRow("beginning with an empty line") << QByteArray("\nsecond\n") << QString("\nsecond");
        // One line break is a single empty line and so an empty text. The next row has two empty
        // lines, and joined they give one line break.
        QTest::newRow("empty") << QByteArray("\n") << QString();
        QTest::newRow("one empty line") << QByteArray("\n\n") << QString("\n");
        QTest::newRow("blanks only") << QByteArray(" \t \n") << QString(" \t ");
        QTest::newRow("a line like a comment") << QByteArray("# not a comment\n") << QString("# not a comment");
        // The first line begins with a bracket but has more after it, so it is text. Only a line
        // that is bracketed from end to end is taken for a header.
        QTest::newRow("brackets in a line")
            << QByteArray("[1] see above\nsee [1]\n") << QString("[1] see above\nsee [1]");
        QTest::newRow("beyond ASCII") << QByteArray("Vitamin B\xe2\x82\x81\xe2\x82\x82 \xe2\x80\x93 90%\n")
                                      << QString::fromUtf8("Vitamin B\xe2\x82\x81\xe2\x82\x82 \xe2\x80\x93 90%");
    }
    void aTextFileSetsTextsExactly() {
        QFETCH(QByteArray, lines);
        QFETCH(QString, expected);
        const QByteArray other = "[L3]\nin the frame\n";
        // The lone "\n" between two entries is the empty line that separates them and belongs to
        // neither text. For the row "ending in an empty line" two empty lines stand before [L3]:
        // the first is text, the second the separator. At the end of the file there is no
        // separator, so the parser must tell the two positions apart.
        const QList<std::pair<const char*, QByteArray>> files = {
            {"followed by another entry", "[L1]\n" + lines + "\n" + other},
            {"ending the file", other + "\n[L1]\n" + lines},
        };
        for (const auto& [position, text] : files) {
            const TempContent content({
                {"forms/styles.json", kSharedStyles},
                {"forms/a/frmX.json", kTextsWindow},
                {"forms/a/frmX.txt", text},
            });
            const Descriptions descriptions = content.descriptions();
            const ReadResult result = descriptions.read("frmX");
            QVERIFY2(result.form, qPrintable(QString(position) + ": " + result.error));
            QCOMPARE(result.form->controls[0].caption, expected);
            // Index 4 is the frame F1 and its first child is L3. If the entry under test took too
            // many or too few lines, this neighbour would show it.
            QCOMPARE(result.form->controls[4].controls[0].caption, QString("in the frame"));
            const QString file = content.root() + "/forms/a/frmX.txt";
            // The same bytes go through the formatter, which must keep blanks and empty lines that
            // look like waste but are text.
            const FormatResult formatted = canonicalContent(descriptions, file, text);
            QVERIFY2(formatted.text, qPrintable(formatted.error));
            QVERIFY2(*formatted.text == text, qPrintable(QString(position) + ": not canonical:\n" + *formatted.text));
        }
    }

    // "[name]" sets a text box's text and any other control's caption; a property named in
    // the header is set as it is, a list's items one per line; a text replaces what the
    // control's style gives.
    void aHeaderSetsTheTextOfTheControlsKind() {
        const TempContent content({
            {"forms/styles.json", kSharedStyles},
            {"forms/a/frmX.json", kTextsWindow},
            {"forms/a/frmX.txt",
             "[L1]\nlabel\n\n[L1.toolTip]\nhint\n\n[T1]\nName: \n\n\n[T1.caption]\nunused\n\n"
             "[C1.items]\nApples\n\nPears\n\n[B1]\nNot OK\n"},
        });
        const ReadResult result = content.descriptions().read("frmX");
        QVERIFY2(result.form, qPrintable(result.error));
        const QList<ResolvedControl>& c = result.form->controls;
        QCOMPARE(c[0].caption, QString("label"));
        QCOMPARE(c[0].toolTip, QString("hint"));
        // Three line breaks follow "Name: " in the file. The first ends that line, the second is
        // an empty line of the text, and the third is the separator, so one line break is left at
        // the end.
        QCOMPARE(c[2].text, QString("Name: \n"));
        QCOMPARE(c[2].caption, QString("unused"));
        // An empty line between items is an item of its own, so it is not skipped.
        QCOMPARE(c[3].items, (QStringList{"Apples", "", "Pears"}));
        // A header with a property sets that property alone, so the combo's caption stays empty.
        QCOMPARE(c[3].caption, QString());
        // The caption "OK" comes from the style and may be replaced. A caption written in the
        // control itself may not: a text for L2 is refused, as addBrokenTextRows() shows.
        QCOMPARE(c[5].caption, QString("Not OK"));
        QCOMPARE(c[5].rect, QRect(10, 20, 300, 400));
    }

    // Formatting a text file changes only what carries no text: empty lines before the
    // first header, the line of an empty text, the final line break.
    void formattingATextFileKeepsEveryText_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("canonical");
        QTest::newRow("empty lines before the first header") << QByteArray("\n\n[L1]\nx\n") << QByteArray("[L1]\nx\n");
        // The two blanks after "x" belong to the text and stay; only the line break is added.
        QTest::newRow("no final line break") << QByteArray("[L1]\nx  ") << QByteArray("[L1]\nx  \n");
        QTest::newRow("an empty text without its line")
            << QByteArray("[L1]\n\n[L3]\ny\n") << QByteArray("[L1]\n\n\n[L3]\ny\n");
        QTest::newRow("an empty last text without its line") << QByteArray("[L1]\n") << QByteArray("[L1]\n\n");
        QTest::newRow("no entries") << QByteArray("\n") << QByteArray("");
    }
    void formattingATextFileKeepsEveryText() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, canonical);
        // No frmX.txt is written here. The formatter gets its text as an argument, and the path
        // only says which file it stands for.
        const TempContent content({{"forms/a/frmX.json", kTextsWindow}});
        const QString file = content.root() + "/forms/a/frmX.txt";
        const FormatResult once = canonicalContent(content.descriptions(), file, text);
        QVERIFY2(once.text, qPrintable(once.error));
        QCOMPARE(*once.text, canonical);
        const TextEntriesResult before = WindowTexts::parse(text, file);
        const TextEntriesResult after = WindowTexts::parse(*once.text, file);
        // Both results are checked before they are dereferenced below. The error of a parse that
        // went well adds nothing to the message.
        QVERIFY2(before.entries && after.entries, qPrintable(before.error + after.error));
        QCOMPARE(*after.entries, *before.entries);
    }

    // A text that a text file cannot hold is refused by the formatter, not mangled.
    void aLineLikeAHeaderCannotBeWritten() {
        QString error;
        // The entry is built by hand because parsing cannot give it: a bracketed line inside a
        // text is either read as the next header or refused. Written out as it is, this text would
        // not come back the same.
        const QByteArray printed = WindowTexts::print({{"L1", "", "before\n[L2]\nafter", 0}}, &error);
        QVERIFY(printed.isEmpty());
        QVERIFY2(error.contains("[L1]") && error.contains("\"[L2]\""), qPrintable(error));
    }

    // A broken text file is refused when its window is read, with an error that names the
    // text file, the line, the control and the value at fault.
    void brokenTextFilesNameFileControlAndValue_data() { addBrokenTextRows(); }
    void brokenTextFilesNameFileControlAndValue() {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, expected);
        const TempContent content({
            {"forms/styles.json", kSharedStyles},
            {"forms/a/frmX.json", kTextsWindow},
            {"forms/a/frmX.txt", text},
        });
        const Descriptions descriptions = content.descriptions();
        const QString file = content.root() + "/forms/a/frmX.txt";
        const ReadResult result = descriptions.read("frmX");
        QVERIFY(!result.form);
        // The error must begin with the text file and not with frmX.json, although it is the
        // window that was read.
        QVERIFY2(result.error.startsWith(file + ": "), qPrintable(result.error));
        for (const QString& part : expected)
            QVERIFY2(result.error.contains(part), qPrintable(result.error + "\n  lacks: " + part));
        // The check reports it too, when given the text file alone.
        QVERIFY(checkContent(descriptions, {file}).contains(result.error));
    }

    // The check covers text files: one out of canonical form, and one without its
    // description, which would set nothing.
    void theCheckReportsTextFiles() {
        // frmX.txt departs from its form twice, by the empty first line and the lacking last line
        // break, and still counts as one problem. frmGone.txt is canonical, so only its lack of a
        // description is reported.
        const TempContent content({
            {"forms/styles.json", kSharedStyles},
            {"forms/a/frmX.json", kTextsWindow},
            {"forms/a/frmX.txt", "\n[L1]\nx"},
            {"forms/a/frmGone.txt", "[L1]\nx\n"},
        });
        const Descriptions descriptions = content.descriptions();
        const QString dir = content.root() + "/forms/a/";
        // The filter drops the two .json files, so their layout has no part in the number of
        // problems expected below.
        const QStringList files = contentFiles(descriptions).filter(".txt");
        QCOMPARE(files, (QStringList{dir + "frmGone.txt", dir + "frmX.txt"}));
        QStringList problems = checkContent(descriptions, files);
        // Sorting makes the indexes below independent of the order in which problems are reported;
        // frmGone comes before frmX.
        problems.sort();
        QCOMPARE(problems.size(), 2);
        QVERIFY2(
            problems[0].startsWith(dir + "frmGone.txt: a text file without its description " + dir + "frmGone.json"),
            qPrintable(problems[0]));
        QVERIFY2(problems[1].startsWith(dir + "frmX.txt: not in canonical form"), qPrintable(problems[1]));
    }

    // The program reads the texts compiled in beside the descriptions (":/forms/..."), the
    // tool those of the source tree: both give every window the same view.
    void resourcesAndSourceTreeResolveAlike_data() {
        QTest::addColumn<QString>("name");
        for (const QString& name : describedWindows())
            QTest::newRow(qPrintable(name)) << name;
    }
    void resourcesAndSourceTreeResolveAlike() {
        QFETCH(QString, name);
        const ReadResult compiled = Descriptions::builtIn().read(name);
        const ReadResult source = sourceTree().read(name);
        QVERIFY2(compiled.form && source.form, qPrintable(compiled.error + source.error));
        // This guards the comparison itself: if the built-in descriptions were read from disk, the
        // test would compare the source tree with itself.
        QCOMPARE(WindowTexts::besideDescription(Descriptions::builtIn().path(name)).startsWith(":/forms/"), true);
        // A text file has to be present on both sides or on neither, so one left out of the
        // resources is noticed here by its presence alone.
        QCOMPARE(QFile::exists(WindowTexts::besideDescription(Descriptions::builtIn().path(name))),
                 QFile::exists(WindowTexts::besideDescription(sourceTree().path(name))));
        QCOMPARE(printResolved(*compiled.form), printResolved(*source.form));
    }

    // Actions may name a window that is not built yet only while it has no description.
    void noWindowIsBothDescribedAndNotBuilt() {
        const Descriptions& descriptions = Descriptions::builtIn();
        // An empty list would leave the loop with nothing to check. It also means that this line
        // has to change once the last window on the list is built.
        QVERIFY(!descriptions.notBuilt().isEmpty());
        for (const QString& name : descriptions.notBuilt())
            QVERIFY2(!descriptions.has(name), qPrintable(name + " is described and listed in not_built.json"));
    }
};

// Rows of broken descriptions (kept out of the class: moc reads it)
void addBrokenDescriptionRows() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("expected");
    // The lambdas wrap a row's fragment as the "controls" member of the window. The action goes
    // into the JSON without escaping, so it must not contain a quote or a backslash.
    const auto controls = [](const QByteArray& list) -> QByteArray { return R"("controls": [)" + list + "]"; };
    const auto button = [&](const QByteArray& action) -> QByteArray {
        return controls(R"({"kind": "button", "name": "B1", "rect": [1, 2, 3, 4], "action": ")" + action + "\"}");
    };
    QTest::newRow("unknown style") << controls(R"({"name": "L1", "style": "nope", "rect": [1, 2, 3, 4]})")
                                   << QStringList{"control \"L1\"", "unknown style \"nope\""};
    // The fault lies in the style, and the error has to name both the style and the control that
    // uses it.
    QTest::newRow("style property of the wrong type")
        << controls(R"({"name": "L1", "style": "badCaption", "rect": [1, 2, 3, 4]})")
        << QStringList{"control \"L1\"", "style \"badCaption\"", "\"caption\" must be a string, not 5"};
    // No control names this style, so an unknown key is found in the style itself and not when it
    // is applied.
    QTest::newRow("style naming an unknown key")
        << QByteArray(R"("styles": {"badKey": {"kind": "label", "colour": "red"}})")
        << QStringList{"style \"badKey\"", "unknown key \"colour\""};
    // "loop" builds on "loop2", which builds on "loop" again. Following the bases without noticing
    // the return would never end.
    QTest::newRow("style that is its own base") << controls(R"({"name": "L1", "style": "loop", "rect": [1, 2, 3, 4]})")
                                                << QStringList{"control \"L1\"", "is its own base"};
    QTest::newRow("unknown verb") << button("jump frmOne")
                                  << QStringList{"control \"B1\"", "\"jump frmOne\"", "unknown verb \"jump\""};
    QTest::newRow("a word too many") << button("close now")
                                     << QStringList{"control \"B1\"", "\"close now\"", "takes 0 word(s), not 1"};
    QTest::newRow("a window missing its name")
        << button("open") << QStringList{"control \"B1\"", "\"open\"", "takes 1 word(s), not 0"};
    // frmNowhere has no description and is not in not_built.json either, and being in one of the
    // two is what makes a target valid.
    QTest::newRow("missing target") << button("next frmNowhere")
                                    << QStringList{"control \"B1\"", "no window frmNowhere"};
    QTest::newRow("missing target of a code action")
        << button("code frmNowhere") << QStringList{"control \"B1\"", "no window frmNowhere"};
    QTest::newRow("missing picture")
        << controls(R"({"kind": "picture", "name": "P1", "rect": [1, 2, 3, 4], "source": ":/pictures/none.svg"})")
        << QStringList{"control \"P1\"", "\"source\"", ":/pictures/none.svg"};
    QTest::newRow("missing document resource")
        << controls(R"({"kind": "richtext", "name": "R1", "rect": [1, 2, 3, 4], "document": ":/documents/none.rtf"})")
        << QStringList{"control \"R1\"", "\"document\"", ":/documents/none.rtf"};
    // The control R1 exists here, so the file is the only thing at fault. The next row turns this
    // round: the file exists and the control does not.
    QTest::newRow("missing program-folder file")
        << controls(R"({"kind": "richtext", "name": "R1", "rect": [1, 2, 3, 4]},)"
                    R"({"kind": "button", "name": "B1", "rect": [1, 2, 3, 4], "action": "document R1 Missing.rtf"})")
        << QStringList{"control \"B1\"", "Missing.rtf", "program folder"};
    QTest::newRow("document into a missing control")
        << button("document rtfNone There.rtf") << QStringList{"control \"B1\"", "no control rtfNone"};
    // Menu entries are counted from 1 in the error, so the first one is "menu entry 1".
    QTest::newRow("menu entry with an unknown verb")
        << QByteArray(R"("menu": [{"name": "mnuFly", "caption": "Fly", "action": "fly"}])")
        << QStringList{"menu entry 1", "unknown verb \"fly\""};
    // The action belongs to the window and not to a control, so the error says "window" where the
    // other rows name a control.
    QTest::newRow("load action without its window")
        << QByteArray(R"("onLoad": "closeThenOpen frmGone")") << QStringList{"window", "no window frmGone"};
}

// Rows of broken text files, for the window kTextsWindow (kept out of the class: moc reads it)
void addBrokenTextRows() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("text before the first header")
        << QByteArray("Stray words\n\n[L1]\nx\n") << QStringList{"line 1", "before the first header", "Stray words"};
    QTest::newRow("a control the window lacks")
        << QByteArray("[L1]\nx\n\n[Label9]\ny\n")
        << QStringList{"line 4", "[Label9]", "no control \"Label9\"", "frmX.json"};
    QTest::newRow("a caption given inline too")
        << QByteArray("[L2]\nlong\n")
        << QStringList{"line 1", "[L2]", "control \"L2\"", "\"caption\" is set in frmX.json too"};
    QTest::newRow("a header given twice")
        << QByteArray("[L1]\na\n\n[L1]\nb\n") << QStringList{"line 4", "[L1]", "control \"L1\"", "line 1 already"};
    // L1 is a label, so "[L1]" already means its caption. The two headers differ in writing but
    // set the same property, and the check has to compare what they set.
    QTest::newRow("a caption given twice")
        << QByteArray("[L1]\na\n\n[L1.caption]\nb\n")
        << QStringList{"line 4", "[L1.caption]", "control \"L1\"", "\"caption\" is set on line 1 too"};
    // For a text box the short header means "text", so here it is "[T1.text]" that clashes with
    // "[T1]".
    QTest::newRow("the text of a text box given twice")
        << QByteArray("[T1.text]\na\n\n[T1]\nb\n") << QStringList{"line 4", "[T1]", "control \"T1\"", "\"text\""};
    QTest::newRow("an unknown property") << QByteArray("[L1.colour]\nred\n")
                                         << QStringList{"line 1", "control \"L1\"", "unknown property \"colour\""};
    QTest::newRow("no empty line before a header")
        << QByteArray("[L1]\na\n[L3]\nb\n") << QStringList{"line 3", "[L3]", "an empty line must come before"};
    // A line with a blank on it is not empty but a line of the text, so it does not separate the
    // entries.
    QTest::newRow("blanks on the line before a header")
        << QByteArray("[L1]\na\n \n[L3]\nb\n") << QStringList{"line 4", "[L3]", "an empty line must come before"};
    QTest::newRow("a header that is no name")
        << QByteArray("[L1]\na\n\n[Label 1]\nb\n") << QStringList{"line 4", "[Label 1]", "not a header"};
    // Within a text, "[note]" is read as a header that lacks its empty line. The file is refused,
    // so the line is neither kept as text nor taken as a new entry.
    QTest::newRow("a line of a text like a header")
        << QByteArray("[L1]\nsee\n[note]\n") << QStringList{"line 3", "[note]", "an empty line must come before"};
    QTest::newRow("carriage returns") << QByteArray("[L1]\r\na\r\n") << QStringList{"line 1", "carriage return"};
    // The byte 0xff does not occur in UTF-8. This row expects no line number in the error.
    QTest::newRow("not UTF-8") << QByteArray("[L1]\n\xff\n") << QStringList{"not UTF-8"};
}

// This makes the main() that runs the slots. The .moc file is included after it because the class
// with Q_OBJECT is declared in this source file, and without the include its meta-object code
// would not be compiled in.
QTEST_MAIN(TestDescriptions)
#include "tst_descriptions.moc"

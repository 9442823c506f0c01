/*
 * Tests how window descriptions, text files and data tables are read, checked and put into
 * canonical form, against recorded views, expected values or a second reading. Most tests write a
 * small content tree with TempContent, open it as a Descriptions and pass it to readDescription,
 * canonicalContent or checkContent. Three tests start the velmora_forms program through runTool,
 * because exit status and output streams are what they test. Tests over shipped content use the
 * built-in set, sourceTree() or both. A data function fills a table of rows, and its test fetches
 * the columns by name and type; the two longest tables are filled by free functions below the
 * class.
 */
#include "description/content_check.h"
#include "description/json_content.h"
#include "description/reader.h"
#include "description/texts.h"
#include "support/suite.h"
#include "support/waits.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace velmora;
using namespace velmora::description;

// Rows of the table of broken descriptions.
void addBrokenDescriptionRows();
// Rows of the table of broken text files.
void addBrokenTextRows();

namespace {

// The folder macro is a string literal that joins with the rest at compile time, so the recordings
// are read from the source tree and not from resources. A recording is named after its window plus
// ".json"; the comparison builds that name, and the reverse check takes it apart again.
const QString kResolvedDir = QStringLiteral(VELMORA_SOURCE_DIR "/tests/description/data/resolved");

// The descriptions and data tables of the source tree, as the tool reads them.
const Descriptions& sourceTree() {
    // Built on the first call and kept until the program ends; callers share it by reference. The
    // lambda is there because the places are filled in field by field, while the object itself is
    // const and must get them complete in its constructor.
    static const Descriptions descriptions([] {
        DescriptionPlaces places;
        places.contentRoot = VELMORA_SOURCE_DIR "/content";
        // Forms from outside content/ that count as windows too.
        // theProgramFindsEveryDescriptionTheSourceTreeHolds compares the names of this set with
        // the built-in ones, so a folder of forms added on one side alone makes that test fail.
        places.extraFormDirs = {VELMORA_SOURCE_DIR "/tests/page/data/forms"};
        places.programFolder = VELMORA_SOURCE_DIR "/content/program_folder";
        return places;
    }());
    return descriptions;
}

// A file that cannot be opened gives the same empty array as an empty file. Callers compare the
// bytes or look for text in them, so an unreadable file shows up there as a mismatch rather than
// as an error of its own.
QByteArray fileContent(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A content tree of a few files in a temporary folder: files maps a path below content/
// to its text.
struct TempContent {
    // The folder and what is in it are deleted when the object is destroyed. A Descriptions made
    // from it holds paths into this folder, so the TempContent has to be a local or static that
    // lives as long as the reading goes on.
    QTemporaryDir dir;
    explicit TempContent(const QMap<QString, QByteArray>& files) {
        for (auto it = files.begin(); it != files.end(); ++it) {
            const QString path = root() + "/" + it.key();
            // QFile does not create missing folders, so the parent is made first. A key such as
            // "forms/a/frmX.json" needs no other preparation, and mkpath does no harm when an
            // earlier key has already made "forms/a".
            QDir().mkpath(QFileInfo(path).absolutePath());
            // Declared inside the loop so that it is closed, and its buffer flushed, at the end of
            // each turn. The velmora_forms runs are separate processes and would not see bytes
            // still waiting in this one.
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(it.value());
        }
        // The program folder is made even when no key lies in it, since descriptions() names it in
        // its places. Tests that need a file there give a key such as "program_folder/There.rtf",
        // and mkpath then finds the folder already present.
        QDir().mkpath(root() + "/program_folder");
    }
    // Content lies one level below the temporary folder because the tool's --root takes the folder
    // above content/. For a root of /tmp/t/content, QFileInfo(root).absolutePath() gives /tmp/t,
    // which is what the tests pass.
    QString root() const { return dir.path() + "/content"; }
    // Makes a new set on each call. The extra form folders stay unset, so the names a test sees
    // come from the files it wrote, and a comparison with an exact list of names is possible.
    Descriptions descriptions() const {
        DescriptionPlaces places;
        places.contentRoot = root();
        places.programFolder = root() + "/program_folder";
        return Descriptions(places);
    }
};

// Three shapes of style for the tests to lean on. "smallNote" is based on "note" and states just a
// size, so its colour and bold must come through the base; "fixedButton" supplies kind, place and
// caption, so a control using it needs no more than a name.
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

// What velmora_forms did, run with `arguments`: its exit status (-1 when it did not end),
// standard output and standard error.
struct ToolRun {
    // The value that stays when runTool gives up. It is neither 0 nor 1, the two statuses the
    // tests expect, so a run that did not end fails the caller's first check of the status.
    int status = -1;
    // Kept as raw bytes, because a test writes it to a file just as a shell redirection would. The
    // error text next to it is decoded, as it is searched and shown in failure messages.
    QByteArray printed;
    QString said;
};
// Where the tool's standard output goes: to the test, to a disk that is full (every write
// fails with ENOSPC), or nowhere, closed before the tool starts (as the shell's ">&-").
enum class Output { Read, FullDisk, Closed };
// Runs the tool to its end and returns status, output and errors together. No shell is involved:
// QProcess hands over the arguments as separate words, so a temporary path needs no quoting, and
// the redirections a shell would do are set up here by hand.
ToolRun runTool(const QStringList& arguments, Output output = Output::Read) {
    QProcess tool;
    // Set before start(), since QProcess applies the redirection when it launches the child. The
    // output then no longer comes through a pipe, so "printed" stays empty and the test has to
    // judge by status and standard error.
    if (output == Output::FullDisk)
        tool.setStandardOutputFile(QStringLiteral("/dev/full"));
    // The modifier runs in the child, after QProcess has arranged its streams and before the tool
    // is executed. So the tool starts without descriptor 1 while the test program keeps its own.
    // Only calls allowed after a fork belong in it; close is one.
    if (output == Output::Closed)
        tool.setChildProcessModifier([] { ::close(STDOUT_FILENO); });
    tool.start(VELMORA_FORMS, arguments);
    // False when the tool could not be started as well as when the time ran out, and both give the
    // default ToolRun. If the process is still running, the QProcess destructor kills it on
    // return, so no tool outlives its test.
    if (!tool.waitForFinished(velmora::test::kEventsComeWithin))
        return {};
    return {tool.exitCode(), tool.readAllStandardOutput(), QString::fromUtf8(tool.readAllStandardError())};
}

// The windows are listed from the built-in set, and the tests that run once per window take their
// rows from here. A newly described window is therefore covered by them without a change here, but
// needs a recorded view before its comparison can pass.
QStringList describedWindows() { return Descriptions::builtIn().names(); }

// The control called `name` anywhere in `controls`, and the name of what holds it.
const ResolvedControl* controlIn(const QList<ResolvedControl>& controls, const QString& name, QString* parent = nullptr,
                                 const QString& holder = QStringLiteral("window")) {
    // Depth first: a control is compared before what it holds, and what it holds before its next
    // sibling, so the first match in that order wins. The result points into the list passed in;
    // the ResolvedForm it belongs to must outlive the pointer.
    for (const ResolvedControl& c : controls) {
        if (c.name == name) {
            // Written on a match alone. After a search that finds nothing the caller's string is
            // as it was before, so the returned pointer has to be tested first.
            if (parent)
                *parent = holder;
            return &c;
        }
        // The name of the current control goes down as the holder. A label at the top is reported
        // under "window", the default, and one inside fraFoods under "fraFoods"; deeper nesting
        // reports the nearest holder, not the whole path.
        if (const ResolvedControl* found = controlIn(c.controls, name, parent, c.name))
            return found;
    }
    // Null is an ordinary answer and not a failure: the rows about generated cells use it to show
    // that a name such as "tbl1_2" was not made. Callers that expect a control must test the
    // pointer or be sure of the name.
    return nullptr;
}

// A window of generated cells: a grid with a full, a short and an empty column in a frame,
// a grid filled in its default order, a table with a spanning cell, a gap and styles by
// row, column and cell, and a table whose rows come from a data file.
const QMap<QString, QByteArray> kCellsContent = {
    {"data/foods.json", R"({"fruit": ["Apple", " Banana", "Cherry", "Date", "Elderberry"]})"},
    {"data/tables.json",
     R"({"small": [["x", "y"], {"style": "special", "cells": [{"text": "p", "style": "header"}, "q"]}]})"},
    {"forms/a/frmCells.json",
     R"({"client": [9480, 6405], "styles": {)"
     R"( "cell": {"kind": "label", "background": "#FFFFFF"},)"
     R"( "header": {"kind": "label", "background": "#008000", "foreground": "#FFFFFF", "font": {"bold": true}},)"
     R"( "first": {"kind": "label", "background": "#E0E0E0"},)"
     R"( "value": {"kind": "label", "background": "#FFFFC0"},)"
     R"( "special": {"kind": "label", "background": "#FF0000"}},)"
     R"( "controls": [{"kind": "frame", "name": "fraFoods", "rect": [150, 90, 9180, 6180], "caption": "Foods"}],)"
     R"( "grids": [)"
     R"( {"name": "lblFood{n}", "parent": "fraFoods", "items": "data/foods.json#fruit", "style": "cell",)"
     R"(  "columns": [[210, 3], [2415, 3], [4620, 3]], "counts": [3, 2, 0], "top": 525, "pitch": 315, "cell": [2115, 330]},)"
     R"( {"name": "lblWord{col}_{row}", "items": ["a", "b", "c"], "fill": "lblGap{col}",)"
     R"(  "columns": [[0, 2], [100, 2]], "top": 10, "pitch": 20, "cell": [90, 20]}],)"
     R"( "tables": [)"
     R"( {"name": "tbl{row}_{col}", "left": 100, "top": 390, "rowHeight": 405, "columns": [1280, 705, 900],)"
     R"(  "style": "value", "rowStyles": {"1": "header", "4": "header"}, "columnStyles": {"1": "first"}, "rows": [)"
     R"(  [{"text": "Nutrient", "span": 2}, "Unit"], ["Vitamin A", null, "mcg"], ["Iron", "8", {"text": "mg", "style": "special"}],)"
     R"(  {"style": "special", "cells": ["Zinc", {"text": "11", "style": "cell"}]}]},)"
     R"( {"name": "lblRow{row}_{col}", "left": 0, "top": 3000, "rowHeight": 405, "columns": [500, 600],)"
     R"(  "rows": "data/tables.json#small"}]})"},
};

// Pages of one family: the layout holds the frame, the buttons and the grid's geometry;
// each page its caption, its items and what it changes.
const QMap<QString, QByteArray> kLayoutContent = {
    {"data/foods.json", R"({"three": ["Kale", " Meat", "Oats"]})"},
    {"forms/layouts/sourcesPage.json",
     R"({"client": [9480, 6405], "background": "&H00004000", "fixedSize": true, "load": ["corner"],)"
     R"( "styles": {"food": {"kind": "label", "background": "#FFFFFF"}}, "controls": [)"
     R"( {"kind": "frame", "name": "fraSources", "rect": [150, 90, 9180, 6180], "caption": "Sources", "foreground": "#FFFF00", "controls": [)"
     R"(  {"kind": "label", "name": "lblNote", "rect": [210, 5600, 3000, 330], "caption": "Ranked"}]},)"
     R"( {"kind": "button", "name": "cmdPrintForm", "rect": [7950, 5490, 1215, 360], "caption": "Print Form", "action": "printForm"},)"
     R"( {"kind": "button", "name": "cmdB3", "rect": [7950, 5840, 495, 330], "caption": "<", "action": "close"},)"
     R"( {"kind": "button", "name": "cmdClose", "rect": [8430, 5840, 730, 330], "caption": "Close", "action": "close"}],)"
     R"( "grids": [{"name": "lblFood{n}", "parent": "fraSources", "items": [], "style": "food",)"
     R"(  "columns": [[210, 2], [2415, 2]], "top": 525, "pitch": 315, "cell": [2115, 330]}]})"},
    {"forms/a/frmSourcesA.json",
     R"({"layout": "sourcesPage", "caption": "Main Sources of Vitamin A", "remove": ["cmdB3", "cmdPrintForm"], "controls": [)"
     R"( {"name": "fraSources", "rect": [150, 90, 9180, 6180], "caption": "Vitamin A", "controls": [)"
     R"(  {"name": "lblNote", "caption": ""}, {"kind": "label", "name": "lblExtra", "rect": [1, 2, 3, 4]},)"
     R"(  {"kind": "button", "name": "cmdPrintForm", "rect": [7950, 5490, 1215, 360], "caption": "Print Form", "action": "printForm"}]},)"
     R"( {"kind": "button", "name": "cmdA2", "rect": [7950, 5840, 495, 330], "caption": "<", "action": "closeThenOpen frmSourcesB"}],)"
     R"( "grids": [{"name": "lblFood{n}", "items": "data/foods.json#three", "counts": [2, 1]}]})"},
    {"forms/a/frmSourcesB.json", R"({"layout": "sourcesPage", "caption": "Main Sources of Iron", "fixedSize": false,)"
                                 R"( "grids": [{"name": "lblFood{n}", "items": ["Beef"]}]})"},
};

// Reads a window from the built-in set and prints its resolved form. The error string is assigned
// on failure only, so the caller starts with an empty one and takes "still empty" as success; it
// must not be null.
QByteArray resolvedView(const QString& name, QString* error) {
    const Result<ResolvedForm> result = readDescription(Descriptions::builtIn(), name);
    // The test has to come before *result, since a failed Result holds an error and no form to
    // print.
    if (!result.ok()) {
        *error = result.error();
        return {};
    }
    return printResolved(*result);
}

}  // namespace

// Qt Test runs each private slot as a test and calls NAME_data first when there is one. There are
// no init or cleanup slots: what a test writes goes into a temporary folder, and the objects
// shared between rows are only read, so the tests do not depend on their order.
class TestDescriptions : public QObject {
    Q_OBJECT
private slots:
    // What every window shows is recorded in tests/description/data/resolved: a change of
    // how descriptions are written must not change a single resolved line.
    void everyWindowResolvesAsRecorded_data() {
        // One row per window, tagged with the window's name. A failure then names the window, and
        // a single window can be run by giving the test and the tag on the command line.
        QTest::addColumn<QString>("name");
        for (const QString& name : describedWindows())
            QTest::newRow(qPrintable(name)) << name;
    }
    void everyWindowResolvesAsRecorded() {
        QFETCH(QString, name);
        QString error;
        const QByteArray actual = resolvedView(name, &error);
        // The error is looked at before the recording is opened, so a window that cannot be read
        // is reported with the reader's own message and not as a view with every line missing.
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QFile file(kResolvedDir + "/" + name + ".json");
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name + ": no recorded resolved view"));
        const QList<QByteArray> expected = file.readAll().split('\n');
        const QList<QByteArray> lines = actual.split('\n');
        for (qsizetype i = 0; i < std::max(expected.size(), lines.size()); ++i) {
            // The two lines of content go through a single arg call. In separate calls, a "%4"
            // inside the recorded line would be taken for the place of the second text. The number
            // shown is i + 1, as editors count lines from one.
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
        // With a wrong folder the list would be empty and the loop below would pass without having
        // looked at anything, so the test first insists that there are recordings.
        QVERIFY(!recorded.isEmpty());
        // completeBaseName removes the last suffix alone, so a window name with a dot in it would
        // stay whole: "a.b.json" gives "a.b".
        for (const QString& file : recorded)
            QVERIFY2(names.contains(QFileInfo(file).completeBaseName()), qPrintable(file));
    }

    // Every description and data table is kept in its canonical form, and formatting is
    // a fixed point: the canonical form of a file laid out any other way is the same bytes.
    void everyFileIsCanonicalAndFormattingIsStable_data() {
        // A row for each file the check covers, tagged by its path below the source folder to keep
        // the tags short. remove() changes the string it is called on, hence the copy of the
        // constant "file".
        QTest::addColumn<QString>("file");
        const QString root = VELMORA_SOURCE_DIR "/";
        for (const QString& file : contentFiles(sourceTree()))
            QTest::newRow(qPrintable(QString(file).remove(root))) << file;
    }
    void everyFileIsCanonicalAndFormattingIsStable() {
        QFETCH(QString, file);
        const QByteArray content = fileContent(file);
        // The function gets the bytes as well as the path. The same path can therefore be
        // formatted from another text further down, without anything being written into the source
        // tree.
        const Result<QByteArray> once = canonicalContent(sourceTree(), file, content);
        QVERIFY2(once.ok(), qPrintable(once.error()));
        QVERIFY2(*once == content, qPrintable(file + ": not in canonical form"));
        if (file.endsWith(".txt"))
            return;  // a text file has one layout: its lines are the texts
        // QJsonDocument sorts the keys of an object and puts nearly every value on a line of its
        // own. The second pass thus starts from another key order as well as another layout, and
        // has to restore both to arrive at the same bytes.
        const QByteArray spread = QJsonDocument::fromJson(content).toJson(QJsonDocument::Indented);
        const Result<QByteArray> again = canonicalContent(sourceTree(), file, spread);
        QVERIFY2(again.ok(), qPrintable(again.error()));
        QVERIFY2(*again == content, qPrintable(file + ": formatting depends on the layout it starts from"));
    }

    // The build runs "velmora_forms check --all" before it compiles the content in: a file
    // cut short, whether a description, a shared file or a data table, fails it (exit
    // status 1) with one line naming the file and the line where it breaks off.
    void aFileCutShortFailsTheCheckWithItsLine_data() {
        QTest::addColumn<QString>("file");      // below content/; empty: nothing is cut
        QTest::addColumn<QString>("location");  // where the check says the file breaks off
        // The counterpart of the rows below: the same three files uncut must pass. Without it a
        // check that refused this tree for some other reason could look as if it had noticed the
        // cut.
        QTest::newRow("nothing cut") << ""
                                     << "";
        QTest::newRow("a description") << "forms/a/frmX.json"
                                       << "line 3, column 1";
        QTest::newRow("the shared styles") << "forms/styles.json"
                                           << "line 3, column 1";
        QTest::newRow("a data table") << "data/foods.json"
                                      << "line 3, column 1";
    }
    void aFileCutShortFailsTheCheckWithItsLine() {
        QFETCH(QString, file);
        QFETCH(QString, location);
        // These files have to satisfy the whole check as they stand, as the uncut row expects
        // status 0. Keep their layout when changing them, and keep at least three lines in each,
        // or the expected location no longer fits.
        QMap<QString, QByteArray> files = {
            {"forms/styles.json", "{\n  \"styles\": {\n    \"note\": {\"kind\": \"label\"}\n  }\n}\n"},
            {"forms/a/frmX.json",
             "{\n  \"client\": [100, 100],\n  \"controls\": [\n    "
             R"({"name": "L1", "style": "note", "rect": [1, 2, 3, 4]})"
             "\n  ]\n}\n"},
            {"data/foods.json", "{\n  \"fruit\": [\n    \"Apple\"\n  ]\n}\n"},
        };
        // Cut after its second line, as an editor or a copy that stopped part way leaves it.
        if (!file.isEmpty())
            files[file] = files[file].left(files[file].indexOf('\n', files[file].indexOf('\n') + 1) + 1);
        const TempContent content(files);
        // The check runs as a process because the build acts on its exit status. The temporary
        // tree holds nothing but these files, so no problem of the shipped content can mix with
        // the one under test.
        const ToolRun check = runTool({"--root", QFileInfo(content.root()).absolutePath(), "check", "--all"});
        const QString& said = check.said;
        if (file.isEmpty()) {
            QVERIFY2(check.status == 0, qPrintable(said));
            return;
        }
        QCOMPARE(check.status, 1);
        const QString line = content.root() + "/" + file + ": " + location + ": not valid JSON";
        // Only the beginning is fixed, since the parser's own reason follows it. Counting the
        // content root shows that one path is named: a second complaint, say about the window
        // whose shared styles could not be read, would bring the root in again.
        QVERIFY2(said.startsWith(line) && said.count(content.root()) == 1, qPrintable(said));
    }

    // A recording is made by the shell as "velmora_forms resolve NAME > FILE": a resolve that
    // fails writes nothing to standard output, even for the names of the command that read,
    // says why on standard error and exits with status 1; the empty file the shell made then,
    // or a recording of a window no description describes, fails the check.
    void aFailedResolveLeavesARecordingTheCheckRefuses_data() {
        QTest::addColumn<QStringList>("names");    // resolved
        QTest::addColumn<QString>("recording");    // a file of tests/description/data/resolved
        QTest::addColumn<QByteArray>("recorded");  // what it holds: the resolved output when empty
        QTest::addColumn<QString>("resolveSays");  // on standard error; empty: the resolve succeeds
        QTest::addColumn<QString>("checkSays");    // on standard error; empty: the check passes
        // The row where everything works. An empty "recorded" means that the tool's real output is
        // stored, so the check has to accept exactly what resolve printed.
        QTest::newRow("a described window") << QStringList{"frmX"} << "frmX.json" << QByteArray() << ""
                                            << "";
        // The failed resolve prints nothing, so the file written from its output is empty, and
        // that is what the check reports. It says so although no window frmNew exists either.
        QTest::newRow("a name without a description")
            << QStringList{"frmNew"} << "frmNew.json" << QByteArray() << "no description for window frmNew"
            << "frmNew.json: an empty recording";
        // frmX alone could be resolved, yet its view must not be printed when frmNew fails. The
        // recording carries the name of a real window here, so its emptiness is all that can give
        // it away.
        QTest::newRow("a described window and one that is not")
            << QStringList{"frmX", "frmNew"} << "frmX.json" << QByteArray() << "no description for window frmNew"
            << "frmX.json: an empty recording";
        // The resolve of frmX succeeds but its output is not used. The recording holds fixed text
        // instead; it need not be a real view, just not empty, for the missing window to be the
        // thing reported.
        QTest::newRow("a recording of no window")
            << QStringList{"frmX"} << "frmGone.json" << QByteArray("{\n}\n") << ""
            << "frmGone.json: a recording of frmGone, which no description describes";
    }
    void aFailedResolveLeavesARecordingTheCheckRefuses() {
        QFETCH(QStringList, names);
        QFETCH(QString, recording);
        QFETCH(QByteArray, recorded);
        QFETCH(QString, resolveSays);
        QFETCH(QString, checkSays);
        const TempContent content({
            {"forms/a/frmX.json", "{\n  \"client\": [100, 100]\n}\n"},
        });
        const QString root = QFileInfo(content.root()).absolutePath();
        const ToolRun resolve = runTool(QStringList{"--root", root, "resolve"} + names);
        const QByteArray& printed = resolve.printed;
        if (resolveSays.isEmpty()) {
            QVERIFY2(resolve.status == 0 && resolve.said.isEmpty(), qPrintable(resolve.said));
            // The beginning is enough to show that a view was printed and of which window. The
            // full content of views is compared by everyWindowResolvesAsRecorded.
            QVERIFY(printed.startsWith("{\n  \"name\": \"frmX\""));
        } else {
            QCOMPARE(resolve.status, 1);
            QVERIFY2(resolve.said.contains(resolveSays), qPrintable(resolve.said));
            QVERIFY2(printed.isEmpty(), printed.constData());
        }
        // What the shell leaves of "resolve ... > FILE".
        const QString recordings = root + "/tests/description/data/resolved";
        // The tool looks for recordings at this path below --root, the same one the source tree
        // uses, so the temporary tree has to copy it. The folder lies beside content/, which is
        // why TempContent does not make it.
        QVERIFY(QDir().mkpath(recordings));
        QFile file(recordings + "/" + recording);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(recorded.isEmpty() ? printed : recorded);
        // Closed explicitly so that the bytes are in the file before the tool starts. Without this
        // they could still be in the buffer, and each row would look like an empty recording.
        file.close();
        const ToolRun check = runTool({"--root", root, "check", "--all"});
        if (checkSays.isEmpty()) {
            QVERIFY2(check.status == 0, qPrintable(check.said));
            return;
        }
        QCOMPARE(check.status, 1);
        // The expected text begins with the file name, so joining it to the folder gives the
        // complete path. The problem has to come first in the tool's errors.
        QVERIFY2(check.said.startsWith(recordings + "/" + checkSays), qPrintable(check.said));
    }

    // A resolve whose output does not reach its file, on a full disk or with standard output
    // closed, does not read as a recording made: it says so on standard error and exits with
    // status 1. A window short enough to wait in the output's buffer fails when that is
    // flushed, a long one on the write itself.
    void aResolveWhoseOutputIsLostFails_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("ownContent");  // frmX of a content folder of the test's, else the program's
        QTest::addColumn<Output>("output");
        QTest::addColumn<QString>("reason");  // on standard error; empty: the resolve succeeds
        QTest::newRow("read") << "frmX" << true << Output::Read << "";
        // A view of a window with nothing but its size is short enough to stay in the buffer. The
        // reasons in this table are the system's texts for ENOSPC and EBADF: a full disk takes no
        // bytes, a closed descriptor is not one at all.
        QTest::newRow("a short window on a full disk")
            << "frmX" << true << Output::FullDisk << "No space left on device";
        QTest::newRow("a short window, output closed") << "frmX" << true << Output::Closed << "Bad file descriptor";
        // The menu comes from the program's own content because the view has to be longer than the
        // buffer. The write itself then fails while the view is being printed, which a small
        // window cannot bring about.
        QTest::newRow("the menu on a full disk") << "frmMenu" << false << Output::FullDisk << "No space left on device";
        QTest::newRow("the menu, output closed") << "frmMenu" << false << Output::Closed << "Bad file descriptor";
    }
    void aResolveWhoseOutputIsLostFails() {
        QFETCH(QString, name);
        QFETCH(bool, ownContent);
        QFETCH(Output, output);
        QFETCH(QString, reason);
        const TempContent content({{"forms/a/frmX.json", "{\n  \"client\": [100, 100]\n}\n"}});
        // Without --root the tool uses its default content, where frmMenu is found; the temporary
        // tree has no such window. Arguments given before the command word apply to the run as a
        // whole, so they are put in front of "resolve".
        const QStringList root = ownContent ? QStringList{"--root", QFileInfo(content.root()).absolutePath()}
                                            : QStringList();
        const ToolRun resolve = runTool(root + QStringList{"resolve", name}, output);
        if (reason.isEmpty()) {
            QVERIFY2(resolve.status == 0 && resolve.said.isEmpty(), qPrintable(resolve.said));
            QVERIFY(resolve.printed.startsWith("{\n  \"name\": \"frmX\""));
            return;
        }
        QCOMPARE(resolve.status, 1);
        // The whole message is compared, so nothing else may be said on standard error. trimmed()
        // takes off the line break at the end of it.
        QCOMPARE(resolve.said.trimmed(), "velmora_forms: standard output cannot be written: " + reason);
    }

    // The check names the file of a description that strays from its canonical form.
    void aDescriptionOutOfFormIsReported_data() {
        QTest::addColumn<QByteArray>("json");
        const QByteArray control = R"({"kind": "label", "name": "Label1", "rect": [1, 2, 3, 4]})";
        // The reference for the rows that follow: "client" before "controls", a control on one
        // line, two blanks per level and a line break at the end. Each later row departs from this
        // form in one way.
        QTest::newRow("canonical") << QByteArray("{\n  \"client\": [100, 100],\n  \"controls\": [\n    " + control +
                                                 "\n  ]\n}\n");
        QTest::newRow("keys out of order")
            << QByteArray("{\n  \"controls\": [\n    " + control + "\n  ],\n  \"client\": [100, 100]\n}\n");
        QTest::newRow("a default written out")
            << QByteArray("{\n  \"client\": [100, 100],\n  \"position\": \"design\"\n}\n");
        // The window states no font, so it has the default size of 12, and a control repeating
        // that size says nothing new. The canonical form leaves such a part out.
        QTest::newRow("a font part the window already has") << QByteArray(
            "{\n  \"client\": [100, 100],\n  \"controls\": [\n    "
            R"({"kind": "label", "name": "Label1", "rect": [1, 2, 3, 4], "font": {"size": 12}})"
            "\n  ]\n}\n");
        QTest::newRow("a control over two lines") << QByteArray(
            "{\n  \"client\": [100, 100],\n  \"controls\": [\n    {\"kind\": \"label\",\n"
            R"( "name": "Label1", "rect": [1, 2, 3, 4]})"
            "\n  ]\n}\n");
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
        // checkContent opens the file by its path, so the bytes have to be flushed first. The tree
        // is made by hand here since each row needs just one file and its exact path.
        out.close();
        DescriptionPlaces places;
        places.contentRoot = dir.path() + "/content";
        const Descriptions descriptions(places);
        const QStringList problems = checkContent(descriptions, contentFiles(descriptions));
        // The tag stands in for a column of expected results: one row must pass, the others must
        // fail in the same way. A renamed tag has to be changed here too.
        if (QByteArray(QTest::currentDataTag()) == "canonical") {
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));
            return;
        }
        // One file with one departure gives one problem. A second message would mean that the same
        // stray form is reported twice or that another rule was broken by the row.
        QCOMPARE(problems.size(), 1);
        QVERIFY2(problems.first().startsWith(file + ": not in canonical form"), qPrintable(problems.first()));
    }

    // A control's own properties win over its style's; fonts merge part by part, down a
    // style's bases too; a shared style reaches every window that names it, and a window's
    // own style of the same name replaces it there.
    void stylesLayTheirPropertiesUnderTheControls() {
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
        const Result<ResolvedForm> one = readDescription(descriptions, "frmOne");
        QVERIFY2(one.ok(), qPrintable(one.error()));
        // A reference into the result, so "one" has to stay alive while it is used. The indexes
        // follow the order of the description: L1, L2, L3, B1.
        const QList<ResolvedControl>& c = one->controls;
        QCOMPARE(c[0].kind, QString("label"));
        QCOMPARE(c[0].caption, QString("one"));
        QCOMPARE(c[0].foreground, QColor("#000080"));
        // Put together from two sources: size 10 and bold come from "note", the family from the
        // window's default font, because neither the control nor the style names one.
        QCOMPARE(c[0].font, (ResolvedFont{"Times New Roman", 10, true, false, false}));
        QCOMPARE(c[1].foreground, QColor("#FF0000"));
        // L2 states italic alone. Size 10 and bold have to survive from the style, which shows
        // that a font is merged part by part and not replaced as a whole.
        QCOMPARE(c[1].font, (ResolvedFont{"Times New Roman", 10, true, true, false}));
        // Here the chain has two steps: "smallNote" puts size 8 over the 10 of "note", while bold
        // comes through from "note" unchanged. The colour checked next takes the same way.
        QCOMPARE(c[2].font, (ResolvedFont{"Times New Roman", 8, true, false, false}));
        QCOMPARE(c[2].foreground, QColor("#000080"));
        QCOMPARE(c[3].rect, QRect(10, 20, 300, 400));
        QCOMPARE(c[3].caption, QString("OK"));
        const Result<ResolvedForm> two = readDescription(descriptions, "frmTwo");
        QVERIFY2(two.ok(), qPrintable(two.error()));
        // The window's font lies beneath the style's. "note" names no family, so Arial shows
        // through, while its size and bold still cover what the window has.
        QCOMPARE(two->controls[0].font, (ResolvedFont{"Arial", 10, true, false, false}));
        // The window's own "fixedButton" names "fixedButton" as its base. That is the shared style
        // and not itself, so it is no loop: the caption is replaced by "Yes", while the place
        // still comes from the shared style.
        QCOMPARE(two->controls[1].caption, QString("Yes"));
        QCOMPARE(two->controls[1].rect, QRect(10, 20, 300, 400));
    }

    // Generated cells are ordinary controls: each in its parent, at its place, with its
    // text and its style; short and empty columns keep their strip with one blank cell,
    // and a table leaves a gap where a row has no cell.
    void generatedCellsTakeTheirPlaceTextAndStyle_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");  // empty: no such control
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QColor>("background");
        // A default QColor is not valid. Rows use it for cells without a style, where the test
        // expects that no background was set, which is different from white.
        const QColor white("#FFFFFF"), none;
        // Turns plain literals into the column types. Qt Test needs the streamed values to have
        // exactly the types declared above, and a const char* is no QString to it.
        const auto row = [](const char* name, const char* parent, QRect rect, const char* caption, QColor bg) {
            QTest::newRow(name) << QString(name) << QString(parent) << rect << QString(caption) << bg;
        };
        // The grid starts at 525 and goes down by the pitch of 315, so the first column's cells
        // stand at 525, 840 and 1155. Their height is 330, so neighbours overlap by 15.
        row("lblFood1", "fraFoods", {210, 525, 2115, 330}, "Apple", white);
        row("lblFood2", "fraFoods", {210, 840, 2115, 330}, " Banana", white);
        row("lblFood3", "fraFoods", {210, 1155, 2115, 330}, "Cherry", white);
        // The counts are 3, 2 and 0. The fourth item therefore opens the second column, back at
        // the top of 525, and the fifth goes below it at 840.
        row("lblFood4", "fraFoods", {2415, 525, 2115, 330}, "Date", white);
        row("lblFood5", "fraFoods", {2415, 840, 2115, 330}, "Elderberry", white);
        row("lblFoodBlank2", "fraFoods", {2415, 1155, 2115, 330}, "", white);
        // A column without items gets one blank cell over its full depth: two pitches of 315 and a
        // last cell of 330 make 960. In the second column just one place is left, at 1155, so the
        // blank there has the ordinary height.
        row("lblFoodBlank3", "fraFoods", {4620, 525, 2115, 960}, "", white);
        // Rows with an empty parent name cells that must not exist. The first column is full and
        // needs no blank, and there are five items, so no sixth cell is made.
        row("lblFoodBlank1", "", {}, "", none);
        row("lblFood6", "", {}, "", none);
        // This grid gives no counts, so its three items fill the first column of two before they
        // go on to the next. The names carry column and row, and "fill" gives the blank cell a
        // name of its own, lblGap2.
        row("lblWord1_1", "window", {0, 10, 90, 20}, "a", none);
        row("lblWord1_2", "window", {0, 30, 90, 20}, "b", none);
        row("lblWord2_1", "window", {100, 10, 90, 20}, "c", none);
        row("lblGap2", "window", {100, 30, 90, 20}, "", none);
        row("lblGap1", "", {}, "", none);
        // A span of 2 joins the first two widths, 1280 + 705 = 1985. The name tbl1_2 is then left
        // unused and the next cell is called tbl1_3, since names follow the table's columns and
        // not the number of cells in the row.
        row("tbl1_1", "window", {100, 390, 1985, 405}, "Nutrient", QColor("#008000"));
        row("tbl1_2", "", {}, "", none);
        row("tbl1_3", "window", {2085, 390, 900, 405}, "Unit", QColor("#008000"));
        // Row 2 lies one row height lower, 390 + 405 = 795, and has no entry in rowStyles, so the
        // style of column 1 decides. In row 1 the header style won over it: a row's style is
        // stronger than a column's.
        row("tbl2_1", "window", {100, 795, 1280, 405}, "Vitamin A", QColor("#E0E0E0"));
        // The null in the second column leaves a gap, and the next cell keeps its own place at 100
        // + 1280 + 705 = 2085. Leaving the entry out would move "mcg" one column to the left.
        row("tbl2_2", "", {}, "", none);
        row("tbl2_3", "window", {2085, 795, 900, 405}, "mcg", QColor("#FFFFC0"));
        // A row that names its style: over the table's rowStyles and the column's style.
        row("tbl4_1", "window", {100, 1605, 1280, 405}, "Zinc", QColor("#FF0000"));
        // The strongest of all is the style a cell names itself: "cell" makes it white although
        // its row says "special". From strong to weak the order is cell, row object, rowStyles,
        // columnStyles, then the table's "style".
        row("tbl4_2", "window", {1380, 1605, 705, 405}, "11", white);
        // This table takes its rows from a data file, which may hold the same row objects as a
        // description. In its second row "p" names its own style and "q" takes that of the row.
        row("lblRow2_1", "window", {0, 3405, 500, 405}, "p", QColor("#008000"));
        row("lblRow2_2", "window", {500, 3405, 600, 405}, "q", QColor("#FF0000"));
        row("tbl3_1", "window", {100, 1200, 1280, 405}, "Iron", QColor("#E0E0E0"));
        row("tbl3_2", "window", {1380, 1200, 705, 405}, "8", QColor("#FFFFC0"));
        row("tbl3_3", "window", {2085, 1200, 900, 405}, "mg", QColor("#FF0000"));
        row("lblRow1_1", "window", {0, 3000, 500, 405}, "x", none);
        row("lblRow1_2", "window", {500, 3000, 600, 405}, "y", none);
    }
    void generatedCellsTakeTheirPlaceTextAndStyle() {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, rect);
        QFETCH(QString, caption);
        QFETCH(QColor, background);
        // Static so that the tree is written once and read by every row of the table. That is
        // possible because the rows only read it; a test that changes files needs a tree of its
        // own.
        static const TempContent content(kCellsContent);
        const Result<ResolvedForm> result = readDescription(content.descriptions(), "frmCells");
        QVERIFY2(result.ok(), qPrintable(result.error()));
        QString holder;
        const ResolvedControl* c = controlIn(result->controls, name, &holder);
        // For these rows the absence is the whole result, and the null pointer must not reach the
        // comparisons below.
        if (parent.isEmpty()) {
            QVERIFY2(!c, qPrintable(name + " should not be generated"));
            return;
        }
        QVERIFY2(c, qPrintable(name + " is missing"));
        QCOMPARE(holder, parent);
        QCOMPARE(c->kind, QString("label"));
        QCOMPARE(c->rect, rect);
        QCOMPARE(c->caption, caption);
        QCOMPARE(c->background, background);
        // Among the styles of this window only "header" has this background, so the colour tells
        // which cells must also have its bold font.
        if (background == QColor("#008000"))
            QVERIFY(c->font.bold);
    }

    // A page of a family states only what differs from the family's layout: window keys it
    // overrides, controls it changes, adds or removes, the items of the inherited grid. The
    // layout itself is no window.
    void aWindowInheritsItsLayoutAndChangesIt() {
        const TempContent content(kLayoutContent);
        const Descriptions descriptions = content.descriptions();
        // Both pages are listed but not the file under forms/layouts, although it is a JSON file
        // below forms/ too. An extra name here would mean that a layout is treated as a window.
        QCOMPARE(descriptions.names(), (QStringList{"frmSourcesA", "frmSourcesB"}));
        const Result<ResolvedForm> a = readDescription(descriptions, "frmSourcesA");
        QVERIFY2(a.ok(), qPrintable(a.error()));
        QCOMPARE(a->caption, QString("Main Sources of Vitamin A"));
        QCOMPARE(a->client, QSize(9480, 6405));
        // The layout writes the colour as &H00004000, the notation of Visual Basic, with blue,
        // green and red from the left after the first byte. The 40 stands in the middle, so it is
        // green: #004000.
        QCOMPARE(a->background, QColor("#004000"));
        QVERIFY(a->fixedSize);
        QCOMPARE(a->load, QStringList{"corner"});
        // The order matters as well as the names: the layout's controls keep theirs, the two
        // removed ones are gone, and cmdA2, new in the page, comes last.
        QStringList topLevel;
        for (const ResolvedControl& c : a->controls)
            topLevel.append(c.name);
        // cmdPrintForm, removed from the window and added again, now stands in the frame.
        QCOMPARE(topLevel, (QStringList{"fraSources", "cmdClose", "cmdA2"}));
        // The page states the frame again under the same name, which changes it rather than adding
        // a second one. The yellow foreground is not repeated in the page and has to come from the
        // layout.
        const ResolvedControl* frame = controlIn(a->controls, "fraSources");
        QCOMPARE(frame->caption, QString("Vitamin A"));
        QCOMPARE(frame->foreground, QColor("#FFFF00"));
        QCOMPARE(frame->rect, QRect(150, 90, 9180, 6180));
        QStringList inFrame;
        for (const ResolvedControl& c : frame->controls)
            inFrame.append(c.name + "=" + c.caption);
        // First the layout's label, emptied by the page, then the page's two additions, then the
        // generated cells. The counts 2 and 1 put Kale and Meat in the first column and Oats in
        // the second, whose free place becomes lblFoodBlank2.
        QCOMPARE(inFrame, (QStringList{"lblNote=", "lblExtra=", "cmdPrintForm=Print Form", "lblFood1=Kale",
                                       "lblFood2= Meat", "lblFood3=Oats", "lblFoodBlank2="}));
        QCOMPARE(frame->controls[0].rect, QRect(210, 5600, 3000, 330));
        QCOMPARE(frame->controls[2].action.verb, QString("printForm"));
        // Index 5 is Oats, at the top of the second column, and index 6 the blank below it at 525
        // + 315 = 840. The page gave neither geometry nor style, so these numbers and the white
        // background come from the layout's grid.
        QCOMPARE(frame->controls[5].rect, QRect(2415, 525, 2115, 330));
        QCOMPARE(frame->controls[6].rect, QRect(2415, 840, 2115, 330));
        QCOMPARE(frame->controls[6].background, QColor("#FFFFFF"));

        const Result<ResolvedForm> b = readDescription(descriptions, "frmSourcesB");
        QVERIFY2(b.ok(), qPrintable(b.error()));
        // The layout says true and the page false. A stated false has to count as a value;
        // treating it like a key left out would bring back the layout's.
        QVERIFY(!b->fixedSize);
        QVERIFY(controlIn(b->controls, "cmdB3"));
        QCOMPARE(controlIn(b->controls, "lblNote")->caption, QString("Ranked"));
        QCOMPARE(controlIn(b->controls, "lblFood1")->caption, QString("Beef"));
        // One item in a first column of two leaves a single free place, so the blank is an
        // ordinary cell at 840.
        QCOMPARE(controlIn(b->controls, "lblFoodBlank1")->rect, QRect(210, 840, 2115, 330));
        // The second column has no item, so its blank covers both places: one pitch of 315 and a
        // cell of 330 make 645.
        QCOMPARE(controlIn(b->controls, "lblFoodBlank2")->rect, QRect(2415, 525, 2115, 645));
    }

    // Formatting a page leaves out only what its layout already says: a default it states
    // to undo the layout stays. Layouts and data files take their canonical form, pass the
    // check, and every window still reads the same.
    void layoutsAndDataFilesFormatAndPassTheCheck() {
        const TempContent content(kLayoutContent);
        const Descriptions descriptions = content.descriptions();
        // The views before formatting are kept in memory, since the loop below overwrites the very
        // files they were read from.
        QMap<QString, QByteArray> before;
        for (const QString& name : descriptions.names())
            before.insert(name, printResolved(*readDescription(descriptions, name)));
        // The files were written as long single lines, so the check must complain at first.
        // Otherwise the formatting below would have nothing to do and the test would prove little.
        QVERIFY(!checkContent(descriptions, contentFiles(descriptions)).isEmpty());
        for (const QString& file : contentFiles(descriptions)) {
            // The content is read in full before the file is opened for writing, because Truncate
            // empties it at once. "out" closes at the end of each turn, so a page formatted later
            // sees its layout complete.
            const Result<QByteArray> formatted = canonicalContent(descriptions, file, fileContent(file));
            QVERIFY2(formatted.ok(), qPrintable(formatted.error()));
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(*formatted);
        }
        const QStringList problems = checkContent(descriptions, contentFiles(descriptions));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));
        for (const QString& name : descriptions.names())
            QCOMPARE(printResolved(*readDescription(descriptions, name)), before.value(name));
        const QByteArray a = fileContent(content.root() + "/forms/a/frmSourcesA.json");
        // An empty caption looks like a default, but the layout says "Ranked", so leaving the key
        // out would bring that text back. Formatting must compare with the layout and not with the
        // built-in default.
        QVERIFY2(a.contains(R"({"name": "lblNote", "caption": ""})"), a.constData());
        // 9180 is the width of the frame, which this page repeats from the layout. As the layout
        // already gives the same rectangle, the canonical form drops it from the page.
        QVERIFY2(!a.contains("9180"), a.constData());
        // A control removed and added again keeps what it states, though the layout says it too.
        QVERIFY2(a.contains(R"("kind": "button", "name": "cmdPrintForm")"), a.constData());
        QVERIFY2(fileContent(content.root() + "/forms/a/frmSourcesB.json").contains(R"("fixedSize": false)"),
                 a.constData());
        QCOMPARE(fileContent(content.root() + "/data/foods.json"),
                 QByteArray("{\n  \"three\": [\n    \"Kale\",\n    \" Meat\",\n    \"Oats\"\n  ]\n}\n"));
    }

    // A broken description is refused with an error that names its file, the control and
    // the value at fault.
    void brokenDescriptionsNameFileControlAndValue_data() { addBrokenDescriptionRows(); }
    void brokenDescriptionsNameFileControlAndValue() {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, expected);
        // Faulty styles for the rows that name them. The other rows expect errors of their own, so
        // an unused style of these must not be reported in their place. "loop" and "loop2" are
        // based on each other.
        const QByteArray styles =
            R"({"badCaption": {"caption": 5}, "loop": {"style": "loop2"}, "loop2": {"style": "loop"}})";
        // The tree holds what the rows need beside the window itself: one file in the program
        // folder, one item in the store frmS, a rich-text box R9 and a label L9 in frmY, and two
        // data files that are broken on purpose. A row that brings its own "styles" replaces the
        // default ones, as the key may stand only once in the object.
        const TempContent content({
            {"forms/styles.json", kSharedStyles},
            {"forms/a/frmOne.json", R"({"client": [100, 100]})"},
            {"program_folder/There.rtf", "{\\rtf1}"},
            {"documents/stores/frmS/rtfThere.rtf", "{\\rtf1 x}"},
            {"data/foods.json", R"({"five": ["A", "B", "C", "D", "E"]})"},
            {"data/twice.json", R"({"five": ["A", "B", "C", "D", "E"], "six": ["F"], "five": ["G"]})"},
            {"data/broken.json", R"({"five": ["A", "B")"},
            {"data/products.json", R"({"herbs": {"name": "Herbs", "installer": "HerbsSetup.exe"}})"},
            {"forms/layouts/page.json",
             R"({"controls": [{"kind": "label", "name": "lblTitle", "rect": [1, 2, 3, 4]}]})"},
            {"forms/a/frmY.json", R"({"client": [100, 100], "controls": [)"
                                  R"({"kind": "richtext", "name": "R9", "rect": [1, 2, 3, 4]},)"
                                  R"({"kind": "label", "name": "L9", "rect": [1, 2, 3, 4]}]})"},
            {"forms/a/frmX.json", R"({"client": [100, 100], )" +
                                      (body.startsWith("\"styles\"") ? body : R"("styles": )" + styles + ", " + body) +
                                      "}"},
        });
        const Result<ResolvedForm> result = readDescription(content.descriptions(), "frmX");
        QVERIFY(!result.ok());
        // The message starts with the window's file even when the cause lies elsewhere, as in a
        // broken data file, so the author learns first which description led there.
        QVERIFY2(result.error().startsWith(content.root() + "/forms/a/frmX.json: "), qPrintable(result.error()));
        for (const QString& part : expected)
            QVERIFY2(result.error().contains(part), qPrintable(result.error() + "\n  lacks: " + part));
    }

    // The table of supplement cautions is checked as the program reads it: a table whose rows
    // the therapy lookup could not show fails the check, naming the file and the fault.
    void theCautionTableIsCheckedAsTheProgramReadsIt_data() {
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<QString>("problem");  // empty: the table reads
        QTest::newRow("readable") << QByteArray(R"({"cautions": [{"names": ["Zinc"], "supplement": "Zinc", )"
                                                R"("words": ["hours apart from some antibiotics"]}]})")
                                  << QString();
        // The row differs from the readable one by the key "records" alone, and the key is refused
        // even though its value is false.
        QTest::newRow("a row exempt from the records")
            << QByteArray(R"({"cautions": [{"names": ["Zinc"], "records": false, "supplement": "Zinc", )"
                          R"("words": ["hours apart from some antibiotics"]}]})")
            << "a caution with the unknown key \"records\"";
        // A mention may only name supplements that have a row in the table. Zinc has one, Iron
        // does not, and the message gives both the text that mentions it and the supplement.
        QTest::newRow("a mention of a supplement the table lacks")
            << QByteArray(R"({"cautions": [{"names": ["Zinc"], "supplement": "Zinc", "words": ["w"]}], )"
                          R"("mentions": [{"text": "frmBanana", "supplements": ["Iron"]}]})")
            << "frmBanana mentions Iron, which the table does not have";
    }
    void theCautionTableIsCheckedAsTheProgramReadsIt() {
        QFETCH(QByteArray, table);
        QFETCH(QString, problem);
        const TempContent content({{"forms/styles.json", kSharedStyles}, {"supplement_cautions.json", table}});
        const QString file = content.root() + "/supplement_cautions.json";
        // The path decides how the bytes are judged: this is the same function that formats
        // descriptions, yet for this file it applies the rules of the caution table.
        const Result<QByteArray> checked = canonicalContent(content.descriptions(), file, table);
        if (problem.isEmpty())
            QVERIFY2(checked.ok(), qPrintable(checked.error()));
        else
            QVERIFY2(!checked.ok() && checked.error().startsWith(file + ": " + problem),
                     qPrintable(checked.ok() ? QString("the check passes") : checked.error()));
    }

    // The checked verbs of the topic pages read when what they name is there.
    void topicDocumentActionsReadWhenTheirItemsExist() {
        const TempContent content({
            {"documents/stores/frmS/rtfThere.rtf", "{\\rtf1 x}"},
            {"forms/a/frmX.json",
             R"({"client": [100, 100], "controls": [)"
             R"({"kind": "frame", "name": "F1", "rect": [1, 2, 3, 4]},)"
             R"({"kind": "richtext", "name": "R1", "rect": [1, 2, 3, 4]},)"
             R"({"kind": "button", "name": "B1", "rect": [1, 2, 3, 4], "action": "showDocument frmS rtfThere R1 F1"},)"
             R"({"kind": "button", "name": "B2", "rect": [1, 2, 3, 4], "action": "printDocument R1"},)"
             R"({"kind": "button", "name": "B3", "rect": [1, 2, 3, 4], "action": "printDocument R1 hideBefore F1"},)"
             R"({"kind": "button", "name": "B4", "rect": [1, 2, 3, 4], "action": "printDocument R1 hideAfter F1"}]})"},
        });
        const Result<ResolvedForm> result = readDescription(content.descriptions(), "frmX");
        QVERIFY2(result.ok(), qPrintable(result.error()));
        // The action is stored in parts: the kind, the verb as written, the first word after it,
        // and the remaining words in their order. The last list holds steps and is empty for a
        // single verb.
        QCOMPARE(controlIn(result->controls, "B1")->action,
                 (Action{Action::Kind::ShowDocument, "showDocument", "frmS", {"rtfThere", "R1", "F1"}, {}}));
        QCOMPARE(controlIn(result->controls, "B4")->action,
                 (Action{Action::Kind::PrintDocument, "printDocument", "R1", {"hideAfter", "F1"}, {}}));
    }

    // A document may go to a box of another window: by the verb, or as a step between
    // opening that window and closing this one. Two windows that fill each other's boxes
    // read too (each reads the other's description once, not round and round).
    void documentsGoToBoxesOfOtherWindows() {
        const TempContent content({
            {"documents/stores/frmS/rtfThere.rtf", "{\\rtf1 x}"},
            {"forms/a/frmOne.json", R"({"client": [100, 100]})"},
            {"forms/a/frmX.json",
             R"({"client": [100, 100], "controls": [)"
             R"({"kind": "frame", "name": "F1", "rect": [1, 2, 3, 4]},)"
             R"({"kind": "richtext", "name": "R1", "rect": [1, 2, 3, 4]},)"
             R"({"kind": "button", "name": "B1", "rect": [1, 2, 3, 4], "action": "showDocument frmS rtfThere frmY.R9 F1"},)"
             R"({"kind": "button", "name": "B2", "rect": [1, 2, 3, 4], )"
             R"("action": "open frmY showDocument frmS rtfThere frmY.R9 hide F1 close"},)"
             R"({"kind": "button", "name": "B3", "rect": [1, 2, 3, 4], "action": "showDocument frmS rtfThere frmX.R1 F1"}]})"},
            {"forms/a/frmY.json",
             R"({"client": [100, 100], "controls": [)"
             R"({"kind": "richtext", "name": "R9", "rect": [1, 2, 3, 4]},)"
             R"({"kind": "button", "name": "B9", "rect": [1, 2, 3, 4], "action": "open frmX showDocument frmS rtfThere frmX.R1 close"}]})"},
        });
        // Reading frmX has to look for R9 in frmY, and reading frmY for R1 in frmX. A reader that
        // read the other window in full for each such box would never come to an end, so both
        // directions are tried.
        for (const char* name : {"frmX", "frmY"}) {
            const Result<ResolvedForm> result = readDescription(content.descriptions(), name);
            QVERIFY2(result.ok(), qPrintable(result.error()));
        }
        const Result<ResolvedForm> x = readDescription(content.descriptions(), "frmX");
        // The box stays one word, "frmY.R9", in the stored action. It is divided later by
        // splitBox, so the code that runs the action can tell a box of its own window from that of
        // another.
        QCOMPARE(controlIn(x->controls, "B1")->action,
                 (Action{Action::Kind::ShowDocument, "showDocument", "frmS", {"rtfThere", "frmY.R9", "F1"}, {}}));
        using Step = Action::Step;
        // A step takes the words up to the next step word. "open" and "hide" keep their name in
        // the second field, "showDocument" leaves that field empty and keeps its three words in
        // the list, and "close" has neither.
        QCOMPARE(controlIn(x->controls, "B2")->action.steps,
                 (QList<Step>{{Step::Does::Open, "frmY", {}},
                              {Step::Does::ShowDocument, "", {"frmS", "rtfThere", "frmY.R9"}},
                              {Step::Does::Hide, "F1", {}},
                              {Step::Does::Close, "", {}}}));
        QCOMPARE(Action::splitBox("frmY.R9"), (std::pair<QString, QString>{"frmY", "R9"}));
        // Without a dot the window part is empty, which stands for the window the action belongs
        // to.
        QCOMPARE(Action::splitBox("R1"), (std::pair<QString, QString>{"", "R1"}));
    }

    // The three forms of a web action read, with a path, without one (the bare host) and
    // as a mail link, and keep their words for the page that runs them.
    void webActionsReadInTheirThreeForms() {
        const TempContent content({
            {"forms/a/frmX.json",
             R"({"client": [100, 100], "controls": [)"
             R"({"kind": "button", "name": "B1", "rect": [1, 2, 3, 4], "action": "web full 5 /info/pricing.htm"},)"
             R"({"kind": "label", "name": "L1", "rect": [1, 2, 3, 4], "action": "web www 1 /files/QRL.exe"},)"
             R"({"kind": "label", "name": "L2", "rect": [1, 2, 3, 4], "action": "web www 5"},)"
             R"({"kind": "label", "name": "L3", "rect": [1, 2, 3, 4], "action": "web mail orders"}]})"},
        });
        const Result<ResolvedForm> result = readDescription(content.descriptions(), "frmX");
        QVERIFY2(result.ok(), qPrintable(result.error()));
        // The number of the site stays a string, "5", beside its path. Which host it stands for is
        // not part of the description and does not show up in the stored action.
        QCOMPARE(findControl(result->controls, "B1")->action,
                 (Action{Action::Kind::Web, "web", "full", {"5", "/info/pricing.htm"}, {}}));
        // A site without a path leaves a list of one word, so code that runs the action must not
        // expect a second entry.
        QCOMPARE(findControl(result->controls, "L2")->action, (Action{Action::Kind::Web, "web", "www", {"5"}, {}}));
        QCOMPARE(findControl(result->controls, "L3")->action,
                 (Action{Action::Kind::Web, "web", "mail", {"orders"}, {}}));
    }

    // A window that names a data file takes the texts its fields name, wherever a text
    // stands: the window's caption and menu, captions, tooltips, box texts, list items and
    // actions, in the description, in its styles, in its text file and in generated cells.
    // Several fields may share one text; single braces are plain text.
    void dataFieldsFillEveryTextOfTheWindow() {
        const TempContent content({
            {"forms/styles.json", kSharedStyles},
            {"ordering/products.json",
             R"({"herbs": {"name": "Sorvani Herbs", "price": "$18.95", "installer": "HerbsSetup.exe"},)"
             R"( "offer": {"terms": {"sum": "$94.75"}}})"},
            {"forms/a/frmX.json",
             R"({"client": [100, 100], "data": "ordering/products.json", "caption": "About {{herbs.name}}",)"
             R"( "menu": [{"name": "mnuBuy", "caption": "Buy {{herbs.name}}", "action": "close"}],)"
             R"( "styles": {"priced": {"kind": "label", "toolTip": "Costs {{herbs.price}}"}},)"
             R"( "tables": [{"name": "tbl{row}_{col}", "left": 0, "top": 0, "rowHeight": 300, "columns": [50, 50],)"
             R"(  "rows": [["{{herbs.name}}", "{{herbs.price}}"]]}],)"
             R"( "grids": [{"name": "lblItem{n}", "items": ["{{offer.terms.sum}}"], "columns": [[0, 1]],)"
             R"(  "top": 0, "pitch": 300, "cell": [50, 300]}],)"
             R"( "controls": [)"
             R"( {"name": "L1", "style": "priced", "rect": [1, 2, 3, 4], "caption": "{{herbs.name}}: {{herbs.price}} {a}"},)"
             R"( {"kind": "label", "name": "L2", "rect": [1, 2, 3, 4]},)"
             R"( {"kind": "text", "name": "T1", "rect": [1, 2, 3, 4], "text": "www.example.com/{{herbs.installer}}"},)"
             R"( {"kind": "combo", "name": "C1", "rect": [1, 2, 3, 4], "items": ["{{herbs.name}}", "none"]},)"
             R"( {"kind": "label", "name": "L3", "rect": [1, 2, 3, 4], "action": "web www 3 /files/{{herbs.installer}}"}]})"},
            {"forms/a/frmX.txt", "[L2]\nThe sum is {{offer.terms.sum}}.\n"},
        });
        const Result<ResolvedForm> result = readDescription(content.descriptions(), "frmX");
        QVERIFY2(result.ok(), qPrintable(result.error()));
        QCOMPARE(result->caption, QString("About Sorvani Herbs"));
        QCOMPARE(result->menu.first().caption, QString("Buy Sorvani Herbs"));
        // Looks a control up by name in the finished form. Searching by name rather than by index
        // matters here, since the generated cells stand in the same list as the written ones.
        const auto control = [&](const char* name) { return findControl(result->controls, name); };
        // Two fields in one text are both filled in, while "{a}" is left alone. Double braces keep
        // fields apart from the single ones used in the names of grids and tables, such as
        // tbl{row}_{col}.
        QCOMPARE(control("L1")->caption, QString("Sorvani Herbs: $18.95 {a}"));
        QCOMPARE(control("L1")->toolTip, QString("Costs $18.95"));
        // This text comes from frmX.txt and not from the JSON, and its field walks through two
        // objects, "offer" and "terms", before it reaches the text "sum".
        QCOMPARE(control("L2")->caption, QString("The sum is $94.75."));
        QCOMPARE(control("T1")->text, QString("www.example.com/HerbsSetup.exe"));
        QCOMPARE(control("C1")->items, (QStringList{"Sorvani Herbs", "none"}));
        // The stored action already holds the file name from the data file, so running it later
        // needs no further look at the fields.
        QCOMPARE(control("L3")->action, (Action{Action::Kind::Web, "web", "www", {"3", "/files/HerbsSetup.exe"}, {}}));
        QCOMPARE(control("tbl1_1")->caption, QString("Sorvani Herbs"));
        QCOMPARE(control("tbl1_2")->caption, QString("$18.95"));
        QCOMPARE(control("lblItem1")->caption, QString("$94.75"));
    }

    // Texts are taken verbatim, line by line: blanks at either end, empty lines inside or
    // at the end, lines that look like comments or begin with a bracket all come back to
    // the character, whether the entry is followed by another or ends the file. The file
    // is in its canonical form, so formatting leaves it as it is.
    void aTextFileSetsTextsExactly_data() {
        // The lines are given just as they stand in the file. The break that ends the last line
        // closes the text and is not part of it, so "a\nb\n" stands for the text "a\nb".
        QTest::addColumn<QByteArray>("lines");  // below the header, each with its line break
        QTest::addColumn<QString>("expected");
        QTest::newRow("one line") << QByteArray("Chemicals added during refining.\n")
                                  << QString("Chemicals added during refining.");
        QTest::newRow("trailing blanks") << QByteArray("Full Name (required):  \n")
                                         << QString("Full Name (required):  ");
        QTest::newRow("leading blanks") << QByteArray("   indented\n") << QString("   indented");
        QTest::newRow("several lines") << QByteArray("first\nsecond\nthird\n") << QString("first\nsecond\nthird");
        QTest::newRow("an empty line inside") << QByteArray("first\n\nthird\n") << QString("first\n\nthird");
        // Two line breaks at the end: one ends the line "last: ", the other ends an empty line
        // after it. The text keeps the first and drops the second, so it ends in one break.
        QTest::newRow("ending in an empty line") << QByteArray("last: \n\n") << QString("last: \n");
        QTest::newRow("ending in two empty lines") << QByteArray("last\n\n\n") << QString("last\n\n");
        QTest::newRow("beginning with an empty line") << QByteArray("\nsecond\n") << QString("\nsecond");
        // Even an empty text has a line of its own, with nothing on it. One more empty line makes
        // the text a single line break, as the next row shows.
        QTest::newRow("empty") << QByteArray("\n") << QString();
        QTest::newRow("one empty line") << QByteArray("\n\n") << QString("\n");
        QTest::newRow("blanks only") << QByteArray(" \t \n") << QString(" \t ");
        QTest::newRow("a line like a comment") << QByteArray("# not a comment\n") << QString("# not a comment");
        // A line counts as a header when the bracketed name is all there is on it. Here text
        // follows or comes before the bracket, so both lines belong to the text.
        QTest::newRow("brackets in a line")
            << QByteArray("[1] see above\nsee [1]\n") << QString("[1] see above\nsee [1]");
        QTest::newRow("beyond ASCII") << QByteArray("Vitamin B\xe2\x82\x81\xe2\x82\x82 \xe2\x80\x93 90%\n")
                                      << QString::fromUtf8("Vitamin B\xe2\x82\x81\xe2\x82\x82 \xe2\x80\x93 90%");
    }
    void aTextFileSetsTextsExactly() {
        QFETCH(QByteArray, lines);
        QFETCH(QString, expected);
        const QByteArray other = "[L3]\nin the frame\n";
        // The added line break before the next header is the empty line that separates entries.
        // For a text ending in two empty lines the file has three in a row, and the reader must
        // take the last as the separator and leave two to the text.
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
            const Result<ResolvedForm> result = readDescription(descriptions, "frmX");
            QVERIFY2(result.ok(), qPrintable(QString(position) + ": " + result.error()));
            QCOMPARE(result->controls[0].caption, expected);
            // Index 4 is the frame, and its first control is L3. The neighbouring entry must be
            // intact too: a text that ran on too far would swallow it or its header.
            QCOMPARE(result->controls[4].controls[0].caption, QString("in the frame"));
            const QString file = content.root() + "/forms/a/frmX.txt";
            const Result<QByteArray> formatted = canonicalContent(descriptions, file, text);
            QVERIFY2(formatted.ok(), qPrintable(formatted.error()));
            // Reading the right text is not enough; the formatter has to give back the same bytes,
            // or each formatting would shift the empty lines at the end of a text.
            QVERIFY2(*formatted == text, qPrintable(QString(position) + ": not canonical:\n" + *formatted));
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
        const Result<ResolvedForm> result = readDescription(content.descriptions(), "frmX");
        QVERIFY2(result.ok(), qPrintable(result.error()));
        const QList<ResolvedControl>& c = result->controls;
        QCOMPARE(c[0].caption, QString("label"));
        QCOMPARE(c[0].toolTip, QString("hint"));
        // Below [T1] stand "Name: " and two empty lines. The second of them separates the entries,
        // so one remains and the text ends in a line break. As T1 is a text box, the bare header
        // has set its text and not its caption.
        QCOMPARE(c[2].text, QString("Name: \n"));
        QCOMPARE(c[2].caption, QString("unused"));
        // In a list an empty line is an item as well. It must not be taken for the end of the
        // entry, since no header follows it.
        QCOMPARE(c[3].items, (QStringList{"Apples", "", "Pears"}));
        QCOMPARE(c[3].caption, QString());
        // The caption from the text file covers the "OK" of the style, and the place from the same
        // style is left as it was. A text given in both places is an error only when the
        // description itself states it inline.
        QCOMPARE(c[5].caption, QString("Not OK"));
        QCOMPARE(c[5].rect, QRect(10, 20, 300, 400));
    }

    // Formatting a text file changes only what carries no text: empty lines before the
    // first header, the line of an empty text, the final line break.
    void formattingATextFileKeepsEveryText_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("canonical");
        QTest::newRow("empty lines before the first header") << QByteArray("\n\n[L1]\nx\n") << QByteArray("[L1]\nx\n");
        QTest::newRow("no final line break") << QByteArray("[L1]\nx  ") << QByteArray("[L1]\nx  \n");
        // The one empty line after [L1] is taken as the separator, so the text is there but lacks
        // its line. The canonical form writes both: the empty line of the text and the empty line
        // before [L3].
        QTest::newRow("an empty text without its line")
            << QByteArray("[L1]\n\n[L3]\ny\n") << QByteArray("[L1]\n\n\n[L3]\ny\n");
        QTest::newRow("an empty last text without its line") << QByteArray("[L1]\n") << QByteArray("[L1]\n\n");
        // A file without entries shrinks to no bytes at all, not to a single line break.
        QTest::newRow("no entries") << QByteArray("\n") << QByteArray("");
    }
    void formattingATextFileKeepsEveryText() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, canonical);
        // The text file itself is not written. canonicalContent works on the bytes it is given,
        // and the path serves to tell the kind of file and to name it in errors.
        const TempContent content({{"forms/a/frmX.json", kTextsWindow}});
        const QString file = content.root() + "/forms/a/frmX.txt";
        const Result<QByteArray> once = canonicalContent(content.descriptions(), file, text);
        QVERIFY2(once.ok(), qPrintable(once.error()));
        QCOMPARE(*once, canonical);
        // Both versions are parsed again, as comparing bytes with the table would not show whether
        // the two mean the same. Equal entries prove that the added or removed lines carried no
        // text.
        const Result<QList<TextEntry>> before = WindowTexts::parse(text, file);
        const Result<QList<TextEntry>> after = WindowTexts::parse(*once, file);
        QVERIFY2(before.ok() && after.ok(), qPrintable(before.error() + after.error()));
        QCOMPARE(*after, *before);
    }

    // A text that a text file cannot hold is refused by the formatter, not mangled.
    void aLineLikeAHeaderCannotBeWritten() {
        // The text has a line "[L2]" in the middle. Written out, it would be read back as the
        // header of another entry, so the printer must refuse and name both the entry and the line
        // in question.
        const Result<QByteArray> printed = WindowTexts::print({{"L1", "", "before\n[L2]\nafter", 0}});
        QVERIFY(!printed);
        QVERIFY2(printed.error().contains("[L1]") && printed.error().contains("\"[L2]\""), qPrintable(printed.error()));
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
        const Result<ResolvedForm> result = readDescription(descriptions, "frmX");
        QVERIFY(!result.ok());
        // The error starts with the text file and not with the description that was asked for,
        // because that is the file its author has to open.
        QVERIFY2(result.error().startsWith(file + ": "), qPrintable(result.error()));
        for (const QString& part : expected)
            QVERIFY2(result.error().contains(part), qPrintable(result.error() + "\n  lacks: " + part));
        // The check reports it too, when given the text file alone.
        QVERIFY(checkContent(descriptions, {file}).contains(result.error()));
    }

    // The product list's fields have the forms the ordering windows need: one line each,
    // an installer or page that is a bare file name (it is put after a folder of the
    // maker's site), a price in a form the price list shows.
    void theCheckReadsTheProductFields_data() {
        QTest::addColumn<QByteArray>("product");  // the object of the product "herbs"
        QTest::addColumn<QString>("problem");     // part of the one problem; empty: none
        QTest::newRow("as shipped")
            << QByteArray(
                   R"({"installer": "SorvaniHerbsSetup.exe", "name": "Sorvani Herbs", "price": "$18.95 Canadian"})")
            << "";
        QTest::newRow("free")
            << QByteArray(R"({"price": "Free!", "priceList": "FREE", "regularPrice": "FREE with any purchase"})") << "";
        // The folder in front of the file name is given elsewhere, so a slash is refused whether
        // the path leads up or down.
        QTest::newRow("installer up the folders") << QByteArray(R"({"installer": "../../etc/passwd"})")
                                                  << "herbs.installer: \"../../etc/passwd\" is not a bare file name";
        QTest::newRow("installer in a folder") << QByteArray(R"({"installer": "files/Setup.exe"})")
                                               << "herbs.installer: \"files/Setup.exe\" is not a bare file name";
        // No slash in this one: two dots in a row are enough for a name not to count as bare.
        QTest::newRow("page of dots") << QByteArray(R"({"page": "a..htm"})") << "herbs.page: \"a..htm\" is not a bare";
        // The message must not repeat 5000 digits. It shows the first 40 characters of the price,
        // a dollar sign and 39 nines, and that is what the expected text is built from.
        QTest::newRow("price of 5000 digits")
            << QByteArray(R"({"price": "$)" + QByteArray(5000, '9') + R"(.00 Canadian"})")
            << "herbs.price: \"$" + QString(39, '9') + "\" is not a price";
        QTest::newRow("price without cents")
            << QByteArray(R"({"sum": "$18 Canadian"})") << "herbs.sum: \"$18 Canadian\" is not a price";
        // In the raw literal the "\n" is an escape of JSON, so the file itself stays on one line
        // there and the break appears only in the value once it is parsed.
        QTest::newRow("line break in a name")
            << QByteArray(R"({"name": "Sorvani\nCard Number: 9999"})") << "herbs.name: a field is one line";
        QTest::newRow("empty name") << QByteArray(R"({"name": ""})")
                                    << "herbs.name: a field is a text that is not empty";
        QTest::newRow("number for a price") << QByteArray(R"({"price": 18.95})") << "herbs.price: a field is a text";
    }
    void theCheckReadsTheProductFields() {
        QFETCH(QByteArray, product);
        QFETCH(QString, problem);
        const QByteArray list = R"({"herbs": )" + product + "}";
        // The list is written to disk as well as passed along: canonicalContent takes the bytes,
        // while checkContent at the end opens the file itself.
        const TempContent content({{"ordering/products.json", list}});
        const QString file = content.root() + "/ordering/products.json";
        const Result<QByteArray> result = canonicalContent(content.descriptions(), file, list);
        if (problem.isEmpty()) {
            QVERIFY2(result.ok(), qPrintable(result.error()));
            return;
        }
        QVERIFY(!result.ok());
        QVERIFY2(result.error().startsWith(file + ": " + problem), qPrintable(result.error()));
        // Problems are joined by line breaks when there are several. None in the message means
        // that the row broke one rule, the one it was written for.
        QVERIFY2(!result.error().contains('\n'), qPrintable(result.error()));  // one problem
        QVERIFY2(checkContent(content.descriptions(), {file}).contains(result.error()), qPrintable(result.error()));
    }

    // A content file that is no regular file is named and passed over at once: a FIFO in
    // its place would otherwise wait for a writer for ever, a device fill the memory.
    void theCheckReadsOnlyRegularFiles_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("link to /dev/zero") << "zero";
        QTest::newRow("folder named like a file") << "folder";
        QTest::newRow("above the bound") << "large";
    }
    void theCheckReadsOnlyRegularFiles() {
        QFETCH(QString, kind);
        // The products file is left out here, so that its path is free for the FIFO, the link, the
        // folder or the large file made below.
        const TempContent content({{"forms/styles.json", kSharedStyles}});
        const QString file = content.root() + "/ordering/products.json";
        QVERIFY(QDir().mkpath(content.root() + "/ordering"));
        // Nothing ever opens the other end of this FIFO. An ordinary open for reading would wait
        // for a writer, and the test would hang instead of failing.
        if (kind == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        else if (kind == "zero")
            QVERIFY(QFile::link("/dev/zero", file));
        else if (kind == "folder")
            QVERIFY(QDir().mkdir(file));
        else {
            QFile big(file);
            QVERIFY(big.open(QIODevice::WriteOnly));
            // One byte above the limit, the smallest size that must be refused. resize() sets the
            // length without the test having to write any content.
            QVERIFY(big.resize(kContentFileLimit + 1));
        }
        const QStringList problems = checkContent(content.descriptions(), {file});
        QCOMPARE(problems.size(), 1);
        QVERIFY2(problems[0].startsWith(file + ": cannot be read: "), qPrintable(problems[0]));
        // A data file that the descriptions name is read the same way.
        const Result<QJsonObject> read = readJsonObject(file);
        QVERIFY(!read.ok());
        // The very same message from both ways of reading. The check and the reader of data files
        // must agree on what can be read, or a file could pass one and stop the other.
        QCOMPARE(read.error(), problems[0]);
    }

    // The check covers text files: one out of canonical form, and one without its
    // description, which would set nothing.
    void theCheckReportsTextFiles() {
        const TempContent content({
            {"forms/styles.json", kSharedStyles},
            {"forms/a/frmX.json", kTextsWindow},
            {"forms/a/frmX.txt", "\n[L1]\nx"},
            {"forms/a/frmGone.txt", "[L1]\nx\n"},
        });
        const Descriptions descriptions = content.descriptions();
        const QString dir = content.root() + "/forms/a/";
        // The rest of the tree is left out so that the two problems counted below are those of the
        // text files alone. The comparison after it also fixes the order in which the files are
        // listed.
        const QStringList files = contentFiles(descriptions).filter(".txt");
        QCOMPARE(files, (QStringList{dir + "frmGone.txt", dir + "frmX.txt"}));
        QStringList problems = checkContent(descriptions, files);
        // Sorted because the order of the problems is not what is tested. Both begin with the same
        // folder, so frmGone comes before frmX.
        problems.sort();
        QCOMPARE(problems.size(), 2);
        QVERIFY2(
            problems[0].startsWith(dir + "frmGone.txt: a text file without its description " + dir + "frmGone.json"),
            qPrintable(problems[0]));
        // This text has an empty line before its first header and no line break at its end, yet it
        // counts as one problem: the file as a whole is compared with its canonical form.
        QVERIFY2(problems[1].startsWith(dir + "frmX.txt: not in canonical form"), qPrintable(problems[1]));
    }

    // The program finds its descriptions from the list the build made of them: a list that
    // missed a window, or one compiled in apart (the tests' own), would lose it.
    void theProgramFindsEveryDescriptionTheSourceTreeHolds() {
        QCOMPARE(Descriptions::builtIn().names(), sourceTree().names());
        // The name alone is not enough: the built-in list could hold a window whose file was not
        // compiled in. QFile::exists works for resource paths as well, so this opens nothing.
        for (const QString& name : Descriptions::builtIn().names())
            QVERIFY2(QFile::exists(Descriptions::builtIn().path(name)), qPrintable(name));
    }

    // A window read without its controls, to show before them, is the window the whole
    // description gives.
    void theWindowPartIsTheWholesWindow_data() {
        QTest::addColumn<QString>("name");
        for (const QString& name : describedWindows())
            QTest::newRow(qPrintable(name)) << name;
    }
    void theWindowPartIsTheWholesWindow() {
        QFETCH(QString, name);
        const BuiltInForm window = builtInWindow(name);
        QVERIFY2(window, qPrintable(window.error()));
        QVERIFY(window->controls.isEmpty());
        // A copy, because its controls and print list are cleared for the comparison and the form
        // returned by builtInForm should stay as it is.
        ResolvedForm whole = *builtInForm(name);
        whole.controls.clear();
        // The print list names labels among the controls, so it can only be read together with
        // them and is missing from the window part. Caption, size, menu and the other window keys
        // have to agree.
        whole.printList.clear();
        QCOMPARE(printResolved(*window), printResolved(whole));
    }

    // The window part is parsed with the controls' value cut out by a scan of the text: the
    // scan finds the outer key whatever its value holds, and leaves any text it cannot follow
    // as it is, for the parser to name what is wrong.
    // clang-format off
    void theControlsAreCutOutByTheirOuterKeyOnly_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QByteArray>("cut");
        // The whole value goes, nested brackets included, and "[]" takes its place, so the text
        // remains valid JSON with the same keys. Where both columns are equal, the scan has to
        // leave the text alone.
        QTest::newRow("first") << QByteArray("{\"controls\": [1, {\"a\": [2]}], \"caption\": \"x\"}")
                               << QByteArray("{\"controls\": [], \"caption\": \"x\"}");
        QTest::newRow("last, over lines") << QByteArray("{\n  \"state\" : true ,\n  \"controls\" :\n [ {} ]\n}")
                                          << QByteArray("{\n  \"state\" : true ,\n  \"controls\" :\n []\n}");
        // Brackets inside strings must not be counted. The first string in the list ends in an
        // escaped backslash, so the quote after it closes the string; in the second the quote is
        // escaped and does not. A scan that mixed these up would cut at the wrong bracket.
        QTest::newRow("brackets and quotes in strings")
            << QByteArray("{\"caption\": \"a \\\"[{\\\" b\", \"controls\": [{\"text\": \"]}\\\\\"}, {\"text\": \"\\\"}\"}], \"x\": 1}")
            << QByteArray("{\"caption\": \"a \\\"[{\\\" b\", \"controls\": [], \"x\": 1}");
        // The key is present, but in an object within "menu". Cutting there would change the menu,
        // so the scan has to keep track of the depth.
        QTest::newRow("the key held deeper") << QByteArray("{\"menu\": {\"controls\": [1]}, \"caption\": \"c\"}")
                                             << QByteArray("{\"menu\": {\"controls\": [1]}, \"caption\": \"c\"}");
        QTest::newRow("the key as a value") << QByteArray("{\"caption\": \"controls\", \"x\": [\"controls\"]}")
                                            << QByteArray("{\"caption\": \"controls\", \"x\": [\"controls\"]}");
        QTest::newRow("not an object") << QByteArray("[{\"controls\": [1]}]") << QByteArray("[{\"controls\": [1]}]");
        // The list is never closed, as its last bracket stands inside a string. The scan finds no
        // end and returns the text unchanged.
        QTest::newRow("cut short") << QByteArray("{\"controls\": [1, \"]\"") << QByteArray("{\"controls\": [1, \"]\"");
        QTest::newRow("no colon") << QByteArray("{\"caption\" \"x\", \"controls\": [1]}")
                                  << QByteArray("{\"caption\" \"x\", \"controls\": [1]}");
    }
    // clang-format on
    void theControlsAreCutOutByTheirOuterKeyOnly() {
        QFETCH(QByteArray, json);
        QFETCH(QByteArray, cut);
        QCOMPARE(withOuterValue(json, "controls", "[]"), cut);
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
        const Result<ResolvedForm> compiled = readDescription(Descriptions::builtIn(), name);
        const Result<ResolvedForm> source = readDescription(sourceTree(), name);
        // Both errors are joined in the message, since either side may have failed and the error
        // of the other is then of no use.
        QVERIFY2(compiled.ok() && source.ok(), qPrintable(compiled.error() + source.error()));
        QCOMPARE(WindowTexts::besideDescription(Descriptions::builtIn().path(name)).startsWith(":/forms/"), true);
        // The text file has to exist on both sides or on neither. This tells a text file that was
        // not compiled in from other causes before the views are compared below.
        QCOMPARE(QFile::exists(WindowTexts::besideDescription(Descriptions::builtIn().path(name))),
                 QFile::exists(WindowTexts::besideDescription(sourceTree().path(name))));
        QCOMPARE(printResolved(*compiled), printResolved(*source));
    }
};

// Rows of broken descriptions (kept out of the class: moc reads it)
void addBrokenDescriptionRows() {
    // The body is placed in the object of frmX after "client", so it holds keys without the outer
    // braces. Every part in "expected" has to occur in the one error message, in any order.
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("expected");
    // The return type is written out so that the joined pieces become a QByteArray inside the
    // lambda, whatever type "+" gives, and nothing refers to a temporary afterwards.
    const auto controls = [](const QByteArray& list) -> QByteArray { return R"("controls": [)" + list + "]"; };
    // Wraps an action in one valid button, so the action is all that can be wrong. The window has
    // no other control; rows that need a frame or a box use the larger helpers below.
    const auto button = [&](const QByteArray& action) -> QByteArray {
        return controls(R"({"kind": "button", "name": "B1", "rect": [1, 2, 3, 4], "action": ")" + action + "\"}");
    };
    QTest::newRow("unknown style") << controls(R"({"name": "L1", "style": "nope", "rect": [1, 2, 3, 4]})")
                                   << QStringList{"control \"L1\"", "unknown style \"nope\""};
    QTest::newRow("style property of the wrong type")
        << controls(R"({"name": "L1", "style": "badCaption", "rect": [1, 2, 3, 4]})")
        << QStringList{"control \"L1\"", "style \"badCaption\"", "\"caption\" must be a string, not 5"};
    // No control uses this style, so the unknown key has to be noticed where the style is defined.
    QTest::newRow("style naming an unknown key")
        << QByteArray(R"("styles": {"badKey": {"kind": "label", "colour": "red"}})")
        << QStringList{"style \"badKey\"", "unknown key \"colour\""};
    QTest::newRow("style that is its own base") << controls(R"({"name": "L1", "style": "loop", "rect": [1, 2, 3, 4]})")
                                                << QStringList{"control \"L1\"", "is its own base"};
    QTest::newRow("unknown verb") << button("jump frmOne")
                                  << QStringList{"control \"B1\"", "\"jump frmOne\"", "unknown verb \"jump\""};
    QTest::newRow("a word too many") << button("close now")
                                     << QStringList{"control \"B1\"", "\"close now\"", "takes 0 word(s), not 1"};
    QTest::newRow("a window missing its name")
        << button("open") << QStringList{"control \"B1\"", "\"open\"", "takes 1 word(s), not 0"};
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
    // R1 is there and of the right kind, so the file is what is left to complain about. The row
    // after it turns this round: There.rtf exists and the box does not.
    QTest::newRow("missing program-folder file")
        << controls(R"({"kind": "richtext", "name": "R1", "rect": [1, 2, 3, 4]},)"
                    R"({"kind": "button", "name": "B1", "rect": [1, 2, 3, 4], "action": "document R1 Missing.rtf"})")
        << QStringList{"control \"B1\"", "Missing.rtf", "program folder"};
    QTest::newRow("document into a missing control")
        << button("document rtfNone There.rtf") << QStringList{"control \"B1\"", "no control rtfNone"};
    const auto frames = [&](const QByteArray& action) -> QByteArray {
        return controls(R"({"kind": "frame", "name": "F1", "rect": [1, 2, 3, 4]},)"
                        R"({"kind": "frame", "name": "F2", "rect": [1, 2, 3, 4]},)"
                        R"({"kind": "button", "name": "B1", "rect": [1, 2, 3, 4], "action": ")" +
                        action + "\"}");
    };
    QTest::newRow("show of a missing control")
        << frames("show F1 hide F3") << QStringList{"control \"B1\"", "\"show F1 hide F3\"", "no control F3"};
    QTest::newRow("hide of a missing control")
        << frames("hide fraNone") << QStringList{"control \"B1\"", "no control fraNone in this window"};
    // frmOne is described in this tree, but "show" and "hide" work on controls. That a window of
    // the name exists must not be enough.
    QTest::newRow("show naming a window")
        << frames("show frmOne") << QStringList{"control \"B1\"", "no control frmOne"};
    // "show" takes every word up to the next step word, here F1 and F2. Nothing is left for
    // "hide", and the message names the empty step and not the first one.
    QTest::newRow("hide naming nothing") << frames("show F1 F2 hide")
                                         << QStringList{"control \"B1\"", "\"hide\" names no control"};
    QTest::newRow("show naming nothing before hide")
        << frames("show hide F2") << QStringList{"control \"B1\"", "\"show\" names no control"};
    QTest::newRow("closeWindow of an unknown window")
        << frames("hide F1 closeWindow frmNowhere") << QStringList{"control \"B1\"", "no window frmNowhere"};
    QTest::newRow("closeWindow naming a control")
        << frames("closeWindow F1") << QStringList{"control \"B1\"", "no window F1"};
    // frmOne alone would be right. The second name is the window the action stands in, for which
    // "close" is the word, so the whole action is refused.
    QTest::newRow("closeWindow naming its own window")
        << frames("closeWindow frmOne frmX") << QStringList{"control \"B1\"", "\"closeWindow\" names this window"};
    QTest::newRow("closeWindow naming nothing before open")
        << frames("closeWindow open frmOne") << QStringList{"control \"B1\"", "\"closeWindow\" names no window"};
    // Both names exist, so only their number is wrong: "open" as a step takes exactly one, unlike
    // "show", "hide" and "closeWindow", which take lists.
    QTest::newRow("open step naming two windows")
        << frames("hide F1 open frmOne frmOne") << QStringList{"control \"B1\"", "\"open\" names one window"};
    QTest::newRow("open step naming nothing")
        << frames("show F1 open") << QStringList{"control \"B1\"", "\"open\" names no window"};
    QTest::newRow("open step naming a control")
        << frames("show F1 open F2") << QStringList{"control \"B1\"", "no window F2"};
    const auto topicPage = [&](const QByteArray& action) -> QByteArray {
        return controls(R"({"kind": "frame", "name": "F1", "rect": [1, 2, 3, 4]},)"
                        R"({"kind": "richtext", "name": "R1", "rect": [1, 2, 3, 4]},)"
                        R"({"kind": "label", "name": "L1", "rect": [1, 2, 3, 4]},)"
                        R"({"kind": "button", "name": "B1", "rect": [1, 2, 3, 4], "action": ")" +
                        action + "\"}");
    };
    QTest::newRow("store item missing") << topicPage("showDocument frmS rtfNone R1 F1")
                                        << QStringList{"control \"B1\"", "\"showDocument frmS rtfNone R1 F1\"",
                                                       "no item rtfNone in the document store frmS"};
    // A store is not looked up apart from its item, so an unknown store is reported as an item
    // that is not there, with both names in the message.
    QTest::newRow("store missing") << topicPage("showDocument frmNone rtfThere R1 F1")
                                   << QStringList{"control \"B1\"", "no item rtfThere in the document store frmNone"};
    // L1 exists, but as a label. The kind of the control is checked along with the name, since a
    // document can only be shown in a rich-text box.
    QTest::newRow("store document in a label")
        << topicPage("showDocument frmS rtfThere L1 F1") << QStringList{"control \"B1\"", "no rich-text box L1"};
    QTest::newRow("store document with a missing cover")
        << topicPage("showDocument frmS rtfThere R1 fraNone") << QStringList{"control \"B1\"", "no control fraNone"};
    QTest::newRow("store document without its cover")
        << topicPage("showDocument frmS rtfThere R1") << QStringList{"control \"B1\"", "takes 4 word(s), not 3"};
    // A document may go to a box of another window, which must be described and have it.
    QTest::newRow("store document into a window not described")
        << topicPage("showDocument frmS rtfThere frmNowhere.R1 F1")
        << QStringList{"control \"B1\"", "no described window frmNowhere to hold the box R1"};
    // frmX has a box R1 and frmY has none. The row makes sure that the box is looked for in the
    // window named before the dot and not in the one the action stands in.
    QTest::newRow("store document into a missing box of another window")
        << topicPage("showDocument frmS rtfThere frmY.R1 F1")
        << QStringList{"control \"B1\"", "no rich-text box R1 in the window frmY"};
    QTest::newRow("store document into a label of another window")
        << topicPage("showDocument frmS rtfThere frmY.L9 F1")
        << QStringList{"control \"B1\"", "no rich-text box L9 in the window frmY"};
    // The steps "showDocument STORE ITEM BOX" and "close".
    QTest::newRow("document step without its box")
        << topicPage("open frmY showDocument frmS rtfThere close")
        << QStringList{"control \"B1\"", "\"showDocument\" takes a store, an item and a box, not 2 word(s)"};
    // As a step, "showDocument" has no cover. F1 is no step word, so it is counted as a fourth
    // word; hiding a control would take a "hide" step of its own.
    QTest::newRow("document step with a cover")
        << topicPage("open frmY showDocument frmS rtfThere frmY.R9 F1")
        << QStringList{"control \"B1\"", "\"showDocument\" takes a store, an item and a box, not 4 word(s)"};
    QTest::newRow("document step naming a missing item")
        << topicPage("open frmY showDocument frmS rtfNone frmY.R9 close")
        << QStringList{"control \"B1\"", "no item rtfNone in the document store frmS"};
    QTest::newRow("document step into a label of this window")
        << topicPage("hide F1 showDocument frmS rtfThere L1")
        << QStringList{"control \"B1\"", "no rich-text box L1 in this window"};
    QTest::newRow("document step into a window not described")
        << topicPage("hide F1 showDocument frmS rtfThere frmNowhere.R1")
        << QStringList{"control \"B1\"", "no described window frmNowhere"};
    QTest::newRow("close step naming a window")
        << topicPage("open frmY close frmY")
        << QStringList{"control \"B1\"", "\"close\" is the last step and names nothing; \"frmY\" follows it"};
    // After "close" the window is gone, so a later step would have nothing to act on. It is
    // refused while the description is read, with the word that follows in the message.
    QTest::newRow("close step before another")
        << topicPage("hide F1 close show F1")
        << QStringList{"control \"B1\"", "\"close\" is the last step and names nothing; \"show\" follows it"};
    QTest::newRow("print of a missing box")
        << topicPage("printDocument rtfNone") << QStringList{"control \"B1\"", "no rich-text box rtfNone"};
    QTest::newRow("print hiding at no known time")
        << topicPage("printDocument R1 hideLater F1")
        << QStringList{"control \"B1\"", "\"hideLater\" is neither \"hideBefore\" nor \"hideAfter\""};
    // Either the box alone or the box with a time and a control: 1 word or 3. Two words are half
    // of the longer form.
    QTest::newRow("print hiding nothing")
        << topicPage("printDocument R1 hideBefore") << QStringList{"control \"B1\"", "takes 1 or 3 word(s), not 2"};
    QTest::newRow("print hiding a missing control")
        << topicPage("printDocument R1 hideAfter fraNone") << QStringList{"control \"B1\"", "no control fraNone"};
    // A web action names a site or mailbox of the maker, never a host or address of its own.
    QTest::newRow("web without its form")
        << button("web 5 /info/pricing.htm")
        << QStringList{"control \"B1\"", "\"web\" takes \"full\", \"www\" or \"mail\", not \"5\""};
    QTest::newRow("web naming a host for its site")
        << button("web full korvath.example.org /info/pricing.htm")
        << QStringList{"control \"B1\"", "the maker has no site korvath.example.org (sites 1 to 6)"};
    QTest::newRow("web site beyond the last")
        << button("web full 7 /upgrades.htm") << QStringList{"control \"B1\"", "the maker has no site 7"};
    QTest::newRow("web site zero") << button("web www 0") << QStringList{"control \"B1\"", "the maker has no site 0"};
    // A common conversion such as toInt would read "+5" as 5 and accept it. The site has to be
    // written as its plain number.
    QTest::newRow("web site with a sign")
        << button("web www +5 /files/QRL.exe") << QStringList{"control \"B1\"", "the maker has no site +5"};
    QTest::newRow("web without a site") << button("web www")
                                        << QStringList{"control \"B1\"", "\"web www\" takes a site and a path"};
    QTest::newRow("web path without its slash")
        << button("web full 5 info/pricing.htm")
        << QStringList{"control \"B1\"", "the path info/pricing.htm does not begin with \"/\""};
    // Words are separated by blanks, so a path with a blank in it arrives as two words, and the
    // count no longer fits the form of a site and a path.
    QTest::newRow("web path in two words")
        << button("web full 5 /info/ pricing.htm") << QStringList{"control \"B1\"", "takes a site and a path"};
    QTest::newRow("mail to a mailbox the maker lacks")
        << button("web mail sales") << QStringList{"control \"B1\"", "the maker has no mailbox sales"};
    QTest::newRow("mail to an address written out")
        << button("web mail orders@example.com")
        << QStringList{"control \"B1\"", "the maker has no mailbox orders@example.com"};
    QTest::newRow("mail without a mailbox")
        << button("web mail") << QStringList{"control \"B1\"", "\"web mail\" takes one mailbox, not 0"};
    QTest::newRow("missing picture of a button")
        << controls(R"({"kind": "button", "name": "B1", "rect": [1, 2, 3, 4], "source": ":/pictures/none.svg"})")
        << QStringList{"control \"B1\"", "\"source\"", ":/pictures/none.svg"};
    QTest::newRow("menu entry with an unknown verb")
        << QByteArray(R"("menu": [{"name": "mnuFly", "caption": "Fly", "action": "fly"}])")
        << QStringList{"menu entry 1", "unknown verb \"fly\""};
    QTest::newRow("load action without its window")
        << QByteArray(R"("onLoad": "closeThenOpen frmGone")") << QStringList{"window", "no window frmGone"};
    // The geometry common to the rows, with cells of 90 by 20; the keys passed in add the items
    // and the columns and, where needed, counts, a fill name or a parent.
    const auto grid = [](const QByteArray& keys) -> QByteArray {
        return R"("grids": [{"name": "lblCell{n}", "top": 0, "pitch": 20, "cell": [90, 20], )" + keys + "}]";
    };
    QTest::newRow("more items than cells")
        << grid(R"("items": "data/foods.json#five", "columns": [[0, 2], [100, 2]])")
        << QStringList{"grid \"lblCell{n}\"", "data/foods.json#five", "5 entries, more than the 4 cells"};
    QTest::newRow("unknown items file") << grid(R"("items": "data/none.json#five", "columns": [[0, 9]])")
                                        << QStringList{"grid \"lblCell{n}\"", "no data file \"data/none.json\""};
    QTest::newRow("unknown items list") << grid(R"("items": "data/foods.json#six", "columns": [[0, 9]])")
                                        << QStringList{"grid \"lblCell{n}\"",
                                                       "data file \"data/foods.json\" has no list \"six\""};
    // The list asked for, "six", is there once. The file is refused all the same, because "five"
    // stands in it twice and a JSON object would silently keep just one of the two.
    QTest::newRow("items list named twice in its file")
        << grid(R"("items": "data/twice.json#six", "columns": [[0, 9]])")
        << QStringList{"grid \"lblCell{n}\"", "data file \"data/twice.json\" holds the list \"five\" twice"};
    QTest::newRow("items file that is not JSON")
        << grid(R"("items": "data/broken.json#five", "columns": [[0, 9]])")
        << QStringList{"grid \"lblCell{n}\"", "data/broken.json", "not valid JSON"};
    QTest::newRow("generated name clashing with a control")
        << QByteArray(R"("controls": [{"kind": "label", "name": "lblCell2", "rect": [1, 2, 3, 4]}], )") +
               grid(R"("items": ["x", "y"], "columns": [[0, 9]])")
        << QStringList{"grid \"lblCell{n}\"", "generated name \"lblCell2\""};
    // One item in a column of nine leaves room for a blank cell. It would get the name from
    // "fill", which here is already that of the first item's cell.
    QTest::newRow("blank cell clashing with a cell")
        << grid(R"("items": ["x"], "columns": [[0, 9]], "fill": "lblCell1")")
        << QStringList{"grid \"lblCell{n}\"", "generated name \"lblCell1\""};
    // The columns have room for 6 and would take the five items. The counts add up to 4, so one
    // item would have no place, and this must not pass unnoticed.
    QTest::newRow("counts adding up to fewer items")
        << grid(R"("items": "data/foods.json#five", "columns": [[0, 3], [100, 3]], "counts": [2, 2])")
        << QStringList{"grid \"lblCell{n}\"", "\"counts\" [2, 2] adds up to 4", "hold 5"};
    // The counts add up to the right 5, so the sum alone would not find the mistake: the first
    // column would have to hold 4 in its 3 places.
    QTest::newRow("counts deeper than a column")
        << grid(R"("items": "data/foods.json#five", "columns": [[0, 3], [100, 3]], "counts": [4, 1])")
        << QStringList{"grid \"lblCell{n}\"", "column 1 holds 4, more than its 3 rows"};
    QTest::newRow("counts for fewer columns")
        << grid(R"("items": ["x"], "columns": [[0, 3], [100, 3]], "counts": [1])")
        << QStringList{"grid \"lblCell{n}\"", "\"counts\" must be 2 whole numbers"};
    QTest::newRow("unknown placeholder")
        << QByteArray(
               R"("grids": [{"name": "lbl{rank}", "items": [], "columns": [[0, 1]], "top": 0, "pitch": 1, "cell": [1, 1]}])")
        << QStringList{"grid \"lbl{rank}\"", "no placeholder {rank}"};
    QTest::newRow("grid in a missing frame") << grid(R"("items": [], "columns": [[0, 1]], "parent": "fraNone")")
                                             << QStringList{"grid \"lblCell{n}\"", "no control \"fraNone\""};
    // The span counts in full: 2 + 1 + 1 makes 4 in a table of three columns, although the row has
    // just three entries. The first row is correct, so the message has to say row 2.
    QTest::newRow("table row with more cells than columns")
        << QByteArray(R"("tables": [{"name": "tbl{row}_{col}", "left": 0, "top": 0, "rowHeight": 405,)"
                      R"( "columns": [100, 100, 100], "rows": [["a"], [{"text": "b", "span": 2}, "c", "d"]]}])")
        << QStringList{"table \"tbl{row}_{col}\", row 2", "4 cells, more than the 3 columns"};
    QTest::newRow("table row of the wrong shape")
        << QByteArray(R"("tables": [{"name": "tbl{row}_{col}", "left": 0, "top": 0, "rowHeight": 405,)"
                      R"( "columns": [100], "rows": [{"style": "x", "cell": ["a"]}]}])")
        << QStringList{"table \"tbl{row}_{col}\", row 1", "unknown key \"cell\""};
    QTest::newRow("label border of another style")
        << controls(R"({"kind": "label", "name": "L1", "rect": [1, 2, 3, 4], "borderStyle": "double"})")
        << QStringList{"control \"L1\"", "\"borderStyle\" must be \"none\" or \"single\", not \"double\""};
    QTest::newRow("show naming a missing control")
        << button("show B1 hide fraNone") << QStringList{"control \"B1\"", "no control fraNone"};
    QTest::newRow("hide naming no control") << button("hide show") << QStringList{"control \"B1\"", "names no control"};
    QTest::newRow("scroll bar moving a missing frame")
        << controls(R"({"kind": "scrollbar", "name": "VScroll1", "rect": [1, 2, 3, 4],)"
                    R"( "scroll": {"frame": "fraNone", "step": 100, "smallChange": 10, "largeChange": 10}})")
        << QStringList{"control \"VScroll1\"", "no control fraNone"};
    QTest::newRow("scroll bar without its step")
        << controls(R"({"kind": "frame", "name": "F", "rect": [1, 2, 3, 4]},)"
                    R"({"kind": "scrollbar", "name": "VScroll1", "rect": [1, 2, 3, 4],)"
                    R"( "scroll": {"frame": "F", "step": 0, "smallChange": 10, "largeChange": 10}})")
        << QStringList{"control \"VScroll1\" scroll", "\"step\" must be a whole number of at least 1, not 0"};
    QTest::newRow("unknown layout") << QByteArray(R"("layout": "nowhere")")
                                    << QStringList{"unknown layout \"nowhere\"", "layouts/nowhere.json"};
    // An entry without "kind" and "rect" changes a control of the layout. Without a control of
    // that name there is nothing to change, and the entry is too incomplete to be a new one.
    QTest::newRow("change of a control the layout does not have")
        << QByteArray(R"("layout": "page", "controls": [{"name": "lblNone", "caption": "x"}])")
        << QStringList{"control \"lblNone\"", "layout \"page\" has no control of this name"};
    QTest::newRow("removal of a control the layout does not have")
        << QByteArray(R"("layout": "page", "remove": ["cmdNone"])")
        << QStringList{"\"remove\"", "layout \"page\" has no control, grid or table \"cmdNone\""};
    const QByteArray label = R"({"kind": "label", "name": "L1", "rect": [1, 2, 3, 4]})";
    // The same label with an action, which makes it a link. A print list takes plain labels, so
    // the row using this one must fail where the first label would pass.
    const QByteArray link = R"({"kind": "label", "name": "L1", "rect": [1, 2, 3, 4], "action": "open frmOne"})";
    const auto printing = [&](const QByteArray& list, const QByteArray& labels) -> QByteArray {
        return R"("printList": )" + list + ", " + controls(labels);
    };
    QTest::newRow("print list naming no label of the window")
        << printing(R"([{"label": "L1", "breaks": 2}, {"label": "L9"}])", label)
        << QStringList{"print list entry 2", "\"L9\": no label L9 in this window"};
    QTest::newRow("print list naming a link")
        << printing(R"([{"label": "L1"}])", link) << QStringList{"print list entry 1", "\"L1\" is a link"};
    // frmOne exists in the tree, so the error is not about a missing window: a print list reaches
    // only the pages that belong to its window's own series.
    QTest::newRow("print list naming a page outside the series")
        << printing(R"([{"label": "frmOne.L1"}])", label)
        << QStringList{"print list entry 1", "frmOne is no page of this window's series"};
    // Breaks stand between two printed texts. The last entry, here also the first, has nothing
    // after it and so may not state any, even with a number that is allowed elsewhere.
    QTest::newRow("breaks after the last entry") << printing(R"([{"label": "L1", "breaks": 2}])", label)
                                                 << QStringList{"print list entry 1", "no key \"breaks\""};
    QTest::newRow("four breaks") << printing(R"([{"label": "L1", "breaks": 4}, {"label": "L1"}])", label)
                                 << QStringList{"print list entry 1", "from 0 to 3, not 4"};
    QTest::newRow("unknown key in a print list entry") << printing(R"([{"label": "L1", "suffix": "."}])", label)
                                                       << QStringList{"print list entry 1", "unknown key \"suffix\""};
    QTest::newRow("print without a print list")
        << button("print") << QStringList{"control \"B1\"", "the window has no print list"};
    QTest::newRow("a message that says nothing")
        << button("message") << QStringList{"control \"B1\"", "\"message\" says nothing"};
    QTest::newRow("unknown shape") << controls(
                                          R"({"kind": "shape", "name": "S1", "rect": [1, 2, 3, 4], "shape": "star"})")
                                   << QStringList{"control \"S1\"", "key \"shape\" must be one of", "not \"star\""};
    const auto dataLabel = [&](const QByteArray& data, const QByteArray& caption) -> QByteArray {
        return data +
               controls(R"({"kind": "label", "name": "L1", "rect": [1, 2, 3, 4], "caption": ")" + caption + "\"}");
    };
    // Ends in a comma because another key always follows it. Rows without a data file pass an
    // empty text to dataLabel instead.
    const QByteArray products = R"("data": "data/products.json", )";
    QTest::newRow("data field without a data file")
        << dataLabel("", "{{herbs.name}}")
        << QStringList{"control \"L1\"", "key \"caption\"", "{{herbs.name}} names a field", "(key \"data\")"};
    QTest::newRow("unknown data field") << dataLabel(products, "Buy {{herbs.nmae}}")
                                        << QStringList{"control \"L1\"", "key \"caption\"",
                                                       "data file \"data/products.json\" has no text \"herbs.nmae\""};
    // "herbs" leads to an object and not to a text. A field has to go all the way to a string, so
    // this is reported like a name that is not there.
    QTest::newRow("data field that is no text")
        << dataLabel(products, "{{herbs}}") << QStringList{"control \"L1\"", "has no text \"herbs\""};
    QTest::newRow("data field left open") << dataLabel(products, "Buy {{herbs.name now")
                                          << QStringList{"control \"L1\"", "\"{{herbs.name now\" has no closing"};
    QTest::newRow("data field in an action")
        << products + button("web www 3 /files/{{herbs.setup}}")
        << QStringList{"control \"B1\"", "key \"action\"", "has no text \"herbs.setup\""};
    QTest::newRow("data field in the window's caption")
        << products + R"("caption": "{{velmora.name}}")"
        << QStringList{"window", "key \"caption\"", "has no text \"velmora.name\""};
    QTest::newRow("unknown data file") << QByteArray(R"("data": "data/none.json")")
                                       << QStringList{"window", "key \"data\"", "no data file \"data/none.json\""};
    QTest::newRow("data file that is not JSON")
        << QByteArray(R"("data": "data/broken.json")") << QStringList{"window", "key \"data\"", "not valid JSON"};
    QTest::newRow("unknown pointer")
        << controls(R"({"kind": "label", "name": "L1", "rect": [1, 2, 3, 4], "cursor": "finger"})")
        << QStringList{"control \"L1\"", "key \"cursor\" must be one of", "not \"finger\""};
    QTest::newRow("longest text of no length")
        << controls(R"({"kind": "text", "name": "T1", "rect": [1, 2, 3, 4], "maxLength": 0})")
        << QStringList{"control \"T1\"", "\"maxLength\" must be a whole number of at least 1, not 0"};
    // A number in quotes is a string in JSON and is not converted. The message shows it with its
    // quotes, so it can be told from the number 4.
    QTest::newRow("longest text in words")
        << controls(R"({"kind": "text", "name": "T1", "rect": [1, 2, 3, 4], "maxLength": "4"})")
        << QStringList{"control \"T1\"", "\"maxLength\" must be a whole number of at least 1, not \"4\""};
    QTest::newRow("longest text of a label")
        << controls(R"({"kind": "label", "name": "L1", "rect": [1, 2, 3, 4], "maxLength": 4})")
        << QStringList{"control \"L1\"", "\"maxLength\" belongs to a one-line text box"};
    // Here the kind is right and "multiline" makes the difference: the longest text is a property
    // of text boxes with one line.
    QTest::newRow("longest text of a box of several lines")
        << controls(R"({"kind": "text", "name": "T1", "rect": [1, 2, 3, 4], "multiline": true, "maxLength": 4})")
        << QStringList{"control \"T1\"", "\"maxLength\" belongs to a one-line text box"};
    QTest::newRow("tab stops of a label")
        << controls(R"({"kind": "label", "name": "L1", "rect": [1, 2, 3, 4], "tabStops": 1020})")
        << QStringList{"control \"L1\"", "\"tabStops\" is for lists, not for a label"};
    QTest::newRow("a button as a table's cell")
        << controls(R"({"kind": "button", "name": "B1", "rect": [1, 2, 3, 4], "table": "lbl{row}_{col}"})")
        << QStringList{"control \"B1\"", "\"table\" is for labels, not for a button"};
    QTest::newRow("tab stops no distance apart")
        << controls(R"({"kind": "list", "name": "List1", "rect": [1, 2, 3, 4], "tabStops": 0})")
        << QStringList{"control \"List1\"", "\"tabStops\" must be a whole number of at least 1, not 0"};
    QTest::newRow("tab stops a fraction apart")
        << controls(R"({"kind": "list", "name": "List1", "rect": [1, 2, 3, 4], "tabStops": 67.5})")
        << QStringList{"control \"List1\"", "\"tabStops\" must be a whole number of at least 1, not 67.5"};
    // A window with one control that takes the focus and one that does not. The order is passed as
    // raw JSON, so that a row can also give something that is no list.
    const auto tabbing = [&](const QByteArray& order) -> QByteArray {
        return R"("tabOrder": )" + order + ", " +
               controls(R"({"kind": "text", "name": "T1", "rect": [1, 2, 3, 4]},)"
                        R"({"kind": "label", "name": "L1", "rect": [1, 2, 3, 4]})");
    };
    QTest::newRow("tab order naming no control")
        << tabbing(R"(["T1", "T9"])") << QStringList{"window", "key \"tabOrder\": no control T9 in this window"};
    QTest::newRow("tab order naming a label")
        << tabbing(R"(["L1", "T1"])") << QStringList{"window", "key \"tabOrder\": L1 is a label, which takes no focus"};
    QTest::newRow("tab order naming a control twice")
        << tabbing(R"(["T1", "T1"])") << QStringList{"window", "key \"tabOrder\": T1 is named twice"};
    QTest::newRow("tab order that is no list")
        << tabbing(R"("T1")") << QStringList{"window", "key \"tabOrder\" must be a list of strings, not \"T1\""};
}

// Rows of broken text files, for the window kTextsWindow (kept out of the class: moc reads it)
void addBrokenTextRows() {
    // The text replaces frmX.txt beside the window kTextsWindow. The expected parts carry the
    // line, counted from 1 with the empty lines included.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("text before the first header")
        << QByteArray("Stray words\n\n[L1]\nx\n") << QStringList{"line 1", "before the first header", "Stray words"};
    QTest::newRow("a control the window lacks")
        << QByteArray("[L1]\nx\n\n[Label9]\ny\n")
        << QStringList{"line 4", "[Label9]", "no control \"Label9\"", "frmX.json"};
    // L2 is the one label with a caption in the JSON. Neither source is preferred over the other;
    // having both is refused, so that no text is overridden without notice.
    QTest::newRow("a caption given inline too")
        << QByteArray("[L2]\nlong\n")
        << QStringList{"line 1", "[L2]", "control \"L2\"", "\"caption\" is set in frmX.json too"};
    QTest::newRow("a header given twice")
        << QByteArray("[L1]\na\n\n[L1]\nb\n") << QStringList{"line 4", "[L1]", "control \"L1\"", "line 1 already"};
    // For a label the bare header means the caption, so these two headers look different but set
    // the same property. The error points at the second and names the line of the first.
    QTest::newRow("a caption given twice")
        << QByteArray("[L1]\na\n\n[L1.caption]\nb\n")
        << QStringList{"line 4", "[L1.caption]", "control \"L1\"", "\"caption\" is set on line 1 too"};
    QTest::newRow("the text of a text box given twice")
        << QByteArray("[T1.text]\na\n\n[T1]\nb\n") << QStringList{"line 4", "[T1]", "control \"T1\"", "\"text\""};
    QTest::newRow("an unknown property") << QByteArray("[L1.colour]\nred\n")
                                         << QStringList{"line 1", "control \"L1\"", "unknown property \"colour\""};
    QTest::newRow("no empty line before a header")
        << QByteArray("[L1]\na\n[L3]\nb\n") << QStringList{"line 3", "[L3]", "an empty line must come before"};
    QTest::newRow("blanks on the line before a header")
        << QByteArray("[L1]\na\n \n[L3]\nb\n") << QStringList{"line 4", "[L3]", "an empty line must come before"};
    QTest::newRow("a header that is no name")
        << QByteArray("[L1]\na\n\n[Label 1]\nb\n") << QStringList{"line 4", "[Label 1]", "not a header"};
    // The author may have meant "[note]" as text, but a line made of a bracketed name alone always
    // counts as a header. It is then refused for the missing empty line, not taken into the text.
    QTest::newRow("a line of a text like a header")
        << QByteArray("[L1]\nsee\n[note]\n") << QStringList{"line 3", "[note]", "an empty line must come before"};
    QTest::newRow("carriage returns") << QByteArray("[L1]\r\na\r\n") << QStringList{"line 1", "carriage return"};
    // The byte 0xFF occurs nowhere in UTF-8. The file is refused rather than read with a
    // replacement character in its place.
    QTest::newRow("not UTF-8") << QByteArray("[L1]\n\xff\n") << QStringList{"not UTF-8"};
}

// The class with Q_OBJECT is defined in this source file and not in a header, so its generated moc
// code is included below, after the complete class.
VELMORA_TEST_MAIN(tst_descriptions, TestDescriptions)
#include "tst_descriptions.moc"

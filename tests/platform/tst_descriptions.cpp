#include "platform/description/content_check.h"
#include "platform/description/reader.h"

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

namespace {

const QString kResolvedDir = QStringLiteral(VELMORA_SOURCE_DIR "/tests/platform/data/resolved");

// The descriptions and data tables of the source tree, as the tool reads them.
const Descriptions& sourceTree() {
    static const Descriptions descriptions([] {
        DescriptionPlaces places;
        places.contentRoot = VELMORA_SOURCE_DIR "/content";
        places.extraFormDirs = {VELMORA_SOURCE_DIR "/tests/shell/data/forms"};
        places.programFolder = VELMORA_SOURCE_DIR "/content/program_folder";
        return places;
    }());
    return descriptions;
}

QByteArray fileContent(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A content tree of a few files in a temporary folder: files maps a path below content/
// to its text.
struct TempContent {
    QTemporaryDir dir;
    explicit TempContent(const QMap<QString, QByteArray>& files) {
        for (auto it = files.begin(); it != files.end(); ++it) {
            const QString path = root() + "/" + it.key();
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(it.value());
        }
        QDir().mkpath(root() + "/program_folder");
    }
    QString root() const { return dir.path() + "/content"; }
    Descriptions descriptions() const {
        DescriptionPlaces places;
        places.contentRoot = root();
        places.programFolder = root() + "/program_folder";
        return Descriptions(places);
    }
};

const QByteArray kSharedStyles =
    R"({"styles": {)"
    R"( "note": {"kind": "label", "foreground": "#000080", "font": {"bold": true, "size": 10}},)"
    R"( "smallNote": {"style": "note", "font": {"size": 8}},)"
    R"( "fixedButton": {"kind": "button", "rect": [10, 20, 300, 400], "caption": "OK"}}})";

QStringList describedWindows() { return Descriptions::builtIn().names(); }

QByteArray resolvedView(const QString& name, QString* error) {
    const ReadResult result = Descriptions::builtIn().read(name);
    if (!result.form) {
        *error = result.error;
        return {};
    }
    return printResolved(*result.form);
}

}  // namespace

class TestDescriptions : public QObject {
    Q_OBJECT
private slots:
    // What every window shows is recorded in tests/platform/data/resolved: a change of
    // how descriptions are written must not change a single resolved line.
    void everyWindowResolvesAsRecorded_data() {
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
        QVERIFY(!recorded.isEmpty());
        for (const QString& file : recorded)
            QVERIFY2(names.contains(QFileInfo(file).completeBaseName()), qPrintable(file));
    }

    // Every description and data table is kept in its canonical form, and formatting is
    // a fixed point: the canonical form of a file laid out any other way is the same bytes.
    void everyFileIsCanonicalAndFormattingIsStable_data() {
        QTest::addColumn<QString>("file");
        const QString root = VELMORA_SOURCE_DIR "/";
        for (const QString& file : contentFiles(sourceTree()))
            QTest::newRow(qPrintable(QString(file).remove(root))) << file;
    }
    void everyFileIsCanonicalAndFormattingIsStable() {
        QFETCH(QString, file);
        const QByteArray content = fileContent(file);
        const FormatResult once = canonicalContent(sourceTree(), file, content);
        QVERIFY2(once.text, qPrintable(once.error));
        QVERIFY2(*once.text == content, qPrintable(file + ": not in canonical form"));
        const QByteArray spread = QJsonDocument::fromJson(content).toJson(QJsonDocument::Indented);
        const FormatResult again = canonicalContent(sourceTree(), file, spread);
        QVERIFY2(again.text, qPrintable(again.error));
        QVERIFY2(*again.text == content, qPrintable(file + ": formatting depends on the layout it starts from"));
    }

    // The check names the file of a description that strays from its canonical form.
    void aDescriptionOutOfFormIsReported_data() {
        QTest::addColumn<QByteArray>("json");
        const QByteArray control = R"({"kind": "label", "name": "Label1", "rect": [1, 2, 3, 4]})";
        QTest::newRow("canonical") << QByteArray("{\n  \"client\": [100, 100],\n  \"controls\": [\n    " + control +
                                                 "\n  ]\n}\n");
        QTest::newRow("keys out of order")
            << QByteArray("{\n  \"controls\": [\n    " + control + "\n  ],\n  \"client\": [100, 100]\n}\n");
        QTest::newRow("a default written out")
            << QByteArray("{\n  \"client\": [100, 100],\n  \"position\": \"design\"\n}\n");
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
        out.close();
        DescriptionPlaces places;
        places.contentRoot = dir.path() + "/content";
        const Descriptions descriptions(places);
        const QStringList problems = checkContent(descriptions, contentFiles(descriptions));
        if (QByteArray(QTest::currentDataTag()) == "canonical") {
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));
            return;
        }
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
        const ReadResult one = descriptions.read("frmOne");
        QVERIFY2(one.form, qPrintable(one.error));
        const QList<ResolvedControl>& c = one.form->controls;
        QCOMPARE(c[0].kind, QString("label"));
        QCOMPARE(c[0].caption, QString("one"));
        QCOMPARE(c[0].foreground, QColor("#000080"));
        QCOMPARE(c[0].font, (ResolvedFont{"Times New Roman", 10, true, false, false}));
        QCOMPARE(c[1].foreground, QColor("#FF0000"));
        QCOMPARE(c[1].font, (ResolvedFont{"Times New Roman", 10, true, true, false}));
        QCOMPARE(c[2].font, (ResolvedFont{"Times New Roman", 8, true, false, false}));
        QCOMPARE(c[2].foreground, QColor("#000080"));
        QCOMPARE(c[3].rect, QRect(10, 20, 300, 400));
        QCOMPARE(c[3].caption, QString("OK"));
        const ReadResult two = descriptions.read("frmTwo");
        QVERIFY2(two.form, qPrintable(two.error));
        QCOMPARE(two.form->controls[0].font, (ResolvedFont{"Arial", 10, true, false, false}));
        QCOMPARE(two.form->controls[1].caption, QString("Yes"));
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
        const TempContent content({
            {"forms/styles.json", kSharedStyles},
            {"forms/not_built.json", R"({"windows": ["frmOne"]})"},
            {"program_folder/There.rtf", "{\\rtf1}"},
            {"forms/a/frmX.json", R"({"client": [100, 100], )" +
                                      (body.startsWith("\"styles\"") ? body : R"("styles": )" + styles + ", " + body) +
                                      "}"},
        });
        const ReadResult result = content.descriptions().read("frmX");
        QVERIFY(!result.form);
        QVERIFY2(result.error.startsWith(content.root() + "/forms/a/frmX.json: "), qPrintable(result.error));
        for (const QString& part : expected)
            QVERIFY2(result.error.contains(part), qPrintable(result.error + "\n  lacks: " + part));
    }

    // Actions may name a window that is not built yet only while it has no description.
    void noWindowIsBothDescribedAndNotBuilt() {
        const Descriptions& descriptions = Descriptions::builtIn();
        QVERIFY(!descriptions.notBuilt().isEmpty());
        for (const QString& name : descriptions.notBuilt())
            QVERIFY2(!descriptions.has(name), qPrintable(name + " is described and listed in not_built.json"));
    }
};

// Rows of broken descriptions (kept out of the class: moc reads it)
void addBrokenDescriptionRows() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("expected");
    const auto controls = [](const QByteArray& list) -> QByteArray { return R"("controls": [)" + list + "]"; };
    const auto button = [&](const QByteArray& action) -> QByteArray {
        return controls(R"({"kind": "button", "name": "B1", "rect": [1, 2, 3, 4], "action": ")" + action + "\"}");
    };
    QTest::newRow("unknown style") << controls(R"({"name": "L1", "style": "nope", "rect": [1, 2, 3, 4]})")
                                   << QStringList{"control \"L1\"", "unknown style \"nope\""};
    QTest::newRow("style property of the wrong type")
        << controls(R"({"name": "L1", "style": "badCaption", "rect": [1, 2, 3, 4]})")
        << QStringList{"control \"L1\"", "style \"badCaption\"", "\"caption\" must be a string, not 5"};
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
    QTest::newRow("missing program-folder file")
        << controls(R"({"kind": "richtext", "name": "R1", "rect": [1, 2, 3, 4]},)"
                    R"({"kind": "button", "name": "B1", "rect": [1, 2, 3, 4], "action": "document R1 Missing.rtf"})")
        << QStringList{"control \"B1\"", "Missing.rtf", "program folder"};
    QTest::newRow("document into a missing control")
        << button("document rtfNone There.rtf") << QStringList{"control \"B1\"", "no control rtfNone"};
    QTest::newRow("menu entry with an unknown verb")
        << QByteArray(R"("menu": [{"name": "mnuFly", "caption": "Fly", "action": "fly"}])")
        << QStringList{"menu entry 1", "unknown verb \"fly\""};
    QTest::newRow("load action without its window")
        << QByteArray(R"("onLoad": "closeThenOpen frmGone")") << QStringList{"window", "no window frmGone"};
}

QTEST_MAIN(TestDescriptions)
#include "tst_descriptions.moc"

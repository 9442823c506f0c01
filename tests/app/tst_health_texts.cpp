// The health texts of every document and page against the writing rules a machine can
// check: a supplement suggested anywhere carries its caution (content/supplement_cautions.json),
// and no text says how much of something to take or how often.
#include "description/reader.h"
#include "platform/rtf/rtf.h"
#include "support/cautions.h"
#include "support/scripted_seams.h"
#include "support/suite.h"
#include "tools/bmi_texts.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace velmora;
using namespace velmora::platform;
using namespace velmora::description;

namespace {

const QString kContent = QStringLiteral(VELMORA_SOURCE_DIR "/content");

struct Text {
    QString name;  // "store/item" of a stored document, a document's file name, a window's name
    QStringList parts;
};

// The paragraphs of an RTF document.
QStringList paragraphsOf(const QByteArray& rtf) { return rtf::plainText(rtf).split(QLatin1Char('\n')); }

// What a window says: the captions, texts and list items of its controls, a button's caption
// left out (it names where the button leads).
void addTextsOf(const QList<ResolvedControl>& controls, QStringList* parts) {
    for (const ResolvedControl& control : controls) {
        if (control.kind != QLatin1String("button")) {
            for (const QString& text : {control.caption, control.text}) {
                if (!text.isEmpty())
                    parts->append(text);
            }
            *parts += control.items;
        }
        addTextsOf(control.controls, parts);
    }
}

QStringList textsOf(const ResolvedForm& form) {
    QStringList parts;
    addTextsOf(form.controls, &parts);
    return parts;
}

// Every RTF document under content/: stored documents by store and item, others by file name.
QList<Text> documents() {
    QList<Text> found;
    QDirIterator it(kContent, {"*.rtf"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo file(it.next());
        const bool stored = file.absolutePath().contains(QLatin1String("/documents/stores/"));
        const QString name = stored ? file.dir().dirName() + "/" + file.completeBaseName() : file.completeBaseName();
        found.append({name, paragraphsOf(test::readFile(file.absoluteFilePath()))});
    }
    std::sort(found.begin(), found.end(), [](const Text& a, const Text& b) { return a.name < b.name; });
    return found;
}

Descriptions sourceDescriptions() {
    DescriptionPlaces places;
    places.contentRoot = kContent;
    places.programFolder = kContent + "/program_folder";
    return Descriptions(places);
}

QJsonObject jsonOf(const QString& file) { return QJsonDocument::fromJson(test::readFile(file)).object(); }

QStringList stringsOf(const QJsonValue& value) {
    QStringList strings;
    for (const QJsonValue& v : value.toArray())
        strings.append(v.toString());
    return strings;
}

// What the Food Selector names beyond its description: the lines of its food lists, the
// pane's titles and the captions of its Add button, and the cautions it shows beside them.
QStringList foodSelectorTexts() {
    const QString folder = kContent + "/food_selector/";
    QStringList parts = stringsOf(jsonOf(folder + "all_foods.json").value("lines"));
    for (const QJsonValue& list : jsonOf(folder + "source_lists.json").value("lists").toArray())
        parts += stringsOf(list.toObject().value("entries"));
    for (const QJsonValue& entry : jsonOf(folder + "display_table.json").value("entries").toArray()) {
        for (const char* key : {"key", "title", "caption"})
            parts.append(entry.toObject().value(key).toString());
    }
    for (const QJsonValue& caution : jsonOf(folder + "cautions.json").value("cautions").toArray())
        parts.append(caution.toObject().value("text").toString());
    return parts;
}

// What the BMI calculator shows beyond its description, as the calculator reads it from its
// file: its messages, the interpretation of every band, today's classes and the text of
// every information button.
QStringList bmiTexts(const QString& file) {
    const Result<tools::BmiTexts> read = tools::BmiTexts::read(file);
    if (!read.ok())
        return {read.error()};
    QStringList parts = {read->noWeight(), read->noHeight(), read->noResult(), read->today()};
    for (const tools::Sex sex : {tools::Sex::Women, tools::Sex::Men}) {
        for (const tools::Band band : {tools::Band::Underweight, tools::Band::Ideal, tools::Band::SlightlyOverweight,
                                       tools::Band::Overweight, tools::Band::Obese})
            parts.append(read->band(sex, band));
    }
    for (const tools::WeightClass weightClass : {tools::WeightClass::Underweight, tools::WeightClass::Normal,
                                                 tools::WeightClass::Overweight, tools::WeightClass::Obese})
        parts.append(read->classOf(weightClass, QStringLiteral("25.0")));
    for (const QString& button : read->informationButtons())
        parts.append(read->information(button));
    return parts;
}

// The food names the calorie lookup lists.
QStringList calorieNames() {
    return QString::fromUtf8(test::readFile(kContent + "/tools/calorie_names.txt")).split('\n', Qt::SkipEmptyParts);
}

// The lines of every therapy record, by affliction ("record Acne").
QList<Text> therapyRecords() {
    QList<Text> found;
    QDirIterator it(kContent + "/tools/therapy", {"records-*.txt"}, QDir::Files);
    while (it.hasNext()) {
        for (const QString& line : QString::fromUtf8(test::readFile(it.next())).split('\n')) {
            if (line.startsWith(QLatin1String("== ")))
                found.append({"record " + line.mid(3), {}});
            else if (!found.isEmpty() && !line.isEmpty() && !line.startsWith(QLatin1String("-- ")))
                found.last().parts.append(line);
        }
    }
    return found;
}

// The sentences of `part` that warn: a sentence (or line) in any of the words the program's
// cautions are written in, not only "caution" and "avoid" but "should not", "interacts",
// "warfarin", "only under a physician's care", "is best avoided", "side effects" and the like.
QStringList warningsOf(const QString& part) {
    static const QRegularExpression warning(
        QStringLiteral(
            "\\b(cautio\\w*|warn\\w*|poison\\w*|toxic\\w*|cyanide|liver (injury|damage)|harm(?!less)\\w*|"
            "MAO inhibitors?|must not|must never|should not|should never|shouldn't|do not|don't|never be|"
            "avoid\\w*|not for|miscarriage|fatal|banned|not a food|not foods|interact\\w*|warfarin|"
            "anticoagulant\\w*|blood[- ]thinn\\w*|(ask|consult|check with|tell|see|advice of|unless) (a|your|the) "
            "(physician|doctor|pharmacist)|(physician|doctor)'s (care|advice|supervision|guidance)|"
            "(medical|a physician's) (care|supervision)|without (a|your|the) (physician|doctor)|"
            "best avoided|not recommended|not advised|side[- ]effects?|unsafe|not safe|contraindicat\\w*|"
            "danger\\w*|overdose\\w*|adverse|hazard\\w*|allergic reactions?)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    // "U.S." and "e.g." end in a full stop without ending the sentence.
    static const QRegularExpression sentenceEnd(QStringLiteral("(?<![A-Za-z]\\.[A-Za-z]\\.)(?<=[.!?])\\s+|\\n"));
    QStringList found;
    for (const QString& sentence : description::plainText(part).split(sentenceEnd, Qt::SkipEmptyParts)) {
        if (warning.match(sentence).hasMatch())
            found.append(sentence.trimmed());
    }
    return found;
}

// The warnings of `texts` that name no row of `table` and are not among the `judged`
// sentences, as "text: sentence", then the judged sentences that no warning is. A judgment
// covers the one sentence it is, whatever its spacing, never a longer one that holds it.
QStringList unjudgedWarnings(const test::CautionTable& table, const QList<Text>& texts, const QStringList& judged) {
    QSet<QString> judgedSentences;
    for (const QString& j : judged)
        judgedSentences.insert(j.simplified());
    QSet<QString> used;
    QStringList unjudged;
    for (const Text& text : texts) {
        for (const QString& part : text.parts) {
            for (const QString& sentence : warningsOf(part)) {
                const bool named = std::any_of(
                    table.cautions.cbegin(), table.cautions.cend(),
                    [&](const test::SupplementCaution& c) { return test::namesSupplement(c, sentence); });
                const QString plain = sentence.simplified();
                const bool isJudged = judgedSentences.contains(plain);
                if (isJudged)
                    used.insert(plain);
                if (!isJudged && !named)
                    unjudged.append(text.name + ": " + sentence);
            }
        }
    }
    for (const QString& j : judged) {
        if (!used.contains(j.simplified()))
            unjudged.append("judged, but no warning says: " + j);
    }
    unjudged.removeDuplicates();
    return unjudged;
}

// Every described window.
QList<Text> pages(QStringList* problems) {
    const Descriptions descriptions = sourceDescriptions();
    QList<Text> found;
    for (const QString& name : descriptions.names()) {
        const Result<ResolvedForm> read = readDescription(descriptions, name);
        if (!read.ok())
            problems->append(read.error());
        else
            found.append({name, textsOf(*read)});
        if (name == QLatin1String("frmFoodBasket"))
            found.last().parts += foodSelectorTexts();
        if (name == QLatin1String("frmCalories"))
            found.last().parts += calorieNames();
        if (name == QLatin1String("frmBMI"))
            found.last().parts += bmiTexts(kContent + "/tools/bmi_texts.json");
    }
    return found;
}

// The therapy lookup's boxes hold a record (at design time the first one), and the window
// shows the cautions of what they suggest beneath them, in lines the records' rules read as
// warnings.
const char* kTherapyLookup = "frmNutritionTherapy";
QStringList withShownCautions(const test::CautionTable& table, const QStringList& parts) {
    QStringList lines;
    for (const QString& part : parts)
        lines += part.split(QLatin1Char('\n'));
    for (const QString& caution : table.cautionLines(lines))
        lines.append("Caution: " + caution);
    return lines;
}

test::CautionTable shippedTable() { return test::readCautionTable(kContent + "/supplement_cautions.json"); }

// A page of one label: a window description as a later page might write it.
QByteArray pageOf(const QString& text) {
    return R"({"client": [3000, 2000], "controls": [{"kind": "label", "name": "Label1", "rect": [0, 0, 3000, 500], )"
           R"("caption": ")" +
           text.toUtf8() +
           R"("}, {"kind": "button", "name": "cmdBorage", "rect": [0, 600, 900, 300], )"
           R"("caption": "Borage"}]})";
}

// A page of food sources: a list of the entries and a note beside it.
QByteArray listPageOf(const QStringList& entries, const QString& note) {
    QStringList items;
    for (const QString& entry : entries)
        items.append("\"" + entry + "\"");
    return R"({"client": [3000, 2000], "controls": [{"kind": "list", "name": "List1", "rect": [0, 0, 3000, 1200], )"
           R"("items": [)" +
           items.join(", ").toUtf8() +
           R"(]}, {"kind": "label", "name": "lblNote", "rect": [0, 1300, 3000, 600], )"
           R"("caption": ")" +
           note.toUtf8() + R"("}]})";
}

// A stored document of a title and one paragraph.
QByteArray documentOf(const QString& paragraph) {
    return R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\froman Times New Roman;}})"
           R"(\pard\li142\b\fs26 Fixture\b0\par\pard\li142\fs22 )" +
           paragraph.toLatin1() + R"(\par})";
}

}  // namespace

class TestHealthTexts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        table = shippedTable();
        QVERIFY2(table.problem.isEmpty(), qPrintable(table.problem));
        QStringList problems;
        texts = documents() + pages(&problems);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        QVERIFY(texts.size() > 200);
    }

    // A document or page that names a supplement carries its caution words beside the name,
    // unless the table lists it as naming the supplement without suggesting it.
    void everyDocumentAndPageCarriesTheCautionsOfWhatItSuggests() {
        QStringList missing;
        for (const Text& text : std::as_const(texts)) {
            if (text.name == QLatin1String(kTherapyLookup))
                missing += test::missingCautions(table, text.name, withShownCautions(table, text.parts),
                                                 test::TextParts::RecordLines);
            else
                missing += test::missingCautions(table, text.name, text.parts, test::TextParts::Paragraphs);
        }
        for (const QString& line : std::as_const(missing))  // the failure message alone is cut short
            qWarning().noquote() << line;
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join('\n')));
    }

    // A food or herb of the window rule is named by exactly the windows its row lists, so a
    // list that gains such an entry is seen, with the window that must now show its caution.
    void theWindowsOfEachFoodCautionAreThoseThatNameIt() {
        QHash<QString, QStringList> windows;
        for (const Text& text : std::as_const(texts)) {
            if (text.name.startsWith(QLatin1String("frm")) && !text.name.contains('/'))
                windows.insert(text.name, text.parts);
        }
        const QStringList unlisted = test::unlistedWindows(table, windows);
        for (const QString& line : unlisted)
            qWarning().noquote() << line;
        QVERIFY2(unlisted.isEmpty(), qPrintable(unlisted.join('\n')));
    }

    // Whatever the program warns of anywhere (a page, a document, a therapy record, the Food
    // Selector's cautions) names a row of the table, whose words every text that names it
    // then carries; or it is judged, with the reason, in data/judged_warnings.json (a
    // condition's advice, a medicine, a thing no list names). So a warning written about a
    // new herb fails here until the table has its row.
    void everyWarningNamesARowOrIsJudged() {
        const QJsonArray groups = jsonOf(VELMORA_TEST_DATA "/judged_warnings.json").value("judged").toArray();
        QStringList judged;
        for (const QJsonValue& group : groups)
            judged += stringsOf(group.toObject().value("sentences"));
        QVERIFY(!judged.isEmpty());
        const QStringList unjudged = unjudgedWarnings(table, texts + therapyRecords(), judged);
        for (const QString& line : std::as_const(unjudged))
            qWarning().noquote() << line;
        QVERIFY2(unjudged.isEmpty(), qPrintable(unjudged.join('\n')));
    }

    // Warnings as a later edit might write them, each in a sentence of its own: a warning in
    // any words is seen, a judgment covers its own sentence only, and a warning that names
    // a row (in any case or number) is the row's to carry.
    void aWarningInOtherWordsIsSeen_data() {
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<QStringList>("judged");
        QTest::addColumn<QStringList>("unjudged");
        const auto seen = [](const QString& sentence) { return QStringList{"fixture: " + sentence}; };
        for (const char* sentence :
             {"Such teas should not be drunk by people taking medicines for the heart.",
              "The tea may interact with medicines for the heart.",
              "Heavy drinkers take it only under a physician's care.", "The tea weakens warfarin.",
              "Strong tea is not recommended for children.", "Ask your doctor before drinking such teas.",
              "Its side effects include nausea.", "Large amounts of the tea are unsafe.",
              "The tea is contraindicated with a stomach ulcer."})
            QTest::newRow(sentence) << QStringList{sentence} << QStringList{} << seen(sentence);
        QTest::newRow("a warning of two sentences, one judged")
            << QStringList{"Caution: do not drive after such teas. Strong tea is not advised for children."}
            << QStringList{"Strong tea is not advised for children."} << seen("Caution: do not drive after such teas.");
        QTest::newRow("a judgment shorter than its sentence")
            << QStringList{"Caution: such teas may keep one awake."} << QStringList{"Caution:"}
            << QStringList{"fixture: Caution: such teas may keep one awake.", "judged, but no warning says: Caution:"};
        QTest::newRow("a judgment of the whole sentence, spaced otherwise")
            << QStringList{"Caution:  such teas   may keep\tone awake."}
            << QStringList{"Caution: such teas may keep one awake."} << QStringList{};
        QTest::newRow("a judged sentence inside a longer one")
            << QStringList{"Caution: such teas may keep one awake, and should not be drunk late."}
            << QStringList{"Caution: such teas may keep one awake"}
            << QStringList{"fixture: Caution: such teas may keep one awake, and should not be drunk late.",
                           "judged, but no warning says: Caution: such teas may keep one awake"};
        QTest::newRow("a judged sentence with an abbreviation inside")
            << QStringList{"The U.S. agency says children should not drink strong tea, e.g. in the evening. It keeps."}
            << QStringList{"The U.S. agency says children should not drink strong tea, e.g. in the evening."}
            << QStringList{};
        QTest::newRow("a warning naming a row in Title Case and the plural")
            << QStringList{"Bitter Melons should not be eaten in pregnancy."} << QStringList{} << QStringList{};
    }
    void aWarningInOtherWordsIsSeen() {
        QFETCH(QStringList, parts);
        QFETCH(QStringList, judged);
        QFETCH(QStringList, unjudged);
        QCOMPARE(unjudgedWarnings(table, {{"fixture", parts}}, judged), unjudged);
    }

    // Every row of the table names something a text the user sees names: a page, a
    // document, a therapy record (whose band shows the row) or a line of the Food Selector,
    // the calorie lookup or the BMI calculator. A row whose names stand nowhere cautions
    // nothing, and the thing it was written for goes bare wherever it is named otherwise.
    void everyRowReachesATextTheUserSees() {
        QList<QStringList> shown;
        for (const Text& text : texts + therapyRecords())
            shown.append(text.parts);
        QCOMPARE(test::rowsNamedNowhere(table, shown), QStringList());
    }
    void aRowThatReachesNoTextFails_data() {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QStringList>("nowhere");
        // Green tea named only as its extract, as the table had it: the weight-loss text,
        // the records and the lists name green tea, never its extract.
        QTest::newRow("green tea as its extract alone")
            << QByteArray(
                   R"({"names": ["Green tea extract", "Green tea extracts"], "supplement": "Green tea extract", )"
                   R"("words": ["has rarely caused liver injury"]})")
            << QStringList{"Green tea extract"};
        QTest::newRow("green tea") << QByteArray(R"({"names": ["Green tea"], "supplement": "Green tea", )"
                                                 R"("words": ["has rarely caused liver injury"]})")
                                   << QStringList{};
        QTest::newRow("a food of the window rule that no window lists")
            << QByteArray(R"({"names": ["Durian"], "supplement": "Durian", "windows": [], "words": ["w"]})")
            << QStringList{"Durian"};
    }
    void aRowThatReachesNoTextFails() {
        QFETCH(QByteArray, row);
        QFETCH(QStringList, nowhere);
        const test::CautionTable fixture = test::CautionTable::read(R"({"cautions": [)" + row + "]}", "fixture");
        QVERIFY2(fixture.problem.isEmpty(), qPrintable(fixture.problem));
        // Texts as the weight-loss text, a record and a list of foods name green tea.
        const QList<QStringList> shown = {
            {"Herbs, teas and enzymes may assist, such as psyllium, green tea and digestive enzymes."},
            {"Green tea", "Vitamin C - may support the skin"},
            {"Coffee", "Black tea", "Green tea"}};
        QCOMPARE(test::rowsNamedNowhere(fixture, shown), nowhere);
    }

    // A caution leads with the condition or the danger, never with an instruction to take
    // that grants it under a condition named after it: in the table's sentences (the
    // therapy lookup's band), and in every page, document, record and line the user reads.
    void noCautionOpensWithAnInstructionToTake() {
        QStringList found;
        for (const description::CautionSentence& forms : std::as_const(table.sentences)) {
            for (const QString& clause : test::clausesOpeningWithTake(forms.one + "\n" + forms.several))
                found.append("the table's sentences: " + clause);
        }
        for (const Text& text : texts + therapyRecords()) {
            for (const QString& part : text.parts) {
                for (const QString& clause : test::clausesOpeningWithTake(part))
                    found.append(text.name + ": " + clause);
            }
        }
        found.removeDuplicates();
        for (const QString& line : std::as_const(found))
            qWarning().noquote() << line;
        QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
    }
    void aCautionOpeningWithTakeFails_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        const auto same = [](const QString& text) { return QStringList{text}; };
        // The sentences of the table and pages as they stood.
        for (const char* sentence :
             {"Take it in pregnancy or breast-feeding only on a physician's advice.",
              "Take its supplements with kidney disease only as a physician advises.",
              "Take them with Parkinson's disease only on a physician's advice, as they may weaken levodopa.",
              "As a diuretic herb, it is to be taken with diuretic medicines or heart or kidney disease only on the "
              "physician's advice."})
            QTest::newRow(sentence) << QString(sentence) << same(sentence);
        QTest::newRow("after a semicolon")
            << "Caution: Dandelion is a diuretic herb; take it with diuretic medicines or heart or kidney disease "
               "only on the physician's advice."
            << QStringList{
                   "take it with diuretic medicines or heart or kidney disease only on the physician's advice."};
        QTest::newRow("after a comma and \"and\"")
            << "With thyroid hormone ask a physician before taking carnitine, and take it in pregnancy or "
               "breast-feeding only on a physician's advice."
            << QStringList{"and take it in pregnancy or breast-feeding only on a physician's advice."};
        QTest::newRow("should take")
            << "Caution: those who take alpha-lipoic acid need the physician's advice with diabetes medicines, and "
               "should take it with a lack of thiamine only on a physician's advice."
            << QStringList{"and should take it with a lack of thiamine only on a physician's advice."};
        QTest::newRow("a spacing beside a permission")
            << "Take chromium well apart from thyroid hormone, and with kidney disease only as a physician advises."
            << same(
                   "Take chromium well apart from thyroid hormone, and with kidney disease only as a physician "
                   "advises.");
        // What stands: the condition or the danger first, and spacings.
        for (const char* sentence :
             {"In pregnancy or breast-feeding, do not take it unless a physician advises it.",
              "With diuretic medicines or heart or kidney disease, take dandelion only on a physician's advice.",
              "In pregnancy, in breast-feeding or with a hormone-sensitive condition take more than food amounts "
              "only on a physician's advice.",
              "Take thyroid hormone 4 hours before or after it.",
              "Take tetracycline and quinolone antibiotics at least 2 hours before or 4 to 6 hours after it.",
              "Take it apart from medicines, as it can slow their absorption.",
              "Caution: Licorice root affects salt and potassium balance and blood pressure; take it only as the "
              "physician advises",
              "Liver is very rich in preformed vitamin A, in pregnancy to be avoided or taken only on a physician's "
              "advice."})
            QTest::newRow(sentence) << QString(sentence) << QStringList{};
    }
    void aCautionOpeningWithTakeFails() {
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        QCOMPARE(test::clausesOpeningWithTake(text), found);
    }

    // The BMI calculator's texts are read as the calculator shows them, with the window's
    // own: a weight-loss text that suggests a supplement bare fails.
    void theBmiTextsAreHeldToTheRule() {
        const auto bmi = std::find_if(texts.cbegin(), texts.cend(), [](const Text& t) { return t.name == "frmBMI"; });
        QVERIFY(bmi != texts.cend());
        const QStringList shown = bmiTexts(kContent + "/tools/bmi_texts.json");
        QVERIFY(shown.size() > 20);
        for (const QString& text : shown)
            QVERIFY2(bmi->parts.contains(text), qPrintable("frmBMI does not read: " + text));
        QJsonObject fixture = jsonOf(kContent + "/tools/bmi_texts.json");
        QJsonArray information = fixture.value("information").toArray();
        for (qsizetype i = 0; i < information.size(); ++i) {
            if (information.at(i).toObject().value("button") == QLatin1String("Command7"))
                information.replace(
                    i, QJsonObject{{"button", "Command7"}, {"lines", QJsonArray{"Psyllium and chromium may assist."}}});
        }
        fixture.insert("information", information);
        QTemporaryDir dir;
        QFile file(dir.filePath("bmi_texts.json"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(fixture).toJson());
        file.close();
        QCOMPARE(
            test::missingCautions(table, "frmBMI", bmiTexts(file.fileName()), test::TextParts::Paragraphs),
            (QStringList{"frmBMI: Chromium without \"may lower blood sugar\"",
                         "frmBMI: Chromium without \"need the physician's advice with diabetes medicines\"",
                         "frmBMI: Psyllium without \"take other medicines well apart from\"",
                         "frmBMI: Psyllium without \"with plenty of water\"",
                         "frmBMI: Psyllium without \"should not be used by people who have difficulty swallowing\"",
                         "frmBMI: Psyllium without \"people allergic to psyllium must avoid it\""}));
    }

    // Pages that list a food or herb in an entry that cannot carry words, as a later edit
    // might write them: the page shows the caution in a text that names it, or fails.
    void aListedHerbWithoutItsCautionFails_data() {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QStringList>("missing");
        const QString comfrey = "frmFixture: Comfrey without \"harms the liver\"";
        QTest::newRow("comfrey root, no note") << QStringList{"Parsley", "Comfrey root"} << "" << QStringList{comfrey};
        QTest::newRow("comfrey root, a note on another herb")
            << QStringList{"Parsley", "Comfrey root", "Chaparral"} << "Caution: chaparral harms the liver."
            << QStringList{comfrey, "frmFixture: Chaparral without \"has caused severe liver injury\""};
        QTest::newRow("comfrey root, noted in other case")
            << QStringList{"Parsley", "Comfrey root"} << "Caution: COMFREY harms the liver." << QStringList{};
        QTest::newRow("apricot seed among the sources, the note on another seed")
            << QStringList{"Apricot seed", "Peach"} << "Peach seed releases cyanide when chewed."
            << QStringList{"frmFixture: Apricot kernel without \"releases cyanide when chewed\""};
        QTest::newRow("apricot seed, noted")
            << QStringList{"Apricot seed", "Peach"} << "Apricot seed releases cyanide when chewed." << QStringList{};
        QTest::newRow("pau d'arco with one of its two cautions")
            << QStringList{"Pau D'Arco bark"} << "Pau d'arco can cause bleeding, more so with anticoagulant medicines."
            << QStringList{"frmFixture: Pau d'arco without \"not for use in pregnancy or breastfeeding\""};
        QTest::newRow("kidney alone") << QStringList{"Beef kidney", "Lamb kidney"} << "" << QStringList{};
        // A list writes a kind of a thing after its head: the thing is found all the same.
        const QString kidneyBeans = "frmFixture: Kidney bean without \"must be boiled thoroughly\"";
        QTest::newRow("kidney beans after their head")
            << QStringList{"Beans: navy, kidney"} << "" << QStringList{kidneyBeans};
        // "Flax" heading such a list is the seed, and its oil is a row of its own.
        const QString flaxseed = "frmFixture: Flaxseed without \"";
        QTest::newRow("kidney beans in brackets within a list")
            << QStringList{"Flax, Purslane, Beans (Navy, Kidney, Green, etc.), Lettuce"} << ""
            << QStringList{flaxseed + "with a narrowed or blocked bowel should not take\"",
                           flaxseed + "apart from medicines, as it can slow their absorption\"",
                           flaxseed +
                               "in pregnancy, in breast-feeding or with a hormone-sensitive condition take more "
                               "than food amounts only on a physician's advice\"",
                           kidneyBeans};
        QTest::newRow("flaxseed oil, not the seed")
            << QStringList{"Flaxseed oil", "Walnut"} << ""
            << QStringList{
                   "frmFixture: Flax oil without \"with anticoagulant medicines ask a physician before taking\""};
        QTest::newRow("wild cherry turned about")
            << QStringList{"Cherry, wild"} << ""
            << QStringList{
                   "frmFixture: Wild cherry without \"bark, stems, leaves and pits release cyanide; only the "
                   "ripe fruit's flesh is food\""};
        QTest::newRow("Brazil nuts under their kind")
            << QStringList{"Nuts: Brazil"} << ""
            << QStringList{
                   "frmFixture: Brazil nut without \"can hold 70-90 mcg of selenium in one nut; the adult "
                   "upper level is 400 mcg a day\""};
        const QString liver =
            "frmFixture: Liver without \"very rich in preformed vitamin A, in pregnancy to be "
            "avoided or taken only on a physician's advice\"";
        QTest::newRow("liver of two kinds") << QStringList{"Liver: calf, chicken"} << "" << QStringList{liver};
        QTest::newRow("liver among others") << QStringList{"Parsley; Liver"} << "" << QStringList{liver};
        QTest::newRow("liver, noted")
            << QStringList{"Liver: various"}
            << "Liver, as a food, is very rich in preformed vitamin A, in pregnancy to be avoided or taken only on a "
               "physician's advice."
            << QStringList{};
        // A list writes names in the plural, after a word of their kind, and kinds that
        // share their last word.
        QTest::newRow("livers of four kinds")
            << QStringList{"Calf-, beef-, lamb- and chicken livers"} << "" << QStringList{liver};
        QTest::newRow("cow liver among foods")
            << QStringList{"Egg yolk, cow liver, butter"} << "" << QStringList{liver};
        QTest::newRow("kinds sharing a last word, the last of them no row")
            << QStringList{"Apricot- and almond kernels"} << ""
            << QStringList{"frmFixture: Apricot kernel without \"releases cyanide when chewed\""};
        QTest::newRow("the liver among organs")
            << QStringList{"Parsley"} << "Protects the heart, the liver, the kidneys." << QStringList{};
        QTest::newRow("the liver as an organ")
            << QStringList{"Parsley"} << "Protects nerves, liver, heart. Liver disease needs a physician."
            << QStringList{};
    }
    void aListedHerbWithoutItsCautionFails() {
        QFETCH(QStringList, entries);
        QFETCH(QString, note);
        QFETCH(QStringList, missing);
        const Result<ResolvedForm> read = parseDescription(sourceDescriptions(), listPageOf(entries, note),
                                                           kContent + "/forms/tools/frmFixture.json");
        QVERIFY2(read.ok(), qPrintable(read.error()));
        QCOMPARE(test::missingCautions(table, read->name, textsOf(*read), test::TextParts::Paragraphs), missing);
    }

    // Each line of the Food Selector's lists that names a food or herb of the window rule
    // has a caution of its own, which the pane shows as the line is picked.
    void everyHarmfulLineOfTheFoodSelectorHasItsCaution() {
        const QString folder = kContent + "/food_selector/";
        QHash<QString, QString> cautions;
        for (const QJsonValue& row : jsonOf(folder + "cautions.json").value("cautions").toArray()) {
            for (const QString& line : stringsOf(row.toObject().value("lines")))
                cautions.insert(line, row.toObject().value("text").toString());
        }
        QStringList lines = stringsOf(jsonOf(folder + "all_foods.json").value("lines"));
        for (const QJsonValue& list : jsonOf(folder + "source_lists.json").value("lists").toArray())
            lines += stringsOf(list.toObject().value("entries"));
        test::CautionTable foods = table;
        foods.mentions.clear();
        foods.cautions.removeIf([](const test::SupplementCaution& c) { return !c.windowRule; });
        QStringList missing;
        for (const QString& line : std::as_const(lines))
            missing += test::missingCautions(foods, "frmFoodBasket " + line, {line, cautions.value(line)},
                                             test::TextParts::Paragraphs);
        missing.removeDuplicates();
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join('\n')));
    }

    // A food or herb that every window naming it must caution cannot be waved through as a
    // mere mention, and the windows its row lists must be the windows that name it.
    void aFoodCautionTakesNoMentionAndListsItsWindows_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QStringList>("unlisted");
        const QByteArray comfrey = R"({"names": ["Comfrey", "Comfrey root"], "supplement": "Comfrey", )"
                                   R"("windows": ["frmA"], "words": ["harms the liver"]})";
        QTest::newRow("listed as a mention")
            << QByteArray(R"({"cautions": [)" + comfrey +
                          R"(], "mentions": [{"text": "frmA", "supplements": ["Comfrey"]}]})")
            << "table.json: frmA mentions Comfrey, which every window that names it must show its caution for"
            << QStringList{};
        QTest::newRow("windows as listed") << QByteArray(R"({"cautions": [)" + comfrey + "]}") << "" << QStringList{};
        QTest::newRow("a window more and one less")
            << QByteArray(R"({"cautions": [)" + QByteArray(comfrey).replace("frmA", "frmB") + "]}") << ""
            << QStringList{"frmA names Comfrey, which the table does not list",
                           "frmB is listed for Comfrey, which it does not name"};
    }
    void aFoodCautionTakesNoMentionAndListsItsWindows() {
        QFETCH(QByteArray, json);
        QFETCH(QString, problem);
        QFETCH(QStringList, unlisted);
        QTemporaryDir dir;
        QFile file(dir.filePath("table.json"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(json);
        file.close();
        const test::CautionTable read = test::readCautionTable(file.fileName());
        QCOMPARE(read.problem.section(QLatin1Char('/'), -1), problem);
        if (!problem.isEmpty())
            return;
        const QHash<QString, QStringList> windows = {{"frmA", {"Kelp", "Comfrey Root"}}, {"frmB", {"Kelp"}}};
        QCOMPARE(test::unlistedWindows(read, windows), unlisted);
    }

    // The texts the table lists as mere mentions exist.
    void everyListedMentionIsADocumentOrPage() {
        QStringList names;
        for (const Text& text : std::as_const(texts))
            names.append(text.name);
        for (auto it = table.mentions.cbegin(); it != table.mentions.cend(); ++it)
            QVERIFY2(names.contains(it.key()), qPrintable(it.key() + " is no document or page"));
    }

    // Documents and pages as a later edit might write them, against the shipped table.
    void aTextWithoutItsCautionFails_data() {
        QTest::addColumn<bool>("page");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("missing");
        const QString anticoagulants = "with anticoagulant medicines ask a physician before taking";
        const QString carnitineThyroid = "with thyroid hormone or a seizure disorder ask a physician before taking";
        const QString carnitinePregnancy = "in pregnancy or breast-feeding, do not take";
        QTest::newRow("page, carnitine without its caution")
            << true << "Carnitine has been studied for heart conditions."
            << QStringList{"frmFixture: L-Carnitine without \"" + anticoagulants + "\"",
                           "frmFixture: L-Carnitine without \"" + carnitineThyroid + "\"",
                           "frmFixture: L-Carnitine without \"" + carnitinePregnancy + "\""};
        QTest::newRow("page, carnitine cautioned")
            << true
            << "Carnitine has been studied for heart conditions; " + anticoagulants + " carnitine, and " +
                   carnitineThyroid + " it; " + carnitinePregnancy + " it unless a physician advises it."
            << QStringList{};
        QTest::newRow("page, beta-carotene and its caution apart")
            << true << "Beta-carotene may support the skin. Smokers should not take such supplements."
            << QStringList{"frmFixture: Beta-carotene without \"smokers should not take beta-carotene supplements\""};
        // N-acetylglucosamine is a supplement of its own: "glucosamine" inside it is no whole
        // word, and its caution is asked for under its own name.
        QTest::newRow("page, N-acetylglucosamine without its caution")
            << true << "N-acetylglucosamine has been used for joint problems."
            << QStringList{"frmFixture: N-acetylglucosamine without \"" + anticoagulants + "\""};
        QTest::newRow("page, N-acetylglucosamine cautioned")
            << true << "N-acetylglucosamine has been used for joints; " + anticoagulants + " N-acetylglucosamine."
            << QStringList{};
        QTest::newRow("page, zinc suggested")
            << true << "Zinc supplements may help wound healing."
            << QStringList{
                   "frmFixture: Zinc without \"tetracycline and quinolone antibiotics at least 2 hours before or 4 "
                   "to 6 hours after\"",
                   "frmFixture: Zinc without \"penicillamine 2 hours apart from\""};
        // A caution's words may name another supplement ("iron overload" in that of vitamin C):
        // the name there suggests nothing, the same name beside them does.
        QTest::newRow("page, vitamin C cautioned, iron only inside its caution")
            << true
            << "Vitamin C may support the immune response; with kidney stones or iron overload ask a physician before "
               "taking it."
            << QStringList{};
        QTest::newRow("page, iron suggested beside the caution of vitamin C")
            << true
            << "Vitamin C and iron may support the blood; with kidney stones or iron overload ask a physician before "
               "taking vitamin C."
            << QStringList{
                   "frmFixture: Iron without \"accidental overdose can be fatal to young children\"",
                   "frmFixture: Iron without \"not for use with iron overload\"",
                   "frmFixture: Iron without \"tetracycline and quinolone antibiotics at least 2 hours before or 4 "
                   "to 6 hours after\"",
                   "frmFixture: Iron without \"thyroid hormone 4 hours before or after\"",
                   "frmFixture: Iron without \"levodopa well apart from\""};
        // Names are found whatever their case and number; an abbreviation only as written.
        QTest::newRow("page, names in Title Case")
            << true << "Bitter Melon, Barley Grass and Alpha-Lipoic Acid (ALA) have been used for blood sugar."
            << QStringList{
                   "frmFixture: Alpha-lipoic acid without \"need the physician's advice with diabetes medicines\"",
                   "frmFixture: Alpha-lipoic acid without \"with a lack of thiamine, do not take\"",
                   "frmFixture: Barleygrass without \"with warfarin and other vitamin K antagonists keep vitamin K "
                   "intake steady\"",
                   "frmFixture: Bitter melon without \"not for use in pregnancy or with G6PD deficiency\"",
                   "frmFixture: Bitter melon without \"need the physician's advice with diabetes medicines\""};
        QTest::newRow("page, a name in the plural")
            << true << "Bitter melons have been eaten as a vegetable."
            << QStringList{"frmFixture: Bitter melon without \"not for use in pregnancy or with G6PD deficiency\"",
                           "frmFixture: Bitter melon without \"need the physician's advice with diabetes medicines\""};
        QTest::newRow("page, words that an abbreviation or a letter would read in any case")
            << true << "The same foods give a vitamin as well as fiber." << QStringList{};
        QTest::newRow("page, turmeric with its older caution alone")
            << true << "Turmeric has been studied for inflammation; " + anticoagulants + " turmeric."
            << QStringList{"frmFixture: Turmeric without \"supplements have rarely caused liver injury\"",
                           "frmFixture: Turmeric without \"need the physician's advice with diabetes medicines\"",
                           "frmFixture: Turmeric without \"with a bleeding disorder or before surgery ask a physician "
                           "before taking\"",
                           "frmFixture: Turmeric without \"with gallstones or other gallbladder disease ask a "
                           "physician before taking\"",
                           "frmFixture: Turmeric without \"amounts larger than those used in cooking are not for use "
                           "in pregnancy\""};
        QTest::newRow("document, borage oil with its pregnancy caution alone")
            << false << "Borage seed oil is not for use in pregnancy or with a seizure disorder."
            << QStringList{"frmSuppleStore/rtfFixture: Borage oil without \"" + anticoagulants + "\"",
                           "frmSuppleStore/rtfFixture: Borage oil without \"certified free of its "
                           "alkaloids; avoid it with liver disease\"",
                           "frmSuppleStore/rtfFixture: Borage oil without \"breast-feeding women should not take\""};
        QTest::newRow("document, licorice with the old caution")
            << false << "Licorice root in its deglycyrrhizinated form; prolonged use may lead to a potassium deficit."
            << QStringList{
                   "frmSuppleStore/rtfFixture: Licorice root without \"whole licorice root can raise blood "
                   "pressure and lower potassium; avoid it in pregnancy, with high blood pressure and with "
                   "heart or kidney disease\"",
                   "frmSuppleStore/rtfFixture: Licorice root without \"breast-feeding women should not take\"",
                   "frmSuppleStore/rtfFixture: Licorice root without \"not for children without a physician's advice\"",
                   "frmSuppleStore/rtfFixture: Licorice root without \"with diuretics, digoxin or corticosteroids "
                   "ask a physician before taking\"",
                   "frmSuppleStore/rtfFixture: Licorice root without \"people with liver disease should not take\"",
                   // "a potassium deficit" names potassium too, in a paragraph of a document
                   "frmSuppleStore/rtfFixture: Potassium without \"with kidney disease or with medicines that raise "
                   "potassium, do not take\"",
                   // and licorice root as a food or herb, whose caution every text that names it shows
                   "frmSuppleStore/rtfFixture: Licorice root as a food without \"can raise blood pressure and lower "
                   "potassium\""};
    }
    void aTextWithoutItsCautionFails() {
        QFETCH(bool, page);
        QFETCH(QString, text);
        QFETCH(QStringList, missing);
        QStringList parts;
        QString name;
        if (page) {
            const Result<ResolvedForm> read = parseDescription(sourceDescriptions(), pageOf(text),
                                                               kContent + "/forms/tools/frmFixture.json");
            QVERIFY2(read.ok(), qPrintable(read.error()));
            name = read->name;
            parts = textsOf(*read);
        } else {
            name = "frmSuppleStore/rtfFixture";
            parts = paragraphsOf(documentOf(text));
        }
        QCOMPARE(test::missingCautions(table, name, parts, test::TextParts::Paragraphs), missing);
    }

    // No document or page says how much of something to take or how often (what the
    // records are held to as well; quoted amounts of the allowance tables' dosage view are
    // figures, not words).
    void noTextGivesAnAmountToTakeInWords() {
        static const QRegularExpression dose(
            QStringLiteral(
                "\\btaken?\\b[^;.]*\\b(once|twice|\\w+ times) (a|per) day\\b|\\b(tablespoons?|teaspoons?) of "
                "(one|an?|the) oil\\b"),
            QRegularExpression::CaseInsensitiveOption);
        for (const Text& text : std::as_const(texts)) {
            for (const QString& part : text.parts)
                QVERIFY2(!dose.match(part).hasMatch(), qPrintable(text.name + ": " + part));
        }
    }

private:
    test::CautionTable table;
    QList<Text> texts;
};

VELMORA_TEST_GUILESS_MAIN(tst_health_texts, TestHealthTexts)
#include "tst_health_texts.moc"

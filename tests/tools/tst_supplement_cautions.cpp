/*
 * Pins down how a JSON table of supplement cautions is read and how it answers a record with
 * caution lines. Small tables written in place go through SupplementCautions::read, then
 * cautionLines gets the record's lines, and the answer is compared whole, so order counts as much
 * as wording. Where lines are compared, the problem text is checked first, because a refused table
 * answers with no lines and would satisfy a case that expects none. The last two tests turn to the
 * shipped table, its source file and its sentences. The tests share constants but no changing
 * state.
 */
#include "description/supplement_cautions.h"
#include "support/suite.h"

#include <QTest>

using velmora::description::SupplementCautions;

namespace {

// A table as small as the cases need: shared words, a supplement of two sets of words, names
// inside longer words and with a curly apostrophe, an abbreviation, caution words that name another
// supplement, a spacing shared by two minerals beside one of their own, two rows of one
// thing, and words with a sentence and without.
const QByteArray kTable = R"({"cautions": [
  {"names": ["Garlic"], "supplement": "Garlic", "words": ["with anticoagulant medicines ask a physician before taking"]},
  {"names": ["Carnitine"], "supplement": "L-Carnitine", "words": ["with anticoagulant medicines ask a physician before taking"]},
  {"names": ["Glucosamine"], "supplement": "Glucosamine", "words": ["with anticoagulant medicines ask a physician before taking"]},
  {"names": ["Papain"], "supplement": "Papain", "words": ["with anticoagulant medicines ask a physician before taking", "not for use in pregnancy"]},
  {"names": ["Zinc"], "supplement": "Zinc", "words": ["antibiotics 2 hours before", "penicillamine apart from"]},
  {"names": ["Calcium"], "supplement": "Calcium", "words": ["antibiotics 2 hours before", "thyroid hormone apart from"]},
  {"names": ["Iron"], "supplement": "Iron", "words": ["keep out of the reach of children", "not for use with iron overload"]},
  {"names": ["Vitamin C"], "supplement": "Vitamin C", "words": ["with kidney stones or iron overload ask a physician before taking"]},
  {"names": ["Iodine", "Kelp"], "supplement": "Iodine and kelp", "words": ["with thyroid disease ask a physician before taking"]},
  {"names": ["Raw sprouts"], "plural": true, "supplement": "Raw sprouts", "words": ["with thyroid disease ask a physician before taking"]},
  {"names": ["St John's wort"], "supplement": "St John's wort", "words": ["may cause serotonin syndrome with antidepressants"]},
  {"names": ["SAMe"], "supplement": "SAMe", "words": ["may cause serotonin syndrome with antidepressants"]},
  {"names": ["Licorice"], "supplement": "Licorice root", "words": ["whole licorice root can raise blood pressure; avoid it in pregnancy"]},
  {"names": ["Licorice root", "Licorice"], "supplement": "Licorice root as a food", "words": ["can raise blood pressure"]},
  {"names": ["Licorice candy"], "supplement": "Licorice candy", "words": ["can raise blood pressure", "holds much sugar"]}
], "mentions": [{"text": "frmBanana", "supplements": ["Zinc"]}],
"sentences": [
  {"sentence": "With anticoagulant medicines ask a physician before taking {it|them}.", "words": "with anticoagulant medicines ask a physician before taking"},
  {"sentence": "{It is|They are} not for use in pregnancy.", "words": "not for use in pregnancy"},
  {"sentence": "Take antibiotics 2 hours before {it|them}.", "words": "antibiotics 2 hours before"},
  {"sentence": "Take penicillamine apart from {it|them}.", "words": "penicillamine apart from"},
  {"sentence": "Take thyroid hormone apart from {it|them}.", "words": "thyroid hormone apart from"},
  {"sentence": "With thyroid disease ask a physician before taking {it|them}.", "words": "with thyroid disease ask a physician before taking"},
  {"sentence": "With kidney stones or iron overload ask a physician before taking {it|them}.", "words": "with kidney stones or iron overload ask a physician before taking"},
  {"sentence": "{It|They} can raise blood pressure.", "words": "can raise blood pressure"}
]})";

// This is the plural form of the sentence, for lines that name two or three supplements. It
// carries no names, so a case puts its own in front; a case with one supplement changes "them" to
// "it".
const QString kAnticoagulants = "With anticoagulant medicines ask a physician before taking them.";
// Unlike the constant above, this is a whole line with its name. The row has one name and no
// plural flag, so "{it|them}" gives "it".
const QString kVitaminC = "Vitamin C: With kidney stones or iron overload ask a physician before taking it.";
// Neither of iron's two sets of words has an entry under "sentences". The line therefore shows
// what such words become: each set gets a capital and a full stop, and both follow the one name.
const QString kIron = "Iron: Keep out of the reach of children. Not for use with iron overload.";

}  // namespace

// Qt Test runs a slot once for each row that the slot of the same name ending in _data adds, and a
// failure is reported with the row's title.
class TestSupplementCautions : public QObject {
    Q_OBJECT
private slots:
    // What the lookup shows beneath a record: each caution once, as a sentence after the
    // names of every supplement the record suggests that carries it.
    void cautionLinesOfARecord_data() {
        // The input is the record split into lines; a line's opening matters, so cases keep
        // separate lines as separate list items.
        QTest::addColumn<QStringList>("record");
        QTest::addColumn<QStringList>("shown");
        // A record that names nothing in the table gets an empty list, not a list with an empty
        // line.
        QTest::newRow("nothing suggested") << QStringList{"Probiotics", "Fresh fruit and vegetables"} << QStringList();
        // The record names vitamin C first, but zinc's row stands earlier in the table, so its
        // line comes first. Zinc's two sets of words concern the same single supplement and share
        // one line.
        QTest::newRow("zinc as a nutrient of a diet")
            << QStringList{"Vitamin C, Zinc - may support the immune response"}
            << QStringList{"Zinc: Take antibiotics 2 hours before it. Take penicillamine apart from it.", kVitaminC};
        // Each of the four lines names a supplement that has a row, so each would bring a caution
        // if its opening were ignored. "Caution:", "Avoid", "Limit" and "No" at the start turn the
        // whole line into a warning.
        QTest::newRow("named only in warnings")
            << QStringList{"Caution: Zinc binds some antibiotics", "Avoid garlic before surgery", "Limit Iron",
                           "No Papain in pregnancy"}
            << QStringList();
        // "avoid" comes after the semicolon here and not at the start, so the line still counts as
        // a suggestion.
        QTest::newRow("a warning word inside a line suggests all the same")
            << QStringList{"Foods rich in zinc; avoid alcohol"}
            << QStringList{"Zinc: Take antibiotics 2 hours before it. Take penicillamine apart from it."};
        // Garlic's row precedes papain's, which reverses the order of the record. The words both
        // carry become one line with "them", while papain's second set concerns papain alone and
        // takes "It is" from "{It is|They are}".
        QTest::newRow("shared words name every supplement, in table order")
            << QStringList{"Papain", "Garlic supplements"}
            << QStringList{"Garlic and Papain: " + kAnticoagulants, "Papain: It is not for use in pregnancy."};
        // Three names are joined with a comma and a final "and". Glucosamine carries the same
        // words and stands between them in the table, but the record does not name it, so it stays
        // out. The line shows "L-Carnitine" as the table spells it, not as the record does.
        QTest::newRow("three share the words") << QStringList{"L-carnitine", "Papain, Garlic"}
                                               << QStringList{"Garlic, L-Carnitine and Papain: " + kAnticoagulants,
                                                              "Papain: It is not for use in pregnancy."};
        // The spacing both minerals need is one line naming both, not the same words twice;
        // what each needs alone stays on a line of its own.
        QTest::newRow("a spacing two minerals share")
            << QStringList{"Calcium, Zinc"}
            << QStringList{"Zinc and Calcium: Take antibiotics 2 hours before them.",
                           "Zinc: Take penicillamine apart from it.", "Calcium: Take thyroid hormone apart from it."};
        // The condition after the dash does not take the suggestion back: iron is named, so its
        // cautions are shown.
        QTest::newRow("one supplement's two sets of words, one line")
            << QStringList{"Iron - if a physician finds a shortage"} << QStringList{kIron};
        // The record names just one of the row's two names, yet the line bears the row's full
        // title and says "them". The row has no plural flag, so the number has to follow from the
        // row itself.
        QTest::newRow("a row of two things is said of both")
            << QStringList{"Kelp tablets"}
            << QStringList{"Iodine and kelp: With thyroid disease ask a physician before taking them."};
        // This row has a single name, so "them" comes from its "plural" flag. Its words are the
        // same as those of iodine and kelp, which take the plural without a flag.
        QTest::newRow("a row named in the plural is said of them all")
            << QStringList{"Raw sprouts - in salads"}
            << QStringList{"Raw sprouts: With thyroid disease ask a physician before taking them."};
        // Licorice root as a supplement says all the food's row says: it stands alone. A row
        // of the same name that says more than it stands beside it.
        QTest::newRow("two rows of one thing, the more complete one shown")
            << QStringList{"Licorice root - has been used for the stomach"}
            << QStringList{"Licorice root: Whole licorice root can raise blood pressure; avoid it in pregnancy."};
        // The food's row says just "can raise blood pressure", which the root's words already
        // contain, so it drops out. The candy's row has those words too but adds "holds much
        // sugar", so it stays with both. Its first sentence comes from "sentences" and its second
        // straight from the words.
        QTest::newRow("a row of the same name that says more")
            << QStringList{"Licorice root", "Licorice candy"}
            << QStringList{"Licorice root: Whole licorice root can raise blood pressure; avoid it in pregnancy.",
                           "Licorice candy: It can raise blood pressure. Holds much sugar."};
        // A name counts only as a word of its own. Glucosamine has letters in front of it here;
        // iron, zinc and garlic have letters after them.
        QTest::newRow("names inside other words")
            << QStringList{"N-acetylglucosamine", "Ironwood bark", "Zincite", "Garlicky"} << QStringList();
        // The iron of "iron overload" in the caution of vitamin C suggests no iron; iron named
        // beside it does.
        QTest::newRow("a name inside caution words")
            << QStringList{"Vitamin C - with kidney stones or iron overload ask a physician before taking it"}
            << QStringList{kVitaminC};
        // The same caution words as in the case before, but this time iron also stands outside
        // them, and that one place is enough. Iron's row comes before vitamin C's, hence the
        // order.
        QTest::newRow("a name inside caution words and beside them")
            << QStringList{"Vitamin C and iron - with kidney stones or iron overload ask a physician before taking them"}
            << QStringList{kIron, kVitaminC};
        // The lines are searched as one text: a name of two words is not made of the end of
        // one line and the start of the next, nor a name's edge of a line's end.
        QTest::newRow("a name's words on two lines") << QStringList{"Vitamin", "C-rich fruit"} << QStringList();
        // "vitamin C" ends the first line and "Zinc" fills the second, so a line break has to
        // count as the edge of a word on both sides.
        QTest::newRow("names at a line's start and end")
            << QStringList{"Fruit and vitamin C", "Zinc"}
            << QStringList{"Zinc: Take antibiotics 2 hours before it. Take penicillamine apart from it.", kVitaminC};
        // A name is found whatever its case and number; an abbreviation only as written.
        QTest::newRow("names in capitals and the plural")
            << QStringList{"ST JOHN'S WORT", "Kelp Tablets", "Papains"}
            << QStringList{
                   "Papain: " + QString(kAnticoagulants).replace("them", "it") + " It is not for use in pregnancy.",
                   "Iodine and kelp: With thyroid disease ask a physician before taking them.",
                   "St John's wort: May cause serotonin syndrome with antidepressants."};
        QTest::newRow("an abbreviation as written")
            << QStringList{"The same diet as before", "SAMe - has been studied for joint pain"}
            << QStringList{"SAMe: May cause serotonin syndrome with antidepressants."};
        // The table writes a straight apostrophe and a capital S. The record's U+2019 and small s
        // must still match, and the line shown keeps the table's spelling. fromUtf8 is used
        // because the escape in a plain literal stands for several bytes.
        QTest::newRow("curly apostrophe, first letter in small")
            << QStringList{QString::fromUtf8("st John\u2019s wort")}
            << QStringList{"St John's wort: May cause serotonin syndrome with antidepressants."};
    }
    void cautionLinesOfARecord() {
        QFETCH(QStringList, record);
        QFETCH(QStringList, shown);
        // The word "fixture" is the source name given to the reader; the tests of faulty tables
        // below expect every problem text to begin with it.
        const SupplementCautions table = SupplementCautions::read(kTable, "fixture");
        QCOMPARE(table.problem, QString());
        QCOMPARE(table.cautionLines(record), shown);
    }

    // A table the program cannot trust is not read at all, and says why.
    void aFaultyTableIsRefused_data() {
        // The JSON is wrapped in QByteArray in each row because Qt Test turns a bare literal into
        // a QString, which would not fit this column's type. The problem texts rely on just that
        // conversion.
        QTest::addColumn<QByteArray>("json");
        // This is the beginning of the expected message, not all of it, so a row can leave out
        // details that follow.
        QTest::addColumn<QString>("problem");
        // Only the source name is expected here, since the rest of the message depends on how the
        // JSON parser describes the broken text.
        QTest::newRow("not JSON") << QByteArray("{\"cautions\": [") << "fixture: ";
        // A key the reader does not know refuses the table instead of being passed over. Otherwise
        // a row could carry a flag that looks as if it had an effect and has none.
        QTest::newRow("a flag that exempts a row")
            << QByteArray(
                   R"({"cautions": [{"names": ["Zinc"], "records": false, "supplement": "Zinc", "words": ["w"]}]})")
            << "fixture: a caution with the unknown key \"records\"";
        // Here the key "words" is absent; in the next row it is present but holds an empty string.
        // Both give the same message.
        QTest::newRow("no words") << QByteArray(R"({"cautions": [{"names": ["Zinc"], "supplement": "Zinc"}]})")
                                  << "fixture: a caution without supplement, names or words";
        QTest::newRow("empty words")
            << QByteArray(R"({"cautions": [{"names": ["Zinc"], "supplement": "Zinc", "words": [""]}]})")
            << "fixture: a caution without supplement, names or words";
        // The shown title may be longer than a name, as "Licorice root as a food" is in the table
        // above, but it has to be tied to one of them. "Iodine" has nothing in common with the
        // only name, "Kelp".
        QTest::newRow("shown under a name it is not known by")
            << QByteArray(R"({"cautions": [{"names": ["Kelp"], "supplement": "Iodine", "words": ["w"]}]})")
            << "fixture: Iodine is not one of its own names";
        // The caution row is sound and the fault lies in the mention: it points to "Iron", while
        // the table has just "Zinc".
        QTest::newRow("a mention of a supplement the table lacks")
            << QByteArray(R"({"cautions": [{"names": ["Zinc"], "supplement": "Zinc", "words": ["w"]}], )"
                          R"("mentions": [{"text": "frmBanana", "supplements": ["Iron"]}]})")
            << "fixture: frmBanana mentions Iron, which the table does not have";
        // The sentence holds "w" but not the whole of "w x", so finding part of the words is not
        // enough.
        QTest::newRow("a sentence without its words")
            << QByteArray(R"({"cautions": [{"names": ["Zinc"], "supplement": "Zinc", "words": ["w x"]}], )"
                          R"("sentences": [{"sentence": "Take it w.", "words": "w x"}]})")
            << "fixture: a sentence that is none, or that does not hold its words";
        // Both forms of a sentence are checked. "It harms the liver." holds "harms", but "They
        // harm the liver." does not, and a row in the plural would show the second.
        QTest::newRow("a sentence without its words in one form")
            << QByteArray(R"({"cautions": [{"names": ["Zinc"], "supplement": "Zinc", "words": ["harms"]}], )"
                          R"("sentences": [{"sentence": "{It harms|They harm} the liver.", "words": "harms"}]})")
            << "fixture: a sentence that is none, or that does not hold its words";
        // The words are in the sentence, so the missing stop is the sole fault. Sentences are put
        // one after another on a line, where the stop is what divides them.
        QTest::newRow("no full stop")
            << QByteArray(R"({"cautions": [{"names": ["Zinc"], "supplement": "Zinc", "words": ["w"]}], )"
                          R"("sentences": [{"sentence": "Take w", "words": "w"}]})")
            << "fixture: a sentence that is none, or that does not hold its words";
        // Each sentence would pass alone. Sentences are looked up by their words, so two for "w"
        // would leave it open which one is shown.
        QTest::newRow("words said twice")
            << QByteArray(R"({"cautions": [{"names": ["Zinc"], "supplement": "Zinc", "words": ["w"]}], )"
                          R"("sentences": [{"sentence": "Take w.", "words": "w"}, {"sentence": "W.", "words": "w"}]})")
            << "fixture: a sentence without words, with other keys, or for words said twice";
        // The supplement exists in the table, so the repeated text is the only fault, and the
        // message ends with that text.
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
        // The start is compared and the full message is printed on failure. An empty problem fails
        // too, because every row expects some text.
        QVERIFY2(table.problem.startsWith(problem), qPrintable(table.problem));
        // A refused table keeps nothing. In several rows the caution itself is sound and the fault
        // sits in "sentences" or "mentions", and even then no caution may remain from a partly
        // read table.
        QVERIFY(table.cautions.isEmpty());
        QVERIFY(table.mentions.isEmpty());
        QVERIFY(table.cautionLines({"Zinc"}).isEmpty());
    }

    // A name that stands for more than one thing gets the caution of the thing the text
    // means: a longer name of another thing ("Aloe vera gel") is that other thing, and a name
    // kept for list entries ("Liver") is the food in a list, never the organ in prose.
    void aNameMeansTheThingItNames_data() {
        QTest::addColumn<QStringList>("record");
        QTest::addColumn<QStringList>("shown");
        // The table of this test has no "sentences", so both constants are the row's words with a
        // capital and a full stop after the row's title.
        const QString latex = "Aloe vera latex: Latex is a strong laxative, not for use in pregnancy.";
        const QString liver = "Liver: Very rich in preformed vitamin A.";
        // "Aloe vera gel" contains both names of the row, "Aloe vera" and "Aloe". The longer name
        // under "others" has to hide the two of them, not just the longer one.
        QTest::newRow("aloe vera gel on the skin")
            << QStringList{"Aloe vera gel - has been used on small burns"} << QStringList();
        QTest::newRow("aloe vera gel among others")
            << QStringList{"Aloe vera gel, Chamomile - have been used to soothe the skin"} << QStringList();
        // "Aloe vera juice" is not listed under "others", so the name inside it counts as usual.
        QTest::newRow("aloe vera juice") << QStringList{"Aloe vera juice"} << QStringList{latex};
        QTest::newRow("aloe by its short name") << QStringList{"Aloe - as a laxative"} << QStringList{latex};
        // Hiding applies to the place where the other thing stands, not to the whole line: the gel
        // is passed over and the juice further on still counts.
        QTest::newRow("the gel beside the juice")
            << QStringList{"Aloe vera gel on the skin, aloe vera juice by mouth"} << QStringList{latex};
        QTest::newRow("echium seed oil, refined") << QStringList{"Echium seed oil"} << QStringList();
        QTest::newRow("the echium plant") << QStringList{"Echium plant"} << QStringList{"Echium: Harms the liver."};
        // The row's name is plain "Dandelion", so the leaf has to be listed as another thing,
        // while "Dandelion root" in the next case is found through that name.
        QTest::newRow("dandelion leaf") << QStringList{"Dandelion leaf - a salad green"} << QStringList();
        QTest::newRow("dandelion root") << QStringList{"Dandelion root"}
                                        << QStringList{"Dandelion root: With diuretic medicines ask a physician."};
        // "Liver" is a list name, which counts only where it stands like an entry of a list: here
        // at the start before a colon, in the next case after a semicolon.
        QTest::newRow("liver of two kinds") << QStringList{"Liver: calf, chicken"} << QStringList{liver};
        QTest::newRow("liver in a list") << QStringList{"Parsley; Liver"} << QStringList{liver};
        QTest::newRow("liver at a sentence's start")
            << QStringList{"Eggs. Liver, as a food, is rich in iron"} << QStringList{liver};
        // "Beef liver" is an ordinary name of the row, so it needs no list around it.
        QTest::newRow("beef liver") << QStringList{"Beef liver"} << QStringList{liver};
        // A list writes the food in the plural, after a word of its kind, and in kinds that
        // share their last word; never after "the".
        QTest::newRow("livers of kinds") << QStringList{"Calf-, beef- and chicken livers"} << QStringList{liver};
        QTest::newRow("cow liver among foods") << QStringList{"Egg yolk, cow liver, butter"} << QStringList{liver};
        // The commas make this look like the list in the case before; the article alone marks the
        // organ.
        QTest::newRow("the liver among organs")
            << QStringList{"Protects the heart, the liver, the kidneys"} << QStringList();
        // The three lines fail for different reasons: a word follows "Liver" in the first, "the"
        // precedes it in the second, and in the third "liver, kidneys" is listed under "others",
        // although commas surround the word.
        QTest::newRow("the organ in prose")
            << QStringList{"Liver disease needs a physician", "Milk thistle may protect the liver",
                           "Found in the heart, liver, kidneys and muscles"}
            << QStringList();
    }
    void aNameMeansTheThingItNames() {
        QFETCH(QStringList, record);
        QFETCH(QStringList, shown);
        const SupplementCautions table = SupplementCautions::read(R"({"cautions": [
  {"names": ["Aloe vera", "Aloe"], "others": ["Aloe vera gel"], "supplement": "Aloe vera latex", "windows": [], "words": ["latex is a strong laxative, not for use in pregnancy"]},
  {"names": ["Echium"], "others": ["Echium seed oil"], "supplement": "Echium", "windows": [], "words": ["harms the liver"]},
  {"names": ["Dandelion"], "others": ["Dandelion leaf"], "supplement": "Dandelion root", "windows": [], "words": ["with diuretic medicines ask a physician"]},
  {"names": ["Beef liver"], "listNames": ["Liver"], "others": ["Liver, kidneys"], "supplement": "Liver", "windows": [], "words": ["very rich in preformed vitamin A"]}
]})",
                                                                  "fixture");
        QCOMPARE(table.problem, QString());
        QCOMPARE(table.cautionLines(record), shown);
    }

    // A name of another thing must go on from one of the row's names, or it would hide
    // nothing, and no name is empty.
    void anotherThingsNameGoesOnFromARowName_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("problem");
        // "Syrian rue" ends with the row's name but does not begin with it. A name under "others"
        // hides a shorter one that starts at the same place, so it must begin with that name.
        QTest::newRow("another thing's name before the name")
            << QByteArray(R"({"cautions": [{"names": ["Rue"], "others": ["Syrian rue"], "supplement": "Rue", )"
                          R"("words": ["w"]}]})")
            << "fixture: \"Syrian rue\" goes on from none of the names of ";
        // This name adds nothing to "Aloe". If it were accepted, it would cover every place where
        // the row's own name stands.
        QTest::newRow("another thing's name no longer than the name")
            << QByteArray(R"({"cautions": [{"names": ["Aloe"], "others": ["aloe"], "supplement": "Aloe", )"
                          R"("words": ["w"]}]})")
            << "fixture: \"aloe\" goes on from none of the names of ";
        // An empty problem means that the table must be accepted: "Liver, heart" goes on from the
        // list name "Liver", and list names count here as well as ordinary ones.
        QTest::newRow("from a list name")
            << QByteArray(R"({"cautions": [{"listNames": ["Liver"], "names": ["Beef liver"], )"
                          R"("others": ["Liver, heart"], "supplement": "Liver", "words": ["w"]}]})")
            << "";
        // An empty string is found in any text, so an empty name could not tell one record from
        // another.
        QTest::newRow("an empty list name")
            << QByteArray(R"({"cautions": [{"listNames": [""], "names": ["Beef liver"], )"
                          R"("supplement": "Beef liver", "words": ["w"]}]})")
            << "fixture: an empty name: ";
    }
    void anotherThingsNameGoesOnFromARowName() {
        QFETCH(QByteArray, json);
        QFETCH(QString, problem);
        const SupplementCautions table = SupplementCautions::read(json, "fixture");
        // The two cases need different checks. Every string starts with the empty string, so
        // startsWith alone would let the accepted row pass whatever problem the reader reported.
        if (problem.isEmpty())
            QCOMPARE(table.problem, QString());
        else
            QVERIFY2(table.problem.startsWith(problem), qPrintable(table.problem));
    }

    // The program reads the table it ships, compiled in, as the source tree holds it.
    void theShippedTableIsTheSourceTable() {
        const SupplementCautions& shipped = SupplementCautions::shipped();
        QCOMPARE(shipped.problem, QString());
        // The macro has to be a string literal, since it is joined to the path at compile time.
        // The source tree must therefore still be there when the test runs.
        const SupplementCautions source = SupplementCautions::readFile(
            QStringLiteral(VELMORA_SOURCE_DIR "/content/supplement_cautions.json"));
        QCOMPARE(source.problem, QString());
        // The sizes are compared first because the loop counts by the source table and indexes the
        // shipped one; a failed QCOMPARE leaves the function before at() could go out of range.
        QCOMPARE(shipped.cautions.size(), source.cautions.size());
        for (qsizetype i = 0; i < source.cautions.size(); ++i) {
            QCOMPARE(shipped.cautions.at(i).supplement, source.cautions.at(i).supplement);
            QCOMPARE(shipped.cautions.at(i).words, source.cautions.at(i).words);
        }
        // The loop does not look at the sentences. Comparing the finished lines for zinc brings
        // them in for one supplement.
        QCOMPARE(shipped.cautionLines({"Zinc"}), source.cautionLines({"Zinc"}));
    }

    // The lookup says every caution of the table in a sentence written for it, and the
    // table holds no sentence of words that no row has.
    void everyCautionOfTheShippedTableHasItsSentence() {
        const SupplementCautions& shipped = SupplementCautions::shipped();
        QStringList words;
        // Words that several rows share are gathered more than once, which does no harm, as the
        // list is only searched.
        for (const auto& caution : shipped.cautions)
            words += caution.words;
        // Without this check a missing sentence would go unnoticed, because the lookup then shows
        // the bare words with a capital and a full stop.
        for (const QString& w : std::as_const(words))
            QVERIFY2(shipped.sentences.contains(w), qPrintable("no sentence: " + w));
        // The keys are the words a sentence belongs to. If a row's words are edited and the
        // sentence's are not, the old key is left over and is reported here.
        for (auto it = shipped.sentences.cbegin(); it != shipped.sentences.cend(); ++it)
            QVERIFY2(words.contains(it.key()), qPrintable("the words of no row: " + it.key()));
    }
};

// The moc output included below is needed because the Q_OBJECT class is declared in a source file,
// and it must follow the class it describes.
VELMORA_TEST_GUILESS_MAIN(tst_supplement_cautions, TestSupplementCautions)
#include "tst_supplement_cautions.moc"

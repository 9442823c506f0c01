/*
 * Checks the shipped therapy records as data. initTestCase reads them once into a member, and the
 * other tests compare them with the list of conditions, the built database, the writing rules and
 * the table of supplement cautions. For the cautions, a record is split into lines, the table adds
 * what the lookup would show, and helpers report what is missing or said twice. Two tests use
 * invented records and bands with known faults, to show that those helpers do find them.
 */
#include "platform/data/record_source.h"
#include "support/cautions.h"
#include "support/suite.h"
#include "therapy_records.h"
#include "tools/therapy_code.h"

#include <QRegularExpression>
#include <QTest>

using namespace velmora;
using tools::TherapyRecord;

namespace {

// Conditions for which medical treatment comes first.
const QStringList kSerious = {"Acidosis",
                              "Addisons",
                              "Adrenal insufficiency",
                              "AIDS",
                              "Alcoholism",
                              "Alkalosis",
                              "Alzheimers",
                              "Angina pectoris",
                              "Anorexia nervosa",
                              "Arrhythmias",
                              "Arsenic poisoning",
                              "Bipolar disorder",
                              "Brain tumors",
                              "Breast cancer",
                              "Bulimia",
                              "Cancer",
                              "Cardiovascular problems",
                              "Cirrhosis",
                              "Cushings",
                              "Cystic fibrosis",
                              "Diabetes",
                              "Diabetic Nephropathy",
                              "Drug addiction",
                              "Embolism",
                              "Epilepsy",
                              "Food poisoning",
                              "Gangrene",
                              "Glaucoma",
                              "Glomerulonephritis",
                              "Graves",
                              "Guillain-Barre syndrome",
                              "Heart attack",
                              "Hemophilia",
                              "Hepatitis",
                              "HIV infection",
                              "Hyperthyroidism",
                              "Hypothyroidism",
                              "Kidney problems",
                              "Lead poisoning",
                              "Liver problems",
                              "Lupus",
                              "Lyme disease",
                              "Manic-depression",
                              "Melanoma",
                              "Meningitis",
                              "Mercury poisoning",
                              "Multiple sclerosis",
                              "Muscular Dystrophy",
                              "Pancreatitis",
                              "Parkinsons",
                              "Pneumonia",
                              "Porphyria",
                              "Radiation sickness",
                              "Reys",
                              "Rheumatic fever",
                              "Schizophrenia",
                              "Seizures",
                              "Stroke",
                              "Systemic Lupus Ery.",
                              "Thrombophlebitis",
                              "Trombosis",
                              "Tuberculosis",
                              "Tumors",
                              "Ventricular Fibrillation",
                              "Wilsons",
                              "Zellwegers syndrome"};
// Compared with the first line of a record's third field as a whole, so any change of wording here
// has to be made in the records as well.
const QString kSeriousFirstLine = "Medical treatment comes first; these suggestions only support general nutrition.";
// Names of one condition: their records are the same.
const QList<QStringList> kSynonyms = {{"Aphtous ulcers", "Canker"},
                                      {"Appetite", "Loss of appetite"},
                                      {"Bipolar disorder", "Manic-depression"},
                                      {"Bladder infection", "Cystitis"},
                                      {"Boils", "Furuncles"},
                                      {"Chickenpox", "Varicella"},
                                      {"Cholesterol", "High Cholesterol", "Hypercholesterolemia"},
                                      {"Cold sores", "Fever blisters"},
                                      {"Conjunctivitis", "Pinkeye"},
                                      {"Dysmenorrhea", "Menstrual cramps"},
                                      {"Dyspepsia", "Indigestion"},
                                      {"Fibroids", "Uterine fibroids"},
                                      {"Flatulence", "Gas"},
                                      {"Flu", "Influenza"},
                                      {"German measles", "Rubella"},
                                      {"Hearing loss", "Loss of hearing"},
                                      {"Herpes Zoster", "Shingles"},
                                      {"High blood pressure", "Hypertension"},
                                      {"Lactase deficiency", "Lactose intolerance"},
                                      {"Loss of memory", "Memory loss"},
                                      {"Lupus", "Systemic Lupus Ery."},
                                      {"PMS", "Premenstrual syndrome"},
                                      {"Rashes", "Skin rashes"},
                                      {"Skin wrinkling", "Wrinkling of skin"},
                                      {"Verrucae", "Warts"}};
// Conditions of childhood or pregnancy.
const QStringList kChildhood = {
    "Adenoiditis",      "Autism",        "Birth defect",   "Chickenpox",      "Croup",
    "Down syndrome",    "Ear infection", "German measles", "Hyperactivity",   "Measles",
    "Morning sickness", "Mumps",         "Reys",           "Rheumatic fever", "Rickets",
    "Rubella",          "Tonsillitis",   "Varicella",      "Worms",           "Zellwegers syndrome"};
// Read from the source tree when the test runs, so an edit to the table is seen without going
// through a compiled-in copy.
const QString kCautionTable = QStringLiteral(VELMORA_SOURCE_DIR "/content/supplement_cautions.json");

// Every line of a record, in field order.
QStringList linesOf(const TherapyRecord& record) {
    QStringList lines;
    for (const QString& field : record.fields) {
        // Splitting an empty string gives one empty line, not none, so empty fields are left out.
        // Fields "A\nB", "" and "C" give the three lines A, B and C.
        if (!field.isEmpty())
            lines += field.split('\n');
    }
    return lines;
}

// The lines of a record with the cautions the lookup shows beneath it, which the records'
// rules read as warnings.
QStringList shownWithCautions(const test::CautionTable& table, const TherapyRecord& record) {
    // The table is asked about the record's own lines before anything is added. The loop runs over
    // the list it returned, so appending to lines does not disturb it. The "Caution: " in front
    // matters: the added lines name supplements, and without a warning word at the start they
    // would count as suggestions themselves.
    QStringList lines = linesOf(record);
    for (const QString& caution : table.cautionLines(lines))
        lines.append("Caution: " + caution);
    return lines;
}

// Names a record for a failure message, with the field's name after it when one is given. The
// default is negative because 0 is a real field, the first.
QString where(const TherapyRecord& record, qsizetype field = -1) {
    return field < 0 ? record.affliction : record.affliction + " " + tools::therapyFields().at(field);
}

}  // namespace

class TestTherapyData : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this slot before the others and runs none of them if it fails, so they can
    // rely on a full set of records.
    void initTestCase() {
        QStringList problems;
        records = test::shippedTherapyRecords(&problems);
        // All problems are joined into the message, so that one run shows every record that could
        // not be read.
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        // The number is written out so that a record lost together with its list entry is noticed.
        // Adding a condition means changing it here, in the next line and in the test below.
        QCOMPARE(records.size(), 271);
        QCOMPARE(test::therapyListNames().size(), 271);
    }

    // Each of the 271 entries of the list has exactly one record, and no record lies
    // outside the list.
    void everyEntryHasOneRecord() {
        const QStringList entries = test::therapyListNames();
        QCOMPARE(entries.size(), 271);
        // The last entry is named as well, so a list of the right length that ends in something
        // else is caught.
        QCOMPARE(entries.last(), QString("Zellwegers syndrome"));
        QStringList names;
        for (const TherapyRecord& record : std::as_const(records))
            names.append(record.affliction);
        // A count of 0 means that the entry has no record and 2 that it has two; the message gives
        // the number to tell these apart.
        for (const QString& entry : entries)
            QVERIFY2(names.count(entry) == 1, qPrintable(entry + ": " + QString::number(names.count(entry))));
        for (const QString& name : std::as_const(names))
            QVERIFY2(entries.contains(name), qPrintable(name + ": no entry of the list"));
        // The two loops would both pass if the list held one entry twice and that entry had a
        // single record. The sizes differ then.
        QCOMPARE(names.size(), entries.size());
    }

    // Every shipped field is free of the code's tokens and comes back whole through it,
    // and the built table holds exactly the records, coded.
    void theTableHoldsTheRecordsCoded() {
        platform::RecordSource table;
        table.open(VELMORA_THERAPY_DB, tools::therapyShape());
        // The result of opening is read from problem(), so it has to be checked before the count
        // or any value is used.
        QCOMPARE(table.problem(), QString());
        // The loop below looks up just the records the test knows, so a surplus row in the
        // database would show nowhere but in this count.
        QCOMPARE(table.count(), records.size());
        for (const TherapyRecord& record : std::as_const(records)) {
            // findFirst moves the table to the row it finds, and the calls of value that follow
            // read from that row. It must therefore come first for each record.
            QVERIFY2(table.findFirst("Affliction", record.affliction), qPrintable(record.affliction));
            QCOMPARE(table.value("Affliction"), record.affliction);
            // The fields of a record and the names from therapyFields stand in the same order, so
            // one index serves both.
            for (qsizetype f = 0; f < 3; ++f) {
                const QString& readable = record.fields.at(f);
                const QString stored = table.value(tools::therapyFields().at(f));
                // If a readable text held "{01}" itself, decoding would turn it into "Vitamin C"
                // and the text would not come back as it was written.
                QVERIFY2(tools::tokenIn(readable).isEmpty(), qPrintable(where(record, f)));
                // The stored text is compared in both directions: it must be what the encoder
                // makes of the record today, and the decoder must give the record back from it.
                QCOMPARE(stored, tools::encodeTherapyText(readable));
                QCOMPARE(tools::decodeTherapyText(stored), readable);
            }
        }
    }

    // The writing rules that a machine can check, over every record.
    void recordsKeepTheWritingRules() {
        // The words are matched whole, so "treats" is caught but "treatment" is not. The fixed
        // first line of the serious conditions begins with "Medical treatment" and depends on
        // that.
        static const QRegularExpression promise(
            QStringLiteral("\\b(cure|cures|cured|treat|treats|treated|prevent|prevents|prevented)\\b"),
            QRegularExpression::CaseInsensitiveOption);
        // Matches a figure with an optional decimal part, directly or after blanks followed by a
        // unit: "500 mg" and "2.5g" are caught, while "2 hours" is not, because no unit follows
        // the figure.
        static const QRegularExpression amount(QStringLiteral("\\d+([.,]\\d+)?\\s*(mg|mcg|µg|g|IU|ml)\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
        // How much or how often to take something, in words instead of figures ("brush twice a
        // day" is no dose).
        static const QRegularExpression dose(QStringLiteral("\\b(tablespoons?|teaspoons?|capsules?)\\b|\\btaken?\\b[^;."
                                                            "]*\\b(once|twice|\\w+ times) (a|per) day\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
        // Keeps the fields of every record by name. Synonyms can be compared only when all records
        // have been seen, so that happens after the loop.
        QHash<QString, QStringList> byName;
        for (const TherapyRecord& record : std::as_const(records)) {
            byName.insert(record.affliction, record.fields);
            for (qsizetype f = 0; f < 3; ++f) {
                const QString& field = record.fields.at(f);
                // The matched word goes into the message, since the name of record and field alone
                // would leave a long text to search.
                QVERIFY2(!promise.match(field).hasMatch(),
                         qPrintable(where(record, f) + ": " + promise.match(field).captured()));
                QVERIFY2(!amount.match(field).hasMatch(),
                         qPrintable(where(record, f) + ": " + amount.match(field).captured()));
                QVERIFY2(!dose.match(field).hasMatch(),
                         qPrintable(where(record, f) + ": " + dose.match(field).captured()));
                // Curcumin is a polyphenol of turmeric, no enzyme: a line that names it calls
                // nothing an enzyme.
                for (const QString& line : field.split('\n'))
                    QVERIFY2(!line.contains("Curcumin", Qt::CaseInsensitive) ||
                                 !line.contains("enzyme", Qt::CaseInsensitive),
                             qPrintable(where(record, f) + ": " + line));
                // An empty field counts as one line here and passes.
                QVERIFY2(field.split('\n').size() <= 12, qPrintable(where(record, f) + ": more than 12 lines"));
                // trimmed takes blanks and line breaks off both ends, so a field that differs from
                // its trimmed form has some there. Blanks at the ends of inner lines are not
                // covered.
                QVERIFY2(field == field.trimmed(), qPrintable(where(record, f) + ": blank lines or blanks at an end"));
            }
            // The first or the third field must say something; a record with nothing but the
            // middle one is refused.
            QVERIFY2(!record.fields.at(0).isEmpty() || !record.fields.at(2).isEmpty(), qPrintable(where(record)));

            // split gives at least one item even for an empty field, so first() below has
            // something to return. For a serious condition with an empty field that item is an
            // empty string, and the comparison fails.
            const QStringList food = record.fields.at(2).split('\n');
            if (kSerious.contains(record.affliction))
                QCOMPARE(food.first(), kSeriousFirstLine);
            // Looks through all fields for one line that begins with start and also contains
            // words. The two parts may not come from different lines: "Ask a physician before
            // giving" in one and "supplements or herbs to a child" in another do not count.
            const auto hasLine = [&](const QString& words, const QString& start) {
                for (const QString& line : record.fields.join('\n').split('\n')) {
                    if (line.startsWith(start) && line.contains(words))
                        return true;
                }
                return false;
            };
            if (kChildhood.contains(record.affliction))
                QVERIFY2(hasLine("supplements or herbs to a child", "Ask a physician before giving"),
                         qPrintable(where(record)));
        }
        // The loop above goes by the records, so a misspelt name in kSerious would match none of
        // them and its rule would be skipped without a sound. This search from the other side
        // finds it.
        for (const QString& name : kSerious)
            QVERIFY2(byName.contains(name), qPrintable(name + " has no record"));
        for (const QStringList& group : kSynonyms) {
            for (const QString& name : group) {
                QVERIFY2(test::therapyListNames().contains(name), qPrintable(name + " is no entry of the list"));
                QVERIFY2(byName.contains(name), qPrintable(name + " has no record"));
                // Each name is compared with the first of its group, which makes the whole group
                // equal: "High Cholesterol" and "Hypercholesterolemia" are both held against
                // "Cholesterol". Only the fields are compared, as the names differ by design.
                if (byName.contains(name) && byName.contains(group.first()))
                    QVERIFY2(byName.value(name) == byName.value(group.first()), qPrintable(name));
            }
        }
    }

    // A record that suggests a supplement shows, as the lookup shows it, the supplement's
    // caution words in a line that names it, as the table of cautions gives them: every row of
    // the table, every record.
    void everyRecordCarriesTheCautionsOfWhatItSuggests() {
        const test::CautionTable table = test::readCautionTable(kCautionTable);
        QVERIFY2(table.problem.isEmpty(), qPrintable(table.problem));
        // The gaps of all records are gathered before the test fails, so that one run gives the
        // complete list.
        QStringList missing;
        for (const TherapyRecord& record : std::as_const(records))
            missing += test::missingCautions(table, record.affliction, shownWithCautions(table, record),
                                             test::TextParts::RecordLines);
        for (const QString& line : std::as_const(missing))  // the failure message alone is cut short
            qWarning().noquote() << line;
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join('\n')));
    }

    // Records as a later edit might write them, against the shipped table: what each lacks
    // in its own lines, and that the lookup's cautions beneath it leave nothing lacking.
    void aRecordWithoutItsCautionFails_data() {
        // Holds the record's body alone; the test puts the heading "== Angina pectoris" in front,
        // which is why each expected line begins with that name.
        QTest::addColumn<QString>("record");
        QTest::addColumn<QStringList>("missing");
        // These are words of the shipped table, letter for letter. If the table's wording changes,
        // the constants have to follow.
        const QString anticoagulants = "with anticoagulant medicines ask a physician before taking";
        const QString thyroid = "with thyroid hormone or a seizure disorder ask a physician before taking";
        const QString pregnancy = "in pregnancy or breast-feeding, do not take";
        const QString bleeding = "with a bleeding disorder or before surgery ask a physician before taking";
        const QString seizures = "not for use in pregnancy or with a seizure disorder";
        const QString antibiotics =
            "tetracycline and quinolone antibiotics at least 2 hours before or 4 to 6 hours after";
        // The starting point for the next cases: all three of the supplement's cautions are
        // lacking, and each gets a line of its own in the table's order.
        QTest::newRow("carnitine, no caution")
            << "-- VitMinEnz\n-- AminoFatty\nL-Carnitine - has been studied for fatigue\n-- Food\n"
            << QStringList{"Angina pectoris: L-Carnitine without \"" + anticoagulants + "\"",
                           "Angina pectoris: L-Carnitine without \"" + thyroid + "\"",
                           "Angina pectoris: L-Carnitine without \"" + pregnancy + "\""};
        // Words count for a supplement only in a line that names it. The caution holds the
        // anticoagulant words but names Fish oil, so they are missing for L-Carnitine and not for
        // Fish oil.
        QTest::newRow("carnitine, the caution names another supplement")
            << "-- VitMinEnz\nFish oil\n-- AminoFatty\nL-Carnitine\n-- Food\n"
               "Caution: with anticoagulant medicines ask a physician before taking Fish oil\n"
            << QStringList{"Angina pectoris: Fish oil without \"" + bleeding + "\"",
                           "Angina pectoris: Fish oil without \"with a fish allergy ask a physician before taking\"",
                           "Angina pectoris: Fish oil without \"with blood pressure medicines ask a physician before "
                           "taking\"",
                           "Angina pectoris: L-Carnitine without \"" + anticoagulants + "\"",
                           "Angina pectoris: L-Carnitine without \"" + thyroid + "\"",
                           "Angina pectoris: L-Carnitine without \"" + pregnancy + "\""};
        // Now the line names L-Carnitine, and of the three missing cautions in the first case the
        // one about anticoagulants drops out.
        QTest::newRow("carnitine, cautioned")
            << "-- VitMinEnz\n-- AminoFatty\nL-Carnitine\n-- Food\n"
               "Caution: with anticoagulant medicines ask a physician before taking L-Carnitine\n"
            << QStringList{"Angina pectoris: L-Carnitine without \"" + thyroid + "\"",
                           "Angina pectoris: L-Carnitine without \"" + pregnancy + "\""};
        // One line can carry several cautions. It names the supplement once and goes on with "it",
        // and the table's words are found inside the longer sentence, even with "unless a
        // physician advises it" after them.
        QTest::newRow("carnitine, every caution")
            << "-- VitMinEnz\n-- AminoFatty\nL-Carnitine\n-- Food\n"
               "Caution: with anticoagulant medicines ask a physician before taking L-Carnitine, and with thyroid "
               "hormone or a seizure disorder ask a physician before taking it; in pregnancy or breast-feeding, do "
               "not take it unless a physician advises it\n"
            << QStringList{};
        // The line names both oils, so its words count for both. Black currant oil has a further
        // caution that the line does not hold.
        QTest::newRow("black currant oil, one of its two cautions")
            << "-- VitMinEnz\n-- AminoFatty\nFlax oil or Black currant oil\n-- Food\n"
               "Caution: with anticoagulant medicines ask a physician before taking Flax oil or Black currant oil\n"
            << QStringList{"Angina pectoris: Black currant oil without \"" + seizures + "\""};
        // The sole mention stands in a line that opens with "Caution:", so nothing is suggested
        // and no caution is due.
        QTest::newRow("evening primrose oil named only to be avoided")
            << "-- VitMinEnz\n-- AminoFatty\n-- Food\nCaution: avoid Evening primrose oil\n"
            << QStringList{};
        // The caution has the same sense but not the table's words, and it names no supplement, so
        // it does not count. The record's "Carotene" is reported under the table's title,
        // Beta-carotene, and zinc comes before vitamin C because the order is the table's.
        QTest::newRow("carotene, the caution in other words")
            << "-- VitMinEnz\nVitamin C, Carotene, Zinc\nCaution: smokers should not take it as a supplement\n-- "
               "AminoFatty\n-- Food\n"
            << QStringList{
                   "Angina pectoris: Beta-carotene without \"smokers should not take beta-carotene supplements\"",
                   "Angina pectoris: Zinc without \"" + antibiotics + "\"",
                   "Angina pectoris: Zinc without \"penicillamine 2 hours apart from\"",
                   "Angina pectoris: Vitamin C without \"with kidney stones or iron overload ask a physician before "
                   "taking\""};
        // The old line speaks of a "potassium deficit", which contains none of the words the table
        // asks for. Two rows apply to the one name, and this check takes each by itself, whereas
        // the lookup shows one of them when the other adds nothing.
        QTest::newRow("licorice root, the old caution")
            << "-- VitMinEnz\n-- AminoFatty\n-- Food\nLicorice root (deglycyrrhizinated)\n"
               "Caution: Licorice root in its deglycyrrhizinated form; prolonged use may lead to a potassium deficit\n"
            << QStringList{
                   "Angina pectoris: Licorice root without \"whole licorice root can raise blood pressure and lower "
                   "potassium; avoid it in pregnancy, with high blood pressure and with heart or kidney disease\"",
                   "Angina pectoris: Licorice root without \"breast-feeding women should not take\"",
                   "Angina pectoris: Licorice root without \"not for children without a physician's advice\"",
                   "Angina pectoris: Licorice root without \"with diuretics, digoxin or corticosteroids ask a "
                   "physician before taking\"",
                   "Angina pectoris: Licorice root without \"people with liver disease should not take\"",
                   // and licorice root as a food or herb, whose caution every text that names it shows
                   "Angina pectoris: Licorice root as a food without \"can raise blood pressure and lower potassium\""};
        // Naming interactions in general stands for none of the three cautions: each has its own
        // words, and none of them is in the line.
        QTest::newRow("St John's wort without serotonin syndrome")
            << "-- VitMinEnz\n-- AminoFatty\n-- Food\nSt John's wort\n"
               "Caution: St John's wort interacts with many medicines; ask a physician before taking it\n"
            << QStringList{
                   "Angina pectoris: St John's wort without \"may cause serotonin syndrome with antidepressants\"",
                   "Angina pectoris: St John's wort without \"lowers the blood level of many medicines, among them "
                   "oral contraceptives, warfarin, ciclosporin, HIV medicines and digoxin\"",
                   "Angina pectoris: St John's wort without \"with any medicine, ask a pharmacist or physician before "
                   "taking\""};
        // Vitamin C, zinc and the like stand in most records as nutrients of a diet: they are
        // suggested all the same, and the antibiotics they bind are among the standard treatments
        // of the infections whose records name them.
        QTest::newRow("zinc and vitamin C as nutrients of a diet")
            << "-- VitMinEnz\nVitamin C, Zinc - may support the immune response\n-- AminoFatty\n-- Food\n"
            << QStringList{"Angina pectoris: Zinc without \"" + antibiotics + "\"",
                           "Angina pectoris: Zinc without \"penicillamine 2 hours apart from\"",
                           "Angina pectoris: Vitamin C without \"with kidney stones or iron overload ask a physician "
                           "before taking\""};
        // The anticoagulant caution is met for both enzymes by one line naming both. What is left
        // are the cautions that each has besides.
        QTest::newRow("papain without its pregnancy caution")
            << "-- VitMinEnz\nBromelain, Papain - enzymes\n-- AminoFatty\n-- Food\n"
               "Caution: with anticoagulant medicines ask a physician before taking Bromelain or Papain\n"
            << QStringList{"Angina pectoris: Bromelain without \"people allergic to pineapple must not take\"",
                           "Angina pectoris: Bromelain without \"" + bleeding + "\"",
                           "Angina pectoris: Bromelain without \"stomach ulcers should not take\"",
                           "Angina pectoris: Papain without \"not for use in pregnancy\"",
                           "Angina pectoris: Papain without \"allergic to papaya must not take\""};
    }
    void aRecordWithoutItsCautionFails() {
        QFETCH(QString, record);
        QFETCH(QStringList, missing);
        QStringList problems;
        // The record goes through the same reader function with the real list of names, so the
        // heading must be an entry of that list. A mistake in a case's text shows up as a problem
        // in the next check and not as a puzzling list of missing cautions.
        const QList<TherapyRecord> read = tools::readTherapyRecords(("== Angina pectoris\n" + record).toUtf8(),
                                                                    "fixture", test::therapyListNames(), &problems);
        QCOMPARE(problems, QStringList());
        QCOMPARE(read.size(), 1);
        const test::CautionTable table = test::readCautionTable(kCautionTable);
        // First the record's own lines alone, which must lack exactly what the case lists, in that
        // order.
        QCOMPARE(
            test::missingCautions(table, read.first().affliction, linesOf(read.first()), test::TextParts::RecordLines),
            missing);
        // Then the same record with the lookup's lines added. Nothing may be missing in any case,
        // which shows that those lines fill the gaps just found.
        QCOMPARE(test::missingCautions(table, read.first().affliction, shownWithCautions(table, read.first()),
                                       test::TextParts::RecordLines),
                 QStringList());
    }

    // What the lookup shows beneath every shipped record reads as sentences after the names,
    // says each caution once and each thing under one name: no sentence on two lines, no
    // medicine's timing on two lines (the spacing that zinc, calcium, iron and magnesium
    // share from some antibiotics is one line naming them all), and of two rows of one
    // thing (licorice root, the supplement and the food) one.
    void everyBandSaysEachCautionOnce() {
        const test::CautionTable table = test::readCautionTable(kCautionTable);
        QCOMPARE(table.problem, QString());
        QStringList faults;
        for (const TherapyRecord& record : std::as_const(records)) {
            // The lines are passed without the "Caution: " that shownWithCautions adds, because
            // repeatsIn takes what stands before the first colon for the names.
            for (const QString& fault : repeatsIn(table, table.cautionLines(linesOf(record))))
                faults.append(record.affliction + ": " + fault);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // Bands as the lookup might put them together: a timing is the medicine named with its
    // hours, so a common word two timings share ("medicine") is no timing said twice, while
    // one medicine given its hours on two lines is.
    void aBandThatSaysATimingTwiceFails_data() {
        QTest::addColumn<QStringList>("band");
        QTest::addColumn<QStringList>("faults");
        // The medicines taken from the sentences are "bisphosphonates" and "tetracycline and
        // quinolone antibiotics". The word "medicine" comes after the hours in both, so it is not
        // compared.
        QTest::newRow("two timings sharing a common word")
            << QStringList{"Magnesium: Take bisphosphonates at least 2 hours before it, with plain water, before "
                           "any other medicine.",
                           "Magnesium and Zinc: Take tetracycline and quinolone antibiotics at least 2 hours before "
                           "or 4 to 6 hours after them, or as the medicine's leaflet says."}
            << QStringList{};
        // The sentences differ, so no sentence is said twice; "levodopa" is what stands before
        // "well" in one and before "2" in the other.
        QTest::newRow("one medicine timed on two lines")
            << QStringList{"Iron: Take levodopa well apart from it.", "Zinc: Take levodopa 2 hours apart from it."}
            << QStringList{"the timing of levodopa on two lines"};
        // The same sentence on two lines breaks both rules. The repeated sentence is reported
        // first, as repeatsIn checks it before it looks for a timing.
        QTest::newRow("one sentence twice")
            << QStringList{"Iron: Take levodopa well apart from it.", "Zinc: Take levodopa well apart from it."}
            << QStringList{"twice: Take levodopa well apart from it.", "the timing of levodopa on two lines"};
        QTest::newRow("two medicines, each timed once")
            << QStringList{"Iron: Take levodopa well apart from it.", "Zinc: Take penicillamine 2 hours apart from it."}
            << QStringList{};
    }
    void aBandThatSaysATimingTwiceFails() {
        QFETCH(QStringList, band);
        QFETCH(QStringList, faults);
        // The shipped table is needed here as well, because repeatsIn looks for its titles among
        // the names of the band.
        const test::CautionTable table = test::readCautionTable(kCautionTable);
        QCOMPARE(table.problem, QString());
        QCOMPARE(repeatsIn(table, band), faults);
    }

private:
    // What a band says more than once: a sentence, a timing (the medicine a sentence names
    // with its hours, or with how far apart), or two rows of one thing.
    static QStringList repeatsIn(const test::CautionTable& table, const QStringList& band) {
        // Names up to the first colon, then text that begins with a capital letter and ends with a
        // full stop. The first group gives the names and the second the sentences.
        static const QRegularExpression line(QStringLiteral("^([^:]+): (\\p{Lu}.*\\.)$"));
        // Only the blank between two sentences is consumed. The stop before it and the capital
        // after it are merely looked at, so each sentence stays whole and can be compared as a
        // key.
        static const QRegularExpression sentenceEnd(QStringLiteral("(?<=\\.) (?=\\p{Lu})"));
        static const QRegularExpression timing(QStringLiteral("\\b(hours|apart)\\b"));
        // "Take levodopa well apart from it.": levodopa; what follows the hours (how to take
        // it, whose leaflet says more) is not the timing's own.
        static const QRegularExpression medicine(
            QStringLiteral("^Take (.+?) (?=at least\\b|well\\b|\\d|hours\\b|apart\\b)"));
        // These words say when, not what. They are passed over so that two different medicines are
        // not taken for one because both phrases hold an "and", or "hours" where a whole sentence
        // is searched.
        static const QStringList timingWords = {"take",  "hours", "before", "after", "apart", "from", "at",
                                                "least", "well",  "or",     "and",   "to",    "it",   "them"};
        // Splitting at everything but letters removes figures and punctuation. It can leave empty
        // pieces at the ends, which the loop skips.
        static const QRegularExpression nonLetters(QStringLiteral("[^\\p{L}]+"));
        QStringList faults;
        QHash<QString, qsizetype> sentenceLine;
        // Maps a word from a medicine's name to the line on which it was last timed.
        QHash<QString, qsizetype> timingLine;
        // The pointers refer to entries of table.cautions, which is not changed while this
        // function runs, so they stay valid to its end.
        QList<const test::SupplementCaution*> named;
        for (qsizetype i = 0; i < band.size(); ++i) {
            const QRegularExpressionMatch parts = line.match(band.at(i));
            // A line of another form has no names or sentences to take out, so it is reported as a
            // fault and the rest of the band is still checked.
            if (!parts.hasMatch()) {
                faults.append("not names and sentences: " + band.at(i));
                continue;
            }
            for (const QString& sentence : parts.captured(2).split(sentenceEnd)) {
                // A repeated sentence is a fault even within one line, unlike a timing, which may
                // recur on the same line.
                if (sentenceLine.contains(sentence))
                    faults.append("twice: " + sentence);
                sentenceLine.insert(sentence, i);
                if (!timing.match(sentence).hasMatch())
                    continue;
                const QRegularExpressionMatch medicineNamed = medicine.match(sentence);
                // A timed sentence that does not begin with "Take" and a medicine is searched as a
                // whole, so that its timing is still compared.
                const QString timed = medicineNamed.hasMatch() ? medicineNamed.captured(1) : sentence;
                for (const QString& word : timed.toLower().split(nonLetters)) {
                    if (word.isEmpty() || timingWords.contains(word))
                        continue;
                    if (timingLine.value(word, i) != i)
                        faults.append("the timing of " + word + " on two lines");
                    timingLine.insert(word, i);
                }
            }
            for (const test::SupplementCaution& caution : table.cautions) {
                // The title must fill a whole place in a list such as "A, B and C", from the
                // start, a comma or an "and" to the next of these or the end. So "Licorice root"
                // is not found in "Licorice root as a food". Escaping keeps signs in a title from
                // acting as part of the pattern.
                const QRegularExpression name(
                    QStringLiteral("(^|, | and )%1($|, | and )").arg(QRegularExpression::escape(caution.supplement)));
                if (parts.captured(1).contains(name))
                    named.append(&caution);
            }
        }
        for (const test::SupplementCaution* a : std::as_const(named)) {
            for (const test::SupplementCaution* b : std::as_const(named)) {
                // Two rows are one thing if they share a name, whatever its case. Their titles may
                // differ, so comparing titles would miss them.
                const bool oneThing = std::any_of(a->names.cbegin(), a->names.cend(), [&](const QString& name) {
                    return b->names.contains(name, Qt::CaseInsensitive);
                });
                // Both loops run over the same list, so each pair turns up in both orders; the
                // comparison of addresses keeps one. It also leaves out a row paired with itself,
                // which happens whenever a supplement is named on several lines.
                if (a < b && oneThing)
                    faults.append(a->supplement + " and " + b->supplement);
            }
        }
        return faults;
    }

    // Filled by initTestCase and only read after that, so the tests do not depend on their order.
    QList<TherapyRecord> records;
};

VELMORA_TEST_GUILESS_MAIN(tst_therapy_data, TestTherapyData)
#include "tst_therapy_data.moc"

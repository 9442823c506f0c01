/*
 * Tests the rules for calorie data in three places: reading a whole table file, turning typed text
 * into the stored form, and running the build tool as a separate process. The first two call the
 * table form directly; the last one goes through real files, an exit code and the error output.
 * The inputs for files are put together from one header and three good records, mostly with a
 * single change, so the expected message can be traced to that change.
 */
#include "support/suite.h"
#include "support/waits.h"
#include "tools/calorie_table.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace velmora;

namespace {

// In the same order as the records of the good file.
const QStringList kNames = {"Apples", "Beans, black", "Rice: White"};
const QByteArray kHeader = "Name\tMeasure\tCalories\tCarbohydrates\tFat\tCholesterol\tProtein\tFiber\tSodium\n";
const QByteArray kApples = "Apples\t1 medium\t95\t25.1 g\t0.3 g\t0 mg\t0.5 g\t4.4 g\t2 mg\n";
const QByteArray kBeans = "Beans, black\t1 cup\t227\t40.8 g\t0.9 g\t0 mg\t15.2 g\t15 g\t2 mg\n";
const QByteArray kRice = "Rice: White\t1 cup\t205\t44.5 g\t0.4 g\t0 mg\t4.3 g\t0.6 g\t2 mg\n";

}  // namespace

class TestCalorieTable : public QObject {
    Q_OBJECT
private slots:
    void goodFileReads() {
        QStringList problems;
        const auto rows = platform::readTableFile(kHeader + kApples + kBeans + kRice, "calories.tsv",
                                                  tools::calorieTableForm(kNames), &problems);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        // Three rows for four lines: the header is checked but not returned.
        QCOMPARE(rows.size(), 3);
        // Counted from 0, this is the Fiber field of the beans. It stays text with its unit, and
        // grams need no decimal.
        QCOMPARE(rows.at(1).at(7), QString("15 g"));
    }

    // Each kind of bad data is named with its file and line.
    void badFile_data() {
        // The column names and types must match the QFETCH calls in badFile, which runs once for
        // each row below.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("problem");
        QTest::newRow("unknown name") << kHeader + kApples + kBeans + kRice +
                                             "Pears\t1\t1\t1 g\t1 g\t0 mg\t1 g\t1 g\t1 mg\n"
                                      << "calories.tsv:5: Name \"Pears\" is not one of the 3 known names";
        // The rest of the rice record is in lower case already, so toLower changes just the name.
        // A known name has to match in case too.
        QTest::newRow("name in another case")
            << kHeader + kApples + kBeans + kRice.toLower() << "calories.tsv:4: Name \"rice: white\" is not one";
        QTest::newRow("duplicate") << kHeader + kApples + kBeans + kBeans + kRice
                                   << "calories.tsv:4: Name \"Beans, black\" again (first on line 3)";
        QTest::newRow("duplicate in another case")
            << kHeader + kApples + kBeans + QByteArray(kApples).replace("Apples", "APPLES") + kRice
            << "calories.tsv:4: Name \"APPLES\" again (first on line 2)";
        // The file has three lines, so a record that is absent is reported one line past the end.
        QTest::newRow("missing record") << kHeader + kApples + kRice
                                        << "calories.tsv:4: no record for \"Beans, black\"";
        QTest::newRow("too few fields") << kHeader + kApples + "Beans, black\t1 cup\t227\n" + kRice
                                        << "calories.tsv:3: 3 fields, not 9";
        // trimmed() takes off the line break, so the extra text becomes a tenth field and not a
        // new line.
        QTest::newRow("too many fields") << kHeader + kApples + kBeans + kRice.trimmed() + "\textra\n"
                                         << "calories.tsv:4: 10 fields, not 9";
        // The tabs in the pattern tie the replacement to the whole field. replace() works on a
        // copy, since the shared constants must stay as they are.
        QTest::newRow("calories not whole")
            << kHeader + QByteArray(kApples).replace("\t95\t", "\t95.5\t") + kBeans + kRice
            << "calories.tsv:2: Calories \"95.5\" is not a whole number";
        QTest::newRow("grams with two decimals")
            << kHeader + kApples + QByteArray(kBeans).replace("40.8 g", "40.85 g") + kRice
            << "calories.tsv:3: Carbohydrates \"40.85 g\" is not grams";
        // A file must spell out the unit, although typed text may leave it out.
        QTest::newRow("grams without unit") << kHeader + kApples + kBeans + QByteArray(kRice).replace("0.4 g", "0.4")
                                            << "calories.tsv:4: Fat \"0.4\" is not grams";
        QTest::newRow("cholesterol in grams") << kHeader + QByteArray(kApples).replace("0 mg", "0 g") + kBeans + kRice
                                              << "calories.tsv:2: Cholesterol \"0 g\" is not milligrams";
        QTest::newRow("sodium not whole") << kHeader + kApples + kBeans + QByteArray(kRice).replace("2 mg", "1.5 mg")
                                          << "calories.tsv:4: Sodium \"1.5 mg\" is not milligrams";
        // The tabs stay, so the record still has nine fields and fails for its content, not for
        // its field count.
        QTest::newRow("empty measure") << kHeader + QByteArray(kApples).replace("1 medium", "") + kBeans + kRice
                                       << "calories.tsv:2: Measure \"\" is not a measure";
        QTest::newRow("wrong header") << QByteArray(kHeader).replace("Fiber", "Fibre") + kApples + kBeans + kRice
                                      << "calories.tsv:1: the header must read";
        // All three records are present; just their order is wrong, and the later line is the one
        // named.
        QTest::newRow("out of order") << kHeader + kBeans + kApples + kRice
                                      << "calories.tsv:3: \"Apples\" is out of order";
        QTest::newRow("carriage return") << kHeader + kApples + kBeans.trimmed() + "\r\n" + kRice
                                         << "calories.tsv:3: carriage return";
        QTest::newRow("no final line break")
            << kHeader + kApples + kBeans + kRice.trimmed() << "calories.tsv:4: the last line has no line break";
    }
    void badFile() {
        QFETCH(QByteArray, file);
        QFETCH(QString, problem);
        QStringList problems;
        const auto rows = platform::readTableFile(file, "calories.tsv", tools::calorieTableForm(kNames), &problems);
        // One bad line costs the whole file: the good records are not returned either.
        QVERIFY(rows.isEmpty());
        // Looks for a part of the joined messages, so an expected text may be cut short and
        // further problems may be reported beside it.
        QVERIFY2(problems.join('\n').contains(problem), qPrintable(problems.join('\n')));
    }

    // What a user types into a box is kept in the form the data file takes: blanks at either
    // end dropped, a unit added where it is left out, the decimal separator of the user's
    // language read as a point where the field has decimals. Anything else is refused, so
    // nothing is stored in a wrong form.
    // clang-format off
    void whatAUserTypesIsKeptInTheFieldsForm_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");  // null: refused
        // A default-constructed QString is null, which isNull() tells apart from one that is
        // merely empty.
        const QString refused;
        QTest::newRow("calories") << "Calories" << "en" << "120" << "120";
        QTest::newRow("calories, blanks around") << "Calories" << "en" << " 120 " << "120";
        // The number is written anew, so the same amount is not stored in two spellings.
        QTest::newRow("calories, leading zeros") << "Calories" << "en" << "0095" << "95";
        QTest::newRow("calories, zero") << "Calories" << "en" << "0" << "0";
        QTest::newRow("calories, the largest") << "Calories" << "en" << "9999" << "9999";
        QTest::newRow("calories, letters") << "Calories" << "en" << "abc" << refused;
        QTest::newRow("calories, negative") << "Calories" << "en" << "-5" << refused;
        QTest::newRow("calories, decimals") << "Calories" << "en" << "95.5" << refused;
        QTest::newRow("calories, five digits") << "Calories" << "en" << "10000" << refused;
        // Too long for a 64-bit integer, so the refusal must also hold where a conversion would
        // overflow.
        QTest::newRow("calories, 32 digits") << "Calories" << "en" << QString(32, '7') << refused;
        QTest::newRow("calories, empty") << "Calories" << "en" << "" << refused;
        QTest::newRow("calories, with a unit") << "Calories" << "en" << "120 kcal" << refused;
        QTest::newRow("grams") << "Fat" << "en" << "1.5 g" << "1.5 g";
        // Blank and unit are brought to one form: number, one blank, unit.
        QTest::newRow("grams, no blank") << "Fat" << "en" << "1.5g" << "1.5 g";
        QTest::newRow("grams, no unit") << "Carbohydrates" << "en" << "12" << "12 g";
        // Grams go up to three digits before the point and one after it; 1000 and 0.25 below fall
        // outside.
        QTest::newRow("grams, the largest") << "Protein" << "en" << "999.9 g" << "999.9 g";
        QTest::newRow("grams, negative") << "Fat" << "en" << "-5 g" << refused;
        QTest::newRow("grams, two decimals") << "Fiber" << "en" << "0.25 g" << refused;
        QTest::newRow("grams, four digits") << "Fat" << "en" << "1000 g" << refused;
        QTest::newRow("grams, in milligrams") << "Fat" << "en" << "15 mg" << refused;
        QTest::newRow("grams, point at the end") << "Fat" << "en" << "1. g" << refused;
        // In English the comma groups digits; dropping it would turn 1.5 g into 15 g.
        QTest::newRow("grams, a comma in English") << "Fat" << "en" << "1,5 g" << refused;
        QTest::newRow("grams, a comma in German") << "Fat" << "de" << "1,5 g" << "1.5 g";
        // The point is accepted beside the comma, so a stored value can be typed back unchanged in
        // German.
        QTest::newRow("grams, a point in German") << "Fat" << "de" << "1.5 g" << "1.5 g";
        QTest::newRow("grams, a comma in French") << "Fat" << "fr" << "1,5" << "1.5 g";
        QTest::newRow("milligrams") << "Cholesterol" << "en" << "120 mg" << "120 mg";
        QTest::newRow("milligrams, no unit") << "Cholesterol" << "en" << "120" << "120 mg";
        // German reads this comma as a decimal separator, so the refusal comes from the field,
        // which takes whole milligrams.
        QTest::newRow("milligrams, decimals") << "Cholesterol" << "de" << "1,5 mg" << refused;
        QTest::newRow("milligrams, in grams") << "Cholesterol" << "en" << "120 g" << refused;
        QTest::newRow("milligrams, six digits") << "Cholesterol" << "en" << "100000 mg" << refused;
        // This name is not in kNames: typed names are held to a form, not to the list.
        QTest::newRow("name") << "Name" << "en" << "Apples, dried" << "Apples, dried";
        QTest::newRow("name, blanks around") << "Name" << "en" << "  Apples\t" << "Apples";
        // Fifty characters are the most a name may have; the next row is one over.
        QTest::newRow("name, 50 characters") << "Name" << "en" << QString(50, 'x') << QString(50, 'x');
        QTest::newRow("name, 51 characters") << "Name" << "en" << QString(51, 'x') << refused;
        QTest::newRow("name, blanks only") << "Name" << "en" << "   " << refused;
        QTest::newRow("measure, 3000 characters") << "Measure" << "en" << QString(3000, 'c') << refused;
        QTest::newRow("measure") << "Measure" << "en" << "1 oz (28 g)" << "1 oz (28 g)";
    }
    // clang-format on
    void whatAUserTypesIsKeptInTheFieldsForm() {
        QFETCH(QString, field);
        QFETCH(QString, language);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        // A default-constructed QLocale is the current default, kept here to be put back.
        const QLocale before;
        QLocale::setDefault(QLocale(language));
        // The default locale belongs to the whole process. The guard restores it on each way out,
        // including the early returns inside QVERIFY and QCOMPARE, so later rows and tests do not
        // inherit the language.
        const auto restore = qScopeGuard([&before] { QLocale::setDefault(before); });
        // Kept in a named list because the iterators below point into it; a temporary would be
        // gone by the time they are used.
        const QList<platform::FieldForm> fields = tools::calorieTableForm(kNames).fields;
        const auto form = std::find_if(fields.begin(), fields.end(),
                                       [&](const platform::FieldForm& f) { return f.name == field; });
        // The end check comes first, as the end iterator must not be dereferenced; then fromTyped
        // must be set before it is called.
        QVERIFY(form != fields.end() && form->fromTyped);
        const std::optional<QString> result = form->fromTyped(typed);
        // Fails both ways: when text that should be refused is accepted, and when good text is
        // refused.
        QCOMPARE(result.has_value(), !kept.isNull());
        // A refusal holds no value, so reading *result below would be undefined.
        if (!result)
            return;
        QCOMPARE(*result, kept);
        QVERIFY(form->fits(*result));  // what is kept reads as the data file's own values do
    }

    // The build step fails on bad data, saying where, and leaves no database behind.
    void toolFailsTheBuild() {
        // Removes the directory and its files when the function ends, also after a failed check.
        QTemporaryDir dir;
        const QString data = dir.filePath("calories.tsv");
        const QString names = dir.filePath("names.txt");
        const QString database = dir.filePath("Calories.db");
        {
            // The inner block closes both files at its end, so their buffered text is on disk
            // before the tool starts.
            QFile out(data);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(kHeader + kApples + kBeans + kBeans + kRice);
            QFile list(names);
            QVERIFY(list.open(QIODevice::WriteOnly));
            // join() puts breaks just between the names; the last line gets its own here.
            list.write(kNames.join('\n').toUtf8() + '\n');
        }
        QProcess tool;
        // The arguments are the kind of table, the data, the names and the database to write. As a
        // list they reach the tool whole, even if the temporary path holds blanks.
        tool.start(VELMORA_BUILD_TABLE, {"calories", data, names, database});
        // Also false if the tool could not be started, so the exit code is read just after a real
        // end.
        QVERIFY(tool.waitForFinished(velmora::test::kEventsComeWithin));
        QCOMPARE(tool.exitCode(), 1);
        // The message carries the full path given on the command line, followed by the line
        // number.
        QVERIFY2(QString::fromUtf8(tool.readAllStandardError()).contains(data + ":4: Name \"Beans, black\" again"),
                 "the message names file and line");
        QVERIFY(!QFileInfo::exists(database));
    }
};

VELMORA_TEST_GUILESS_MAIN(tst_calorie_table, TestCalorieTable)
#include "tst_calorie_table.moc"

// The calculation and the interpretation of the body-mass index, without a window.
#include "support/suite.h"
#include "tools/bmi.h"
#include "tools/bmi_texts.h"

#include <QTest>

using namespace velmora::tools;

// These registrations let addColumn and QFETCH carry the enums inside a QVariant. They stand
// outside the anonymous namespace because the macro specialises a template of Qt's own.
Q_DECLARE_METATYPE(Units)
Q_DECLARE_METATYPE(Sex)
Q_DECLARE_METATYPE(Calculation::Outcome)

namespace {

// Five blanks are the result expected when both boxes hold something but no figure can be shown.
// An empty string is expected only when a box was empty, so the two must not be swapped.
const QString kBlanks = QStringLiteral("     ");

// Only "comma" selects German, where the comma is the decimal sign and the point groups digits; in
// US English the roles are reversed. Any other name, a misspelt one included, quietly gives US
// English.
QLocale localeNamed(const QString& name) {
    return name == "comma" ? QLocale(QLocale::German, QLocale::Germany)
                           : QLocale(QLocale::English, QLocale::UnitedStates);
}

// A band as the tables write it; -1 for none.
int bandNumber(const std::optional<Band>& band) { return band ? int(*band) : -1; }

}  // namespace

// Qt Test pairs each slot with the slot of the same name plus "_data" and runs it once for each
// row. A new case is therefore usually one more row, with its values in the order of the addColumn
// calls.
class TestBmi : public QObject {
    Q_OBJECT
private slots:
    // What "%.15G" writes, whatever locale the C library was given.
    void generalTextIsPrintfsG_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        // 70 / 3.0625 is 22.857142857142857..., which rounds to 22.8571428571429 at fifteen
        // significant digits.
        QTest::newRow("fifteen digits") << 70 / (1.75 * 1.75) << "point"
                                        << "22.8571428571429";
        QTest::newRow("whole number") << 5.0 << "point"
                                      << "5";
        // In binary doubles 0.1 + 0.2 is 0.30000000000000004. Fifteen digits round the stray end
        // away, and the G format then drops the trailing zeros.
        QTest::newRow("no trailing zeros") << 0.1 + 0.2 << "point"
                                           << "0.3";
        // G changes to exponent form when the decimal exponent is below -4; here it is -6, written
        // with at least two digits.
        QTest::newRow("small: exponent") << 1.5e-6 << "point"
                                         << "1.5E-06";
        QTest::newRow("twelve digits") << 1.2e11 << "point"
                                       << "120000000000";
        // The upper limit of plain notation is the precision: exponent 15 is not below 15, so 1e15
        // gets an exponent, while 1.2e11 above, with exponent 11, stays plain.
        QTest::newRow("sixteen digits: exponent") << 1e15 << "point"
                                                  << "1E+15";
        QTest::newRow("comma") << 22.5 << "comma"
                               << "22,5";
    }
    void generalTextIsPrintfsG() {
        QFETCH(double, value);
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QCOMPARE(generalText(value, localeNamed(locale)), text);
    }

    // A result is the first five characters of the figure, filled up with blanks if shorter. 70 /
    // 1.75² is 22.857..., so the first row expects 22.85 and not the rounded 22.86.
    void calculation_data() {
        QTest::addColumn<Units>("units");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<Calculation::Outcome>("outcome");
        QTest::addColumn<QString>("result");
        const auto metric = Units::Metric;
        const auto imperial = Units::Imperial;
        const auto result = Calculation::Outcome::Result;
        const auto noWeight = Calculation::Outcome::NoWeight;
        const auto noHeight = Calculation::Outcome::NoHeight;
        // clang-format off
        QTest::newRow("70 kg, 1.75 m: cut, not rounded") << metric << "70" << "1.75" << "point" << result << "22.85";
        // 154 * 704.5 / 69² is 108493 / 4761 = 22.787..., cut to 22.78. The row pins the factor:
        // with 703 the figure would be 22.739... and the text 22.73.
        QTest::newRow("154 lb, 69 in: factor 704.5") << imperial << "154" << "69" << "point" << result << "22.78";
        // 5 / 1² is the single character "5", so four blanks follow to make five.
        QTest::newRow("short result padded") << metric << "5" << "1" << "point" << result << "5    ";
        QTest::newRow("blanks around the numbers") << metric << "  70 " << " 1.75  " << "point" << result << "22.85";
        QTest::newRow("five digits") << metric << "99999" << "1" << "point" << result << "99999";
        // The cut falls right before the point here: five characters of 99999.9 are 99999, which
        // still is the whole part of the figure.
        QTest::newRow("five digits and a fraction") << metric << "99999.9" << "1" << "point" << result << "99999";
        // 1E13 * 704.5 is 7.045E+15, which has too large an exponent for plain notation at fifteen
        // digits. Divided by 1E6 squared it is 7045 again, four characters and one blank, so an
        // exponent on the way must not spoil the result.
        QTest::newRow("pounds round trip in exponent form") << imperial << "1E13" << "1E6" << "point" << result << "7045 ";
        // Blanks count as something entered: the outcome is Result with a blank figure, not
        // NoWeight as for the empty box further down.
        QTest::newRow("weight of blanks") << metric << "   " << "1.75" << "point" << result << kBlanks;
        QTest::newRow("weight in words") << metric << "seventy" << "1.75" << "point" << result << kBlanks;
        QTest::newRow("pounds in words") << imperial << "seventy" << "69" << "point" << result << kBlanks;
        QTest::newRow("height zero") << metric << "70" << "0" << "point" << result << kBlanks;
        // Zero weight would give a valid quotient of 0, yet blanks are expected, as for negative
        // input. A shown figure is thus always above zero in these rows.
        QTest::newRow("weight zero") << metric << "0" << "1.75" << "point" << result << kBlanks;
        QTest::newRow("negative weight") << metric << "-70" << "1.75" << "point" << result << kBlanks;
        QTest::newRow("negative height") << metric << "70" << "-1.75" << "point" << result << kBlanks;
        QTest::newRow("negative pounds") << imperial << "-154" << "69" << "point" << result << kBlanks;
        // The figure is 1.5E-06 in general text. Five characters of it would read "1.5E-", so
        // blanks are expected instead of a cut exponent.
        QTest::newRow("result in exponent form") << metric << "0.0000015" << "1" << "point" << result << kBlanks;
        // Cutting 100000 to five characters would show 10000, a tenth of the figure. From six
        // digits before the point on, the rows expect blanks; compare 99999.9 above, which loses
        // only its fraction.
        QTest::newRow("six digits before the point") << metric << "100000" << "1" << "point" << result << kBlanks;
        QTest::newRow("twelve digits") << metric << "120000000000" << "1" << "point" << result << kBlanks;
        // 1E200 squared is 1E400, beyond the largest double of about 1.8E308, so the square
        // becomes infinite. The row expects blanks and not a figure of 0.
        QTest::newRow("square of the height overflows") << metric << "70" << "1E200" << "point" << result << kBlanks;
        // In this locale the comma groups digits. Dropping it would read the height as 175 and
        // give 70 / 30625 = 0.002..., so the text has to be refused as a number.
        QTest::newRow("group separator") << metric << "70" << "1,75" << "point" << result << kBlanks;
        // The locale applies in both directions: "1,75" is read with a comma, and the result is
        // written with one.
        QTest::newRow("comma locale") << metric << "70" << "1,75" << "comma" << result << "22,85";
        QTest::newRow("comma locale: pounds") << imperial << "154" << "69" << "comma" << result << "22,78";
        // The mirror image of the group separator row: in German the point groups digits, and
        // "1.75" must not pass as 175.
        QTest::newRow("comma locale refuses a point") << metric << "70" << "1.75" << "comma" << result << kBlanks;
        // With both boxes empty only the weight is reported, so the order of the two checks is
        // part of the expected behaviour.
        QTest::newRow("both empty: the weight first") << metric << "" << "" << "point" << noWeight << "";
        // "abc" is no number, but the missing weight ends the calculation before the height
        // matters.
        QTest::newRow("empty weight: height not tested") << imperial << "" << "abc" << "point" << noWeight << "";
        QTest::newRow("empty height") << metric << "70" << "" << "point" << noHeight << "";
        // A weight of one blank passes the check for emptiness, so the empty height is what gets
        // reported.
        QTest::newRow("empty height, weight of blanks") << imperial << " " << "" << "point" << noHeight << "";
        // clang-format on
    }
    void calculation() {
        QFETCH(Units, units);
        QFETCH(QString, weight);
        QFETCH(QString, height);
        QFETCH(QString, locale);
        QFETCH(Calculation::Outcome, outcome);
        QFETCH(QString, result);
        // The locale is passed in, so these rows do not depend on the default locale of the
        // machine or of another test.
        const Calculation done = calculate(units, weight, height, localeNamed(locale));
        QCOMPARE(done.outcome, outcome);
        // The comparison is exact, padding included: "5    " and "5" are different results.
        QCOMPARE(done.result, result);
    }

    // Texts have the form the calculation leaves in the result box, five characters with blanks at
    // the end, mixed with what a user might type there instead.
    void interpretation_data() {
        QTest::addColumn<Sex>("sex");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("band");  // -1: the empty-box message
        const auto women = Sex::Women;
        const auto men = Sex::Men;
        // The band column is an int so that -1 can stand for an empty optional; the enumerators
        // are converted once here.
        const int under = int(Band::Underweight), ideal = int(Band::Ideal), slightly = int(Band::SlightlyOverweight),
                  over = int(Band::Overweight), obese = int(Band::Obese);
        // clang-format off
        // Each threshold belongs to the band above it.
        QTest::newRow("women 19.1") << women << "19.1 " << "point" << ideal;
        QTest::newRow("women 25.8") << women << "25.8 " << "point" << slightly;
        QTest::newRow("women 27.3") << women << "27.30" << "point" << over;
        QTest::newRow("women 32.3") << women << "32.30" << "point" << obese;
        QTest::newRow("men 20.7") << men << "20.70" << "point" << ideal;
        QTest::newRow("men 26.4") << men << "26.4 " << "point" << slightly;
        QTest::newRow("men 27.8") << men << "27.80" << "point" << over;
        QTest::newRow("men 31.1") << men << "31.1 " << "point" << obese;
        // 0.01 under the threshold is the nearest lower figure that five characters can show with
        // two digits before the point.
        QTest::newRow("women just below 19.1") << women << "19.09" << "point" << under;
        QTest::newRow("women just below 32.3") << women << "32.29" << "point" << over;
        QTest::newRow("men just below 20.7") << men << "20.69" << "point" << under;
        QTest::newRow("men just below 31.1") << men << "31.09" << "point" << over;
        // One figure, two bands: 19.10 has reached the women's threshold of 19.1 but is under the
        // men's 20.7.
        QTest::newRow("19.10: women ideal") << women << "19.10" << "point" << ideal;
        QTest::newRow("19.10: men underweight") << men << "19.10" << "point" << under;
        // Compared as text, "9.876" would sort after "32.3" and land in the top band. Underweight
        // here, and Obese for 104.5 below, hold only if the figures are compared as numbers.
        QTest::newRow("women 9.876") << women << "9.876" << "point" << under;
        QTest::newRow("men 9.876") << men << "9.876" << "point" << under;
        QTest::newRow("women 104.5") << women << "104.5" << "point" << obese;
        QTest::newRow("men 104.5") << men << "104.5" << "point" << obese;
        QTest::newRow("women 5") << women << "5    " << "point" << under;
        // 27,5 lies above the women's 27.3 but below the men's 27.8, so this pair tells the two
        // tables apart as well as reading the comma.
        QTest::newRow("comma locale, women") << women << "27,5 " << "comma" << over;
        QTest::newRow("comma locale, men") << men << "27,5 " << "comma" << slightly;
        // The same text without a German locale is no figure; read as 275 it would be Obese.
        QTest::newRow("group separator") << women << "27,5 " << "point" << -1;
        QTest::newRow("empty") << women << "" << "point" << -1;
        QTest::newRow("five blanks") << men << kBlanks << "point" << -1;
        QTest::newRow("typed text") << women << "abc" << "point" << -1;
        // Zero and negative figures have no band, although they are numbers below each threshold.
        QTest::newRow("zero") << men << "0" << "point" << -1;
        QTest::newRow("negative") << women << "-5" << "point" << -1;
        // clang-format on
    }
    void interpretation() {
        QFETCH(Sex, sex);
        QFETCH(QString, text);
        QFETCH(QString, locale);
        QFETCH(int, band);
        QCOMPARE(bandNumber(interpret(sex, text, localeNamed(locale))), band);
    }

    // The messages stay word for word.
    void bandMessages_data() {
        // The sentences repeat the thresholds as plain text. Moving a threshold means changing the
        // rows of interpretation_data() and the sentences on both sides of it, since each inner
        // threshold appears in two of them.
        QTest::addColumn<Sex>("sex");
        QTest::addColumn<int>("band");
        QTest::addColumn<QString>("message");
        // clang-format off
        QTest::newRow("women underweight") << Sex::Women << int(Band::Underweight) << QString("Women below a BMI of 19.1 are considered underweight.");
        QTest::newRow("men underweight") << Sex::Men << int(Band::Underweight) << QString("Men below a BMI of 20.7 are considered underweight.");
        QTest::newRow("women ideal") << Sex::Women << int(Band::Ideal) << QString("Women with a BMI between 19.1 and 25.8 are considered to be of ideal weight.");
        QTest::newRow("men ideal") << Sex::Men << int(Band::Ideal) << QString("Men with a BMI between 20.7 and 26.4 are considered to be of ideal weight.");
        QTest::newRow("women slightly") << Sex::Women << int(Band::SlightlyOverweight) << QString("Women with a BMI between 25.8 and 27.3 are considered to be slightly overweight.");
        QTest::newRow("men slightly") << Sex::Men << int(Band::SlightlyOverweight) << QString("Men with a BMI between 26.4 and 27.8 are considered to be slightly overweight.");
        QTest::newRow("women overweight") << Sex::Women << int(Band::Overweight) << QString("Women with a BMI between 27.3 and 32.3 are considered to be overweight.");
        QTest::newRow("men overweight") << Sex::Men << int(Band::Overweight) << QString("Men with a BMI between 27.8 and 31.1 are considered to be overweight.");
        QTest::newRow("women obese") << Sex::Women << int(Band::Obese) << QString("Women with a BMI over 32.3 are considered to be obese with an increased risk of diseases associated with obesity.");
        QTest::newRow("men obese") << Sex::Men << int(Band::Obese) << QString("Men with a BMI over 31.1 are considered to be obese with an increased risk of diseases associated with obesity.");
        // clang-format on
    }
    void bandMessages() {
        QFETCH(Sex, sex);
        QFETCH(int, band);
        QFETCH(QString, message);
        // The int column is turned back into a Band; the rows hold valid enumerators only, as -1
        // has no message.
        QCOMPARE(BmiTexts::builtIn().band(sex, Band(band)), message);
    }

    // The bands date from before today's classification, which stands beside each of them
    // with its thresholds, the same for men and women.
    void todaysClassificationGivesItsThresholds_data() {
        QTest::addColumn<QString>("words");
        QTest::newRow("underweight") << "below 18.5 counts as underweight";
        QTest::newRow("normal") << "18.5 to 24.9 as normal weight";
        QTest::newRow("overweight") << "25 to 29.9 as overweight";
        QTest::newRow("obese") << "30 or more as obese";
        QTest::newRow("for both") << "the same for men and women";
    }
    void todaysClassificationGivesItsThresholds() {
        QFETCH(QString, words);
        // Only the phrase must occur, so the wording around it may change. The second argument
        // prints the whole text when a phrase is missing.
        QVERIFY2(BmiTexts::builtIn().today().contains(words), qPrintable(BmiTexts::builtIn().today()));
    }

    // Today's class of a figure, the same for men and women: each threshold belongs to the
    // class above it, and a figure between "24.9" and "25" of the classification's wording
    // is still normal weight.
    void todaysClassOfAFigure_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("weightClass");  // -1: no figure
        // WeightClass is separate from Band: it has four classes where Band has five, and
        // classify() takes no sex.
        const int under = int(WeightClass::Underweight), normal = int(WeightClass::Normal),
                  over = int(WeightClass::Overweight), obese = int(WeightClass::Obese);
        QTest::newRow("just below 18.5") << "18.49"
                                         << "point" << under;
        QTest::newRow("18.5") << "18.5 "
                              << "point" << normal;
        // 24.95 falls into the gap of the wording "18.5 to 24.9" and "25 to 29.9". Normal is
        // expected, so the limit is 25 itself and nothing is rounded up to it.
        QTest::newRow("24.95") << "24.95"
                               << "point" << normal;
        QTest::newRow("25") << "25   "
                            << "point" << over;
        QTest::newRow("29.99") << "29.99"
                               << "point" << over;
        QTest::newRow("30") << "30.00"
                            << "point" << obese;
        QTest::newRow("comma locale") << "24,99"
                                      << "comma" << normal;
        // Blanks and zero give no class, just as they give no band in interpretation_data().
        QTest::newRow("five blanks") << kBlanks << "point" << -1;
        QTest::newRow("zero") << "0"
                              << "point" << -1;
    }
    void todaysClassOfAFigure() {
        QFETCH(QString, text);
        QFETCH(QString, locale);
        QFETCH(int, weightClass);
        const std::optional<WeightClass> found = classify(text, localeNamed(locale));
        QCOMPARE(found ? int(*found) : -1, weightClass);
    }

    // The sentence of each class names the user's figure and the class in today's words.
    void todaysClassSaysTheFigure_data() {
        QTest::addColumn<int>("weightClass");
        QTest::addColumn<QString>("words");
        // 17.2 is used for all four classes, even for obese. This shows that classOf() words the
        // class it is given and does not work one out from the figure.
        QTest::newRow("underweight") << int(WeightClass::Underweight) << "of 17.2 counts as underweight";
        QTest::newRow("normal") << int(WeightClass::Normal) << "of 17.2 counts as normal weight";
        QTest::newRow("overweight") << int(WeightClass::Overweight) << "of 17.2 counts as overweight";
        QTest::newRow("obese") << int(WeightClass::Obese) << "of 17.2 counts as obese";
    }
    void todaysClassSaysTheFigure() {
        QFETCH(int, weightClass);
        QFETCH(QString, words);
        const QString said = BmiTexts::builtIn().classOf(WeightClass(weightClass), "17.2");
        QVERIFY2(said.contains(words), qPrintable(said));
    }

    void messages() {
        const BmiTexts& texts = BmiTexts::builtIn();
        // These are compared whole, because the window test expects the same sentences in its
        // messages.
        QCOMPARE(texts.noWeight(), QString("You have not entered the weight"));
        QCOMPARE(texts.noHeight(), QString("You have not entered the height"));
        QCOMPARE(texts.noResult(), QString("There are no results displayed in TextBox above the Clear button."));
    }

    // Every information button has its text, lines apart; the quoted ones word for word.
    void informationTexts_data() {
        QTest::addColumn<QString>("button");
        // An empty list means that only the number of lines and their trimming are checked for
        // that button.
        QTest::addColumn<QStringList>("quoted");  // lines given word for word; empty where we wrote the text
        QTest::addColumn<int>("lines");
        // clang-format off
        QTest::newRow("Command1") << "Command1" << QStringList{"The Body Mass Index (BMI) is used to assess weight problems and associated health risks. Once overweight is determined, other assessments - like the Hip Ratio - should follow."} << 1;
        QTest::newRow("Command2") << "Command2" << QStringList{} << 1;
        QTest::newRow("Command3") << "Command3" << QStringList{"The following formula is generally used: [weight / (height * height)]"} << 1;
        QTest::newRow("Command4") << "Command4" << QStringList{} << 1;
        QTest::newRow("Command5") << "Command5" << QStringList{"Additional risk factors for an overweight person are:", "1. Distribution of fat! For example: Fat that is more concentrated around the hips is generally not as risky as fat in the belly area.", "2. Medical and certain physical conditions (check with your physician to see if your medication may interfere with weight reduction or even promote weight gain)."} << 3;
        QTest::newRow("Command6") << "Command6" << QStringList{"BMI may not be useful for the following conditions: Pregnancies, Mental illnesses, Breast-feeding women, Anorexia nervosa, Osteoporosis and a number of other diseases and afflictions."} << 1;
        QTest::newRow("Command7") << "Command7" << QStringList{} << 1;
        QTest::newRow("Command8") << "Command8" << QStringList{} << 2;
        QTest::newRow("Command9") << "Command9" << QStringList{} << 1;
        // clang-format on
    }
    void informationTexts() {
        QFETCH(QString, button);
        QFETCH(QStringList, quoted);
        QFETCH(int, lines);
        const QString text = BmiTexts::builtIn().information(button);
        // Splitting an empty text still gives one empty line, so a button without a text passes a
        // count of 1 but fails the check on each line below.
        const QStringList actual = text.split(QLatin1Char('\n'));
        QCOMPARE(actual.size(), lines);
        for (const QString& line : actual)
            QVERIFY2(!line.trimmed().isEmpty() && line == line.trimmed(), qPrintable(button));
        if (!quoted.isEmpty())
            QCOMPARE(actual, quoted);
    }

    void writtenTextsKeepTheirFixedParts() {
        const BmiTexts& texts = BmiTexts::builtIn();
        // The list is compared with its order, so a button added, dropped or moved shows up here.
        QCOMPARE(texts.informationButtons(), (QStringList{"Command1", "Command2", "Command3", "Command4", "Command5",
                                                          "Command6", "Command7", "Command8", "Command9"}));
        QVERIFY(texts.information("Command4").endsWith("and a number of other conditions."));
        QCOMPARE(texts.information("Command8").split('\n').first(),
                 QString("Doctors may prescribe CNS (Central Nervous System) Acting Agents or Non-CNS Acting Agents."));
        // Herbs and supplements are things that may assist, after asking a physician.
        const QString howToLose = texts.information("Command7");
        QVERIFY(howToLose.contains("may assist"));
        QVERIFY(howToLose.contains("heart rate and blood pressure"));
        QVERIFY(howToLose.contains("Ask your physician"));
        QVERIFY(texts.information("Command8").contains("physician and your pharmacist"));
        // A name without a text gives an empty string, not an error, so callers have to check for
        // emptiness themselves.
        QVERIFY(texts.information("Command10").isEmpty());
    }
};

// The Q_OBJECT class is declared in a .cpp file, so its moc output has to be included here, after
// the class; without it the program does not link.
VELMORA_TEST_MAIN(tst_bmi, TestBmi)
#include "tst_bmi.moc"

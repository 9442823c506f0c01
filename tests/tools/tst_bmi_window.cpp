// The calculator and the therapy help pages, driven as a user drives them.
#include "page/design_scaler.h"
#include "page/placement.h"
#include "platform/forms.h"
#include "support/suite.h"
#include "support/window_driver.h"
#include "tools/bmi_texts.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>

using namespace velmora;
using namespace velmora::platform;
using namespace velmora::page;
using velmora::tools::BmiTexts;

namespace {

// Types `text` into the box `name` as a user does: click in, select all, type.
// What the text area shows for a band: the band's quoted text, then today's
// classification beside it and the class of the user's figure.
QString interpretation(const QString& band, const QString& weightClass) {
    // The blank line separates the band's sentence from today's classification, while the class of
    // the user's figure follows the latter in the same paragraph. The tests compare the whole text
    // area with this string, so spacing counts.
    return band + "\n\n" + BmiTexts::builtIn().today() + " " + weightClass;
}

// Real key events are sent to the box, so whatever the window attaches to typing runs as well;
// setting the text directly could bypass it. The box's old content is selected first and thus
// replaced, not extended.
void type(test::WindowDriver& driver, Form* window, const QString& name, const QString& text) {
    auto* box = driver.control<QLineEdit>(window, name);
    box->setFocus();
    box->selectAll();
    // keyClicks() with an empty text sends no key and would leave the old content standing. Delete
    // removes the selection instead.
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        QTest::keyClicks(box, text);
    // A failed QCOMPARE marks the test as failed but returns only from this helper, so the calling
    // test goes on with its next step.
    QCOMPARE(box->text(), text);
}

}  // namespace

// Each test drives real windows through the shared driver: it types and clicks, then reads back
// boxes, messages or loaded forms. init() and cleanup() surround each data row too, so no row may
// count on windows or text left by an earlier one.
class TestBmiWindow : public QObject {
    Q_OBJECT
private slots:
    // The menu is opened anew each time, because the pointer from the previous run does not
    // outlast the driver's stop. Tests may use it as their starting point without opening it.
    void init() {
        // Tests begin in maximised mode; one that needs another mode has to set it before it opens
        // its window.
        driver.start(page::placement::kMaximized);
        menu = driver.open("frmMenu");
    }
    void cleanup() {
        // The "comma" row changes the default locale of the whole process. Resetting it here and
        // not in the test itself works even when a check fails and the test returns early.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        driver.stop();
    }
    // Runs once, before the first init(), so that the first test also gets a decimal point on a
    // machine set to another language. After that cleanup() restores the same locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void theMenuOpensItWithEveryCaption() {
        driver.click(menu, "cmdTools");
        // clickToOpen() returns the form that the click brought up, so the test covers the way
        // through the menu, whereas most others open "frmBMI" directly.
        Form* bmi = driver.clickToOpen(menu, "cmdBMI", "frmBMI");
        QCOMPARE(bmi->windowTitle(), QString("Body Mass Index"));
        // The maximised state follows from the mode that init() gave to the driver.
        QVERIFY(bmi->windowState() & Qt::WindowMaximized);
        const QList<std::pair<const char*, QString>> captions = {
            {"Label1", "Calculate your Body Mass Index (BMI): "},
            {"Label14",
             "The BMI calculation is not always a correct indication of obesity. All calculations are approximations."},
            {"Label4", "Enter your weight in kg:"},
            {"Label5", "Enter your height in meters:"},
            {"Label2", "(For example: 1.73)"},
            {"cmdKilos", "Click to calculate BMI"},
            {"cmdClearMeters", "Clear"},
            {"cmdMaleKilos", "Male"},
            {"cmdFemaleKilos", "Female"},
            {"Label8", "Enter your weight in pounds:"},
            {"Label9", "Enter your height in inches:"},
            {"cmdPounds", "Click to calculate BMI"},
            {"cmdMalePounds", "Male"},
            {"cmdFemalePounds", "Female"},
            {"cmdClearPounds", "Clear"},
            {"Label3", "For an interpretation of the result, click the \"Male\" or \"Female\" button."},
            {"Label6", "For more information click the appropriate button below:"},
        };
        // Each caption is compared as shown, including the blank at the end of Label1's.
        for (const auto& [name, caption] : captions)
            QCOMPARE(driver.shownText(bmi, name), caption);
        // The text area starts out empty like the six boxes; no information text is shown until a
        // button is clicked.
        for (const char* box :
             {"txtKilos", "txtMeters", "txtBMImeters", "txtPounds", "txtInches", "txtBMIpounds", "rtfBMI"})
            QCOMPARE(driver.text(bmi, box), QString());
        // No button is the default at first. The role is handed out only when a height box
        // changes, which returnPressesTheDefaultButton() follows step by step; a default from the
        // start would make Return calculate too early.
        for (QPushButton* button : bmi->findChildren<QPushButton*>())
            QVERIFY2(!button->isDefault(), qPrintable(button->objectName()));
    }

    // Type the boxes of one column, calculate, then interpret the result.
    void calculatesAndInterprets_data() {
        QTest::addColumn<QString>("locale");
        // The order matters, as the test picks the boxes by index: 0 is the weight, 1 the height
        // and 2 the result.
        QTest::addColumn<QStringList>("boxes");  // weight, height, result
        QTest::addColumn<QString>("calculate");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("interpret");
        // This column also steers the test: an empty text selects the branch that expects a
        // message and an unchanged text area, and weightClass is then not used.
        QTest::addColumn<QString>("text");  // empty: the empty-box message, the text area unchanged
        QTest::addColumn<QString>("weightClass");
        const QStringList metric = {"txtKilos", "txtMeters", "txtBMImeters"};
        const QStringList imperial = {"txtPounds", "txtInches", "txtBMIpounds"};
        // clang-format off
        QTest::newRow("women, metric") << "point" << metric << "cmdKilos" << "70" << "1.75" << "22.85" << "cmdFemaleKilos" << "Women with a BMI between 19.1 and 25.8 are considered to be of ideal weight." << "By this classification, your BMI of 22.85 counts as normal weight.";
        QTest::newRow("men, metric") << "point" << metric << "cmdKilos" << "70" << "1.75" << "22.85" << "cmdMaleKilos" << "Men with a BMI between 20.7 and 26.4 are considered to be of ideal weight." << "By this classification, your BMI of 22.85 counts as normal weight.";
        QTest::newRow("men, imperial") << "point" << imperial << "cmdPounds" << "154" << "69" << "22.78" << "cmdMalePounds" << "Men with a BMI between 20.7 and 26.4 are considered to be of ideal weight." << "By this classification, your BMI of 22.78 counts as normal weight.";
        // 300 * 704.5 / 60² is 211350 / 3600 = 58.708..., cut to 58.70. The zero is a digit of the
        // figure and stays in the sentence as well.
        QTest::newRow("women, imperial, obese") << "point" << imperial << "cmdPounds" << "300" << "60" << "58.70" << "cmdFemalePounds" << "Women with a BMI over 32.3 are considered to be obese with an increased risk of diseases associated with obesity." << "By this classification, your BMI of 58.70 counts as obese.";
        // The result box holds "5    " with its padding, but the sentence says "5", so the blanks
        // are trimmed before the figure is put into words.
        QTest::newRow("5 kg, 1 m") << "point" << metric << "cmdKilos" << "5" << "1" << "5    " << "cmdFemaleKilos" << "Women below a BMI of 19.1 are considered underweight." << "By this classification, your BMI of 5 counts as underweight.";
        // Height 0 leaves five blanks in the result box and no message. Only the click on "Male"
        // reports that there is no result, so blanks count as none there.
        QTest::newRow("height 0") << "point" << metric << "cmdKilos" << "70" << "0" << "     " << "cmdMaleKilos" << "" << "";
        QTest::newRow("pounds in words") << "point" << imperial << "cmdPounds" << "many" << "69" << "     " << "cmdFemalePounds" << "" << "";
        // 80 / 1.70² is 80 / 2.89 = 27.681..., cut to 27,68. That is past the women's 27.3 and, in
        // today's classes, between 25 and 30; the sentence keeps the comma of the result box.
        QTest::newRow("comma locale") << "comma" << metric << "cmdKilos" << "80" << "1,70" << "27,68" << "cmdFemaleKilos" << "Women with a BMI between 27.3 and 32.3 are considered to be overweight." << "By this classification, your BMI of 27,68 counts as overweight.";
        // clang-format on
    }
    void calculatesAndInterprets() {
        QFETCH(QString, locale);
        QFETCH(QStringList, boxes);
        QFETCH(QString, calculate);
        QFETCH(QString, weight);
        QFETCH(QString, height);
        QFETCH(QString, result);
        QFETCH(QString, interpret);
        QFETCH(QString, text);
        QFETCH(QString, weightClass);
        // The default is changed before the window opens, so the window finds the German locale
        // whenever it asks for it. cleanup() sets it back.
        if (locale == "comma")
            QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        Form* bmi = driver.open("frmBMI");
        // Fills the text area with a known text first. Without it, "unchanged" would only compare
        // one empty area with another in the rows that have no result.
        driver.click(bmi, "Command3");
        const QString before = driver.text(bmi, "rtfBMI");
        type(driver, bmi, boxes[0], weight);
        type(driver, bmi, boxes[1], height);
        driver.click(bmi, calculate);
        // Calculating stays silent even where no figure comes out, because both boxes hold
        // something in all of these rows.
        QCOMPARE(driver.takeMessages(), QStringList());
        // boxes[2] is read with its padding, so the expected text must have all five characters.
        QCOMPARE(driver.text(bmi, boxes[2]), result);
        driver.click(bmi, interpret);
        if (text.isEmpty()) {
            driver.expectMessage(BmiTexts::builtIn().noResult());
            // The message takes the place of an interpretation: the formula text from Command3 has
            // to be still there.
            QCOMPARE(driver.text(bmi, "rtfBMI"), before);
        } else {
            QCOMPARE(driver.takeMessages(), QStringList());
            QCOMPARE(driver.text(bmi, "rtfBMI"), interpretation(text, weightClass));
        }
    }

    // A value on a threshold replaces what the text area showed, whatever it was.
    void aResultOnAThresholdHasItsBand() {
        Form* bmi = driver.open("frmBMI");
        // The figure is typed straight into the result box with weight and height left empty. The
        // interpretation therefore has to work from the text of that box and not from an earlier
        // calculation.
        type(driver, bmi, "txtBMImeters", "19.10");
        driver.click(bmi, "cmdMaleKilos");
        // Today's class is the same for both sexes: 19.10 lies between 18.5 and 25. It serves both
        // checks, while the older bands differ, underweight for men and ideal for women.
        const QString normal = "By this classification, your BMI of 19.10 counts as normal weight.";
        QCOMPARE(driver.text(bmi, "rtfBMI"),
                 interpretation("Men below a BMI of 20.7 are considered underweight.", normal));
        // The second click must replace the men's text completely; anything appended to it would
        // fail the comparison of the whole area.
        driver.click(bmi, "cmdFemaleKilos");
        QCOMPARE(
            driver.text(bmi, "rtfBMI"),
            interpretation("Women with a BMI between 19.1 and 25.8 are considered to be of ideal weight.", normal));
        // The imperial result box works on its own, with the metric one still holding 19.10. 31.10
        // equals the men's last threshold of 31.1 and so already belongs to the band above it.
        type(driver, bmi, "txtBMIpounds", "31.10");
        driver.click(bmi, "cmdMalePounds");
        QCOMPARE(driver.text(bmi, "rtfBMI"),
                 interpretation("Men with a BMI over 31.1 are considered to be obese with an "
                                "increased risk of diseases associated with obesity.",
                                "By this classification, your BMI of 31.10 counts as obese."));
    }

    void emptyBoxesAreReported_data() {
        QTest::addColumn<QString>("weightBox");
        QTest::addColumn<QString>("heightBox");
        QTest::addColumn<QString>("calculate");
        QTest::addColumn<QString>("interpret");
        // The rows also use a different interpretation button each, so both the male and the
        // female one are seen to refuse an empty result.
        QTest::newRow("metric") << "txtKilos"
                                << "txtMeters"
                                << "cmdKilos"
                                << "cmdMaleKilos";
        QTest::newRow("imperial") << "txtPounds"
                                  << "txtInches"
                                  << "cmdPounds"
                                  << "cmdFemalePounds";
    }
    void emptyBoxesAreReported() {
        QFETCH(QString, weightBox);
        QFETCH(QString, heightBox);
        QFETCH(QString, calculate);
        QFETCH(QString, interpret);
        Form* bmi = driver.open("frmBMI");
        driver.click(bmi, calculate);  // both empty: only the weight is asked for
        // Exactly one message is expected. A second one about the height would make the list
        // longer and fail the check.
        QCOMPARE(driver.takeMessages(), QStringList{"You have not entered the weight"});
        // The height alone changes nothing, as the weight is checked first. 1.75 serves the
        // imperial column too, because no calculation gets as far as using it.
        type(driver, bmi, heightBox, "1.75");
        driver.click(bmi, calculate);
        QCOMPARE(driver.takeMessages(), QStringList{"You have not entered the weight"});
        type(driver, bmi, weightBox, "70");
        // Emptying the height after the weight is filled leaves the one state in which the height
        // is asked for.
        type(driver, bmi, heightBox, "");
        driver.click(bmi, calculate);
        QCOMPARE(driver.takeMessages(), QStringList{"You have not entered the height"});
        // Puts a known text into the area, so the last check can show that the refused
        // interpretation left it alone.
        driver.click(bmi, "Command1");
        driver.click(bmi, interpret);
        QCOMPARE(driver.takeMessages(),
                 QStringList{"There are no results displayed in TextBox above the Clear button."});
        QCOMPARE(driver.text(bmi, "rtfBMI"), BmiTexts::builtIn().information("Command1"));
    }

    // Return and Enter press the calculate button of the column whose height was typed last.
    void returnPressesTheDefaultButton_data() {
        QTest::addColumn<int>("key");
        // Qt has separate key codes for the main Return key and the keypad's Enter, so each needs
        // its own row.
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }
    void returnPressesTheDefaultButton() {
        QFETCH(int, key);
        Form* bmi = driver.open("frmBMI");
        auto* kilos = driver.control<QPushButton>(bmi, "cmdKilos");
        auto* pounds = driver.control<QPushButton>(bmi, "cmdPounds");
        // Only the weight is typed here. It gives no button the default role, so the key press
        // that follows must neither calculate nor bring up a message about the missing height.
        type(driver, bmi, "txtKilos", "70");
        QTest::keyClick(driver.control<QLineEdit>(bmi, "txtKilos"), Qt::Key(key));
        QCOMPARE(driver.text(bmi, "txtBMImeters"), QString());  // no default button yet
        QCOMPARE(driver.takeMessages(), QStringList());

        type(driver, bmi, "txtMeters", "1.75");
        // Typing the height has made the metric button the default. The key is then sent to the
        // weight box, which shows that the role belongs to the window and not to the box with the
        // focus.
        QVERIFY(kilos->isDefault());
        QTest::keyClick(driver.control<QLineEdit>(bmi, "txtKilos"), Qt::Key(key));
        QCOMPARE(driver.text(bmi, "txtBMImeters"), QString("22.85"));

        type(driver, bmi, "txtInches", "69");
        // Typing in the imperial height box moves the role. Both buttons are checked, since the
        // old one has to give it up for Return to have a single target.
        QVERIFY(pounds->isDefault());
        QVERIFY(!kilos->isDefault());
        // The key goes to a metric box whose column is completely filled, yet the imperial button
        // is pressed. Its weight is still empty, and the message about it is the proof.
        QTest::keyClick(driver.control<QLineEdit>(bmi, "txtMeters"), Qt::Key(key));
        QCOMPARE(driver.takeMessages(), QStringList{"You have not entered the weight"});  // the imperial column ran
        // With 154 pounds and 69 inches the default button now has both values. That the weight
        // was typed last does not matter, as the imperial column holds the role already.
        type(driver, bmi, "txtPounds", "154");
        QTest::keyClick(driver.control<QLineEdit>(bmi, "txtPounds"), Qt::Key(key));
        QCOMPARE(driver.text(bmi, "txtBMIpounds"), QString("22.78"));

        // A weight box takes no role; "Clear" empties the height box, which does.
        type(driver, bmi, "txtKilos", "71");
        QVERIFY(pounds->isDefault());
        // Clearing changes the text of the metric height box, and that counts like typing in it:
        // the role returns to the metric button although its column is now empty.
        driver.click(bmi, "cmdClearMeters");
        QVERIFY(kilos->isDefault());
        QVERIFY(!pounds->isDefault());
    }

    void clearEmptiesItsColumnOnly_data() {
        QTest::addColumn<QString>("clear");
        QTest::addColumn<QStringList>("emptied");
        QTest::addColumn<QStringList>("kept");
        // "kept" lists the boxes of the other column, result included, so each row covers all six
        // boxes between its two lists.
        QTest::newRow("metric") << "cmdClearMeters" << QStringList{"txtKilos", "txtMeters", "txtBMImeters"}
                                << QStringList{"txtPounds", "txtInches", "txtBMIpounds"};
        QTest::newRow("imperial") << "cmdClearPounds" << QStringList{"txtPounds", "txtInches", "txtBMIpounds"}
                                  << QStringList{"txtKilos", "txtMeters", "txtBMImeters"};
    }
    void clearEmptiesItsColumnOnly() {
        QFETCH(QString, clear);
        QFETCH(QStringList, emptied);
        QFETCH(QStringList, kept);
        Form* bmi = driver.open("frmBMI");
        // Both columns are filled and calculated before anything is cleared. Emptiness afterwards
        // then comes from the click, and the other column has something to lose.
        for (const auto& [box, text] :
             {std::pair{"txtKilos", "70"}, {"txtMeters", "1.75"}, {"txtPounds", "154"}, {"txtInches", "69"}})
            type(driver, bmi, box, text);
        driver.click(bmi, "cmdKilos");
        driver.click(bmi, "cmdPounds");
        // Fills the text area, which belongs to neither column and has to survive either "Clear".
        driver.click(bmi, "cmdFemalePounds");
        const QString shown = driver.text(bmi, "rtfBMI");
        // The contents are recorded before the click, in the order of "kept", so that the index
        // pairs each box with its old text below.
        QStringList before;
        for (const QString& box : kept)
            before.append(driver.text(bmi, box));
        driver.click(bmi, clear);
        for (const QString& box : emptied)
            QCOMPARE(driver.text(bmi, box), QString());
        for (qsizetype i = 0; i < kept.size(); ++i)
            QCOMPARE(driver.text(bmi, kept[i]), before[i]);
        // Guards the loop above: had a kept box been empty from the beginning, comparing it with
        // itself would prove nothing.
        QVERIFY(!before.contains(QString()));
        QCOMPARE(driver.text(bmi, "rtfBMI"), shown);
    }

    // Each information button shows its whole text, lines apart, without scrolling.
    void informationButtons_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("caption");
        // Where this is empty, the shown text is compared only with what BmiTexts returns for the
        // button. The quoted rows check it against a literal as well.
        QTest::addColumn<QString>("quoted");  // empty where we wrote the text
        // clang-format off
        QTest::newRow("Command1") << "Command1" << "What is the BMI used for?" << QString("The Body Mass Index (BMI) is used to assess weight problems and associated health risks. Once overweight is determined, other assessments - like the Hip Ratio - should follow.");
        QTest::newRow("Command2") << "Command2" << "General exclusions to BMI measurements:" << QString();
        QTest::newRow("Command3") << "Command3" << "How is the BMI calculated?" << QString("The following formula is generally used: [weight / (height * height)]");
        QTest::newRow("Command4") << "Command4" << "Some of the health risks associated with obesity:" << QString();
        // The three lines are joined by line breaks here, as the text area returns them, while
        // tst_bmi.cpp lists the same lines one by one.
        QTest::newRow("Command5") << "Command5" << "Additional risk factors:" << QString("Additional risk factors for an overweight person are:\n1. Distribution of fat! For example: Fat that is more concentrated around the hips is generally not as risky as fat in the belly area.\n2. Medical and certain physical conditions (check with your physician to see if your medication may interfere with weight reduction or even promote weight gain).");
        QTest::newRow("Command6") << "Command6" << "Exclusions for any weight loss programs:" << QString("BMI may not be useful for the following conditions: Pregnancies, Mental illnesses, Breast-feeding women, Anorexia nervosa, Osteoporosis and a number of other diseases and afflictions.");
        QTest::newRow("Command7") << "Command7" << "How to lose weight?" << QString();
        QTest::newRow("Command8") << "Command8" << "What a doctor may prescribe for weight loss:" << QString();
        QTest::newRow("Command9") << "Command9" << "Waist to Hip Ratio:" << QString();
        // clang-format on
    }
    void informationButtons() {
        QFETCH(QString, button);
        QFETCH(QString, caption);
        QFETCH(QString, quoted);
        // Replaces the maximised mode set by init(). It has to come before the window is opened,
        // so that the check on scrolling below is made in the normal mode.
        page::placement::setModeText(page::placement::kNormal);
        Form* bmi = driver.open("frmBMI");
        // The scroll bar's range depends on the real size of the text area, so the window must be
        // on screen before it is read.
        QVERIFY(QTest::qWaitForWindowExposed(bmi, velmora::test::kEventsComeWithin));
        QCOMPARE(driver.shownText(bmi, button), caption);
        driver.click(bmi, button);
        auto* box = driver.control<QTextEdit>(bmi, "rtfBMI");
        const QString text = BmiTexts::builtIn().information(button);
        // Without this check a button that has no text would pass, since an empty area equals an
        // empty expectation.
        QVERIFY(!text.isEmpty());
        QCOMPARE(box->toPlainText(), text);
        if (!quoted.isEmpty())
            QCOMPARE(box->toPlainText(), quoted);
        // Each line has to be a paragraph of its own: Command5 has two line breaks and so three
        // blocks. Soft breaks inside one block would look the same in plain text but give a count
        // of 1.
        QCOMPARE(box->document()->blockCount(), text.count(QLatin1Char('\n')) + 1);
        QCOMPARE(box->toHtml().contains("<b>"), false);
        // Lets layout work still waiting in the event queue finish, so the range read next belongs
        // to the new text.
        QCoreApplication::processEvents();
        // A maximum of 0 means there is nothing to scroll to. A longer text, or a smaller area, in
        // this window makes the check fail.
        QCOMPARE(box->verticalScrollBar()->maximum(), 0);
    }

    // The two-column arrangement under the heading of the buttons.
    void informationButtonsStandInTwoColumns() {
        Form* bmi = driver.open("frmBMI");
        // geometry() is relative to the parent widget, so these positions can be compared only as
        // long as the controls share one parent.
        const auto at = [&](const char* name) { return driver.control(bmi, name)->geometry(); };
        const int below = at("Label6").bottom();
        // Each list runs from top to bottom: the left column first, then the right one. Command5
        // is in neither, as it stands between them in the bottom row and is checked on its own.
        const QList<QList<const char*>> columns = {{"Command1", "Command3", "Command7", "Command9"},
                                                   {"Command4", "Command8", "Command2", "Command6"}};
        for (const auto& column : columns) {
            for (qsizetype i = 0; i < column.size(); ++i) {
                // QRect::bottom() is the last row inside the rectangle, so "greater than" allows
                // buttons that touch but none that overlap.
                QVERIFY(at(column[i]).top() > below);
                if (i > 0)
                    QVERIFY(at(column[i]).top() > at(column[i - 1]).bottom());
            }
        }
        // Checked on the top pair only; the loop above compares heights and says nothing about the
        // sides.
        QVERIFY(at("Command4").left() > at("Command1").right());
        // Command5 shares the row of Command9 and has to fit between it and Command6 without
        // touching either on the inside.
        QCOMPARE(at("Command5").top(), at("Command9").top());
        QVERIFY(at("Command5").left() > at("Command9").right());
        QVERIFY(at("Command5").right() < at("Command6").left());
    }

    // Escape ends the program in order, whichever control has the focus.
    void escapeEndsTheProgram_data() {
        QTest::addColumn<QString>("focus");
        // The rows go through different kinds of control, because a focused widget gets the key
        // first and may treat it in its own way.
        QTest::newRow("weight box") << "txtKilos";
        QTest::newRow("result box") << "txtBMIpounds";
        QTest::newRow("text area") << "rtfBMI";
        QTest::newRow("button") << "Command7";
    }
    void escapeEndsTheProgram() {
        QFETCH(QString, focus);
        Form* bmi = driver.open("frmBMI");
        // Gives the text area some content before the key is pressed, so Escape is also tried on
        // an area in use.
        driver.click(bmi, "Command7");
        QWidget* control = driver.control(bmi, focus);
        control->setFocus();
        QTest::keyClick(control, Qt::Key_Escape);
        // The form list has to be empty, so the menu opened by init() must be gone as well and not
        // just the calculator.
        QVERIFY(Forms::instance().loaded().isEmpty());
        // Exactly one call: zero would mean that the windows went without the program ending, and
        // two that the key was handled twice.
        QCOMPARE(driver.seams().endProgramCalls, 1);
    }

    void placement_data() { test::WindowDriver::addPlacementRows({"frmBMI", "frmInfo1", "frmInfo2"}); }
    void placement() {
        // Pixel sizes follow from the twips at 15 to the pixel: 11880 / 15 = 792 wide, and 8010,
        // 9690 and 11220 give heights of 534, 646 and 748.
        QFETCH(QString, page);
        // 11880 x 8010 twips; the calculator is 9690 twips high, for the whole of its advice on
        // losing weight, and the second help page 11220, for its cautions set as near its
        // paragraphs are and the room under its last note
        const QHash<QString, QSize> sizes = {{"frmBMI", QSize(792, 646)}, {"frmInfo2", QSize(792, 748)}};
        // "frmInfo1" is missing from the table on purpose of the default: value() falls back to
        // 792 x 534 for a page without an entry.
        driver.checkPlacement(sizes.value(page, QSize(792, 534)));
    }

    // The help pages say what they quote, in their colours.
    void helpPagesShowTheirTexts_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        // Decides colour and weight together: headings are bold and dark red, the rest is regular
        // and dark green.
        QTest::addColumn<bool>("heading");
        // clang-format off
        QTest::newRow("frmInfo1 Label1") << "frmInfo1" << "Label1" << QString("This program is for educational purposes only.") << true;
        QTest::newRow("frmInfo1 Label2") << "frmInfo1" << "Label2" << QString("Please, note that we call the Nutritional Therapy section COMPLEMENTARY.") << true;
        QTest::newRow("frmInfo1 Label9") << "frmInfo1" << "Label9" << QString("Serious Diseases:") << true;
        QTest::newRow("frmInfo1 Label10") << "frmInfo1" << "Label10" << QString("Important notes:") << true;
        QTest::newRow("frmInfo1 Label12") << "frmInfo1" << "Label12" << QString("Probiotics:") << true;
        QTest::newRow("frmInfo1 Label13") << "frmInfo1" << "Label13" << QString("Probiotics refers to Acidophilus and other probiotics.") << false;
        QTest::newRow("frmInfo1 Label14") << "frmInfo1" << "Label14" << QString("Spelling:") << true;
        QTest::newRow("frmInfo1 Label15") << "frmInfo1" << "Label15" << QString("Names like Bell's are spelled as Bells for programming reasons.") << false;
        QTest::newRow("frmInfo1 Label16") << "frmInfo1" << "Label16" << QString("How to move through the database:") << true;
        QTest::newRow("frmInfo1 Label17") << "frmInfo1" << "Label17" << QString("Click the inner arrows or click name of an affliction from the list.") << false;
        QTest::newRow("frmInfo2 Label1") << "frmInfo2" << "Label1" << QString("Many diseases are of an inflammatory nature, thus the following repetitions apply and are found throughout the program:") << true;
        QTest::newRow("frmInfo2 Label2") << "frmInfo2" << "Label2" << QString("1. Antiinflammatory Enzymes:") << true;
        QTest::newRow("frmInfo2 Label3") << "frmInfo2" << "Label3" << QString("Bromelain, Curcumin, Pancreatin, Chymotrypsin, Trypsin, Papain, Superoxide dismutase.") << false;
        QTest::newRow("frmInfo2 Label4") << "frmInfo2" << "Label4" << QString("2. Vitamins and Minerals:") << true;
        QTest::newRow("frmInfo2 Label5") << "frmInfo2" << "Label5" << QString("Vitamin C, Carotene, Zinc.") << false;
        QTest::newRow("frmInfo2 Label7") << "frmInfo2" << "Label7" << QString("3. The main Herbs useful for infections and to strengthen the immune-system.") << true;
        QTest::newRow("frmInfo2 Label8") << "frmInfo2" << "Label8" << QString("Garlic, Reishi, Shiitake, Maitake, Burdock root, Echinecea, Pau d'arco, Licorice root, Turmeric, Golden Seal, Astragalus, Cats Claw, Olive leaf extract.") << false;
        // This heading has no number, unlike the three before it; the text is compared exactly, so
        // numbering it would fail the row.
        QTest::newRow("frmInfo2 Label9") << "frmInfo2" << "Label9" << QString("Oils and essential fatty acids:") << true;
        QTest::newRow("frmInfo2 Label11") << "frmInfo2" << "Label11" << QString("Licorice root:") << true;
        QTest::newRow("frmInfo2 Label13") << "frmInfo2" << "Label13" << QString("Why no sugar?") << true;
        QTest::newRow("frmInfo2 Label14") << "frmInfo2" << "Label14" << QString("Sugar and alcohol (which is converted back into sugar in the body) depresses the immune-system for hours.") << false;
        QTest::newRow("frmInfo2 Label15") << "frmInfo2" << "Label15" << QString("In tests one tablespoon of sugar depressed the immune-system for up to 6 hours.") << false;
        // clang-format on
    }
    void helpPagesShowTheirTexts() {
        QFETCH(QString, window);
        QFETCH(QString, label);
        QFETCH(QString, text);
        QFETCH(bool, heading);
        // Each row opens its page directly and alone, so a wrong text on one label does not hide
        // the others.
        Form* page = driver.open(window);
        auto* shown = driver.control<QLabel>(page, label);
        QCOMPARE(driver.shownText(page, label), text);
        // The colour is read from the label's palette, so it has to be set there and for the
        // WindowText role to be found.
        QCOMPARE(shown->palette().color(QPalette::WindowText), heading ? QColor(128, 0, 0) : QColor(0, 64, 0));
        QCOMPARE(shown->font().bold(), heading);
        // The background is checked on the form itself, in each row, since the dark text colours
        // are meant for white.
        QCOMPARE(page->palette().color(QPalette::Window), QColor(Qt::white));
    }

    // The second page answers what it quotes: a caution right under the enzymes, vitamins
    // and herbs it lists, and the facts right under the quoted claims about alcohol and
    // sugar, in the column of the lines they answer.
    void helpPagesAnswerWhatTheyQuote_data() {
        // "above" names the quoted label and "label" the one that answers it; the test measures
        // the distance between the two.
        QTest::addColumn<QString>("above");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        QTest::newRow("herbs")
            << "Label8"
            << "Label16"
            << "Caution: with anticoagulant medicines ask a physician before taking Bromelain, "
               "Papain, Curcumin, Garlic, Turmeric or Cat's claw; with an autoimmune disease or "
               "immunosuppressant medicines ask a physician before taking Echinacea, Astragalus or "
               "Cat's claw; with blood pressure or diabetes medicines ask a physician before taking "
               "Olive leaf extract. Garlic supplements lower the blood level of saquinavir, an HIV "
               "medicine. Papain, Cat's claw and Goldenseal are not for use in pregnancy "
               "or breast-feeding; Goldenseal interacts with many medicines; ask a physician before "
               "taking it. Echinacea may cause allergic reactions in people allergic to daisy-family "
               "plants. Curcumin and Turmeric supplements have rarely caused liver injury. People "
               "allergic to pineapple must not take Bromelain. With "
               "kidney stones or iron overload ask a physician before taking Vitamin C; take "
               "tetracycline and quinolone antibiotics at least 2 hours before or 4 to 6 hours after "
               "Zinc, and penicillamine 2 hours apart from it. "
               "Curcumin is a polyphenol of turmeric, not an enzyme. Pau d'arco can cause bleeding, "
               "more so with anticoagulant medicines, and is not for use in pregnancy or "
               "breastfeeding. With a bleeding disorder or before surgery ask a physician before taking "
               "Bromelain, Curcumin or Turmeric; people with stomach ulcers should not take Bromelain, and "
               "people allergic to papaya must not take Papain. Those who take Curcumin or Turmeric need "
               "the physician's advice with diabetes medicines; with gallstones or other gallbladder "
               "disease ask a physician before taking them; curcumin supplements are not for use in pregnancy, "
               "and turmeric amounts larger than those used in cooking are not for use in pregnancy.";
        // The pairs do not follow the numbers: Label15 on sugar is answered by lblSugarToday, and
        // Label14 on alcohol by Label17.
        QTest::newRow("sugar") << "Label15"
                               << "lblSugarToday"
                               << "The tests behind that line used far more sugar; no such effect of everyday amounts "
                                  "has been shown.";
        QTest::newRow("alcohol") << "Label14"
                                 << "Label17"
                                 << "The body does not turn alcohol into blood sugar; alcohol may even lower it.";
    }
    void helpPagesAnswerWhatTheyQuote() {
        QFETCH(QString, above);
        QFETCH(QString, label);
        QFETCH(QString, text);
        Form* page = driver.open("frmInfo2");
        QCOMPARE(driver.shownText(page, label), text);
        // A label can hold the right text and still be hidden, so its visibility is checked
        // separately.
        QVERIFY(driver.control(page, label)->isVisible());
        // The positions come from the scaler's design data in twips, not from the widgets, so the
        // maximised window of this test does not stretch the distances.
        auto* scaler = page->findChild<DesignScaler*>();
        const QRect quoted = scaler->designOf(driver.control(page, above))->rect;
        // The answer has to start below the quoted label with a gap of at most 255 twips, 17
        // pixels at 15 twips each. If the quoted label ends at 999, tops from 1000 to 1255 pass.
        // Sideways, the answer's span must include the quoted label's left edge.
        const QRect answer = scaler->designOf(driver.control(page, label))->rect;
        // Under it, with no more than a line between.
        QVERIFY2(answer.top() > quoted.bottom() && answer.top() <= quoted.bottom() + 1 + 255,
                 qPrintable(QString("%1 starts at %2 twips under %3 ending at %4")
                                .arg(label)
                                .arg(answer.top())
                                .arg(above)
                                .arg(quoted.bottom())));
        // Under the line it answers, not in the column of the headings beside it.
        QVERIFY(answer.left() <= quoted.left() && answer.right() >= quoted.left());
        QCOMPARE(driver.control<QLabel>(page, label)->palette().color(QPalette::WindowText), QColor(0, 64, 0));
    }

    // One of the two pages stays on screen until "Close".
    void helpPagesLeadToEachOther() {
        // Collects only the help pages, as the menu from init() is loaded too and would otherwise
        // appear in each list.
        const auto open = [] {
            QStringList names;
            for (const Form* form : Forms::instance().loaded()) {
                if (form->objectName().startsWith("frmInfo"))
                    names.append(form->objectName());
            }
            return names;
        };
        Form* first = driver.open("frmInfo1");
        // Opening a page that is already loaded has to return the same form and not a second copy.
        QCOMPARE(driver.open("frmInfo1"), first);
        // The first page offers no "Close"; from its buttons the way out leads through the second
        // page.
        QVERIFY(!first->findChild<QWidget*>("cmdClose"));
        QCOMPARE(driver.shownText(first, "cmdNext"), QString(">"));
        driver.click(first, "cmdNext");
        // The list has one entry, so the first page was unloaded when the second came. The pointer
        // "first" must not be used from here on.
        QCOMPARE(open(), QStringList{"frmInfo2"});
        Form* second = driver.window("frmInfo2");
        QVERIFY(second->isVisible());
        QCOMPARE(driver.shownText(second, "cmdBack"), QString("<"));
        QCOMPARE(driver.shownText(second, "cmdClose"), QString("Close"));
        // The way back unloads the second page in turn, which ends the use of "second" as well.
        driver.click(second, "cmdBack");
        QCOMPARE(open(), QStringList{"frmInfo1"});
        QVERIFY(driver.window("frmInfo1")->isVisible());
        // The clicks go by window name here, because both pages have been replaced since the
        // earlier pointers were taken.
        driver.click("frmInfo1", "cmdNext");
        driver.click("frmInfo2", "cmdClose");
        QCOMPARE(open(), QStringList());
    }

    void theViewerOpensTheFirstPageInFront() {
        // The viewer is opened through the menu, and the help page then through the viewer's own
        // "mnuInfo".
        Form* viewer = driver.clickToOpen(menu, "cmdReadFirst", "frmDisclaimer");
        Form* page = driver.clickToOpen(viewer, "mnuInfo", "frmInfo1");
        QVERIFY(page->isVisible());
        // Activation is up to the window system and arrives later than the click, so the test
        // waits for it instead of asking at once.
        QVERIFY(QTest::qWaitForWindowActive(page, velmora::test::kEventsComeWithin));
        // Choosing the entry again must bring back the page that is already there, not load
        // another.
        QCOMPARE(driver.clickToOpen(viewer, "mnuInfo", "frmInfo1"), page);
        // Opening the help page must not unload the viewer it was called from.
        QVERIFY(Forms::instance().find("frmDisclaimer"));
    }

private:
    // One driver serves the whole class; init() starts it and cleanup() stops it around each row.
    test::WindowDriver driver;
    // Valid only between init() and cleanup(), and assigned afresh by each init().
    Form* menu = nullptr;
};

// As in the other test program, the moc output of the class has to follow it in this file.
VELMORA_TEST_MAIN(tst_bmi_window, TestBmiWindow)
#include "tst_bmi_window.moc"

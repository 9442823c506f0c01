// The e-mail order through its real windows: the order form with its digit boxes, tab
// order and order button, the review page, and the order message Order.eml that leaves
// for the mail program. The texts expected are the windows' own, word for word.
#include "common/maker.h"
#include "ordering/order_form_suite.h"
#include "ordering/order_lines.h"
#include "platform/app_paths.h"
#include "platform/forms.h"
#include "support/suite.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

using namespace velmora;
using namespace velmora::platform;

namespace {

const char* const kForm = "frmSecureOrder";
const char* const kReview = "frmReviewInfo";

// The boxes of a card number and an expiry date, in the order the focus moves through them.
const QStringList kDigitBoxes = {"txtCardNumber1", "txtCardNumber2", "txtCardNumber3",
                                 "txtCardNumber4", "txtExpiry1",     "txtExpiry2"};

// The lines of the order the review page shows for fillIn()'s entries (the names and the
// country in proper case, the card number scrambled).
const QStringList kOrderLines = test::johnSmithsOrder("Velmora: $18.95 Canadian", "Card Number: ^^$!?~+@V?~@#+!-^");

// clang-format off
const test::OrderFormFacts kSecureOrder = {
    .form = kForm,
    .review = kReview,
    .opener = "cmdSecureOrder",
    .orderButton = "cmdCallEmail",
    .backButton = "cmdSecureOrder",
    .reviewBox = "txtReview",
    .formTitle = "Secure Order Form",
    .reviewTitle = "Review Information",
    .formTexts = {
        {"lblFirstName", "First Name:"}, {"lblLastName", "Last Name:"}, {"lblPhone", "Phone:"},
        {"lblFax", "Fax:"}, {"lblEmail", "Email address:"}, {"lblAddress", "Address / City:"},
        {"lblState", "State / Province / Zip:"}, {"lblCountry", "Country:"}, {"Label8", "Credit Card:"},
        {"lblCardName", "Name on Credit Card:"}, {"lblCardNum", "Credit Card Number: "},
        {"lblExpiryDate", "Expiry Date:"}, {"Label10", "M / Y"}, {"txtVelmoraPrice", "$18.95 Canadian"},
        {"cmdMasterCard", "MasterCard"}, {"cmdVisa", "VISA"}, {"cmdAmExpress", "AmericanExpress"},
        {"cmdCallEmail", "Review / Generate / Encrypt"}, {"Label3", "VELMORA SOFTWARE PROGRAM"},
        {"Label1", "SECURE ORDER FORM"},
        {"Label2", "Email your order with encrypted MasterCard, VISA or AmericanExpress number directly to Korvath Publishing."},
        {"Label9", "Credit Card payments will be charged in Canadian Dollars. Credit companies will automatically convert into your currency."},
    },
    .reviewTexts = {
        {"lblMessage", "Add any message here:"}, {"cmdSecureEmail", "Secure Email - Submit"},
        {"Label4", "Thank you for your interest. Korvath Publishing"},
        {"Label3", "Your order will be processed within 24 hours."},
        {"Label6", "If your order has not been processed within 24 hours e-mail Korvath Publishing."},
        {"Label7", maker::kOrderMailbox}, {"cmdSecureOrder", "Back"},
    },
    .freshBoxes = {{"txtVelmoraPrice", "$18.95 Canadian"}},
    // The price box, the card-type box and the AmericanExpress button last.
    .tabOrder = {
        "txtFirstName",    "txtLastName",    "txtPhone",       "txtFax",      "txtEmail",      "txtAddress",
        "txtState",        "txtCountry",     "cmdMasterCard",  "cmdVisa",     "txtCreditName", "txtCardNumber1",
        "txtCardNumber2",  "txtCardNumber3", "txtCardNumber4", "txtExpiry1",  "txtExpiry2",    "cmdCallEmail",
        "txtVelmoraPrice", "txtMasterVisa",  "cmdAmExpress",   "txtFirstName"},
    .cardGroups = {"4111", "1111", "1111", "1111"},
    .orderLines = kOrderLines,
    .orderEndsWithLineBreak = true,
    .reviewEditable = false,
    .cardLineAfter5500 = "Card Number: #!$!~?~+@V?~@#+!-^",  // 55001111 + 47095836 = 102096947
};
// clang-format on

}  // namespace

// The tests both order forms share come from OrderFormSuite; these are the e-mail order's own.
class TestSecureOrder : public test::OrderFormSuite {
    Q_OBJECT
public:
    TestSecureOrder() : OrderFormSuite(kSecureOrder) {}

private slots:
    // The three card buttons write their card type; the user may also type one.
    void theCardButtonsWriteTheCardType() { checkTheCardButtons(); }

    // Each digit box takes digits and backspace; any other key that types something is
    // dropped with "Numbers only"; keys that type nothing pass without a word. Each key
    // comes with the text a desktop keyboard gives it.
    // clang-format off
    void theDigitBoxesTakeDigitsOnly_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");   // of the key
        QTest::addColumn<QString>("shows");  // after "1" was typed, then the key
        QTest::addColumn<bool>("refused");
        for (const QString& box : kDigitBoxes) {
            QTest::addRow("%s: a digit", qPrintable(box))  << box << int(Qt::Key_7)      << "7"  << "17" << false;
            QTest::addRow("%s: a letter", qPrintable(box)) << box << int(Qt::Key_A)      << "a"  << "1"  << true;
            QTest::addRow("%s: Enter", qPrintable(box))    << box << int(Qt::Key_Return) << "\r" << "1"  << true;
        }
        QTest::newRow("a blank")   << "txtCardNumber2" << int(Qt::Key_Space)     << " "    << "1" << true;
        QTest::newRow("a minus")   << "txtExpiry1"     << int(Qt::Key_Minus)     << "-"    << "1" << true;
        QTest::newRow("a digit of another script")
                                   << "txtExpiry2"     << int(Qt::Key_unknown)   << QString::fromUtf8("٣") << "1" << true;
        QTest::newRow("Escape")    << "txtCardNumber3" << int(Qt::Key_Escape)    << "\x1b" << "1" << true;
        QTest::newRow("backspace") << "txtCardNumber3" << int(Qt::Key_Backspace) << "\b"   << ""  << false;
        QTest::newRow("an arrow")  << "txtCardNumber1" << int(Qt::Key_Left)      << ""     << "1" << false;
        QTest::newRow("Home")      << "txtExpiry2"     << int(Qt::Key_Home)      << ""     << "1" << false;
        QTest::newRow("Delete")    << "txtCardNumber4" << int(Qt::Key_Delete)    << "\x7f" << "1" << false;
    }
    // clang-format on
    void theDigitBoxesTakeDigitsOnly() {
        QFETCH(QString, box);
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(QString, shows);
        QFETCH(bool, refused);
        auto* edit = driver.control<QLineEdit>(form, box);
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_1, '1', Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key(key), text, Qt::NoModifier);
        QCOMPARE(edit->text(), shows);
        QCOMPARE(driver.takeMessages(), refused ? QStringList{"Numbers only"} : QStringList{});
    }

    // A box takes no more than its length: four digits of a card number, two of a date.
    void aBoxTakesNoMoreThanItsLength() {
        QTest::keyClicks(driver.control<QLineEdit>(form, "txtCardNumber1"), "12345");
        QTest::keyClicks(driver.control<QLineEdit>(form, "txtExpiry1"), "123");
        QCOMPARE(driver.text(form, "txtCardNumber1"), QString("1234"));
        QCOMPARE(driver.text(form, "txtExpiry1"), QString("12"));
    }

    // Typing into whichever box has the focus runs through the card number and the date
    // into the name on the card: a full box hands the focus on.
    void fullBoxesHandTheFocusOn() {
        QVERIFY(QTest::qWaitForWindowActive(form, velmora::test::kEventsComeWithin));
        driver.control<QLineEdit>(form, "txtCardNumber1")->setFocus();
        const QString typed =
            "4111222233334444"
            "1227";
        const QStringList focusAfter = {"txtCardNumber1", "txtCardNumber1", "txtCardNumber1", "txtCardNumber2",
                                        "txtCardNumber2", "txtCardNumber2", "txtCardNumber2", "txtCardNumber3",
                                        "txtCardNumber3", "txtCardNumber3", "txtCardNumber3", "txtCardNumber4",
                                        "txtCardNumber4", "txtCardNumber4", "txtCardNumber4", "txtExpiry1",
                                        "txtExpiry1",     "txtExpiry2",     "txtExpiry2",     "txtCreditName"};
        for (qsizetype i = 0; i < typed.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), typed[i].toLatin1());
            QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter[i]);
        }
        const QStringList held = {"4111", "2222", "3333", "4444", "12", "27"};
        for (qsizetype i = 0; i < kDigitBoxes.size(); ++i)
            QCOMPARE(driver.text(form, kDigitBoxes[i]), held[i]);
    }

    // Backspace in a full box stays in it; a digit typed over a selected digit fills the
    // box again and hands the focus on again.
    void aBoxHandsTheFocusOnEachTimeItIsFilled() {
        QVERIFY(QTest::qWaitForWindowActive(form, velmora::test::kEventsComeWithin));
        auto* box = driver.control<QLineEdit>(form, "txtCardNumber2");
        box->setFocus();
        QTest::keyClicks(box, "5678");
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("txtCardNumber3"));
        box->setFocus();
        box->end(false);
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QString("567"));
        QCOMPARE(QApplication::focusWidget(), box);
        box->setSelection(2, 1);
        QTest::keyClick(box, Qt::Key_9);
        QCOMPARE(box->text(), QString("569"));
        QCOMPARE(QApplication::focusWidget(), box);
        QTest::keyClick(box, Qt::Key_0);
        QCOMPARE(box->text(), QString("5690"));
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("txtCardNumber3"));
        box->setFocus();
        box->setSelection(3, 1);
        QTest::keyClick(box, Qt::Key_1);
        QCOMPARE(box->text(), QString("5691"));
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("txtCardNumber3"));
    }

    // The order button tells what is missing or wrong, one message, and opens no review.
    void theOrderButtonNamesWhatIsWrong_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");  // replaces fillIn()'s entry
        QTest::addColumn<QString>("message");
        QTest::newRow("no e-mail address") << "txtEmail"
                                           << ""
                                           << "Email address is missing.";
        QTest::newRow("a card type in small letters") << "txtMasterVisa"
                                                      << "visa"
                                                      << "Please, choose your credit card.";
        QTest::newRow("first card box empty") << "txtCardNumber1"
                                              << ""
                                              << "Credit Card number has not been entered.";
        QTest::newRow("no expiry year") << "txtExpiry2"
                                        << ""
                                        << "Expiry date is required.";
        QTest::newRow("15 digits") << "txtCardNumber3"
                                   << "111"
                                   << "Card number should have 16 digits.";
        QTest::newRow("a month of one digit")
            << "txtExpiry1"
            << "1"
            << "Expiry date requires 2 digits for month and 2 digits for year of Expiry.";
    }
    void theOrderButtonNamesWhatIsWrong() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        fillIn();
        retype(box, typed);
        driver.click(form, "cmdCallEmail");
        QCOMPARE(driver.takeMessages(), QStringList{message});
        QVERIFY(!Forms::instance().find(kReview));
    }

    void everythingEmptyAsksForTheName() {
        driver.click(form, "cmdCallEmail");
        QCOMPARE(driver.takeMessages(), QStringList{"Name has not been entered."});
        QVERIFY(!Forms::instance().find(kReview));
    }

    // "VISA" typed by hand is the button's card type.
    void aCardTypeTypedByHandIsAccepted() {
        fillIn();
        retype("txtMasterVisa", "VISA");
        driver.click(form, "cmdCallEmail");
        QVERIFY(driver.takeMessages().isEmpty());
        QVERIFY(Forms::instance().find(kReview));
    }

    // The names and the country are written back in proper case before the card is
    // checked, so they show so even when the card number or the date stops the order.
    void theNamesTakeProperCaseEvenWhenTheOrderStops_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("reviewed");
        QTest::newRow("an order that goes on") << "txtPhone"
                                               << "555 0100" << true;
        QTest::newRow("15 digits") << "txtCardNumber4"
                                   << "111" << false;
        QTest::newRow("a month of one digit") << "txtExpiry1"
                                              << "1" << false;
    }
    void theNamesTakeProperCaseEvenWhenTheOrderStops() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(bool, reviewed);
        fillIn();
        typeTheNamesCarelessly();
        retype("txtEmail", "John@Example.com");
        retype(box, typed);
        driver.click(form, "cmdCallEmail");
        checkTheNamesInProperCase();
        QCOMPARE(driver.text(form, "txtEmail"), QString("John@Example.com"));
        QCOMPARE(bool(Forms::instance().find(kReview)), reviewed);
        if (reviewed) {
            const QString order = driver.text(kReview, "txtReview");
            QVERIFY(order.contains("\nFirst Name: John\nLast Name: Smith\n"));
            QVERIFY(order.contains("\nCountry: New Zealand\n"));
        }
    }

    // Without phone and fax the order has eleven lines; a price the user changed goes in.
    void theOrderLeavesOutAnEmptyPhoneAndFax() {
        fillIn();
        retype("txtPhone", "");
        retype("txtFax", "");
        retype("txtVelmoraPrice", "US$ 14");
        driver.click(form, "cmdCallEmail");
        QStringList lines = kOrderLines;
        lines.removeAt(8);
        lines.removeAt(7);
        lines[0] = "Velmora: US$ 14";
        QCOMPARE(driver.text(kReview, "txtReview"), lines.join('\n') + '\n');
    }

    // Submit writes the order message to the user's folder, for the user alone, and
    // opens it in the mail program; both windows stay as they were.
    void submitWritesTheOrderMessageAndOpensIt() {
        fillIn();
        driver.click(form, "cmdCallEmail");
        Form* review = driver.window(kReview);
        QTest::keyClicks(driver.control<QPlainTextEdit>(review, "txtMessage"), "Please call.");
        QTest::keyClick(driver.control<QPlainTextEdit>(review, "txtMessage"), Qt::Key_Return);
        QTest::keyClicks(driver.control<QPlainTextEdit>(review, "txtMessage"), "Thanks");
        driver.click(review, "cmdSecureEmail");

        const QString file = driver.folders().user() + "/Order.eml";
        QCOMPARE(test::readFile(file), headers() + kOrderLines.join("\r\n").toUtf8() +
                                           "\r\n"
                                           "\r\n"
                                           "Your message: Please call.\r\n"
                                           "Thanks\r\n");
        QCOMPARE(test::modeOf(file), 0600);
        QCOMPARE(driver.seams().openedUrls, QList<QUrl>{QUrl::fromLocalFile(file)});
        QVERIFY(driver.takeMessages().isEmpty());
        QVERIFY(!QFile::exists(driver.folders().program() + "/Order.eml"));
        QVERIFY(review->isVisible() && form->isVisible());
    }

    // A line break pasted into a one-line box of the form becomes a blank: the pasted text
    // stays on its box's line, in the review and in the message, and adds no line of its
    // own to the order.
    void aPastedLineBreakAddsNoLineToTheMessage() {
        fillIn();
        auto* address = driver.control<QLineEdit>(form, "txtAddress");
        address->clear();
        QApplication::clipboard()->setText("12 Main St\r\nCard Number: 9999\nExpiry Date: 0101");
        address->paste();
        QCOMPARE(address->text(), QString("12 Main St Card Number: 9999 Expiry Date: 0101"));
        driver.click(form, "cmdCallEmail");
        Form* review = driver.window(kReview);
        QStringList lines = kOrderLines;
        for (QString& line : lines)
            line.replace("1 Main Street, Exampleton", "12 Main St Card Number: 9999 Expiry Date: 0101");
        QVERIFY(lines != kOrderLines);
        QCOMPARE(driver.text(review, "txtReview"), lines.join('\n') + '\n');
        driver.click(review, "cmdSecureEmail");
        const QByteArray message = test::readFile(driver.folders().user() + "/Order.eml");
        QVERIFY(message.contains(QByteArray("\r\n" + lines.join("\r\n").toUtf8() + "\r\n")));
        QCOMPARE(message.count("Card Number:"), 2);  // the card's line and the pasted text's
    }

    // A link in the place of Order.eml is never followed: the file it leads to stays as it
    // was, and the order goes into a file of the user's own, for the user alone.
    void aLinkInTheMessagesPlaceIsReplaced_data() {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"to a file elsewhere", "to a file one may not write", "dangling", "to a folder"})
            QTest::newRow(kind) << QString(kind);
    }
    void aLinkInTheMessagesPlaceIsReplaced() {
        QFETCH(QString, kind);
        const QString elsewhere = driver.folders().program() + "/elsewhere";
        const QString outside = elsewhere + "/target";
        QVERIFY(QDir().mkpath(elsewhere));
        if (kind == "to a folder")
            QVERIFY(QDir().mkpath(outside));
        else if (kind != "dangling")
            test::writeFile(outside, "not an order\n");
        if (kind == "to a file one may not write") {
            QVERIFY(QFile::setPermissions(outside, QFile::ReadOwner));
            QVERIFY(QFile::setPermissions(elsewhere, QFile::ReadOwner | QFile::ExeOwner));
        }
        const int outsideMode = test::modeOf(outside);
        const QString file = driver.folders().user() + "/Order.eml";
        QVERIFY(QFile::link(outside, file));
        fillIn();
        driver.click(form, "cmdCallEmail");
        driver.click(driver.window(kReview), "cmdSecureEmail");
        QVERIFY(driver.takeMessages().isEmpty());
        QVERIFY(!QFileInfo(file).isSymLink());
        QCOMPARE(test::modeOf(file), 0600);
        QVERIFY(test::readFile(file).endsWith("Expiry Date: 1227\r\n\r\nYour message: \r\n"));
        QCOMPARE(test::modeOf(outside), outsideMode);
        if (kind == "to a folder")
            QVERIFY(QDir(outside).isEmpty());
        else if (kind != "dangling")
            QCOMPARE(test::readFile(outside), QByteArray("not an order\n"));
        QVERIFY(QFile::setPermissions(elsewhere, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    // An empty message still gives its line; a second submission replaces the file and
    // opens it again.
    void aSecondSubmissionReplacesTheFile() {
        fillIn();
        driver.click(form, "cmdCallEmail");
        Form* review = driver.window(kReview);
        driver.click(review, "cmdSecureEmail");
        const QString file = driver.folders().user() + "/Order.eml";
        QVERIFY(test::readFile(file).endsWith("Expiry Date: 1227\r\n\r\nYour message: \r\n"));
        QTest::keyClicks(driver.control<QPlainTextEdit>(review, "txtMessage"), "second");
        driver.click(review, "cmdSecureEmail");
        QVERIFY(test::readFile(file).endsWith("Expiry Date: 1227\r\n\r\nYour message: second\r\n"));
        QCOMPARE(test::folderEntries(driver.folders().user()), QStringList{"Order.eml"});
        QCOMPARE(driver.seams().openedUrls.size(), 2);
    }

    // A file that cannot be written, or no mail program to open it, is told with the
    // file's name; both windows keep what they hold.
    void aFailedSubmissionIsToldAndNothingIsLost_data() {
        QTest::addColumn<bool>("writable");
        QTest::addColumn<QString>("says");
        QTest::addColumn<bool>("starts");  // the opener starts, then fails
        QTest::newRow("the folder cannot be written") << false << "could not be written" << false;
        QTest::newRow("no mail program opens it") << true << "no mail program opened it" << false;
        QTest::newRow("the opener finds no mail program") << true << "no mail program opened it" << true;
    }
    void aFailedSubmissionIsToldAndNothingIsLost() {
        QFETCH(bool, writable);
        QFETCH(QString, says);
        QFETCH(bool, starts);
        fillIn();
        driver.click(form, "cmdCallEmail");
        Form* review = driver.window(kReview);
        QTest::keyClicks(driver.control<QPlainTextEdit>(review, "txtMessage"), "kept");
        QString folder = driver.folders().user();
        if (!writable) {
            // A user folder that cannot be made: its parent is a file.
            test::writeFile(driver.folders().program() + "/blocker", "x");
            folder = driver.folders().program() + "/blocker/velmora";
            AppPaths::setUserDir(folder);
        }
        driver.seams().openUrlResult = starts;
        driver.seams().openerFails = starts;
        driver.click(review, "cmdSecureEmail");
        if (starts)
            QTRY_COMPARE_WITH_TIMEOUT(driver.seams().messages.size(), 1, velmora::test::kEventsComeWithin);
        const QString said = driver.expectMessage(says);
        QVERIFY2(said.contains(folder + "/Order.eml"), qPrintable(said));
        QCOMPARE(QFile::exists(folder + "/Order.eml"), writable);
        QVERIFY(review->isVisible() && form->isVisible());
        QCOMPARE(driver.text(review, "txtMessage"), QString("kept"));
        QCOMPARE(driver.text(review, "txtReview"), kOrderLines.join('\n') + '\n');
        QCOMPARE(driver.text(form, "txtCardNumber1"), QString("4111"));
    }

    // No output of the program holds the card: neither its digits, nor their scramble,
    // nor the expiry date, whatever happens on the way (a refused entry, a failed
    // submission, a sent one).
    void noOutputHoldsTheCard() {
        const QStringList logged = test::messagesLoggedWhile([this] {
            fillIn();
            retype("txtExpiry1", "9");
            driver.click(form, "cmdCallEmail");
            retype("txtExpiry1", "12");
            driver.click(form, "cmdCallEmail");
            Form* review = driver.window(kReview);
            driver.seams().openUrlResult = false;
            driver.click(review, "cmdSecureEmail");
            driver.seams().openUrlResult = true;
            driver.click(review, "cmdSecureEmail");
            driver.click(review, "cmdSecureOrder");
        });

        const QStringList said = logged + driver.takeMessages();
        QCOMPARE(driver.seams().openedUrls.size(), 2);  // the order went all the way
        const QString leaked = test::cardPartIn(said, {"4111", "2222", "3333", "4444", "^^$!?~+@", "?~@#+!-^", "1227"});
        QVERIFY2(leaked.isEmpty(), qPrintable("a message holds " + leaked + " of the card"));
    }

private:
    // The header lines of the order message, the empty line after them included.
    static QByteArray headers() {
        return "To: " + QByteArray(maker::kOrderMailbox) +
               "\r\n"
               "Subject: Velmora Software Order\r\n"
               "X-Unsent: 1\r\n"
               "MIME-Version: 1.0\r\n"
               "Content-Type: text/plain; charset=UTF-8\r\n"
               "Content-Transfer-Encoding: 8bit\r\n"
               "\r\n";
    }
};

VELMORA_TEST_MAIN(tst_secure_order, TestSecureOrder)
#include "tst_secure_order.moc"

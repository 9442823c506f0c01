// The mail order through its real windows: the mail-order form with the digit boxes, card
// buttons and captions it shares with the e-mail order form, its own texts and tab order,
// what its order button says and shows, the review page where the order is corrected and
// a message added, and the printed form in the print preview. The texts expected are the
// windows' own, word for word.
#include "common/maker.h"
#include "ordering/order_form_suite.h"
#include "ordering/order_lines.h"
#include "page/print_handoff.h"
#include "platform/app_paths.h"
#include "platform/forms.h"
#include "support/suite.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

using namespace velmora;
using namespace velmora::platform;

namespace {

const char* const kForm = "frmFax";
const char* const kReview = "frmReviewFax";
const char* const kPreview = "frmPrint";

// The order the review page shows for fillIn()'s entries: the names and the country in
// proper case, the card number as typed, in one run; no line break after the last line.
const QStringList kOrderLines = test::johnSmithsOrder("Velmora: $18.95 CAD", "Card number: 4111222233334444");

// The heading of the printed form, then the empty line that follows it.
QStringList headingLines() {
    return {"MAIL / FAX  ORDER FORM",
            "Send to: ",
            maker::kName,
            maker::kPostalAddress[0],
            maker::kPostalAddress[1],
            maker::kPostalAddress[2],
            QString("Phone/Fax: ") + maker::kTelephone,
            ""};
}

// clang-format off
const test::OrderFormFacts kMailOrder = {
    .form = kForm,
    .review = kReview,
    .opener = "cmdFax",
    .orderButton = "cmdCallFax",
    .backButton = "cmdFax",
    .reviewBox = "txtFax",
    .formTitle = "Mail Order Form",
    .reviewTitle = "Review Mail Information",
    .formTexts = {
        {"Label3", "Velmora Software Program"}, {"Label1", "MAIL ORDER FORM"},
        {"Label2", "Mail your order to Korvath Publishing."}, {"Label7", "$18.95 Canadian"},
        {"cmdCallFax", "Review / Generate / Print"},
        {"lblFirstName", "First Name:"}, {"lblLastName", "Last Name:"}, {"lblPhone", "Phone:"},
        {"lblFax", "Fax:"}, {"lblEmail", "Email address:"}, {"lblAddress", "Address / City:"},
        {"lblState", "State / Province / Zip:"}, {"lblCountry", "Country:"}, {"Label8", "Credit Card:"},
        {"lblCardName", "Name on Credit Card:"}, {"lblCardNum", "Credit Card Number: "},
        {"lblExpiryDate", "Expiry Date:"}, {"Label10", "M / Y"},
        {"cmdMasterCard", "MasterCard"}, {"cmdVisa", "VISA"}, {"cmdAmExpress", "AmericanExpress"},
        {"Label9", "Credit Card payments will be charged in Canadian Dollars. Credit companies will automatically convert into your currency."},
        {"lblMakerName", maker::kName}, {"lblMakerAddress1", maker::kPostalAddress[0]},
        {"lblMakerAddress2", maker::kPostalAddress[1]}, {"lblMakerAddress3", maker::kPostalAddress[2]},
        {"lblMakerPhone", maker::kTelephone}, {"lblMakerMailbox", maker::kOrderMailbox},
    },
    .reviewTexts = {
        {"lblMessage", "Add any message here:"}, {"cmdPrintFax", "Print Mail-Order-Form"},
        {"Label4", "Thank you for your interest. Korvath Publishing"},
        {"Label3", "Processed within 24 hours of receiving your order."},
        {"Label6", "For questions e-mail Korvath Publishing at:"},
        {"Label7", maker::kSupportMailbox}, {"cmdFax", "Back"},
    },
    .freshBoxes = {},
    // The card-type box right after "MasterCard", the order button, "AmericanExpress" last.
    .tabOrder = {
        "txtFirstName",   "txtLastName",    "txtPhone",       "txtFax",         "txtEmail",   "txtAddress",
        "txtState",       "txtCountry",     "cmdMasterCard",  "txtMasterVisa",  "cmdVisa",    "txtCreditName",
        "txtCardNumber1", "txtCardNumber2", "txtCardNumber3", "txtCardNumber4", "txtExpiry1", "txtExpiry2",
        "cmdCallFax",     "cmdAmExpress",   "txtFirstName"},
    .cardGroups = {"4111", "2222", "3333", "4444"},
    .orderLines = kOrderLines,
    .orderEndsWithLineBreak = false,
    .reviewEditable = true,
    .cardLineAfter5500 = "Card number: 5500222233334444",
};
// clang-format on

}  // namespace

// The tests both order forms share come from OrderFormSuite; these are the mail order's own.
class TestMailOrder : public test::OrderFormSuite {
    Q_OBJECT
public:
    TestMailOrder() : OrderFormSuite(kMailOrder) {}

private slots:
    // The price stands as words, not in a box the user could change.
    void thePriceIsNoBox() {
        QVERIFY(driver.control<QLabel>(form, "Label7"));
        QVERIFY(!form->findChild<QLineEdit*>("txtVelmoraPrice"));
    }

    // The card buttons, the digit filter and the automatic advance are the e-mail order
    // form's: a button writes its card type, a letter is refused with "Numbers only", and
    // typing runs through the card number and the date into the name on the card.
    void theCardBoxesWorkAsOnTheEmailForm() {
        checkTheCardButtons();
        QVERIFY(QTest::qWaitForWindowActive(form, velmora::test::kEventsComeWithin));
        driver.control<QLineEdit>(form, "txtCardNumber1")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
        QCOMPARE(driver.takeMessages(), QStringList{"Numbers only"});
        for (const QChar digit : QString("41112222333344441227"))
            QTest::keyClick(QApplication::focusWidget(), digit.toLatin1());
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("txtCreditName"));
        QCOMPARE(driver.text(form, "txtCardNumber4"), QString("4444"));
        QCOMPARE(driver.text(form, "txtExpiry2"), QString("27"));
        QCOMPARE(driver.control<QLineEdit>(form, "txtExpiry1")->maxLength(), 2);
        QVERIFY(driver.takeMessages().isEmpty());
    }

    // The order button names what is missing or wrong, one message, and opens no review;
    // what it does not check (card type, expiry date, a card number left out) goes on.
    void theOrderButtonChecksNamesEmailAndTheCardNumber_data() {
        QTest::addColumn<QStringList>("changes");  // box=text, typed over fillIn()'s entries
        QTest::addColumn<QString>("message");      // empty: the review opens
        QTest::addColumn<QString>("line");         // a line the review shows then
        QTest::newRow("no first name") << QStringList{"txtFirstName="} << "Name has not been entered."
                                       << "";
        QTest::newRow("no e-mail address") << QStringList{"txtEmail="} << "Email address is missing."
                                           << "";
        QTest::newRow("no e-mail address before five digits")
            << QStringList{"txtEmail=", "txtCardNumber2=1", "txtCardNumber3=", "txtCardNumber4="}
            << "Email address is missing."
            << "";
        QTest::newRow("five digits") << QStringList{"txtCardNumber2=1", "txtCardNumber3=", "txtCardNumber4="}
                                     << "Card number should have 16 digits."
                                     << "";
        QTest::newRow("no card number, no card type")
            << QStringList{"txtCardNumber1=", "txtCardNumber2=", "txtCardNumber3=", "txtCardNumber4=", "txtMasterVisa="}
            << ""
            << "CreditCard: \nName on Credit Card: John Smith\nCard number: \nExpiry Date: 1227";
        QTest::newRow("a card type typed by hand") << QStringList{"txtMasterVisa=Visa Gold"} << ""
                                                   << "\nCreditCard: Visa Gold\n";
        QTest::newRow("no expiry date") << QStringList{"txtExpiry1=", "txtExpiry2="} << ""
                                        << "\nCard number: 4111222233334444\nExpiry Date: ";
        QTest::newRow("a month of one digit") << QStringList{"txtExpiry1=1"} << ""
                                              << "\nExpiry Date: 127";
    }
    void theOrderButtonChecksNamesEmailAndTheCardNumber() {
        QFETCH(QStringList, changes);
        QFETCH(QString, message);
        QFETCH(QString, line);
        fillIn();
        for (const QString& change : changes)
            retype(change.section('=', 0, 0), change.section('=', 1));
        driver.click(form, "cmdCallFax");
        if (!message.isEmpty()) {
            QCOMPARE(driver.takeMessages(), QStringList{message});
            QVERIFY(!Forms::instance().find(kReview));
            return;
        }
        QVERIFY(driver.takeMessages().isEmpty());
        const QString order = driver.text(kReview, "txtFax");
        QVERIFY2(order.contains(line) && !order.endsWith('\n'), qPrintable(order));
    }

    // The names and the country are written back in proper case before the card number
    // is checked, so they show so even when it stops the order.
    void theNamesTakeProperCaseEvenWhenTheCardStopsTheOrder_data() {
        QTest::addColumn<QString>("lastBox");
        QTest::addColumn<bool>("reviewed");
        QTest::newRow("sixteen digits") << "4444" << true;
        QTest::newRow("fifteen digits") << "444" << false;
    }
    void theNamesTakeProperCaseEvenWhenTheCardStopsTheOrder() {
        QFETCH(QString, lastBox);
        QFETCH(bool, reviewed);
        fillIn();
        typeTheNamesCarelessly();
        retype("txtCreditName", "JOHN SMITH");
        retype("txtCardNumber4", lastBox);
        driver.click(form, "cmdCallFax");
        checkTheNamesInProperCase();
        QCOMPARE(driver.text(form, "txtCreditName"), QString("JOHN SMITH"));
        QCOMPARE(driver.takeMessages(), reviewed ? QStringList{} : QStringList{"Card number should have 16 digits."});
        QCOMPARE(bool(Forms::instance().find(kReview)), reviewed);
        if (reviewed) {
            QStringList lines = kOrderLines;
            lines[10] = "Name on Credit Card: JOHN SMITH";
            QCOMPARE(driver.text(kReview, "txtFax"), lines.join('\n'));
        }
    }

    // Printing hands the heading, the order as corrected on the review page and the
    // message to the preview; the message line follows the expiry line. Both pages stay.
    void thePreviewShowsTheCorrectedOrderAndTheMessage_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("messageLines");
        QTest::newRow("no message") << "" << QStringList{"Your message: "};
        QTest::newRow("two lines") << "Please call first.\nThanks"
                                   << QStringList{"Your message: Please call first.", "Thanks"};
    }
    void thePreviewShowsTheCorrectedOrderAndTheMessage() {
        QFETCH(QString, message);
        QFETCH(QStringList, messageLines);
        fillIn();
        driver.click(form, "cmdCallFax");
        Form* review = driver.window(kReview);
        auto* order = driver.control<QPlainTextEdit>(review, "txtFax");
        order->setFocus();
        QTest::keyClick(order, Qt::Key_Home, Qt::ControlModifier);  // the start of "Velmora: ..."
        QTest::keyClick(order, Qt::Key_Down);
        QTest::keyClick(order, Qt::Key_End);
        QTest::keyClicks(order, ".nz");  // "Email address: john@example.com.nz"
        auto* box = driver.control<QPlainTextEdit>(review, "txtMessage");
        const QStringList typed = message.split('\n');
        for (qsizetype i = 0; i < typed.size(); ++i) {
            if (i > 0)
                QTest::keyClick(box, Qt::Key_Return);
            QTest::keyClicks(box, typed[i]);
        }
        driver.click(review, "cmdPrintFax");

        Form* preview = driver.window(kPreview);
        QVERIFY(preview->isVisible());
        QStringList lines = kOrderLines;
        lines[1] = "Email address: john@example.com.nz";
        QCOMPARE(previewLines(), headingLines() + lines + messageLines);
        QVERIFY(review->isVisible() && form->isVisible());
        QCOMPARE(driver.text(review, "txtFax"), lines.join('\n'));  // the correction stays
        QVERIFY(driver.takeMessages().isEmpty());
    }

    // A print replaces whatever the preview held, from this page or another, and brings
    // the preview to the front; a second print from here replaces the first.
    void eachPrintReplacesThePreviewAndBringsItForward() {
        page::handToPrintPreview("A page printed before.");
        QPointer<Form> preview = driver.window(kPreview);
        fillIn();
        driver.click(form, "cmdCallFax");
        Form* review = driver.window(kReview);
        review->activateWindow();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), review, velmora::test::kEventsComeWithin);
        driver.click(review, "cmdPrintFax");
        QCOMPARE(driver.window(kPreview), preview.data());
        QCOMPARE(previewLines(), headingLines() + kOrderLines + QStringList{"Your message: "});
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), preview.data(), velmora::test::kEventsComeWithin);

        review->activateWindow();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), review, velmora::test::kEventsComeWithin);
        QTest::keyClicks(driver.control<QPlainTextEdit>(review, "txtMessage"), "second");
        driver.click(review, "cmdPrintFax");
        QCOMPARE(driver.window(kPreview), preview.data());
        QCOMPARE(previewLines(), headingLines() + kOrderLines + QStringList{"Your message: second"});
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), preview.data(), velmora::test::kEventsComeWithin);
    }

    // The plain card number goes to the review page and the preview only: no message the
    // program logs or shows holds it, whatever happens on the way (a refused number, an
    // order, a print, a second print).
    void noLogHoldsTheCard() {
        const QStringList logged = test::messagesLoggedWhile([this] {
            fillIn();
            retype("txtCardNumber4", "444");
            driver.click(form, "cmdCallFax");
            retype("txtCardNumber4", "4444");
            driver.click(form, "cmdCallFax");
            Form* review = driver.window(kReview);
            driver.click(review, "cmdPrintFax");
            driver.click(review, "cmdPrintFax");
            driver.click(review, "cmdFax");
        });

        QVERIFY(previewLines().contains("Card number: 4111222233334444"));  // the order went all the way
        const QString leaked = test::cardPartIn(logged + driver.takeMessages(),
                                                {"4111", "2222", "3333", "4444", "1227"});
        QVERIFY2(leaked.isEmpty(), qPrintable("a message holds " + leaked + " of the card"));
    }

    // The preview of the order hands the word processor its copy through the private
    // runtime folder, for the user alone, never through the user folder; the copy goes
    // when the program ends (and what a crash left, when it starts again). After that no
    // file in the user folder or the temporary places holds the card number.
    void theWordProcessorsCopyOfTheCardGoesWithTheProgram_data() {
        QTest::addColumn<bool>("runtime");  // XDG_RUNTIME_DIR is set; else the temporary folder serves
        QTest::addColumn<bool>("opens");    // the word processor opens the copy
        QTest::newRow("runtime folder") << true << true;
        QTest::newRow("temporary folder") << false << true;
        QTest::newRow("no program opens it") << true << false;
    }
    void theWordProcessorsCopyOfTheCardGoesWithTheProgram() {
        QFETCH(bool, runtime);
        QFETCH(bool, opens);
        QTemporaryDir places;
        const QString run = places.filePath("run");
        const QString temporary = places.filePath("tmp");
        QVERIFY(QDir().mkpath(run) && QDir().mkpath(temporary));
        QVERIFY(QFile::setPermissions(run, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        const QByteArray oldTemporary = qgetenv("TMPDIR");
        const auto restore = qScopeGuard([&] {
            qputenv("XDG_RUNTIME_DIR", oldRuntime);
            qputenv("TMPDIR", oldTemporary);
        });
        qputenv("XDG_RUNTIME_DIR", runtime ? run.toUtf8() : QByteArray());
        qputenv("TMPDIR", temporary.toUtf8());

        fillIn();
        driver.click(form, "cmdCallFax");
        driver.click(driver.window(kReview), "cmdPrintFax");
        driver.seams().openerFails = !opens;
        driver.click(kPreview, "cmdWordpad");
        const QString copy = *AppPaths::runtimeFile("Print.rtf");
        QVERIFY2(copy.startsWith((runtime ? run : temporary) + "/"), qPrintable(copy));
        QCOMPARE(driver.seams().openedUrls, QList<QUrl>{QUrl::fromLocalFile(copy)});
        QCOMPARE(test::modeOf(copy), 0600);
        QCOMPARE(test::modeOf(QFileInfo(copy).absolutePath()), 0700);
        QVERIFY(test::readFile(copy).contains("4111222233334444"));
        QVERIFY(!QFileInfo::exists(driver.folders().user() + "/Print.rtf"));
        if (!opens) {
            QTRY_COMPARE_WITH_TIMEOUT(driver.seams().messages.size(), 1, velmora::test::kEventsComeWithin);
            const QString said = driver.expectMessage("no program for rich-text files opened it");
            QVERIFY2(said.contains(copy) && said.contains("removed when this program ends"), qPrintable(said));
        }

        // What the program does as it ends; and the copy a crash left, as it starts.
        AppPaths::clearRuntimeDir();
        QVERIFY(!QFileInfo::exists(copy));
        test::writeFile(*AppPaths::runtimeFile("Print.rtf"), "left by a crash: 4111222233334444");
        AppPaths::clearRuntimeDir();
        for (const QString& place : {driver.folders().user(), driver.folders().program(), run, temporary}) {
            QDirIterator it(place, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString file = it.next();
                QVERIFY2(!test::readFile(file).contains("4111222233334444"), qPrintable(file + " holds the card"));
            }
        }
        QCOMPARE(test::folderEntries(run), QStringList());
        QCOMPARE(test::folderEntries(temporary), QStringList());
    }

private:
    // What the preview shows, one entry per line.
    QStringList previewLines() const {
        return driver.control<QTextEdit>(kPreview, "rtfPrint")->toPlainText().split('\n');
    }
};

VELMORA_TEST_MAIN(tst_mail_order, TestMailOrder)
#include "tst_mail_order.moc"

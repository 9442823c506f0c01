/*
 * Drives the support form from the menu and compares the mail file it writes byte for byte, along
 * with the messages shown when writing or opening fails. A click on the send button turns the
 * letter into Support.eml in the user folder and passes the file's URL to an opener, which the
 * driver's seams record and can make fail. The expected bytes are joined from a header block and a
 * form letter built here. Some tests call the mail functions directly, without the form's button.
 */
#include "common/maker.h"
#include "page/placement.h"
#include "platform/app_paths.h"
#include "platform/forms.h"
#include "shell/mail.h"
#include "support/journal_form.h"
#include "support/suite.h"
#include "support/window_driver.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace velmora;
using namespace velmora::platform;
using namespace velmora::page;
using namespace velmora::shell;

namespace {

// The header lines every support message starts with, the empty line included.
QByteArray supportHeaders() {
    // X-Unsent asks mail programs that know it to open the file as a draft. The empty line ends
    // the headers, so whatever follows it is body.
    return "To: " + QByteArray(maker::kSupportMailbox) +
           "\r\n"
           "Subject: Support Velmora\r\n"
           "X-Unsent: 1\r\n"
           "MIME-Version: 1.0\r\n"
           "Content-Type: text/plain; charset=UTF-8\r\n"
           "Content-Transfer-Encoding: 8bit\r\n"
           "\r\n";
}

// The untouched form letter, with the given line end.
QByteArray formLetter(const QByteArray& end) {
    // The blanks after the colons belong to the letter and are compared. The last line is the path
    // of the running test binary, so the application object must exist before this is called.
    const QList<QByteArray> lines = {"Full Name (required): ",
                                     "Email (required): ",
                                     "Phone/Fax: ",
                                     "Operating System (required) Win98/ME/XP/etc: ",
                                     "",
                                     "Description of problem: ",
                                     "",
                                     "",
                                     "",
                                     "",
                                     "Installation_Path: ",
                                     QCoreApplication::applicationFilePath().toUtf8()};
    QByteArray text;
    // The last line gets its end too. The writer adds one more to the body, which is why the
    // untouched letter is expected with an extra CR LF behind it.
    for (const QByteArray& line : lines)
        text += line + end;
    return text;
}

}  // namespace

class TestSupport : public QObject {
    Q_OBJECT
private slots:
    void init() {
        driver.start(placement::kMaximized);
        test::registerJournalForms({"frmDisclaimer", "frmAboutVelmora", "frmProgramsBooks", "frmOrderRegInfo"},
                                   &journal);
        Form* menu = driver.open("frmMenu");
        QVERIFY(menu);
        driver.click(menu, "cmdSupport");
        support = Forms::instance().find("frmSupport");
        QVERIFY(support && support->isVisible());
    }
    void cleanup() { driver.stop(); }

    void showsItsTextsAndTheMaker_sMailboxes() {
        QCOMPARE(support->windowTitle(), QString("Support Form"));
        QCOMPARE(driver.shownText(support, "Label3"),
                 QString("After filling in the information, please Copy and Paste this "
                         "page into your email program, write"));
        QCOMPARE(driver.shownText(support, "Label2"), QString("'Support Velmora' in the subject line and send to:"));
        QCOMPARE(driver.shownText(support, "Label5"), QString("Alternative Email:"));
        QCOMPARE(driver.shownText(support, "Label12"),
                 QString("Or, click this button to automatically send the form to Email:"));
        QCOMPARE(driver.shownText(support, "cmdCallEmail"), QString("Send Support"));
        // The support mailbox, broken after the at sign, and the alternative one.
        const QString mailbox = maker::kSupportMailbox;
        // The address is split over two labels: the first keeps everything up to and including the
        // at sign, the second the domain, and joined without a separator they have to give the
        // mailbox.
        QVERIFY(driver.shownText(support, "Label1").endsWith('@'));
        QCOMPARE(driver.shownText(support, "Label1") + driver.shownText(support, "Label4"), mailbox);
        QCOMPARE(driver.shownText(support, "Text2"), mailbox);
        QCOMPARE(driver.shownText(support, "Label6"), QString(maker::kAlternativeSupportMailbox));
        QCOMPARE(driver.shownText(support, "Text3"), QString(maker::kAlternativeSupportMailbox));
        // The letter ends with the program's whole path.
        QCOMPARE(letter()->toPlainText().toUtf8(), formLetter("\n"));
    }

    void mailboxesAreReservedExampleAddresses() {
        // The pattern takes the example domains under com, org and net and their subdomains. A
        // domain such as "myexample" fails, because "example" has to follow the at sign or a dot
        // directly.
        for (const char* mailbox : {maker::kSupportMailbox, maker::kAlternativeSupportMailbox, maker::kOrderMailbox})
            QVERIFY2(
                QString(mailbox).contains(QRegularExpression("^[^@\\s]+@([a-z0-9-]+\\.)*example\\.(com|org|net)$")),
                mailbox);
    }

    // clang-format off
    void sendWritesTheMessageAndOpensIt_data() {
        QTest::addColumn<QString>("typed");  // null: the letter stays untouched
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("untouched letter") << QString() << formLetter("\r\n") + "\r\n";
        // An empty string is not a null one, so this row does clear the box, and the body is left
        // with only the line end that the writer adds.
        QTest::newRow("emptied box") << "" << QByteArray("\r\n");
        // A hex escape takes in every hex digit that follows it, so the literals are split before
        // "ez" and "e" to keep that letter out of the byte.
        QTest::newRow("non-ASCII names and text")
            << QString::fromUtf8("Full Name (required): Zoë Ångström-Núñez\nDescription: Grüße, 日本語 ✓")
            << QByteArray("Full Name (required): Zo\xc3\xab \xc3\x85ngstr\xc3\xb6m-N\xc3\xba\xc3\xb1" "ez\r\n"
                          "Description: Gr\xc3\xbc\xc3\x9f" "e, \xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e \xe2\x9c\x93\r\n");
        // The two line feeds typed at the end and the added one make three CR LF after the x.
        QTest::newRow("quotes and header-like lines stay in the body")
            << "To: \"someone\"\nSubject: x\n\n"
            << QByteArray("To: \"someone\"\r\nSubject: x\r\n\r\n\r\n");
    }
    // clang-format on
    void sendWritesTheMessageAndOpensIt() {
        QFETCH(QString, typed);
        QFETCH(QByteArray, body);
        if (!typed.isNull())
            letter()->setPlainText(typed);  // key clicks carry Latin-1 only
        driver.click(support, "cmdCallEmail");

        const QString file = driver.folders().user() + "/Support.eml";
        QCOMPARE(test::readFile(file), supportHeaders() + body);
        QCOMPARE(driver.seams().openedUrls, QList<QUrl>{QUrl::fromLocalFile(file)});
        QVERIFY(driver.seams().messages.isEmpty());
        QVERIFY(!QFile::exists(driver.folders().program() + "/Support.eml"));
    }

    // clang-format off
    void theMessageFileHasItsFixedForm_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray head = "To: help@example.net\r\nSubject: S\r\nX-Unsent: 1\r\nMIME-Version: 1.0\r\n"
                                "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: 8bit\r\n\r\n";
        QTest::newRow("one line") << "b" << head + "b\r\n";
        QTest::newRow("empty body") << "" << head + "\r\n";
        QTest::newRow("line feeds become CR LF") << "a\nb\n" << head + "a\r\nb\r\n\r\n";
        // CR LF counts as one line end; converting the two characters separately would put an
        // empty line between a and b.
        QTest::newRow("CR LF stays") << "a\r\nb" << head + "a\r\nb\r\n";
        QTest::newRow("a lone CR ends a line") << "a\rb" << head + "a\r\nb\r\n";
        QTest::newRow("non-ASCII as UTF-8") << QString::fromUtf8("Ærø – ½") << head + "\xc3\x86r\xc3\xb8 \xe2\x80\x93 \xc2\xbd\r\n";
    }
    // clang-format on
    void theMessageFileHasItsFixedForm() {
        QFETCH(QString, body);
        QFETCH(QByteArray, bytes);
        QCOMPARE(mailFileText({"help@example.net", "S", body}), bytes);
    }

    // Every failure is told with the file's name, and the user's text stays in the form.
    void failuresAreToldAndNothingIsLost_data() {
        QTest::addColumn<bool>("writable");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("says");
        QTest::addColumn<bool>("openerFails");  // the opener starts, then finds no mail program
        QTest::newRow("no mail program opens it") << true << false << "no mail program opened it" << false;
        // Here the call to the opener succeeds and the failure arrives later, yet the user has to
        // be told the same as when the call itself fails.
        QTest::newRow("the opener finds no mail program") << true << true << "no mail program opened it" << true;
        QTest::newRow("folder cannot be written") << false << true << "could not be written" << false;
    }
    void failuresAreToldAndNothingIsLost() {
        QFETCH(bool, writable);
        QFETCH(bool, opens);
        QFETCH(QString, says);
        QFETCH(bool, openerFails);
        driver.seams().openerFails = openerFails;
        QString folder = driver.folders().user();
        if (!writable) {
            // A user folder that cannot be made: its parent is a file.
            QFile::copy(":/forms/shell/frmSupport.json", driver.folders().program() + "/blocker");
            // Making a folder below a plain file fails whatever the permissions are, so this row
            // does not depend on the user who runs the test.
            folder = driver.folders().program() + "/blocker/velmora";
            AppPaths::setUserDir(folder);
        }
        driver.seams().openUrlResult = opens;
        QTest::keyClicks(letter(), "My problem");
        const QString entered = letter()->toPlainText();

        driver.click(support, "cmdCallEmail");
        // In this row the message comes from the event loop after the click has returned, so it
        // has to be awaited before expectMessage looks for it.
        if (openerFails)
            QTRY_COMPARE_WITH_TIMEOUT(driver.seams().messages.size(), 1, velmora::test::kEventsComeWithin);
        const QString file = folder + "/Support.eml";
        const QString said = driver.expectMessage(says);
        QVERIFY2(said.contains(file), qPrintable(said));
        QVERIFY(said.contains(maker::kSupportMailbox));
        QCOMPARE(QFile::exists(file), writable);
        QCOMPARE(driver.seams().openedUrls.size(), writable ? 1 : 0);
        QVERIFY(support->isVisible());
        QCOMPARE(letter()->toPlainText(), entered);
    }

    void aMessageWithoutRecipientIsNotWrittenAndSaysSo() {
        // The recipient is the empty first field. The message still has to name the path the file
        // would have had.
        QVERIFY(!handOffMail(nullptr, "Order.eml", {"", "Subject", "Body"}));
        const QString said = driver.expectMessage("no recipient");
        QVERIFY(said.contains(driver.folders().user() + "/Order.eml"));
        QVERIFY(!QFile::exists(driver.folders().user() + "/Order.eml"));
        QVERIFY(driver.seams().openedUrls.isEmpty());
    }

    void aSecondSendReplacesTheFile() {
        QTest::keyClicks(letter(), "first");
        driver.click(support, "cmdCallEmail");
        // With everything selected the next keys replace the whole letter, so the second body is
        // shorter than the first, and bytes left over from the first file would show in the
        // comparison.
        letter()->selectAll();
        QTest::keyClicks(letter(), "second");
        driver.click(support, "cmdCallEmail");
        QCOMPARE(test::readFile(driver.folders().user() + "/Support.eml"), supportHeaders() + "second\r\n");
        QCOMPARE(driver.seams().openedUrls.size(), 2);
    }

    void reopeningStartsFromTheLetterAgain() {
        QTest::keyClicks(letter(), "typed text");
        support->close();
        // Delivers the pending deletion so that the closed form is gone before the menu is
        // clicked. The old pointer must not be used after this, hence the new lookup below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        driver.click("frmMenu", "cmdSupport");
        support = Forms::instance().find("frmSupport");
        QCOMPARE(letter()->toPlainText().toUtf8(), formLetter("\n"));
    }

private:
    // Looked up at each call, so it follows `support` when a test opens the form again.
    QPlainTextEdit* letter() const { return driver.control<QPlainTextEdit>(support, "txtSupport"); }

    test::WindowDriver driver;
    QStringList journal;
    Form* support = nullptr;
};

VELMORA_TEST_MAIN(tst_support, TestSupport)
#include "tst_support.moc"

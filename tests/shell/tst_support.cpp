#include "platform/app_paths.h"
#include "platform/forms.h"
#include "shell/mail.h"
#include "shell/maker.h"
#include "shell/shell.h"
#include "support/journal_form.h"
#include "support/scripted_seams.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace velmora;
using namespace velmora::platform;
using namespace velmora::shell;

namespace {

// The header lines every support message starts with, the empty line included.
QByteArray supportHeaders() {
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
    for (const QByteArray& line : lines)
        text += line + end;
    return text;
}

}  // namespace

class TestSupport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerShellWindows(); }
    void init() {
        sandbox = std::make_unique<test::Sandbox>();
        test::registerJournalForms({"frmDisclaimer", "frmAboutVelmora", "frmProgramsBooks", "frmOrderRegInfo"},
                                   &journal);
        Form* menu = Forms::instance().open("frmMenu");
        QVERIFY(menu);
        test::click(menu, "cmdSupport");
        support = Forms::instance().find("frmSupport");
        QVERIFY(support && support->isVisible());
    }
    void cleanup() { sandbox.reset(); }

    void showsItsTextsAndTheMaker_sMailboxes() {
        QCOMPARE(support->windowTitle(), QString("Support Form"));
        QCOMPARE(text<QLabel>("Label3"), QString("After filling in the information, please Copy and Paste this "
                                                 "page into your email program, write"));
        QCOMPARE(text<QLabel>("Label2"), QString("'Support Velmora' in the subject line and send to:"));
        QCOMPARE(text<QLabel>("Label5"), QString("Alternative Email:"));
        QCOMPARE(text<QLabel>("Label12"), QString("Or, click this button to automatically send the form to Email:"));
        QCOMPARE(text<QPushButton>("cmdCallEmail"), QString("Send Support"));
        // The support mailbox, broken after the at sign, and the alternative one.
        const QString mailbox = maker::kSupportMailbox;
        QVERIFY(text<QLabel>("Label1").endsWith('@'));
        QCOMPARE(text<QLabel>("Label1") + text<QLabel>("Label4"), mailbox);
        QCOMPARE(text<QLineEdit>("Text2"), mailbox);
        QCOMPARE(text<QLabel>("Label6"), QString(maker::kAlternativeSupportMailbox));
        QCOMPARE(text<QLineEdit>("Text3"), QString(maker::kAlternativeSupportMailbox));
        // The letter ends with the program's whole path.
        QCOMPARE(letter()->toPlainText().toUtf8(), formLetter("\n"));
    }

    void mailboxesAreReservedExampleAddresses() {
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
        QTest::newRow("emptied box") << "" << QByteArray("\r\n");
        QTest::newRow("non-ASCII names and text")
            << QString::fromUtf8("Full Name (required): Zoë Ångström-Núñez\nDescription: Grüße, 日本語 ✓")
            << QByteArray("Full Name (required): Zo\xc3\xab \xc3\x85ngstr\xc3\xb6m-N\xc3\xba\xc3\xb1" "ez\r\n"
                          "Description: Gr\xc3\xbc\xc3\x9f" "e, \xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e \xe2\x9c\x93\r\n");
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
        test::click(support, "cmdCallEmail");

        const QString file = sandbox->folders.user() + "/Support.eml";
        QCOMPARE(test::readFile(file), supportHeaders() + body);
        QCOMPARE(sandbox->seams.openedUrls, QList<QUrl>{QUrl::fromLocalFile(file)});
        QVERIFY(sandbox->seams.messages.isEmpty());
        QVERIFY(!QFile::exists(sandbox->folders.program() + "/Support.eml"));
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
        QTest::newRow("no mail program opens it") << true << false << "no mail program opened it";
        QTest::newRow("folder cannot be written") << false << true << "could not be written";
    }
    void failuresAreToldAndNothingIsLost() {
        QFETCH(bool, writable);
        QFETCH(bool, opens);
        QFETCH(QString, says);
        QString folder = sandbox->folders.user();
        if (!writable) {
            // A user folder that cannot be made: its parent is a file.
            QFile::copy(":/forms/shell/frmSupport.json", sandbox->folders.program() + "/blocker");
            folder = sandbox->folders.program() + "/blocker/velmora";
            AppPaths::setUserDir(folder);
        }
        sandbox->seams.openUrlResult = opens;
        QTest::keyClicks(letter(), "My problem");
        const QString entered = letter()->toPlainText();

        test::click(support, "cmdCallEmail");
        const QString file = folder + "/Support.eml";
        QCOMPARE(sandbox->seams.messages.size(), 1);
        QVERIFY2(sandbox->seams.messages[0].contains(says), qPrintable(sandbox->seams.messages[0]));
        QVERIFY2(sandbox->seams.messages[0].contains(file), qPrintable(sandbox->seams.messages[0]));
        QVERIFY(sandbox->seams.messages[0].contains(maker::kSupportMailbox));
        QCOMPARE(QFile::exists(file), writable);
        QCOMPARE(sandbox->seams.openedUrls.size(), writable ? 1 : 0);
        QVERIFY(support->isVisible());
        QCOMPARE(letter()->toPlainText(), entered);
    }

    void aMessageWithoutRecipientIsNotWrittenAndSaysSo() {
        QVERIFY(!handOffMail(nullptr, "Order.eml", {"", "Subject", "Body"}));
        QCOMPARE(sandbox->seams.messages.size(), 1);
        QVERIFY(sandbox->seams.messages[0].contains(sandbox->folders.user() + "/Order.eml"));
        QVERIFY(sandbox->seams.messages[0].contains("no recipient"));
        QVERIFY(!QFile::exists(sandbox->folders.user() + "/Order.eml"));
        QVERIFY(sandbox->seams.openedUrls.isEmpty());
    }

    void aSecondSendReplacesTheFile() {
        QTest::keyClicks(letter(), "first");
        test::click(support, "cmdCallEmail");
        letter()->selectAll();
        QTest::keyClicks(letter(), "second");
        test::click(support, "cmdCallEmail");
        QCOMPARE(test::readFile(sandbox->folders.user() + "/Support.eml"), supportHeaders() + "second\r\n");
        QCOMPARE(sandbox->seams.openedUrls.size(), 2);
    }

    void reopeningStartsFromTheLetterAgain() {
        QTest::keyClicks(letter(), "typed text");
        support->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        test::click(Forms::instance().find("frmMenu"), "cmdSupport");
        support = Forms::instance().find("frmSupport");
        QCOMPARE(letter()->toPlainText().toUtf8(), formLetter("\n"));
    }

private:
    template <typename T>
    QString text(const char* name) const {
        auto* w = support->findChild<T*>(name);
        return w && w->isVisible() ? w->text() : QString("<%1 not shown>").arg(name);
    }
    QPlainTextEdit* letter() const { return support->findChild<QPlainTextEdit*>("txtSupport"); }

    std::unique_ptr<test::Sandbox> sandbox;
    QStringList journal;
    Form* support = nullptr;
};

QTEST_MAIN(TestSupport)
#include "tst_support.moc"

#include "ordering/order_form_suite.h"

#include "page/placement.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

#include <utility>

namespace velmora::test {

using platform::Form;
using platform::Forms;

OrderFormSuite::OrderFormSuite(OrderFormFacts facts, QObject* parent) : QObject(parent), facts(std::move(facts)) {}

void OrderFormSuite::init() {
    driver.start(page::placement::kMaximized);
    Form* information = driver.open("frmOrder");
    form = driver.clickToOpen(information, facts.opener, facts.form);
}

void OrderFormSuite::cleanup() { driver.stop(); }

void OrderFormSuite::fillIn() {
    const QList<std::pair<const char*, QString>> entries = {
        {"txtFirstName", "John"},
        {"txtLastName", "Smith"},
        {"txtPhone", "555 0100"},
        {"txtFax", "555 0101"},
        {"txtEmail", "john@example.com"},
        {"txtAddress", "1 Main Street, Exampleton"},
        {"txtState", "EX 00000"},
        {"txtCountry", "New Zealand"},
        {"txtCreditName", "John Smith"},
        {"txtCardNumber1", facts.cardGroups.value(0)},
        {"txtCardNumber2", facts.cardGroups.value(1)},
        {"txtCardNumber3", facts.cardGroups.value(2)},
        {"txtCardNumber4", facts.cardGroups.value(3)},
        {"txtExpiry1", "12"},
        {"txtExpiry2", "27"},
    };
    for (const auto& [box, text] : entries)
        QTest::keyClicks(driver.control<QLineEdit>(form, box), text);
    driver.click(form, "cmdVisa");
    QVERIFY(driver.takeMessages().isEmpty());
}

void OrderFormSuite::retype(const QString& box, const QString& text) {
    auto* edit = driver.control<QLineEdit>(form, box);
    edit->clear();
    QTest::keyClicks(edit, text);
}

Form* OrderFormSuite::fillInAndOrder() {
    fillIn();
    driver.click(form, facts.orderButton);
    return driver.window(facts.review);
}

QString OrderFormSuite::reviewText(const QStringList& lines) const {
    return lines.join('\n') + (facts.orderEndsWithLineBreak ? "\n" : "");
}

void OrderFormSuite::checkTheCardButtons() {
    for (const auto& [button, type] :
         {std::pair{"cmdAmExpress", "AmericanExpress"}, {"cmdMasterCard", "MasterCard"}, {"cmdVisa", "VISA"}}) {
        driver.click(form, button);
        QCOMPARE(driver.text(form, "txtMasterVisa"), QString(type));
    }
}

void OrderFormSuite::typeTheNamesCarelessly() {
    retype("txtFirstName", "john");
    retype("txtLastName", "SMITH");
    retype("txtCountry", "new zealand");
}

void OrderFormSuite::checkTheNamesInProperCase() {
    QCOMPARE(driver.text(form, "txtFirstName"), QString("John"));
    QCOMPARE(driver.text(form, "txtLastName"), QString("Smith"));
    QCOMPARE(driver.text(form, "txtCountry"), QString("New Zealand"));
}

void OrderFormSuite::theWindowsShowTheirTexts_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    for (const auto& [control, text] : facts.formTexts)
        QTest::newRow(control) << QString(facts.form) << control << text;
    for (const auto& [control, text] : facts.reviewTexts)
        QTest::newRow(qPrintable(QString("review ") + control)) << QString(facts.review) << control << text;
}

void OrderFormSuite::theWindowsShowTheirTexts() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, text);
    Form* shown = driver.open(window);
    QCOMPARE(driver.shownText(shown, control), text);
}

// Both windows open at their design size in the top-left corner, whatever the placement
// mode says, and cannot be minimized or maximized.
void OrderFormSuite::theWindowsOpenInTheCornerAtTheirDesignSize_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("title");
    QTest::newRow("form") << QString(facts.form) << facts.formTitle;
    QTest::newRow("review") << QString(facts.review) << facts.reviewTitle;
}

void OrderFormSuite::theWindowsOpenInTheCornerAtTheirDesignSize() {
    QFETCH(QString, window);
    QFETCH(QString, title);
    Form* shown = driver.open(window);
    QCOMPARE(shown->windowTitle(), title);
    QCOMPARE(shown->size(), QSize(632, 393));  // 9480 x 5895 twips
    QCOMPARE(shown->pos(), QPoint(0, 0));
    QVERIFY(!(shown->windowState() & Qt::WindowMaximized));
    QVERIFY(!(shown->windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint)));
    QCOMPARE(shown->palette().color(QPalette::Window), QColor(Qt::white));
}

// Tab walks the form in its order, then starts over.
void OrderFormSuite::tabWalksTheFormInItsOrder() {
    QVERIFY(QTest::qWaitForWindowActive(form, velmora::test::kEventsComeWithin));
    driver.control<QLineEdit>(form, "txtFirstName")->setFocus();
    QStringList walked = {QApplication::focusWidget()->objectName()};
    for (qsizetype i = 1; i < facts.tabOrder.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(walked, facts.tabOrder);
    QVERIFY(driver.takeMessages().isEmpty());
}

// Text pasted into a card box passes the key filter; the order refuses it.
void OrderFormSuite::aPastedLetterIsRefused() {
    fillIn();
    auto* box = driver.control<QLineEdit>(form, "txtCardNumber3");
    box->clear();
    QApplication::clipboard()->setText("33a3");
    box->paste();
    QCOMPARE(box->text(), QString("33a3"));
    driver.click(form, facts.orderButton);
    QCOMPARE(driver.takeMessages(), QStringList{"Card number should have 16 digits."});
    QVERIFY(!Forms::instance().find(facts.review));
}

// Every one-line box of the form holds one line: a text with line breaks pasted into it
// keeps its words on the box's line, each break a blank, and the review has the order's
// lines and no more. (The boxes of card digits take digits only, so none is pasted
// there.)
void OrderFormSuite::aPastedLineBreakStaysOnItsBoxsLine() {
    fillIn();
    QStringList pastedInto;
    for (QLineEdit* box : form->findChildren<QLineEdit*>()) {
        if (box->isReadOnly() || !box->isVisible() || box->objectName().startsWith("txtCardNumber") ||
            box->objectName().startsWith("txtExpiry"))
            continue;
        box->setFocus();
        box->selectAll();
        QApplication::clipboard()->setText(box->objectName() + "\r\nCard Number: 9999\nline" + QChar(0x2029) + "end");
        box->paste();
        QCOMPARE(box->text(), box->objectName() + " Card Number: 9999 line end");
        pastedInto.append(box->objectName());
    }
    QVERIFY(pastedInto.contains("txtAddress") && pastedInto.contains("txtCreditName"));
    driver.click(form, "cmdVisa");  // the card type, if its box took the paste too
    driver.click(form, facts.orderButton);
    const QStringList said = driver.takeMessages();
    QVERIFY2(said.isEmpty(), qPrintable(said.join('\n')));
    Form* review = driver.window(facts.review);
    const QStringList lines = driver.shownText(review, facts.reviewBox).split('\n');
    QCOMPARE(lines.size(), reviewText(facts.orderLines).split('\n').size());
    for (const QString& box : pastedInto) {
        // Boxes the order leaves out (the card type is set by its buttons) show nowhere.
        const QStringList holding = lines.filter(box + " Card Number: 9999 line end");
        QVERIFY2(holding.size() <= 1, qPrintable(box));
    }
    QCOMPARE(lines.filter("txtAddress Card Number: 9999 line end").size(), 1);
}

// The review page shows the order line by line, with no message yet; the form stays open
// with its entries.
void OrderFormSuite::theReviewShowsTheOrder() {
    Form* review = fillInAndOrder();
    QVERIFY(review->isVisible());
    QVERIFY(driver.takeMessages().isEmpty());
    QCOMPARE(driver.shownText(review, facts.reviewBox), reviewText(facts.orderLines));
    QCOMPARE(!driver.control<QPlainTextEdit>(review, facts.reviewBox)->isReadOnly(), facts.reviewEditable);
    QCOMPARE(driver.text(review, "txtMessage"), QString());
    QVERIFY(form->isVisible());
    QCOMPARE(driver.text(form, "txtCardNumber1"), facts.cardGroups.value(0));
}

// Pressing the order button again with the review open shows the new order there, in
// place of what the review showed (a correction too), and keeps the message the user typed.
void OrderFormSuite::aSecondOrderReplacesTheReviewAndKeepsTheMessage() {
    QPointer<Form> review = fillInAndOrder();
    QTest::keyClicks(driver.control<QPlainTextEdit>(review, facts.reviewBox), "a correction");
    QTest::keyClicks(driver.control<QPlainTextEdit>(review, "txtMessage"), "Please call first.");
    retype("txtFirstName", "jane");
    retype("txtCardNumber1", "5500");
    driver.click(form, facts.orderButton);
    QCOMPARE(driver.window(facts.review), review.data());
    QStringList lines = facts.orderLines;
    lines[2] = "First Name: Jane";
    lines[11] = facts.cardLineAfter5500;
    QCOMPARE(driver.text(review, facts.reviewBox), reviewText(lines));
    QCOMPARE(driver.text(review, "txtMessage"), QString("Please call first."));
}

// "Back" shows the form as the user left it and closes the review with its message.
void OrderFormSuite::backReturnsToTheFormWithItsEntries() {
    QPointer<Form> review = fillInAndOrder();
    QTest::keyClicks(driver.control<QPlainTextEdit>(review, "txtMessage"), "lost");
    driver.click(review, facts.backButton);
    QVERIFY(!Forms::instance().find(facts.review));
    QCOMPARE(Forms::instance().find(facts.form), form);
    QVERIFY(form->isVisible());
    QCOMPARE(driver.text(form, "txtLastName"), QString("Smith"));
    QCOMPARE(driver.text(form, "txtCardNumber4"), facts.cardGroups.value(3));
    driver.click(form, facts.orderButton);
    QCOMPARE(driver.text(facts.review, "txtMessage"), QString());
}

// After the form was closed, "Back" opens a fresh one, its boxes as on first opening.
void OrderFormSuite::backAfterTheFormClosedOpensAFreshForm() {
    Form* review = fillInAndOrder();
    QPointer<Form> old = form;
    form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(old.isNull());
    driver.click(review, facts.backButton);
    QVERIFY(!Forms::instance().find(facts.review));
    Form* fresh = driver.window(facts.form);
    QVERIFY(fresh->isVisible());
    for (const char* box : {"txtFirstName", "txtLastName", "txtEmail", "txtMasterVisa", "txtCardNumber1", "txtExpiry1"})
        QCOMPARE(driver.text(fresh, box), QString());
    for (const auto& [box, text] : facts.freshBoxes)
        QCOMPARE(driver.text(fresh, box), QString(text));
}

namespace {

QStringList gLogged;
void keepLogged(QtMsgType, const QMessageLogContext&, const QString& text) { gLogged.append(text); }

}  // namespace

QString cardPartIn(const QStringList& said, const QStringList& parts) {
    QStringList digits;
    for (const QString& part : parts) {
        if (part.contains(QRegularExpression("^[0-9]+$")))
            digits.append(part);
    }
    QStringList sought = parts;
    if (digits.size() > 1)
        sought.append(digits.join(QString()));
    for (const QString& text : said) {
        for (const QString& part : sought) {
            const bool number = digits.contains(part) || part == digits.join(QString());
            const QString pattern = number ? "(?<![0-9A-Fa-f])" + part + "(?![0-9A-Fa-f])"
                                           : QRegularExpression::escape(part);
            if (text.contains(QRegularExpression(pattern)))
                return part;
        }
    }
    return {};
}

QStringList messagesLoggedWhile(const std::function<void()>& steps) {
    // Puts the handler and the filter back however the steps end.
    struct Keeping {
        Keeping() : before(qInstallMessageHandler(keepLogged)) {
            QLoggingCategory::setFilterRules("*.debug=true\n*.info=true");
        }
        ~Keeping() {
            qInstallMessageHandler(before);
            QLoggingCategory::setFilterRules(QString());
        }
        QtMessageHandler before;
    };
    gLogged.clear();
    {
        const Keeping keeping;
        steps();
    }
    return std::exchange(gLogged, {});
}

}  // namespace velmora::test

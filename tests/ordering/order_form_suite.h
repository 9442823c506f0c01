#pragma once

#include "support/window_driver.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace velmora::test {

// What sets one order form and its review page apart from the other pair (the e-mail
// order and the mail order are built on one base and behave alike otherwise).
struct OrderFormFacts {
    const char* form;         // the order form's window
    const char* review;       // its review page
    const char* opener;       // the button of frmOrder that opens the form
    const char* orderButton;  // the form's "Review / Generate / ..." button
    const char* backButton;   // the review page's "Back"
    const char* reviewBox;    // the box of the review page that shows the order
    QString formTitle;
    QString reviewTitle;
    QList<std::array<const char*, 2>> formTexts;    // control, the text it shows
    QList<std::array<const char*, 2>> reviewTexts;  // control, the text it shows
    QList<std::array<const char*, 2>> freshBoxes;   // box, what it holds in a fresh form
    QStringList tabOrder;                           // Tab from txtFirstName round to it again
    QStringList cardGroups;                         // the four groups of digits fillIn() types
    QStringList orderLines;                         // what the review shows for fillIn()'s entries
    bool orderEndsWithLineBreak;                    // the review's last line ends with one
    bool reviewEditable;                            // the user may correct the order on the review
    QString cardLineAfter5500;                      // the card line once the first group reads 5500
};

// The tests that hold for both order forms, written once. A suite of one form derives
// from this class with the facts of its pair of windows and adds the tests of what only
// its form does; Qt Test runs the private slots below as part of that suite, before the
// suite's own. Each test starts with the form opened from frmOrder, as the user opens it.
class OrderFormSuite : public QObject {
    Q_OBJECT
public:
    explicit OrderFormSuite(OrderFormFacts facts, QObject* parent = nullptr);

protected:
    // The form filled in as a user types it: names, addresses, a VISA card with the facts'
    // card groups, expiry 12/27.
    void fillIn();
    // Replaces what the box `box` of the form holds by `text`, typed.
    void retype(const QString& box, const QString& text);
    // fillIn(), then the order button; the review page it opened.
    platform::Form* fillInAndOrder();
    // The order text of the review page for `lines`.
    QString reviewText(const QStringList& lines) const;
    // Each card button writes its card type into the card-type box.
    void checkTheCardButtons();
    // Types the first and last name and the country as a careless user does: "john",
    // "SMITH", "new zealand".
    void typeTheNamesCarelessly();
    // The names and the country that typeTheNamesCarelessly() typed show in proper case.
    void checkTheNamesInProperCase();

    const OrderFormFacts facts;
    WindowDriver driver;
    platform::Form* form = nullptr;

private slots:
    void init();
    void cleanup();

    void theWindowsShowTheirTexts_data();
    void theWindowsShowTheirTexts();
    void theWindowsOpenInTheCornerAtTheirDesignSize_data();
    void theWindowsOpenInTheCornerAtTheirDesignSize();
    void tabWalksTheFormInItsOrder();
    void aPastedLetterIsRefused();
    void aPastedLineBreakStaysOnItsBoxsLine();
    void theReviewShowsTheOrder();
    void aSecondOrderReplacesTheReviewAndKeepsTheMessage();
    void backReturnsToTheFormWithItsEntries();
    void backAfterTheFormClosedOpensAFreshForm();
};

// The first of the card's `parts` that a text of `said` holds, or empty. A part made of
// digits counts only where no other digit or hexadecimal letter touches it, since Qt's debug
// messages carry addresses, sizes and times in which four given digits turn up by chance;
// the groups run together are looked for too, as a card number would stand.
QString cardPartIn(const QStringList& said, const QStringList& parts);

// Runs `steps` with every message that reaches Qt's message handler kept, debug and info
// messages included; what they said, in order.
QStringList messagesLoggedWhile(const std::function<void()>& steps);

}  // namespace velmora::test

// What the two order forms check and build, without a window: proper case, the checks and
// their messages, the card-number scramble, the e-mail order's text and message body, and
// the mail order's printing text, heading and print text. The expected texts are the
// forms' own, word for word.
#include "common/maker.h"
#include "ordering/card_scramble.h"
#include "ordering/order_checks.h"
#include "ordering/order_lines.h"
#include "ordering/order_text.h"
#include "ordering/proper_case.h"
#include "support/suite.h"

#include <QTest>

using namespace velmora::ordering;

namespace {

// Runs the order functions on plain entry values and compares their messages and texts with fixed
// expectations. Most cases start from complete(), an order that passes, and changed() alters a few
// boxes, so a row shows just what makes it differ. The resulting entries go to the check
// functions, which give an empty string or a message, and to the text builders. The scramble is
// tested alone first and then inside the e-mail order's text, which has to carry the same symbols
// for the same card number.
const QString kNoName = "Name has not been entered.";
const QString kNoEmail = "Email address is missing.";
const QString kNoCardType = "Please, choose your credit card.";
const QString kNoCardNumber = "Credit Card number has not been entered.";
const QString kNoExpiry = "Expiry date is required.";
const QString kCardDigits = "Card number should have 16 digits.";
const QString kExpiryDigits = "Expiry date requires 2 digits for month and 2 digits for year of Expiry.";

// The captions beside the order form's boxes.
const EntryCaptions kCaptions = {
    "Email address:", "First Name:", "Last Name:", "Address / City:",      "State / Province / Zip:",
    "Country:",       "Phone:",      "Fax:",       "Name on Credit Card:", "Expiry Date:"};

// An order that can be sent, with a phone and a fax number.
OrderEntries complete() {
    // Many expected texts below are spelled out from these values, so changing one here means
    // changing those texts too. The card number is four boxes of four digits, and month 12 with
    // year 27 prints as 1227.
    OrderEntries e;
    e.price = "$18.95 Canadian";
    e.firstName = "John";
    e.lastName = "Smith";
    e.phone = "555 0100";
    e.fax = "555 0101";
    e.email = "john@example.com";
    e.address = "1 Main Street, Exampleton";
    e.state = "EX 00000";
    e.country = "New Zealand";
    e.cardType = "VISA";
    e.cardName = "John Smith";
    e.cardNumber = {"4111", "1111", "1111", "1111"};
    e.expiryMonth = "12";
    e.expiryYear = "27";
    return e;
}

// `base` with each change "field=value" made; "all=" empties every box first.
OrderEntries changed(OrderEntries e, const QStringList& changes) {
    // Changes are applied from left to right, so "all=" has to come first: it would wipe out
    // whatever was set before it. {"all=", "firstName=John"} leaves an order with nothing but a
    // first name.
    for (const QString& change : changes) {
        const QString field = change.section('=', 0, 0);
        // Takes everything after the first equals sign, blanks included, so "firstName= " sets one
        // blank and "email=" sets an empty box.
        const QString value = change.section('=', 1);
        if (field == "all") {
            e = OrderEntries{};
            continue;
        }
        // Maps the short names used in the rows to the boxes of this function's own copy of the
        // entries, so the caller's order stays untouched. The address and state boxes have no name
        // here, and a row that needs them must add one.
        const QHash<QString, QString*> fields = {
            {"firstName", &e.firstName},
            {"lastName", &e.lastName},
            {"email", &e.email},
            {"phone", &e.phone},
            {"fax", &e.fax},
            {"cardType", &e.cardType},
            {"card1", &e.cardNumber[0]},
            {"card2", &e.cardNumber[1]},
            {"card3", &e.cardNumber[2]},
            {"card4", &e.cardNumber[3]},
            {"month", &e.expiryMonth},
            {"year", &e.expiryYear},
            {"price", &e.price},
            {"country", &e.country},
            {"cardName", &e.cardName},
        };
        // A misspelt field stops the whole run; otherwise the row would quietly test an unchanged
        // order, and value() would give a null pointer to write through.
        if (!fields.contains(field))
            qFatal("no field %s", qPrintable(field));
        *fields.value(field) = value;
    }
    return e;
}

// The order text of lines joined, each ended by CR LF.
QString crlfLines(const QStringList& lines) { return lines.join("\r\n") + "\r\n"; }

// The mail order's printing text for complete()'s entries, line by line.
const QStringList kMailOrderLines = velmora::test::johnSmithsOrder("Velmora: $18.95 CAD",
                                                                   "Card number: 4111111111111111");

// kMailOrderLines with the line that begins with each key's text replaced by its value,
// or left out for an empty value.
QStringList mailOrderLines(const QList<std::pair<QString, QString>>& replaced) {
    // Works on a copy, so the shared list stays the same for the rows that follow.
    QStringList lines = kMailOrderLines;
    for (const auto& [start, line] : replaced) {
        // Finds the first line that begins with the key. The key is captured under a new name
        // because a structured binding cannot be captured directly before C++20.
        const auto at = std::find_if(lines.begin(), lines.end(),
                                     [&begins = start](const QString& l) { return l.startsWith(begins); });
        // A key that matches nothing stops the run, so an expected text cannot silently keep a
        // line the row meant to change.
        if (at == lines.end())
            qFatal("no line %s", qPrintable(start));
        // An empty value removes the line, so a line that stays with nothing after its caption
        // must be given whole, as in "CreditCard: " with its trailing blank.
        if (line.isEmpty())
            lines.erase(at);
        else
            *at = line;
    }
    return lines;
}

}  // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills the table for
// the slot of the same name without that ending, which then runs once for each row; the column
// names and types must match its QFETCH lines.
class TestOrderText : public QObject {
    Q_OBJECT
private slots:
    void properCaseCapitalisesEachWord_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("small letters") << "john"
                                       << "John";
        QTest::newRow("capitals") << "SMITH"
                                  << "Smith";
        QTest::newRow("two words") << "new zealand"
                                   << "New Zealand";
        // Letters after the first are made small even where they were typed as capitals, and an
        // apostrophe does not begin a new word.
        QTest::newRow("mixed") << "mcDONALD o'BRIEN"
                               << "Mcdonald O'brien";
        // Leading, trailing and repeated blanks must survive, which splitting the text into words
        // and joining them with single blanks would not manage.
        QTest::newRow("blanks kept where they are") << "  united   states "
                                                    << "  United   States ";
        QTest::newRow("a hyphen joins one word") << "jean-luc"
                                                 << "Jean-luc";
        QTest::newRow("letters beyond ASCII") << QString::fromUtf8("éMILE ÅSA") << QString::fromUtf8("Émile Åsa");
        // Each of these letters takes two UTF-16 units, so changing the case of a single QChar
        // would leave the first one small.
        QTest::newRow("a letter outside the basic plane")
            << QString::fromUtf8("\U00010428\U00010428") << QString::fromUtf8("\U00010400\U00010428");
        // It is the first character of a word that is raised, not its first letter: the digit has
        // no capital, and the "st" after it stays small.
        QTest::newRow("no letter first") << "1st street"
                                         << "1st Street";
        QTest::newRow("nothing") << ""
                                 << "";
        QTest::newRow("blanks only") << "   "
                                     << "   ";
    }
    void properCaseCapitalisesEachWord() {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        // The C locale is passed in so that the result does not depend on the language of the
        // computer running the tests.
        QCOMPARE(properCase(typed, QLocale::c()), expected);
    }

    // The case mapping is the locale's: in Turkish a small dotted i becomes a capital
    // dotted I.
    void properCaseFollowsTheLocale() {
        const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
        // Asks Qt itself whether it maps the Turkish i. Where it falls back to the general
        // mapping, the comparison below would fail for a reason outside properCase.
        if (turkish.toUpper("i") != QString::fromUtf8("İ"))
            QSKIP("this Qt has no Turkish case mapping");
        QCOMPARE(properCase("istanbul", turkish), QString::fromUtf8("İstanbul"));
        QCOMPARE(properCase("istanbul", QLocale::c()), QString("Istanbul"));
    }

    void theNamesAndTheCountryGoInProperCase() {
        // The e-mail address is in capitals on purpose: if proper case were applied to that box as
        // well, the last comparison would show it.
        const OrderEntries typed = changed(
            complete(), {"firstName=john", "lastName=SMITH", "country=new zealand", "email=JOHN@EXAMPLE.COM"});
        const OrderEntries written = withProperNames(typed, QLocale::c());
        QCOMPARE(written.firstName, QString("John"));
        QCOMPARE(written.lastName, QString("Smith"));
        QCOMPARE(written.country, QString("New Zealand"));
        QCOMPARE(written.email, QString("JOHN@EXAMPLE.COM"));  // the other boxes as typed
    }

    // The tests of an e-mail order in their order: the first that fails gives its message.
    void theFirstFailedCheckNamesItsProblem_data() {
        // Together the rows fix this order: names, e-mail address, card type, first card box,
        // expiry boxes filled, sixteen digits, two digits each for month and year. Rows with two
        // faults pin which of them is reported.
        QTest::addColumn<QStringList>("changes");  // made to an order that can be sent
        QTest::addColumn<QString>("message");      // empty: the order can be sent
        QTest::newRow("everything empty") << QStringList{"all="} << kNoName;
        QTest::newRow("first name only") << QStringList{"all=", "firstName=John"} << kNoName;
        QTest::newRow("no last name") << QStringList{"lastName="} << kNoName;
        // The names are tested for being empty, not for being blank, so blanks alone get through.
        QTest::newRow("a name of blanks") << QStringList{"firstName= ", "lastName=  "} << QString();
        QTest::newRow("no e-mail address") << QStringList{"email="} << kNoEmail;
        QTest::newRow("no card type") << QStringList{"cardType="} << kNoCardType;
        // The card type must match an offered one exactly: this row and the two below show that
        // case, an unknown name and a trailing blank each make it fail.
        QTest::newRow("card type in small letters") << QStringList{"cardType=visa"} << kNoCardType;
        QTest::newRow("card type not offered") << QStringList{"cardType=Diners"} << kNoCardType;
        QTest::newRow("card type with a blank") << QStringList{"cardType=VISA "} << kNoCardType;
        QTest::newRow("MasterCard") << QStringList{"cardType=MasterCard"} << QString();
        // The number of digits does not depend on the card type: sixteen are accepted here too.
        QTest::newRow("AmericanExpress with 16 digits")
            << QStringList{"cardType=AmericanExpress", "card1=3782", "card2=8224", "card3=6310", "card4=0051"}
            << QString();
        // Only the first box decides whether a number was entered at all. With that box filled and
        // the other three empty, the message is the one about sixteen digits.
        QTest::newRow("first card box empty") << QStringList{"card1="} << kNoCardNumber;
        QTest::newRow("first card box empty and no expiry") << QStringList{"card1=", "month="} << kNoCardNumber;
        QTest::newRow("no expiry month") << QStringList{"month="} << kNoExpiry;
        QTest::newRow("no expiry year") << QStringList{"year="} << kNoExpiry;
        // Both expiry boxes are tested for being filled before the card's digits are counted, so
        // the missing year wins over the fifteen digits.
        QTest::newRow("no expiry before a short card number") << QStringList{"card4=111", "year="} << kNoExpiry;
        QTest::newRow("15 digits") << QStringList{"card4=111"} << kCardDigits;
        QTest::newRow("boxes 2 to 4 empty") << QStringList{"card2=", "card3=", "card4="} << kCardDigits;
        // The boxes still hold 4 + 4 + 4 + 4 = 16 characters, so a check of the length alone would
        // let this through.
        QTest::newRow("a pasted letter among 16 characters") << QStringList{"card3=11a1"} << kCardDigits;
        QTest::newRow("a pasted blank among 16 characters") << QStringList{"card2=11 1"} << kCardDigits;
        // These are digits to Unicode, and QChar::isDigit accepts them; the check has to take 0 to
        // 9 only.
        QTest::newRow("digits of another script") << QStringList{"card1=" + QString::fromUtf8("٤١١١")} << kCardDigits;
        QTest::newRow("short card number before a short expiry") << QStringList{"card4=111", "month=1"} << kCardDigits;
        QTest::newRow("month of one digit") << QStringList{"month=1", "year=27"} << kExpiryDigits;
        QTest::newRow("year of one digit") << QStringList{"month=12", "year=7"} << kExpiryDigits;
        QTest::newRow("a letter in the month") << QStringList{"month=1a"} << kExpiryDigits;
        // The expiry check looks at the form, two digits in each box, and not at the calendar, so
        // this order passes.
        QTest::newRow("month 13 of year 99") << QStringList{"month=13", "year=99"} << QString();
    }
    void theFirstFailedCheckNamesItsProblem() {
        QFETCH(QStringList, changes);
        QFETCH(QString, message);
        // A row's QString() is null, but it compares equal to any empty string, so it matches
        // however the function returns "no problem".
        QCOMPARE(emailOrderProblem(changed(complete(), changes)), message);
    }

    // The contact test is the part both order forms make: names and e-mail address only.
    void theContactCheckAsksForNamesAndEmailOnly() {
        QCOMPARE(contactProblem(changed(complete(), {"firstName="})), kNoName);
        QCOMPARE(contactProblem(changed(complete(), {"email="})), kNoEmail);
        // Empties boxes that the full e-mail order check would object to, to show that they play
        // no part in this one.
        QCOMPARE(contactProblem(changed(complete(), {"cardType=", "card1=", "month="})), QString());
    }

    // clang-format off
    void theScrambleOfACardNumber_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("scrambled");
        // Each half of eight digits is added to its own offset as a number: 41111111 + 47095836 =
        // 88206947 and 11111111 + 58602947 = 69714058. The digits of the sums are then written as
        // symbols, with a V between the two parts.
        QTest::newRow("a test card") << "4111111111111111" << "^^$!?~+@V?~@#+!-^";
        QTest::newRow("sixteen zeros") << "0000000000000000" << "+@!~-^%?V-^?!$~+@";
        // 99999999 + 47095836 = 147095835 and 99999999 + 58602947 = 158602946. The ninth digit is
        // kept, so each part is one symbol longer.
        QTest::newRow("sixteen nines, both sums of nine digits") << "9999999999999999" << "#+@!~-^%-V#-^?!$~+?";
    }
    // clang-format on
    void theScrambleOfACardNumber() {
        QFETCH(QString, number);
        QFETCH(QString, scrambled);
        // The expected text is wrapped in an optional because QCOMPARE wants the same type on both
        // sides; a missing result then fails the test instead of being dereferenced.
        QCOMPARE(scrambleCardNumber(number), std::optional<QString>(scrambled));
    }

    // The offsets added and the symbols of their digits: a first half of eight zeros
    // gives the first offset itself, the second half the second.
    void halvesOfZerosGiveTheOffsets() {
        // Writes digits with the table the scramble itself uses, so this test checks the offsets
        // and not the choice of symbols. The index is the digit's value, so the text may hold 0 to
        // 9 only.
        const auto symbols = [](const QString& digits) {
            QString s;
            for (QChar c : digits)
                s += QChar(kDigitSymbols[c.unicode() - '0']);
            return s;
        };
        // The other half is not zero, so the test would also notice if it leaked into this part.
        QCOMPARE(scrambleCardNumber(QString("0000000012345678"))->section('V', 0, 0), symbols("47095836"));
        QCOMPARE(scrambleCardNumber(QString("1234567800000000"))->section('V', 1), symbols("58602947"));
    }

    // Whatever the number: no digit, the letter V once, 17 to 19 characters, and a
    // change in one half changes only that half's part.
    void everyScrambleHidesTheDigits_data() {
        QTest::addColumn<QString>("number");
        QTest::newRow("a test card") << "4111111111111111";
        QTest::newRow("zeros") << "0000000000000000";
        QTest::newRow("nines") << "9999999999999999";
        // 52904163 + 47095836 and 41397052 + 58602947 both give 99999999, the largest sum that
        // still has eight digits.
        QTest::newRow("sums just below a carry") << "5290416341397052";
        // One more in each half gives 100000000 twice, the smallest sum of nine digits.
        QTest::newRow("sums just at a carry") << "5290416441397053";
        // A half may begin with a zero: 01234567 + 47095836 = 48330403 has eight digits, while
        // 89012345 + 58602947 = 147615292 has nine, so this text is 18 characters long.
        QTest::newRow("every digit") << "0123456789012345";
        QTest::newRow("an American Express number in four boxes") << "3782822463100050";
    }
    void everyScrambleHidesTheDigits() {
        QFETCH(QString, number);
        const std::optional<QString> scrambled = scrambleCardNumber(number);
        // QVERIFY leaves the test when it fails, so the lines below may dereference the result.
        QVERIFY(scrambled);
        QVERIFY2(!scrambled->contains(QRegularExpression("[0-9]")), qPrintable(*scrambled));
        QCOMPARE(scrambled->count('V'), 1);
        // The offsets already have eight digits and no sum has more than nine, so the length runs
        // from 8 + 1 + 8 to 9 + 1 + 9.
        QVERIFY(scrambled->size() >= 17 && scrambled->size() <= 19);
        QCOMPARE(scrambleCardNumber(number), scrambled);  // the same number, the same text

        QString firstChanged = number;
        // Raises the fourth digit by one, with 9 turning to 0, so the number keeps sixteen digits
        // and still gives a result. The fourth digit lies in the first half, so the part after the
        // V must stay the same.
        firstChanged[3] = QChar('0' + (number[3].digitValue() + 1) % 10);
        const QString other = *scrambleCardNumber(firstChanged);
        QVERIFY(other.section('V', 0, 0) != scrambled->section('V', 0, 0));
        QCOMPARE(other.section('V', 1), scrambled->section('V', 1));
    }

    void onlySixteenDigitsAreScrambled_data() {
        QTest::addColumn<QString>("number");
        QTest::newRow("15 digits") << "411111111111111";
        QTest::newRow("17 digits") << "41111111111111111";
        QTest::newRow("a letter") << "41111111111111a1";
        // Sixteen characters again, but a conversion to a number would accept the sign, so each
        // character has to be a digit.
        QTest::newRow("a sign") << "-411111111111111";
        QTest::newRow("digits of another script") << QString::fromUtf8("٤١١١111111111111");
        QTest::newRow("nothing") << "";
    }
    void onlySixteenDigitsAreScrambled() {
        QFETCH(QString, number);
        QCOMPARE(scrambleCardNumber(number), std::nullopt);
    }

    void theOrderTextHasItsLines_data() {
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QString>("text");
        const QStringList head = {"Email address: john@example.com",
                                  "First Name: John",
                                  "Last Name: Smith",
                                  "Address / City: 1 Main Street, Exampleton",
                                  "State / Province / Zip: EX 00000",
                                  "Country: New Zealand"};
        // The card number appears only in its scrambled form, the same text as for this number in
        // the scramble's own test.
        const QStringList tail = {"CreditCard: VISA", "Name on Credit Card: John Smith",
                                  "Card Number: ^^$!?~+@V?~@#+!-^", "Expiry Date: 1227"};
        // The price line, six head lines, phone, fax and four tail lines make 13. An empty phone
        // or fax box drops its line altogether instead of leaving a bare caption.
        QTest::newRow("with phone and fax: 13 lines")
            << QStringList{}
            << crlfLines(QStringList{"Velmora: $18.95 Canadian"} + head +
                         QStringList{"Phone: 555 0100", "Fax: 555 0101"} + tail);
        QTest::newRow("without phone and fax: 11 lines")
            << QStringList{"phone=", "fax="} << crlfLines(QStringList{"Velmora: $18.95 Canadian"} + head + tail);
        QTest::newRow("fax only") << QStringList{"phone="}
                                  << crlfLines(QStringList{"Velmora: $18.95 Canadian"} + head +
                                               QStringList{"Fax: 555 0101"} + tail);
        // The price goes into the text just as it stands in its box, with no currency or amount
        // expected of it.
        QTest::newRow("a price the user changed")
            << QStringList{"price=US$ 14", "phone=", "fax="} << crlfLines(QStringList{"Velmora: US$ 14"} + head + tail);
    }
    void theOrderTextHasItsLines() {
        QFETCH(QStringList, changes);
        QFETCH(QString, text);
        const std::optional<QString> built = emailOrderText(changed(complete(), changes), kCaptions);
        QCOMPARE(built, std::optional<QString>(text));
        // Looks for the boxes' own digits anywhere in the text. This works because none of the
        // other entries in these rows contains 4111 or 1111.
        QVERIFY(!built->contains("4111") && !built->contains("1111"));
    }

    // An order is built only from a card number that can be scrambled.
    void noOrderTextWithoutSixteenDigits() {
        // The builder is called without emailOrderProblem before it, so it has to refuse a bad
        // card number by itself.
        QCOMPARE(emailOrderText(changed(complete(), {"card4=111"}), kCaptions), std::nullopt);
        QCOMPARE(emailOrderText(changed(complete(), {"card2=1a11"}), kCaptions), std::nullopt);
    }

    // A mail order asks for the names and the e-mail address, and for sixteen digits only
    // when a card number is given; otherwise it is printed as typed, the names and the
    // country in proper case, the card number in one run.
    void aMailOrderIsCheckedThenPrintedAsTyped_data() {
        QTest::addColumn<QStringList>("changes");  // made to complete()'s entries
        QTest::addColumn<QString>("message");      // empty: the order goes to its review
        QTest::addColumn<QStringList>("lines");    // of the printing text, when it does
        const QStringList none;
        QTest::newRow("names missing") << QStringList{"all="} << kNoName << none;
        QTest::newRow("no last name") << QStringList{"lastName="} << kNoName << none;
        QTest::newRow("no e-mail address") << QStringList{"email="} << kNoEmail << none;
        // 4111 and 1 make five digits, which would be a fault as well, but the e-mail address is
        // asked for first.
        QTest::newRow("no e-mail address before five digits")
            << QStringList{"email=", "card2=1", "card3=", "card4="} << kNoEmail << none;
        QTest::newRow("five digits") << QStringList{"card2=1", "card3=", "card4="} << kCardDigits << none;
        QTest::newRow("fifteen digits") << QStringList{"card4=111"} << kCardDigits << none;
        // Any filled box counts as a number given, unlike the e-mail order, where an empty first
        // box has a message of its own.
        QTest::newRow("four digits in the last box only")
            << QStringList{"card1=", "card2=", "card3="} << kCardDigits << none;
        QTest::newRow("a pasted letter among sixteen characters") << QStringList{"card3=11a1"} << kCardDigits << none;
        QTest::newRow("a pasted blank among sixteen characters") << QStringList{"card2=11 1"} << kCardDigits << none;
        QTest::newRow("digits of another script")
            << QStringList{"card1=" + QString::fromUtf8("٤١١١")} << kCardDigits << none;
        QTest::newRow("with phone and fax, sixteen digits in one run") << QStringList{} << QString() << kMailOrderLines;
        // The card lines stay, each with its caption and a blank, while empty phone and fax boxes
        // take their whole line away.
        QTest::newRow("no card number and no card type")
            << QStringList{"cardType=", "card1=", "card2=", "card3=", "card4="} << QString()
            << mailOrderLines({{"CreditCard:", "CreditCard: "}, {"Card number:", "Card number: "}});
        QTest::newRow("a card type typed by hand") << QStringList{"cardType=visa card"} << QString()
                                                   << mailOrderLines({{"CreditCard:", "CreditCard: visa card"}});
        // Month 1 and year 27 are simply joined to 127; the two-digit rule of the e-mail order
        // does not apply here.
        QTest::newRow("a month of one digit")
            << QStringList{"month=1"} << QString() << mailOrderLines({{"Expiry Date:", "Expiry Date: 127"}});
        QTest::newRow("empty expiry boxes")
            << QStringList{"month=", "year="} << QString() << mailOrderLines({{"Expiry Date:", "Expiry Date: "}});
        QTest::newRow("without phone and fax")
            << QStringList{"phone=", "fax="} << QString() << mailOrderLines({{"Phone:", ""}, {"Fax:", ""}});
        QTest::newRow("fax only") << QStringList{"phone="} << QString() << mailOrderLines({{"Phone:", ""}});
        QTest::newRow("phone only") << QStringList{"fax="} << QString() << mailOrderLines({{"Fax:", ""}});
        // The expected name and country lines are unchanged because proper case turns john and
        // SMITH back into John and Smith. Only the name on the card differs, since it is left as
        // typed.
        QTest::newRow("names and country in small letters, the name on the card as typed")
            << QStringList{"firstName=john", "lastName=SMITH", "country=new zealand", "cardName=JOHN SMITH"}
            << QString() << mailOrderLines({{"Name on Credit Card:", "Name on Credit Card: JOHN SMITH"}});
        // The price box is not used for the printing text: it keeps its own price line even when
        // the box holds something else.
        QTest::newRow("a price the e-mail order would carry")
            << QStringList{"price=US$ 14"} << QString() << kMailOrderLines;
    }
    void aMailOrderIsCheckedThenPrintedAsTyped() {
        QFETCH(QStringList, changes);
        QFETCH(QString, message);
        QFETCH(QStringList, lines);
        const OrderEntries typed = changed(complete(), changes);
        QCOMPARE(mailOrderProblem(typed), message);
        // Rows with a message stop here, which is why their lines are empty. The text is compared
        // without a line break at its end, unlike the e-mail order's text.
        if (message.isEmpty())
            QCOMPARE(mailOrderText(withProperNames(typed, QLocale::c()), kCaptions), lines.join("\r\n"));
    }

    // The heading names where the order goes: the maker's name, postal address and
    // telephone, as the maker's configuration gives them.
    void theMailOrderHeadingHasItsSevenLines() {
        const QStringList lines = {"MAIL / FAX  ORDER FORM",
                                   "Send to: ",
                                   velmora::maker::kName,
                                   velmora::maker::kPostalAddress[0],
                                   velmora::maker::kPostalAddress[1],
                                   velmora::maker::kPostalAddress[2],
                                   QString("Phone/Fax: ") + velmora::maker::kTelephone};
        // The heading ends with CR LF after its last line, which the print text relies on when it
        // adds the empty line.
        QCOMPARE(mailOrderHeading(), crlfLines(lines));
    }

    // The printed order: the heading, an empty line, the order as reviewed, then the
    // message line right after the expiry line; every line break CR LF, none doubled.
    void thePrintTextFollowsTheHeading_data() {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("after");  // what follows the heading
        // The heading already ends its last line, so the CR LF at the start here is the empty
        // line. The single line feed inside the order comes out as CR LF.
        QTest::newRow("no message") << "Velmora: $18.95 CAD\nExpiry Date: 1227"
                                    << ""
                                    << "\r\nVelmora: $18.95 CAD\r\nExpiry Date: 1227\r\nYour message: ";
        QTest::newRow("a message of two lines")
            << "Velmora: $18.95 CAD\nExpiry Date: 1227"
            << "Please call first.\nThanks"
            << "\r\nVelmora: $18.95 CAD\r\nExpiry Date: 1227\r\nYour message: Please call first.\r\nThanks";
        // Replacing each line feed without regard to a carriage return before it would give CR CR
        // LF here.
        QTest::newRow("line breaks already CR LF")
            << "Velmora: $18.95 CAD\r\nExpiry Date: 1227"
            << "a\r\nb"
            << "\r\nVelmora: $18.95 CAD\r\nExpiry Date: 1227\r\nYour message: a\r\nb";
        // A break the user left at the end is kept and another one is added, so an empty line
        // stands before the message line.
        QTest::newRow("an order the user ended with a line break")
            << "Velmora: $18.95 CAD\nExpiry Date: 1227\n"
            << "x"
            << "\r\nVelmora: $18.95 CAD\r\nExpiry Date: 1227\r\n\r\nYour message: x";
    }
    void thePrintTextFollowsTheHeading() {
        QFETCH(QString, order);
        QFETCH(QString, message);
        QFETCH(QString, after);
        QCOMPARE(mailOrderPrintText(order, message), mailOrderHeading() + after);
    }

    void theMessageBodyFollowsTheOrder_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("body");
        // The order text brings its own CR LF; one more makes the empty line before the message,
        // whose caption is there even when nothing was written.
        QTest::newRow("no message") << ""
                                    << "Velmora: x\r\n\r\nYour message: ";
        // The message's line feed stays as it is here, whereas the print text turns it into CR LF.
        QTest::newRow("two lines") << "Please call.\nThanks"
                                   << "Velmora: x\r\n\r\nYour message: Please call.\nThanks";
    }
    void theMessageBodyFollowsTheOrder() {
        QFETCH(QString, message);
        QFETCH(QString, body);
        QCOMPARE(orderMessageBody("Velmora: x\r\n", message), body);
    }
};

// The moc output is included after this because a Q_OBJECT class defined in a .cpp file needs its
// generated code compiled in the same file, where the class is visible.
VELMORA_TEST_GUILESS_MAIN(tst_order_text, TestOrderText)
#include "tst_order_text.moc"

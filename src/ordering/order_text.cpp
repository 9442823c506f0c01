/*
 * Builds the texts of both kinds of order from the entries and the form's captions. customerLines
 * gives the part the two share and leaves the card number out, so that each order adds its own:
 * scrambled in emailOrderText, as typed in mailOrderText. The reviewed order is then joined with
 * the user's message, by orderMessageBody for the e-mail and by mailOrderPrintText for the print.
 */
#include "ordering/order_text.h"

#include "common/maker.h"
#include "ordering/card_scramble.h"
#include "ordering/proper_case.h"

namespace velmora::ordering {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

QString field(const QString& caption, const QString& value) { return caption + QLatin1Char(' ') + value; }

QString line(const QString& caption, const QString& value) { return field(caption, value) + kLineEnd; }

QString priceLine(const QString& price) { return QStringLiteral("Velmora: ") + price + kLineEnd; }

// `text` with each line break, whatever the box gave (LF, CR or CR LF), written CR LF.
QString withCrLf(QString text) {
    // CR LF must go first: were each CR turned into LF before it, one CR LF would end up as two
    // breaks. Once LF alone is left, the last step can widen each to CR LF.
    text.replace(kLineEnd, QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.replace(QLatin1Char('\n'), kLineEnd);
}

}  // namespace

OrderEntries withProperNames(OrderEntries entries, const QLocale& locale) {
    entries.country = properCase(entries.country, locale);
    entries.firstName = properCase(entries.firstName, locale);
    entries.lastName = properCase(entries.lastName, locale);
    return entries;
}

QString customerLines(const OrderEntries& entries, const EntryCaptions& captions) {
    // These six lines are written even when the entry is empty, leaving the caption and a blank;
    // phone and fax are dropped instead.
    QString text = line(captions.email, entries.email) + line(captions.firstName, entries.firstName) +
                   line(captions.lastName, entries.lastName) + line(captions.address, entries.address) +
                   line(captions.state, entries.state) + line(captions.country, entries.country);
    if (!entries.phone.isEmpty())
        text += line(captions.phone, entries.phone);
    if (!entries.fax.isEmpty())
        text += line(captions.fax, entries.fax);
    return text + line(QStringLiteral("CreditCard:"), entries.cardType) + line(captions.cardName, entries.cardName);
}

std::optional<QString> emailOrderText(const OrderEntries& entries, const EntryCaptions& captions) {
    // Done before any text is put together, so a number that cannot be scrambled yields no order
    // at all.
    const std::optional<QString> scrambled = scrambleCardNumber(entries.joinedCardNumber());
    if (!scrambled)
        return std::nullopt;
    return priceLine(entries.price) + customerLines(entries, captions) +
           line(QStringLiteral("Card Number:"), *scrambled) + line(captions.expiryDate, entries.expiry());
}

QString mailOrderText(const OrderEntries& entries, const EntryCaptions& captions) {
    // The expiry date uses field, not line, so the text ends without a line break;
    // mailOrderPrintText supplies it.
    return priceLine(QString::fromLatin1(kMailOrderPrice)) + customerLines(entries, captions) +
           line(QStringLiteral("Card number:"), entries.joinedCardNumber()) +
           field(captions.expiryDate, entries.expiry());
}

QString mailOrderHeading() {
    QString heading = QStringLiteral("MAIL / FAX  ORDER FORM") + kLineEnd + QStringLiteral("Send to: ") + kLineEnd +
                      QString::fromLatin1(maker::kName) + kLineEnd;
    for (const char* addressLine : maker::kPostalAddress)
        heading += QString::fromLatin1(addressLine) + kLineEnd;
    return heading + QStringLiteral("Phone/Fax: ") + QString::fromLatin1(maker::kTelephone) + kLineEnd;
}

QString mailOrderPrintText(const QString& order, const QString& message) {
    // The heading already ends its last line, so the first break leaves a blank line. The order
    // from mailOrderText has no final break, so the second one just starts the message on a new
    // line.
    return mailOrderHeading() + kLineEnd + withCrLf(order) + kLineEnd + QStringLiteral("Your message: ") +
           withCrLf(message);
}

QString orderMessageBody(const QString& review, const QString& message) {
    // The text from emailOrderText ends with a break of its own, so the one added here sets the
    // message off by a blank line.
    return review + kLineEnd + QStringLiteral("Your message: ") + message;
}

}  // namespace velmora::ordering

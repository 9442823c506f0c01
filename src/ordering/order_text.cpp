#include "ordering/order_text.h"

#include "ordering/card_scramble.h"
#include "ordering/proper_case.h"

namespace velmora::ordering {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

QString line(const QString& caption, const QString& value) { return caption + QLatin1Char(' ') + value + kLineEnd; }

}  // namespace

OrderEntries withProperNames(OrderEntries entries, const QLocale& locale) {
    entries.country = properCase(entries.country, locale);
    entries.firstName = properCase(entries.firstName, locale);
    entries.lastName = properCase(entries.lastName, locale);
    return entries;
}

QString customerLines(const OrderEntries& entries, const EntryCaptions& captions) {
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
    const std::optional<QString> scrambled = scrambleCardNumber(entries.joinedCardNumber());
    if (!scrambled)
        return std::nullopt;
    return QStringLiteral("Velmora: ") + entries.price + kLineEnd + customerLines(entries, captions) +
           line(QStringLiteral("Card Number:"), *scrambled) + line(captions.expiryDate, entries.expiry());
}

QString orderMessageBody(const QString& review, const QString& message) {
    return review + kLineEnd + QStringLiteral("Your message: ") + message;
}

}  // namespace velmora::ordering

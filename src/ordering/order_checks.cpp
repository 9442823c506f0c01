/*
 * Tests an order's entries and answers with the message for the first test that fails, or an empty
 * string when none does. The name and e-mail test opens both chains; the e-mail order goes on to
 * the card type, number and expiry, the mail order to the card number alone. SecureOrderWindow
 * runs the two halves of emailOrderProblem itself, because it rewrites the names between them.
 */
#include "ordering/order_checks.h"

#include <algorithm>

namespace velmora::ordering {

bool isDigits(QStringView text, qsizetype count) {
    return text.size() == count && std::all_of(text.begin(), text.end(),
                                               [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

QString contactProblem(const OrderEntries& entries) {
    if (entries.firstName.isEmpty() || entries.lastName.isEmpty())
        return QString::fromLatin1(message::kNoName);
    if (entries.email.isEmpty())
        return QString::fromLatin1(message::kNoEmail);
    return {};
}

QString missingEntryProblem(const OrderEntries& entries) {
    if (QString problem = contactProblem(entries); !problem.isEmpty())
        return problem;
    // The match is exact, capitals included: "VISA" passes, "Visa" is refused.
    if (std::none_of(kCardTypes.begin(), kCardTypes.end(),
                     [&](const char* type) { return entries.cardType == QLatin1String(type); }))
        return QString::fromLatin1(message::kNoCardType);
    // The first box is enough here: with 4, 4, 4 and 0 digits this test passes, and
    // cardDigitsProblem then refuses the 12 digits.
    if (entries.cardNumber[0].isEmpty())
        return QString::fromLatin1(message::kNoCardNumber);
    if (entries.expiryMonth.isEmpty() || entries.expiryYear.isEmpty())
        return QString::fromLatin1(message::kNoExpiry);
    return {};
}

QString cardDigitsProblem(const OrderEntries& entries) {
    // Text pasted past the key filter is refused here: only digits reach an order.
    if (!isDigits(entries.joinedCardNumber(), 16))
        return QString::fromLatin1(message::kCardDigits);
    if (!isDigits(entries.expiry(), 4))
        return QString::fromLatin1(message::kExpiryDigits);
    return {};
}

QString emailOrderProblem(const OrderEntries& entries) {
    if (QString problem = missingEntryProblem(entries); !problem.isEmpty())
        return problem;
    return cardDigitsProblem(entries);
}

QString plainCardProblem(const OrderEntries& entries) {
    const QString number = entries.joinedCardNumber();
    // An empty number is let through first, since isDigits would refuse its length of 0 against
    // 16.
    if (!number.isEmpty() && !isDigits(number, 16))
        return QString::fromLatin1(message::kCardDigits);
    return {};
}

QString mailOrderProblem(const OrderEntries& entries) {
    if (QString problem = contactProblem(entries); !problem.isEmpty())
        return problem;
    return plainCardProblem(entries);
}

}  // namespace velmora::ordering

#pragma once

#include "ordering/order_entries.h"

#include <QString>
#include <QStringView>

namespace velmora::ordering {

// What an order form tells the user about entries it cannot take, word for word.
namespace message {
inline constexpr const char* kNoName = "Name has not been entered.";
inline constexpr const char* kNoEmail = "Email address is missing.";
inline constexpr const char* kNoCardType = "Please, choose your credit card.";
inline constexpr const char* kNoCardNumber = "Credit Card number has not been entered.";
inline constexpr const char* kNoExpiry = "Expiry date is required.";
inline constexpr const char* kCardDigits = "Card number should have 16 digits.";
inline constexpr const char* kExpiryDigits = "Expiry date requires 2 digits for month and 2 digits for year of Expiry.";
// Said when a card or expiry box is given a key that is no digit.
inline constexpr const char* kNumbersOnly = "Numbers only";
}  // namespace message

// Whether `text` is exactly `count` digits 0 to 9 (no other digits of Unicode, no blanks).
bool isDigits(QStringView text, qsizetype count);

// What every order needs before anything else: the message for a missing first or last
// name or e-mail address, or empty. A name of blanks counts as given.
QString contactProblem(const OrderEntries& entries);

// The e-mail order's tests of what the user left out, in order: the name and e-mail
// address, a card type of exactly one of kCardTypes, a first card-number box and both
// expiry boxes that are not empty. The message for the first that fails, or empty.
QString missingEntryProblem(const OrderEntries& entries);

// The e-mail order's tests of the card's digits, made once nothing is missing: the four
// boxes hold exactly sixteen digits, the expiry boxes exactly four. The message for the
// first that fails, or empty.
QString cardDigitsProblem(const OrderEntries& entries);

// The mail order's test of the card number, made once the name and e-mail address are
// given: a card number left out passes; one that is given must be sixteen digits 0 to 9,
// so that text pasted past the key filter is refused. The message, or empty.
QString plainCardProblem(const OrderEntries& entries);

// The message for the first thing a mail order cannot take (contactProblem, then
// plainCardProblem), or empty. The card type and the expiry date go on the form as typed.
QString mailOrderProblem(const OrderEntries& entries);

// The message for the first thing an e-mail order cannot take (missingEntryProblem, then
// cardDigitsProblem), or empty when it can be sent.
QString emailOrderProblem(const OrderEntries& entries);

}  // namespace velmora::ordering

#pragma once

#include "ordering/order_entries.h"

#include <QLocale>
#include <QString>

#include <optional>

namespace velmora::ordering {

// The subject of the e-mail order's message.
inline constexpr const char* kOrderSubject = "Velmora Software Order";

// The entries with the country, the first and the last name in proper case, as the form
// writes them back into its boxes before it builds the order.
OrderEntries withProperNames(OrderEntries entries, const QLocale& locale = QLocale());

// The lines an order gives about the customer and the card, each ended by CR LF: the
// e-mail address, first and last name, address, state or province, country, the phone and
// fax only when given, the card type and the name on the card. Each line is the caption
// beside the entry's box, a blank and what the box holds.
QString customerLines(const OrderEntries& entries, const EntryCaptions& captions);

// The e-mail order as it is reviewed and sent, every line ended by CR LF: "Velmora: " and
// the price, the customer lines, "Card Number: " and the scrambled card number, then the
// expiry caption, a blank, the month and the year. It never holds the plain card number.
// Nothing when the card number is not sixteen digits.
std::optional<QString> emailOrderText(const OrderEntries& entries, const EntryCaptions& captions);

// The body of the e-mail order's message: the order as the review page shows it, a line
// break, then "Your message: " and what the user added there.
QString orderMessageBody(const QString& review, const QString& message);

}  // namespace velmora::ordering

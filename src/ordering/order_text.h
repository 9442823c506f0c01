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

// The price a mail order names. The mail-order form has no price box: the price stands in
// its own words on the form and in these on the printed order.
inline constexpr const char* kMailOrderPrice = "$18.95 CAD";

// The mail order as it is reviewed and printed: "Velmora: " and kMailOrderPrice, the
// customer lines, "Card number: " and the card number as typed (the four boxes joined, so
// nothing after the blank when none was typed), then the expiry caption, a blank, the
// month and the year as typed. Lines are separated by CR LF; none follows the last.
// It holds the plain card number, as the form is printed and posted: it belongs on the
// review page and in the print preview only, never in a log.
QString mailOrderText(const OrderEntries& entries, const EntryCaptions& captions);

// The heading of the printed mail order: "MAIL / FAX  ORDER FORM", "Send to: ", the
// maker's name, the three lines of its postal address and "Phone/Fax: " with its
// telephone number, each line ended by CR LF.
QString mailOrderHeading();

// The printed mail order: the heading, a line break, the order as the review page holds
// it, a line break, then "Your message: " and what the user added there. Every line
// break is written CR LF, those in the order and the message included.
QString mailOrderPrintText(const QString& order, const QString& message);

// The body of the e-mail order's message: the order as the review page shows it, a line
// break, then "Your message: " and what the user added there.
QString orderMessageBody(const QString& review, const QString& message);

}  // namespace velmora::ordering

#pragma once

#include <QString>
#include <QStringList>

namespace velmora::test {

// The lines of an order for the entries the ordering suites type: John Smith of
// 1 Main Street, Exampleton, New Zealand, phone and fax given, paying by VISA with a card
// that expires 12/27. The price line (the first) and the card-number line (the twelfth)
// are where the two forms, and the card numbers the suites type, differ.
inline QStringList johnSmithsOrder(const QString& priceLine, const QString& cardNumberLine) {
    return {priceLine,
            "Email address: john@example.com",
            "First Name: John",
            "Last Name: Smith",
            "Address / City: 1 Main Street, Exampleton",
            "State / Province / Zip: EX 00000",
            "Country: New Zealand",
            "Phone: 555 0100",
            "Fax: 555 0101",
            "CreditCard: VISA",
            "Name on Credit Card: John Smith",
            cardNumberLine,
            "Expiry Date: 1227"};
}

}  // namespace velmora::test

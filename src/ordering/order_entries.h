#pragma once

#include <QString>

#include <array>

namespace velmora::ordering {

// What the user typed into an order form, box by box, as the boxes hold it.
struct OrderEntries {
    QString price;  // the price the order names (the e-mail order's price box)
    QString firstName;
    QString lastName;
    QString phone;
    QString fax;
    QString email;
    QString address;
    QString state;
    QString country;
    QString cardType;
    QString cardName;
    std::array<QString, 4> cardNumber;  // the four boxes of four digits
    QString expiryMonth;
    QString expiryYear;

    // The four card-number boxes joined, as typed.
    QString joinedCardNumber() const { return cardNumber[0] + cardNumber[1] + cardNumber[2] + cardNumber[3]; }
    // The month followed by the year, as typed.
    QString expiry() const { return expiryMonth + expiryYear; }
};

// The captions of the labels beside the boxes, as the form shows them: an order names each
// entry by the caption the user read beside it.
struct EntryCaptions {
    QString email;
    QString firstName;
    QString lastName;
    QString address;
    QString state;
    QString country;
    QString phone;
    QString fax;
    QString cardName;
    QString expiryDate;
};

// The card types the form's buttons write into its card-type box, exactly as an e-mail
// order accepts them.
inline constexpr std::array<const char*, 3> kCardTypes = {"MasterCard", "VISA", "AmericanExpress"};

}  // namespace velmora::ordering

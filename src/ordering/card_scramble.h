#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace velmora::ordering {

// The card number as an e-mail order carries it, so that the plain number never stands in
// the message: the number formed by the first eight digits plus kFirstOffset, written in
// decimal, the separator letter, the number formed by the last eight digits plus
// kSecondOffset; then every digit replaced by its symbol. This is a scramble the maker
// undoes with the same table, not encryption.
inline constexpr qint64 kFirstOffset = 47095836;
inline constexpr qint64 kSecondOffset = 58602947;
inline constexpr char16_t kSeparator = u'V';
// The symbols of the digits 0 to 9: printable, no digit, no quotation mark, nothing a mail
// program reads as markup.
inline constexpr char16_t kDigitSymbols[10] = {u'!', u'#', u'$', u'%', u'+', u'-', u'?', u'@', u'^', u'~'};

// The scrambled form of a card number of exactly sixteen digits 0 to 9 (17 to 19
// characters); nothing for any other text.
std::optional<QString> scrambleCardNumber(QStringView sixteenDigits);

}  // namespace velmora::ordering

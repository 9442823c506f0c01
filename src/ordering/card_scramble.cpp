#include "ordering/card_scramble.h"

#include "ordering/order_checks.h"

namespace velmora::ordering {

std::optional<QString> scrambleCardNumber(QStringView sixteenDigits) {
    if (!isDigits(sixteenDigits, 16))
        return std::nullopt;
    // Two eight-digit numbers and their offsets stay far below the range of 64 bits.
    const qint64 first = sixteenDigits.first(8).toLongLong() + kFirstOffset;
    const qint64 second = sixteenDigits.last(8).toLongLong() + kSecondOffset;
    QString text = QString::number(first) + QChar(kSeparator) + QString::number(second);
    for (QChar& c : text) {
        if (c != QChar(kSeparator))
            c = QChar(kDigitSymbols[c.unicode() - u'0']);
    }
    return text;
}

}  // namespace velmora::ordering

#include "ordering/proper_case.h"

namespace velmora::ordering {

QString properCase(const QString& text, const QLocale& locale) {
    QString result;
    result.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (text.at(i) == QLatin1Char(' ')) {
            result += text.at(i++);
            continue;
        }
        qsizetype end = text.indexOf(QLatin1Char(' '), i);
        if (end < 0)
            end = text.size();
        // The first letter may be a pair of surrogates; it is never cut in two.
        const qsizetype first = text.at(i).isHighSurrogate() && i + 1 < end ? 2 : 1;
        result += locale.toUpper(text.mid(i, first)) + locale.toLower(text.mid(i + first, end - i - first));
        i = end;
    }
    return result;
}

}  // namespace velmora::ordering

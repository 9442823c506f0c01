#include "description/colour.h"

namespace velmora::description {

QColor parseColour(const QString& text) {
    const QString t = text.trimmed();
    if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
        bool ok = false;
        const uint value = t.mid(2).toUInt(&ok, 16);
        // Only plain RGB values; the high byte marks system colours, which we do
        // not use.
        if (!ok || (value >> 24) != 0)
            return {};
        return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
    }
    if (t.startsWith(QLatin1Char('#')) && t.size() == 7)
        return QColor::fromString(t);
    return {};
}

}  // namespace velmora::description

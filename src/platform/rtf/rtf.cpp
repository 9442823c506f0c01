#include "rtf.h"

#include <QTextDocument>

namespace velmora::rtf {

// Placeholder until the full reader lands: keeps the text outside control words.
bool read(const QByteArray& rtf, QTextDocument& document) {
    document.clear();
    if (!rtf.startsWith("{\\rtf"))
        return false;
    document.setPlainText(plainText(rtf));
    return true;
}

QString plainText(const QByteArray& rtf) {
    QString out;
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '{') { ++depth; continue; }
        if (c == '}') { --depth; continue; }
        if (c == '\\') {
            qsizetype j = i + 1;
            while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j]))) ++j;
            const QByteArray word = rtf.mid(i + 1, j - i - 1);
            while (j < rtf.size() && (std::isdigit(static_cast<unsigned char>(rtf[j])) || rtf[j] == '-')) ++j;
            if (j < rtf.size() && rtf[j] == ' ') ++j;
            if (word == "par") out += QLatin1Char('\n');
            i = j - 1;
            continue;
        }
        if (c == '\r' || c == '\n') continue;
        if (depth <= 1) out += QLatin1Char(c);
    }
    return out;
}

QByteArray write(const QTextDocument& document) {
    return "{\\rtf1\\ansi " + document.toPlainText().toLatin1() + "}";
}

}  // namespace velmora::rtf

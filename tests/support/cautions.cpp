#include "support/cautions.h"

#include <QRegularExpression>

namespace velmora::test {

QString withSplitNames(const QString& part) {
    // "Head: a, b" and "Head, a", the head and each part of a few words.
    static const QRegularExpression headed(QStringLiteral("^([^:,]{2,40}):\\s*([^:]+)$"));
    static const QRegularExpression turned(QStringLiteral("^([^:,]{2,40}),\\s*([^:,]{1,30})$"));
    static const QRegularExpression pieces(QStringLiteral("[;\\n]"));
    QStringList split;
    for (QString entry : part.split(pieces)) {
        entry = entry.trimmed();
        if (entry.startsWith(QLatin1Char('(')) && entry.endsWith(QLatin1Char(')')))
            entry = entry.mid(1, entry.size() - 2).trimmed();
        if (entry.count(QLatin1Char(' ')) > 6)
            continue;
        if (const QRegularExpressionMatch m = headed.match(entry); m.hasMatch()) {
            for (const QString& kind : m.captured(2).split(QLatin1Char(',')))
                split.append(kind.trimmed() + QLatin1Char(' ') + m.captured(1).trimmed());
        } else if (const QRegularExpressionMatch t = turned.match(entry); t.hasMatch()) {
            split.append(t.captured(2).trimmed() + QLatin1Char(' ') + t.captured(1).trimmed());
        }
    }
    // "Head (a, b, etc.)" within a text of any length: "Beans (Navy, Kidney, Green, etc.)".
    static const QRegularExpression bracketed(QStringLiteral("([\\p{L}'-]+) \\(([^():;]{1,80})\\)"));
    for (auto it = bracketed.globalMatch(part); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        for (const QString& kind : m.captured(2).split(QLatin1Char(',')))
            split.append(kind.trimmed() + QLatin1Char(' ') + m.captured(1));
    }
    return split.isEmpty() ? part : part + QLatin1Char('\n') + split.join(QLatin1Char('\n'));
}

QStringList missingCautions(const CautionTable& table, const QString& text, const QStringList& parts, TextParts kind) {
    QStringList plainParts;
    QStringList naming;  // what names a supplement: the parts less the words of any caution
    for (const QString& part : parts) {
        plainParts.append(description::plainText(part));
        naming.append(table.withoutCautionWords(withSplitNames(part)));
    }
    const QStringList mentioned = table.mentions.value(text);
    QStringList missing;
    for (const SupplementCaution& caution : table.cautions) {
        bool named = false;
        bool suggested = false;
        for (qsizetype i = 0; i < naming.size(); ++i) {
            if (!caution.pattern.match(naming.at(i)).hasMatch())
                continue;
            named = true;
            if (kind == TextParts::Paragraphs || !CautionTable::warnsOnly(plainParts.at(i)))
                suggested = true;
        }
        QStringList lacking;
        if (suggested) {
            for (const QString& words : caution.words) {
                const bool carried = std::any_of(plainParts.begin(), plainParts.end(), [&](const QString& part) {
                    return part.contains(words, Qt::CaseInsensitive) && caution.pattern.match(part).hasMatch();
                });
                if (!carried)
                    lacking.append(words);
            }
        }
        const bool listed = mentioned.contains(caution.supplement);
        if (listed && !named)
            missing.append(
                QStringLiteral("%1: listed as mentioning %2, which it does not name").arg(text, caution.supplement));
        else if (listed && lacking.isEmpty())
            missing.append(QStringLiteral("%1: listed as mentioning %2, but it carries the caution")
                               .arg(text, caution.supplement));
        else if (!listed) {
            for (const QString& words : std::as_const(lacking))
                missing.append(QStringLiteral("%1: %2 without \"%3\"").arg(text, caution.supplement, words));
        }
    }
    return missing;
}

QStringList unlistedWindows(const CautionTable& table, const QHash<QString, QStringList>& texts) {
    QStringList found;
    QStringList names = texts.keys();
    names.sort();
    for (const SupplementCaution& caution : table.cautions) {
        if (!caution.windowRule)
            continue;
        for (const QString& text : std::as_const(names)) {
            const QStringList parts = texts.value(text);
            const bool named = std::any_of(parts.begin(), parts.end(),
                                           [&](const QString& part) { return namesSupplement(caution, part); });
            if (named && !caution.windows.contains(text))
                found.append(
                    QStringLiteral("%1 names %2, which the table does not list").arg(text, caution.supplement));
            else if (!named && caution.windows.contains(text))
                found.append(
                    QStringLiteral("%1 is listed for %2, which it does not name").arg(text, caution.supplement));
        }
        for (const QString& window : caution.windows) {
            if (!texts.contains(window))
                found.append(QStringLiteral("%1 is listed for %2, but is no window").arg(window, caution.supplement));
        }
    }
    return found;
}

}  // namespace velmora::test

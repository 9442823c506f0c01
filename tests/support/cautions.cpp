/*
 * Checks texts against a table of supplement cautions and returns the findings as lists of
 * strings, empty when there are none. Three of the functions go through the table row by row and
 * match its names against the texts; the fourth needs no table and finds clauses by regular
 * expression alone. No findings are kept from one call to the next.
 */
#include "support/cautions.h"

#include <QRegularExpression>

namespace velmora::test {

QStringList missingCautions(const CautionTable& table, const QString& text, const QStringList& parts, TextParts kind) {
    QStringList plainParts;
    QStringList naming;  // what names a supplement: the parts less the words of any caution
    for (const QString& part : parts) {
        plainParts.append(description::plainText(part));
        // Both lists gain one entry per part, so index i means the same part in each.
        naming.append(table.withoutCautionWords(description::withSplitNames(part)));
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
            // A record line that only warns sets named but not suggested, so by itself it calls
            // for no caution words.
            if (kind == TextParts::Paragraphs || !CautionTable::warnsOnly(plainParts.at(i)))
                suggested = true;
        }
        QStringList lacking;
        if (suggested) {
            for (const QString& words : caution.words) {
                // The words and the name must stand in the same part: words in one paragraph and
                // the name in another do not count. The plain parts are searched here because the
                // caution words were taken out of naming.
                const bool carried = std::any_of(plainParts.begin(), plainParts.end(), [&](const QString& part) {
                    return part.contains(words, Qt::CaseInsensitive) && caution.pattern.match(part).hasMatch();
                });
                if (!carried)
                    lacking.append(words);
            }
        }
        const bool listed = mentioned.contains(caution.supplement);
        // A listed text that names the supplement and lacks some of its words passes every branch
        // unreported: that is the exemption a listing grants.
        if (listed && !named)
            missing.append(
                QStringLiteral("%1: listed as mentioning %2, which it does not name").arg(text, caution.supplement));
        else if (listed && lacking.isEmpty())
            missing.append(QStringLiteral("%1: listed as mentioning %2, but it carries the caution")
                               .arg(text, caution.supplement));
        else if (!listed) {
            // One line for each missing phrase, so two absent phrases give two lines; a supplement
            // that is not suggested gives none, as lacking is then empty.
            for (const QString& words : std::as_const(lacking))
                missing.append(QStringLiteral("%1: %2 without \"%3\"").arg(text, caution.supplement, words));
        }
    }
    return missing;
}

QStringList unlistedWindows(const CautionTable& table, const QHash<QString, QStringList>& texts) {
    QStringList found;
    QStringList names = texts.keys();
    // A hash has no fixed order of keys; sorting keeps the report the same from run to run.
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
        // The loop above visits only the windows in texts, so a listed name that is not among them
        // has to be looked for from the list's side.
        for (const QString& window : caution.windows) {
            if (!texts.contains(window))
                found.append(QStringLiteral("%1 is listed for %2, but is no window").arg(window, caution.supplement));
        }
    }
    return found;
}

QStringList rowsNamedNowhere(const CautionTable& table, const QList<QStringList>& texts) {
    // One text of every part, each part's names split as the rule reads them: a name never
    // runs across two parts.
    QStringList split;
    for (const QStringList& parts : texts) {
        for (const QString& part : parts)
            split.append(description::withSplitNames(part));
    }
    const QString all = split.join(QLatin1Char('\n'));
    QStringList nowhere;
    for (const SupplementCaution& caution : table.cautions) {
        // One match anywhere in the joined text is enough to keep a row out of the result.
        if (!caution.pattern.match(all).hasMatch())
            nowhere.append(caution.supplement);
    }
    return nowhere;
}

QStringList clausesOpeningWithTake(const QString& text) {
    // The lookbehind leaves the punctuation with the clause it ends, and white space must follow
    // it: "Stop it; take 2.5 g" gives "Stop it;" and "take 2.5 g", with the number whole.
    static const QRegularExpression clauseEnd(QStringLiteral("(?<=[.!?;:])\\s+|\\n"));
    // The instruction, at the clause's start or after a comma and "and", "but" or "or":
    // "take", "should take", "as ..., it is to be taken"; then, before the clause ends, a
    // condition ("with", "in", "during") and after it a permission ("only", "unless").
    static const QRegularExpression opening(
        QStringLiteral("(?:^|(?<=,\\s)(?=(?:and|but|or)\\s))(?:(?:and|but|or)\\s+)?(?:as [^,]{1,60},\\s*)?"
                       "(?:(?:should |must )?take|[\\p{L}' -]{1,40}\\b(?:is|are) to be taken)\\b"
                       "[^.;:]*?\\b(?:with|in|during)\\b[^.;:]*?\\b(?:only|unless)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (const QString& clause : description::plainText(text).split(clauseEnd, Qt::SkipEmptyParts)) {
        const QString trimmed = clause.trimmed();
        // Only the first match in a clause counts, and the words before it are cut: "It helps, but
        // take it in pregnancy only on advice" is reported from "but" on.
        if (const QRegularExpressionMatch m = opening.match(trimmed); m.hasMatch())
            found.append(trimmed.mid(m.capturedStart()));
    }
    return found;
}

}  // namespace velmora::test

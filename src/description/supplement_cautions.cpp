#include "description/supplement_cautions.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace velmora::description {

namespace {

QStringList stringsOf(const QJsonValue& value) {
    QStringList strings;
    for (const QJsonValue& v : value.toArray())
        strings.append(v.toString());
    return strings;
}

// A word of a name that a text writes only as the name does: one letter ("Vitamin A"), or
// capitals after its first ("SAMe", "GLA", "Q10"). Read in any case, "SAMe" would be
// "same" and "Vitamin A" the start of "vitamin as well".
bool isAbbreviation(const QString& word) {
    qsizetype letters = 0;
    bool capitalInside = false;
    for (qsizetype i = 0; i < word.size(); ++i) {
        if (!word.at(i).isLetter())
            continue;
        capitalInside = capitalInside || (letters > 0 && word.at(i).isUpper());
        ++letters;
    }
    return letters <= 1 || capitalInside;
}

// A name as a text may write it: its words in any letter case, an abbreviation as written,
// a hyphen or a space between words either way ("Alpha-Lipoic Acid", "alpha lipoic acid"),
// and its last word in the plural as well ("Bitter Melons", "chicken livers").
QString written(const QString& name) {
    static const QRegularExpression words(QStringLiteral("[\\p{L}\\p{N}']+|[^\\p{L}\\p{N}']+"));
    QString pattern;
    QString last;
    for (auto it = words.globalMatch(name); it.hasNext();) {
        const QString piece = it.next().captured();
        if (!piece.at(0).isLetterOrNumber() && piece.at(0) != QLatin1Char('\'')) {
            pattern += piece == QLatin1String(" ") || piece == QLatin1String("-") ? QStringLiteral("[- ]")
                                                                                  : QRegularExpression::escape(piece);
            last.clear();
            continue;
        }
        last = piece;
        if (isAbbreviation(piece)) {
            pattern += QRegularExpression::escape(piece);
        } else if (piece.size() > 1 && piece.endsWith(QLatin1Char('y')) &&
                   !QStringLiteral("aeiou").contains(piece.at(piece.size() - 2))) {
            // "Elderberry", "elderberries".
            pattern += QStringLiteral("(?i:%1(?:y|ies))").arg(QRegularExpression::escape(piece.chopped(1)));
        } else {
            pattern += QStringLiteral("(?i:%1)").arg(QRegularExpression::escape(piece));
        }
    }
    // The plural of the last word, unless it is an abbreviation or already a plural of "y".
    if (!last.isEmpty() && !isAbbreviation(last) && !pattern.endsWith(QLatin1String("ies))")))
        pattern += QStringLiteral("(?i:e?s)?");
    return pattern;
}

// Where a name of another thing goes on from a name ("Aloe vera gel" from "Aloe vera"),
// the name stands for that other thing.
QString unlessOther(const SupplementCaution& caution, const QString& name) {
    QString others;
    for (const QString& other : caution.others) {
        if (other.startsWith(name, Qt::CaseInsensitive))
            others += QStringLiteral("(?!(?i:%1))").arg(QRegularExpression::escape(other.mid(name.size())));
    }
    return others;
}

QRegularExpression namePattern(const SupplementCaution& caution) {
    QStringList alternatives;
    for (const QString& name : caution.names)
        alternatives.append(written(name) + unlessOther(caution, name));
    // An entry of a list: a line, or a piece of one after a full stop or between semicolons,
    // colons, commas or brackets, that is the name, or opens with it before a colon or "and"
    // ("Liver: various"), the name after a word of its kind or not ("cow liver"), never
    // after "the", "a" or the like ("protects the liver").
    static const QString kind = QStringLiteral(
        "(?:(?!(?i:the|an?|this|that|its|his|her|their|your|our|my)[ \\t])[\\p{L}'-]+[ \\t]+)?");
    for (const QString& name : caution.listNames) {
        alternatives.append(QStringLiteral("(?:^|(?<=[.;:,(]))[ \\t]*%1%2%3(?=[ \\t]*(?:[;,):]|\\.?[ \\t]*$| and ))")
                                .arg(kind, written(name), unlessOther(caution, name)));
    }
    QRegularExpression pattern(
        QStringLiteral("(?<![\\p{L}\\p{N}])(?:%1)(?![\\p{L}\\p{N}])").arg(alternatives.join(QLatin1Char('|'))),
        QRegularExpression::MultilineOption);
    pattern.optimize();
    return pattern;
}

// "A", "A and B", "A, B and C".
QString listed(const QStringList& names) {
    if (names.size() < 2)
        return names.join(QString());
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + names.last();
}

// A sentence of the table in its two forms: "{it|them}" is "it" in the first, "them" in the
// second.
CautionSentence formsOf(const QString& sentence) {
    static const QRegularExpression choice(QStringLiteral("\\{([^{}|]*)\\|([^{}|]*)\\}"));
    CautionSentence forms{sentence, sentence};
    forms.one.replace(choice, QStringLiteral("\\1"));
    forms.several.replace(choice, QStringLiteral("\\2"));
    return forms;
}

// A sentence begins with a capital and ends with a full stop.
bool isSentence(const QString& text) {
    return !text.isEmpty() && text.at(0).isUpper() && text.endsWith(QLatin1Char('.')) &&
           !text.contains(QLatin1Char('{')) && !text.contains(QLatin1Char('}'));
}

bool sameThing(const SupplementCaution& a, const SupplementCaution& b) {
    return std::any_of(a.names.cbegin(), a.names.cend(),
                       [&](const QString& name) { return b.names.contains(name, Qt::CaseInsensitive); });
}

// Whether the words of `a` hold every set of words of `b`.
bool holdsAllWordsOf(const SupplementCaution& a, const SupplementCaution& b) {
    return std::all_of(b.words.cbegin(), b.words.cend(), [&](const QString& words) {
        return std::any_of(a.words.cbegin(), a.words.cend(),
                           [&](const QString& own) { return own.contains(words, Qt::CaseInsensitive); });
    });
}

}  // namespace

QString plainText(QString text) {
    return text.replace(QChar(0x2019), QLatin1Char('\'')).replace(QChar(0x00A0), QLatin1Char(' '));
}

QString withSplitNames(const QString& text) {
    const QString part = plainText(text);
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
    // Kinds that share the last word: "Calf-, beef-, lamb- and chicken livers" adds "Calf
    // livers", "beef livers" and "lamb livers".
    static const QRegularExpression shared(
        QStringLiteral("(?<![\\p{L}-])((?:\\p{L}+-,?[ \\t]+)+)(?:and|or)[ \\t]+(?:\\p{L}+[ \\t]+)?(\\p{L}+)"));
    static const QRegularExpression kindEnd(QStringLiteral("-,?[ \\t]+"));
    for (auto it = shared.globalMatch(part); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        for (const QString& kind : m.captured(1).split(kindEnd, Qt::SkipEmptyParts))
            split.append(kind + QLatin1Char(' ') + m.captured(2));
    }
    return split.isEmpty() ? part : part + QLatin1Char('\n') + split.join(QLatin1Char('\n'));
}

bool SupplementCaution::namedIn(const QString& text) const { return pattern.match(withSplitNames(text)).hasMatch(); }

SupplementCautions SupplementCautions::read(const QByteArray& json, const QString& file) {
    SupplementCautions table;
    const auto fail = [&](const QString& why) {
        table = {};
        table.problem = file + QStringLiteral(": ") + why;
        return table;
    };
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (!document.isObject())
        return fail(error.errorString());
    static const QStringList kRowKeys = {
        QStringLiteral("names"),   QStringLiteral("listNames"), QStringLiteral("others"), QStringLiteral("supplement"),
        QStringLiteral("windows"), QStringLiteral("words"),     QStringLiteral("plural")};
    for (const QJsonValue& row : document.object().value(QStringLiteral("cautions")).toArray()) {
        const QJsonObject o = row.toObject();
        const QString compact = QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
        SupplementCaution caution{o.value(QStringLiteral("supplement")).toString(),
                                  stringsOf(o.value(QStringLiteral("names"))),
                                  stringsOf(o.value(QStringLiteral("words"))),
                                  stringsOf(o.value(QStringLiteral("windows"))),
                                  o.contains(QStringLiteral("windows")),
                                  stringsOf(o.value(QStringLiteral("listNames"))),
                                  stringsOf(o.value(QStringLiteral("others"))),
                                  {}};
        for (const QString& key : o.keys()) {
            if (!kRowKeys.contains(key))
                return fail(QStringLiteral("a caution with the unknown key \"%1\": %2").arg(key, compact));
        }
        if (o.contains(QStringLiteral("plural")) && !o.value(QStringLiteral("plural")).isBool())
            return fail(QStringLiteral("\"plural\" is true or false: ") + compact);
        caution.plural = o.value(QStringLiteral("plural")).toBool();
        if (caution.supplement.isEmpty() || caution.names.isEmpty() || caution.words.isEmpty() ||
            caution.names.contains(QString()) || caution.words.contains(QString()))
            return fail(QStringLiteral("a caution without supplement, names or words: ") + compact);
        for (const QString& other : std::as_const(caution.others)) {
            const QStringList names = caution.names + caution.listNames;
            const bool goesOn = std::any_of(names.cbegin(), names.cend(), [&](const QString& name) {
                return other.size() > name.size() && other.startsWith(name, Qt::CaseInsensitive);
            });
            if (!goesOn)
                return fail(QStringLiteral("\"%1\" goes on from none of the names of ").arg(other) + compact);
        }
        if (caution.listNames.contains(QString()) || caution.others.contains(QString()))
            return fail(QStringLiteral("an empty name: ") + compact);
        caution.pattern = namePattern(caution);
        // The lookup shows the caution under this name: a reader must find the name in it.
        if (!caution.namedIn(caution.supplement))
            return fail(caution.supplement + QStringLiteral(" is not one of its own names: ") + compact);
        table.cautions.append(caution);
    }
    QStringList supplements;
    QStringList words;
    for (const SupplementCaution& caution : std::as_const(table.cautions)) {
        supplements.append(caution.supplement);
        for (const QString& w : caution.words)
            words.append(QRegularExpression::escape(w));
    }
    // The longest first, so that words holding others are taken whole.
    std::sort(words.begin(), words.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    words.removeDuplicates();
    if (!words.isEmpty()) {
        table.wordsPattern = QRegularExpression(words.join(QLatin1Char('|')),
                                                QRegularExpression::CaseInsensitiveOption);
        table.wordsPattern.optimize();
    }
    for (const QJsonValue& row : document.object().value(QStringLiteral("sentences")).toArray()) {
        const QJsonObject o = row.toObject();
        const QString compact = QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
        const QString words = o.value(QStringLiteral("words")).toString();
        const CautionSentence forms = formsOf(o.value(QStringLiteral("sentence")).toString());
        if (o.keys() != QStringList{QStringLiteral("sentence"), QStringLiteral("words")} || words.isEmpty() ||
            table.sentences.contains(words))
            return fail(QStringLiteral("a sentence without words, with other keys, or for words said twice: ") +
                        compact);
        // The sentence holds the words as they stand, so the lookup's line carries them just
        // as a page does, and an edit of the words cannot leave the sentence saying else.
        if (!isSentence(forms.one) || !isSentence(forms.several) || !forms.one.contains(words, Qt::CaseInsensitive) ||
            !forms.several.contains(words, Qt::CaseInsensitive))
            return fail(QStringLiteral("a sentence that is none, or that does not hold its words: ") + compact);
        table.sentences.insert(words, forms);
    }
    for (const QJsonValue& row : document.object().value(QStringLiteral("mentions")).toArray()) {
        const QJsonObject o = row.toObject();
        const QString text = o.value(QStringLiteral("text")).toString();
        const QStringList named = stringsOf(o.value(QStringLiteral("supplements")));
        for (const QString& supplement : named) {
            const auto caution = std::find_if(table.cautions.cbegin(), table.cautions.cend(),
                                              [&](const SupplementCaution& c) { return c.supplement == supplement; });
            if (caution != table.cautions.cend() && caution->windowRule)
                return fail(text + QStringLiteral(" mentions ") + supplement +
                            QStringLiteral(", which every window that names it must show its caution for"));
            if (!supplements.contains(supplement))
                return fail(text + QStringLiteral(" mentions ") + supplement +
                            QStringLiteral(", which the table does not have"));
        }
        if (text.isEmpty() || named.isEmpty() || table.mentions.contains(text))
            return fail(QStringLiteral("a mention without text or supplements, or a text listed twice: ") + text);
        table.mentions.insert(text, named);
    }
    return table;
}

SupplementCautions SupplementCautions::readFile(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        SupplementCautions table;
        table.problem = file + QStringLiteral(": cannot be read");
        return table;
    }
    return read(in.readAll(), file);
}

const SupplementCautions& SupplementCautions::shipped() {
    static const SupplementCautions table = readFile(QStringLiteral(":/supplement_cautions.json"));
    return table;
}

QString SupplementCautions::withoutCautionWords(const QString& text) const {
    QString rest = plainText(text);
    if (wordsPattern.pattern().isEmpty())
        return rest;
    return rest.replace(wordsPattern, QStringLiteral(" "));
}

bool SupplementCautions::warnsOnly(const QString& line) {
    static const QRegularExpression warning(QStringLiteral("^(Caution:|Avoid|Limit|No )"));
    return warning.match(line).hasMatch();
}

QList<const SupplementCaution*> SupplementCautions::suggestedBy(const QStringList& lines) const {
    QStringList suggesting;
    for (const QString& line : lines) {
        if (!warnsOnly(line))
            suggesting.append(withoutCautionWords(withSplitNames(line)));
    }
    // One text of the lines, searched once for each row: a name is whole words, and no name
    // runs across the end of a line.
    const QString text = suggesting.join(QLatin1Char('\n'));
    QList<const SupplementCaution*> suggested;
    for (const SupplementCaution& caution : cautions) {
        if (caution.pattern.match(text).hasMatch())
            suggested.append(&caution);
    }
    return suggested;
}

QString SupplementCautions::sentence(const QString& words, const QStringList& supplements) const {
    // "Iodine and kelp" is two things, even as one row, and "Probiotics" many.
    const auto isPlural = [&](const QString& supplement) {
        return supplement.contains(QLatin1String(" and ")) ||
               std::any_of(cautions.cbegin(), cautions.cend(), [&](const SupplementCaution& caution) {
                   return caution.plural && caution.supplement == supplement;
               });
    };
    const bool several = supplements.size() > 1 || (supplements.size() == 1 && isPlural(supplements.first()));
    const auto found = sentences.constFind(words);
    if (found != sentences.cend())
        return several ? found->several : found->one;
    QString said = words.left(1).toUpper() + words.mid(1);
    return said.endsWith(QLatin1Char('.')) ? said : said + QLatin1Char('.');
}

QStringList SupplementCautions::cautionLines(const QStringList& lines) const {
    // Two rows may name one thing (licorice root, the supplement and the food): the row
    // whose words hold all of the other's says it, the other stays out of the band.
    const QList<const SupplementCaution*> suggested = suggestedBy(lines);
    QList<const SupplementCaution*> shown;
    for (qsizetype i = 0; i < suggested.size(); ++i) {
        const SupplementCaution& row = *suggested.at(i);
        bool saidByAnother = false;
        for (qsizetype j = 0; j < suggested.size() && !saidByAnother; ++j) {
            const SupplementCaution& other = *suggested.at(j);
            // Of two that hold each other's words, the first of the table stands.
            saidByAnother = j != i && sameThing(row, other) && holdsAllWordsOf(other, row) &&
                            (j < i || !holdsAllWordsOf(row, other));
        }
        if (!saidByAnother)
            shown.append(&row);
    }
    // Each set of words once, with every supplement that carries it, in the order the table
    // first gives the words. A caution several supplements share (the spacing of zinc,
    // calcium, iron and magnesium from some antibiotics) is one line naming them all: the
    // same words on two lines would read as two cautions, and whoever looks for the timing
    // of an antibiotic finds it in one place. That comes before keeping a supplement on one
    // line, and it is why the table keeps such a caution as words of its own, apart from a
    // supplement's other cautions.
    QList<QPair<QString, QStringList>> byWords;
    for (const SupplementCaution* caution : std::as_const(shown)) {
        for (const QString& words : caution->words) {
            auto it = std::find_if(byWords.begin(), byWords.end(), [&](const auto& w) { return w.first == words; });
            if (it == byWords.end())
                byWords.append({words, {caution->supplement}});
            else if (!it->second.contains(caution->supplement))
                it->second.append(caution->supplement);
        }
    }
    // The sentences of the same supplements go into one line, so that a supplement stands
    // in one line unless it shares a caution with others and has one of its own too.
    QList<QPair<QStringList, QStringList>> bySupplements;
    for (const auto& [words, supplements] : std::as_const(byWords)) {
        const QStringList& named = supplements;
        auto it = std::find_if(bySupplements.begin(), bySupplements.end(),
                               [&named](const auto& s) { return s.first == named; });
        if (it == bySupplements.end())
            bySupplements.append({supplements, {sentence(words, supplements)}});
        else
            it->second.append(sentence(words, supplements));
    }
    QStringList shownLines;
    for (const auto& [supplements, said] : std::as_const(bySupplements))
        shownLines.append(listed(supplements) + QStringLiteral(": ") + said.join(QLatin1Char(' ')));
    return shownLines;
}

}  // namespace velmora::description

#include "support/cautions.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace velmora::test {

namespace {

QStringList stringsOf(const QJsonValue& value) {
    QStringList strings;
    for (const QJsonValue& v : value.toArray())
        strings.append(v.toString());
    return strings;
}

// Curly apostrophes and non-breaking spaces read as their plain forms.
QString plain(QString text) {
    return text.replace(QChar(0x2019), QLatin1Char('\'')).replace(QChar(0x00A0), QLatin1Char(' '));
}

QRegularExpression namePattern(const SupplementCaution& caution) {
    QStringList alternatives;
    for (const QString& name : caution.names) {
        if (name.isEmpty())
            continue;
        alternatives.append(QStringLiteral("[%1%2]%3")
                                .arg(QRegularExpression::escape(name.left(1).toUpper()),
                                     QRegularExpression::escape(name.left(1).toLower()),
                                     QRegularExpression::escape(name.mid(1))));
    }
    return QRegularExpression(
        QStringLiteral("(?<![\\p{L}\\p{N}])(?:%1)(?![\\p{L}\\p{N}])").arg(alternatives.join('|')),
        caution.windowRule ? QRegularExpression::CaseInsensitiveOption : QRegularExpression::NoPatternOption);
}

bool warnsOnly(const QString& line) {
    static const QRegularExpression warning(QStringLiteral("^(Caution:|Avoid|Limit|No )"));
    return warning.match(line).hasMatch();
}

}  // namespace

CautionTable readCautionTable(const QString& file) {
    CautionTable table;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        table.problem = file + ": cannot be read";
        return table;
    }
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(in.readAll(), &error);
    if (!json.isObject()) {
        table.problem = file + ": " + error.errorString();
        return table;
    }
    for (const QJsonValue& row : json.object().value("cautions").toArray()) {
        const QJsonObject o = row.toObject();
        SupplementCaution caution{o.value("supplement").toString(), stringsOf(o.value("names")),
                                  stringsOf(o.value("words")),      o.value("records").toBool(true),
                                  stringsOf(o.value("windows")),    o.contains("windows")};
        if (caution.supplement.isEmpty() || caution.names.isEmpty() || caution.words.isEmpty()) {
            table.problem = file + ": a caution without supplement, names or words: " +
                            QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
            return table;
        }
        table.cautions.append(caution);
    }
    QStringList supplements;
    for (const SupplementCaution& caution : std::as_const(table.cautions))
        supplements.append(caution.supplement);
    for (const QJsonValue& row : json.object().value("mentions").toArray()) {
        const QJsonObject o = row.toObject();
        const QString text = o.value("text").toString();
        const QStringList named = stringsOf(o.value("supplements"));
        for (const QString& supplement : named) {
            const auto row = std::find_if(table.cautions.cbegin(), table.cautions.cend(),
                                          [&](const SupplementCaution& c) { return c.supplement == supplement; });
            if (row != table.cautions.cend() && row->windowRule) {
                table.problem = file + ": " + text + " mentions " + supplement +
                                ", which every window that names it must show its caution for";
                return table;
            }
            if (!supplements.contains(supplement)) {
                table.problem = file + ": " + text + " mentions " + supplement + ", which the table does not have";
                return table;
            }
        }
        if (text.isEmpty() || named.isEmpty() || table.mentions.contains(text)) {
            table.problem = file + ": a mention without text or supplements, or a text listed twice: " + text;
            return table;
        }
        table.mentions.insert(text, named);
    }
    return table;
}

bool namesSupplement(const SupplementCaution& caution, const QString& part) {
    return namePattern(caution).match(plain(part)).hasMatch();
}

QStringList missingCautions(const CautionTable& table, const QString& text, const QStringList& parts, TextParts kind) {
    QStringList plainParts;
    for (const QString& part : parts)
        plainParts.append(plain(part));
    const QStringList mentioned = table.mentions.value(text);
    QStringList missing;
    for (const SupplementCaution& caution : table.cautions) {
        if (kind == TextParts::RecordLines && !caution.records)
            continue;
        const QRegularExpression name = namePattern(caution);
        bool named = false;
        bool suggested = false;
        for (const QString& part : std::as_const(plainParts)) {
            if (!name.match(part).hasMatch())
                continue;
            named = true;
            if (kind == TextParts::Paragraphs || !warnsOnly(part))
                suggested = true;
        }
        QStringList lacking;
        if (suggested) {
            for (const QString& words : caution.words) {
                const bool carried = std::any_of(plainParts.begin(), plainParts.end(), [&](const QString& part) {
                    return part.contains(words, Qt::CaseInsensitive) && name.match(part).hasMatch();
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
        const QRegularExpression name = namePattern(caution);
        for (const QString& text : std::as_const(names)) {
            const QStringList parts = texts.value(text);
            const bool named = std::any_of(parts.begin(), parts.end(),
                                           [&](const QString& part) { return name.match(plain(part)).hasMatch(); });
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

/*
 * Reads, prints and applies the text files that stand beside window descriptions. parse() cuts the
 * content into entries, one for each header, and print() writes entries back; format() runs one
 * after the other to get the canonical form. readBeside() keeps the entries in a WindowTexts, from
 * which layInto() fills the properties of one control at a time. layInto() passes over entries of
 * other controls, so checkControls() is needed to find those that name no control. Each entry
 * carries its line number for the messages.
 */
#include "platform/description/texts.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>

namespace velmora::platform {

namespace {

// What a text file may set; "[name]" alone sets the control's main text.
const QStringList kTextProperties = {"caption", "text", "toolTip", "items"};

// A line that begins with "[" and ends with "]" is a header, whatever lies between: a
// mistyped header is then reported, not read as a line of the text before it.
bool looksLikeHeader(const QString& line) {
    return line.size() >= 2 && line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'));
}

// The property a header's entry sets on a control of `kind`: a text box's main text is
// its text, every other control's its caption.
QString propertyFor(const TextEntry& entry, const QString& kind) {
    if (!entry.property.isEmpty())
        return entry.property;
    return kind == QLatin1String("text") ? QStringLiteral("text") : QStringLiteral("caption");
}

}  // namespace

QString TextEntry::header() const { return property.isEmpty() ? control : control + "." + property; }

// Only the last suffix is replaced: "a.b.json" leads to "a.b.txt", and descriptionBeside() goes
// back the same way.
QString WindowTexts::besideDescription(const QString& descriptionFile) {
    const QFileInfo info(descriptionFile);
    return info.path() + "/" + info.completeBaseName() + ".txt";
}

QString WindowTexts::descriptionBeside(const QString& textFile) {
    const QFileInfo info(textFile);
    return info.path() + "/" + info.completeBaseName() + ".json";
}

std::optional<WindowTexts> WindowTexts::readBeside(const QString& descriptionFile, QString* error) {
    WindowTexts texts;
    texts.file_ = besideDescription(descriptionFile);
    texts.descriptionName_ = QFileInfo(descriptionFile).fileName();
    // A window need not have a text file: the result then has no entries and is no error. An empty
    // optional means that `error` is set.
    if (!QFile::exists(texts.file_))
        return texts;
    QFile f(texts.file_);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: cannot be read: %2").arg(texts.file_, f.errorString());
        return std::nullopt;
    }
    TextEntriesResult parsed = parse(f.readAll(), texts.file_);
    if (!parsed.entries) {
        *error = parsed.error;
        return std::nullopt;
    }
    texts.entries_ = std::move(*parsed.entries);
    return texts;
}

// The last of `entries` is the one still being read: its lines gather in `body` and become its
// value only at the next header or at the end of the file.
TextEntriesResult WindowTexts::parse(const QByteArray& content, const QString& file) {
    const auto fail = [&](qsizetype line, const QString& what) {
        return TextEntriesResult{std::nullopt, QStringLiteral("%1: line %2: %3").arg(file).arg(line).arg(what)};
    };
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(content);
    if (decoder.hasError())
        return {std::nullopt, file + ": not UTF-8 text"};
    QStringList lines = text.split(QLatin1Char('\n'));
    // The final line break ends the last line; it does not begin another.
    if (lines.last().isEmpty())
        lines.removeLast();
    // "[ok.toolTip]" gives control "ok" and property "toolTip"; "[ok]" leaves the property empty,
    // to be settled by the control's kind in layInto().
    static const QRegularExpression kHeader(QStringLiteral("^\\[([A-Za-z_][A-Za-z0-9_]*)(?:\\.([A-Za-z]+))?\\]$"));
    QList<TextEntry> entries;
    QStringList body;  // the lines below the latest header
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        const qsizetype number = i + 1;
        if (line.contains(QLatin1Char('\r')))
            return fail(number, "a carriage return: lines end with a line feed alone");
        if (!looksLikeHeader(line)) {
            // Empty lines above the first header are accepted and dropped, so format() gives the
            // file back without them.
            if (!entries.isEmpty())
                body.append(line);
            else if (!line.isEmpty())
                return fail(number, QStringLiteral("text before the first header: \"%1\"").arg(line));
            continue;
        }
        const QRegularExpressionMatch match = kHeader.match(line);
        if (!match.hasMatch())
            return fail(number, QStringLiteral("%1: not a header [name] or [name.property] (a line of a text may "
                                               "not both begin with \"[\" and end with \"]\")")
                                    .arg(line));
        const TextEntry entry{match.captured(1), match.captured(2), {}, int(number)};
        if (!entry.property.isEmpty() && !kTextProperties.contains(entry.property))
            return fail(number, QStringLiteral("%1: control \"%2\": unknown property \"%3\" (a text file sets %4)")
                                    .arg(line, entry.control, entry.property, kTextProperties.join(", ")));
        // Compares the headers as written. "[ok]" and "[ok.caption]" both pass, though they may
        // mean one property; layInto(), which knows the kind, catches that.
        for (const TextEntry& earlier : std::as_const(entries)) {
            if (earlier.control == entry.control && earlier.property == entry.property)
                return fail(number, QStringLiteral("%1: control \"%2\" is given this text on line %3 already")
                                        .arg(line, entry.control)
                                        .arg(earlier.line));
        }
        if (!entries.isEmpty()) {
            // One empty line parts two entries and belongs to neither.
            if (body.isEmpty() || !body.last().isEmpty())
                return fail(number, QStringLiteral("%1: an empty line must come before a header").arg(line));
            // Takes off the parting line only; further empty lines belong to the text. The lines
            // "x", "", "" before a header give "x\n", and a single empty line gives an empty text.
            body.removeLast();
            entries.last().value = body.join(QLatin1Char('\n'));
        }
        entries.append(entry);
        body.clear();
    }
    // No header follows the last entry, so no parting line is taken off: empty lines at its end
    // are part of its value.
    if (!entries.isEmpty())
        entries.last().value = body.join(QLatin1Char('\n'));
    return {std::move(entries), {}};
}

QByteArray WindowTexts::print(const QList<TextEntry>& entries, QString* error) {
    QString out;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const TextEntry& entry = entries.at(i);
        // The parting line parse() asks for before every header but the first.
        if (i > 0)
            out += QLatin1Char('\n');
        out += "[" + entry.header() + "]\n";
        // Every line of the text, an empty text being one empty line, ends with a line break.
        for (const QString& line : entry.value.split(QLatin1Char('\n'))) {
            // Such a line would be read back as a header or refused by parse(). Values that come
            // from parse() hold none; the test is for entries put together elsewhere.
            if (looksLikeHeader(line) || line.contains(QLatin1Char('\r'))) {
                *error =
                    QStringLiteral("[%1]: the line \"%2\" cannot be written in a text file").arg(entry.header(), line);
                return {};
            }
            out += line + QLatin1Char('\n');
        }
    }
    return out.toUtf8();
}

std::optional<QByteArray> WindowTexts::format(const QByteArray& content, const QString& file, QString* error) {
    const TextEntriesResult parsed = parse(content, file);
    if (!parsed.entries) {
        *error = parsed.error;
        return std::nullopt;
    }
    // Failure is told by this message and not by an empty result: content without entries rightly
    // prints as nothing.
    QString printError;
    const QByteArray printed = print(*parsed.entries, &printError);
    if (!printError.isEmpty()) {
        *error = file + ": " + printError;
        return std::nullopt;
    }
    return printed;
}

// Gives an empty string on success. `own` is only searched for conflicts, while `properties`
// supplies the kind and receives the values; after an error it may already hold some of them.
QString WindowTexts::layInto(const QString& name, const QJsonObject& own, QJsonObject& properties) const {
    QHash<QString, int> laid;  // property -> line of the entry that set it
    for (const TextEntry& entry : entries_) {
        if (entry.control != name)
            continue;
        // The kind must be in `properties` before the call: without it, the main text of a text
        // box would go to "caption".
        const QString property = propertyFor(entry, properties.value("kind").toString());
        if (own.contains(property))
            return error(
                entry, QStringLiteral("control \"%1\": \"%2\" is set in %3 too").arg(name, property, descriptionName_));
        // Reached when two headers differ but mean one property, such as "[ok]" and "[ok.caption]"
        // on a control that is no text box.
        if (laid.contains(property))
            return error(entry, QStringLiteral("control \"%1\": \"%2\" is set on line %3 too")
                                    .arg(name, property)
                                    .arg(laid.value(property)));
        laid.insert(property, entry.line);
        // Items are a list with one item for each line: "a\nb" becomes "a" and "b", and an empty
        // text becomes one empty item.
        if (property == QLatin1String("items"))
            properties.insert(property, QJsonArray::fromStringList(entry.value.split(QLatin1Char('\n'))));
        else
            properties.insert(property, entry.value);
    }
    return {};
}

// Stops at the first entry without a control, so `names` must hold every control of the window by
// the time of the call.
QString WindowTexts::checkControls(const QSet<QString>& names) const {
    for (const TextEntry& entry : entries_) {
        if (!names.contains(entry.control))
            return error(entry, QStringLiteral("no control \"%1\" in %2").arg(entry.control, descriptionName_));
    }
    return {};
}

QString WindowTexts::error(const TextEntry& entry, const QString& what) const {
    return QStringLiteral("%1: line %2: [%3]: %4").arg(file_).arg(entry.line).arg(entry.header(), what);
}

}  // namespace velmora::platform

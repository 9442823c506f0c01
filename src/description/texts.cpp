/*
 * Reads a window's prose file into entries and lays them over the JSON properties of its controls.
 * readBeside() derives the path, has parse() split the file, and keeps the entries with the file
 * names needed for messages. layInto() then copies the entries of one control at a time into a
 * property object, while checkControls() compares the entry names with the window's controls.
 * print() is the inverse of parse(), and format() chains the two. Problems come back as failure
 * values, and the first one ends the call.
 */
#include "description/texts.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>

namespace velmora::description {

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

// Without the brackets; print() and failure() add them.
QString TextEntry::header() const { return property.isEmpty() ? control : control + "." + property; }

// Only the last suffix is replaced: "a.b.json" gives "a.b.txt". A bare file name comes back with
// "./" in front.
QString WindowTexts::besideDescription(const QString& descriptionFile) {
    const QFileInfo info(descriptionFile);
    return info.path() + "/" + info.completeBaseName() + ".txt";
}

QString WindowTexts::descriptionBeside(const QString& textFile) {
    const QFileInfo info(textFile);
    return info.path() + "/" + info.completeBaseName() + ".json";
}

Result<WindowTexts> WindowTexts::readBeside(const QString& descriptionFile) {
    WindowTexts texts;
    // Both names are set before the file is looked for. Without a file the entries stay empty, so
    // layInto() and checkControls() succeed and change nothing.
    texts.file_ = besideDescription(descriptionFile);
    texts.descriptionName_ = QFileInfo(descriptionFile).fileName();
    if (!QFile::exists(texts.file_))
        return texts;
    QFile f(texts.file_);
    if (!f.open(QIODevice::ReadOnly))
        return Failure{QStringLiteral("%1: cannot be read: %2").arg(texts.file_, f.errorString())};
    Result<QList<TextEntry>> parsed = parse(f.readAll(), texts.file_);
    if (!parsed)
        return Failure{parsed.error()};
    texts.entries_ = std::move(*parsed);
    return texts;
}

Result<QList<TextEntry>> WindowTexts::parse(const QByteArray& content, const QString& file) {
    const auto fail = [&](qsizetype line, const QString& what) {
        return Failure{QStringLiteral("%1: line %2: %3").arg(file).arg(line).arg(what)};
    };
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The conversion to QString is what runs the decoder, so hasError() must be asked after it.
    const QString text = decoder(content);
    if (decoder.hasError())
        return Failure{file + ": not UTF-8 text"};
    // Splitting even an empty text yields one string, so last() has an element to look at. An
    // empty file ends up with no lines and no entries.
    QStringList lines = text.split(QLatin1Char('\n'));
    // The final line break ends the last line; it does not begin another.
    if (lines.last().isEmpty())
        lines.removeLast();
    // "[lblA.toolTip]" captures "lblA" and "toolTip"; "[lblA]" leaves the second capture empty,
    // which stands for the main text. "[1st]" looks like a header but fails here.
    static const QRegularExpression kHeader(QStringLiteral("^\\[([A-Za-z_][A-Za-z0-9_]*)(?:\\.([A-Za-z]+))?\\]$"));
    QList<TextEntry> entries;
    QStringList body;  // the lines below the latest header
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        const qsizetype number = i + 1;
        // Tested before the header check, because "[a]" followed by a carriage return does not end
        // with "]" and would pass as text.
        if (line.contains(QLatin1Char('\r')))
            return fail(number, "a carriage return: lines end with a line feed alone");
        if (!looksLikeHeader(line)) {
            // Below a header blank lines count as text; above the first one they are dropped.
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
        // Properties are compared as written, so "[a]" and "[a.caption]" both pass. Which property
        // a bare name means depends on the control's kind, which is not known here; layInto()
        // catches that clash.
        for (const TextEntry& earlier : std::as_const(entries)) {
            if (earlier.control == entry.control && earlier.property == entry.property)
                return fail(number, QStringLiteral("%1: control \"%2\" is given this text on line %3 already")
                                        .arg(line, entry.control)
                                        .arg(earlier.line));
        }
        // A new header closes the entry before it, whose lines are complete only now.
        if (!entries.isEmpty()) {
            // One empty line parts two entries and belongs to neither.
            if (body.isEmpty() || !body.last().isEmpty())
                return fail(number, QStringLiteral("%1: an empty line must come before a header").arg(line));
            // "[a]", "Hi", "", "[b]" leaves "Hi" for a. An empty text may have one or two blank
            // lines before the next header; both give an empty value.
            body.removeLast();
            entries.last().value = body.join(QLatin1Char('\n'));
        }
        entries.append(entry);
        body.clear();
    }
    // No header follows the last entry, so no parting line is taken off: "Hi" and a blank line at
    // the end of the file give "Hi" with a line break.
    if (!entries.isEmpty())
        entries.last().value = body.join(QLatin1Char('\n'));
    return entries;
}

// An entry a with "Hi" and an entry b with no text come out as the lines "[a]", "Hi", "", "[b]",
// "".
Result<QByteArray> WindowTexts::print(const QList<TextEntry>& entries) {
    QString out;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const TextEntry& entry = entries.at(i);
        if (i > 0)
            out += QLatin1Char('\n');
        out += "[" + entry.header() + "]\n";
        // Every line of the text, an empty text being one empty line, ends with a line break.
        for (const QString& line : entry.value.split(QLatin1Char('\n'))) {
            // parse() would take such a line for a header or refuse it, so the text could not be
            // read back unchanged.
            if (looksLikeHeader(line) || line.contains(QLatin1Char('\r')))
                return Failure{
                    QStringLiteral("[%1]: the line \"%2\" cannot be written in a text file").arg(entry.header(), line)};
            out += line + QLatin1Char('\n');
        }
    }
    return out.toUtf8();
}

Result<QByteArray> WindowTexts::format(const QByteArray& content, const QString& file) {
    const Result<QList<TextEntry>> parsed = parse(content, file);
    if (!parsed)
        return Failure{parsed.error()};
    Result<QByteArray> printed = print(*parsed);
    // print() knows only the entry, so the file is named here.
    if (!printed)
        return Failure{file + ": " + printed.error()};
    return printed;
}

// Entries are laid in file order, and a failure leaves those already laid in `properties`.
Outcome WindowTexts::layInto(const QString& name, const QJsonObject& own, QJsonObject& properties) const {
    QHash<QString, int> laid;  // property -> line of the entry that set it
    for (const TextEntry& entry : entries_) {
        if (entry.control != name)
            continue;
        // The kind comes from the merged properties, so one that the style supplies counts too.
        const QString property = propertyFor(entry, properties.value("kind").toString());
        // Tested against `own`, not `properties`: a value that came from the style may be
        // replaced.
        if (own.contains(property))
            return failure(
                entry, QStringLiteral("control \"%1\": \"%2\" is set in %3 too").arg(name, property, descriptionName_));
        if (laid.contains(property))
            return failure(entry, QStringLiteral("control \"%1\": \"%2\" is set on line %3 too")
                                      .arg(name, property)
                                      .arg(laid.value(property)));
        laid.insert(property, entry.line);
        // Each line becomes one item, so an empty text gives a list of one empty item, not an
        // empty list.
        if (property == QLatin1String("items"))
            properties.insert(property, QJsonArray::fromStringList(entry.value.split(QLatin1Char('\n'))));
        else
            properties.insert(property, entry.value);
    }
    return {};
}

Outcome WindowTexts::checkControls(const QSet<QString>& names) const {
    for (const TextEntry& entry : entries_) {
        // layInto() passes over entries of other names, so a mistyped control name shows up only
        // here.
        if (!names.contains(entry.control))
            return failure(entry, QStringLiteral("no control \"%1\" in %2").arg(entry.control, descriptionName_));
    }
    return {};
}

Failure WindowTexts::failure(const TextEntry& entry, const QString& what) const {
    return Failure{QStringLiteral("%1: line %2: [%3]: %4").arg(file_).arg(entry.line).arg(entry.header(), what)};
}

}  // namespace velmora::description

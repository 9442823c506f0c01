// Run model -> RTF. The output is 7-bit ASCII so that it survives any channel.

#include "platform/rtf/codepage.h"
#include "platform/rtf/model.h"

#include <QHash>

namespace velmora::rtf {

namespace {

class Output {
public:
    void word(const char* name) {
        bytes_ += '\\';
        bytes_ += name;
        delimit_ = true;
    }
    void word(const char* name, int param) {
        word(name);
        bytes_ += QByteArray::number(param);
    }
    // Braces, ';' and line ends: each ends a preceding control word by itself.
    void raw(const char* text) {
        bytes_ += text;
        delimit_ = false;
    }
    // `inTable` also escapes ';', which would otherwise end a font table entry.
    void text(QStringView text, bool inTable = false) {
        for (const QChar qc : text) {
            const char16_t c = qc.unicode();
            if (!isTextCharacter(c))
                continue;
            switch (c) {
            case u'\t': word("tab"); continue;
            case 0x2028: word("line"); continue;
            case 0x00A0: raw("\\~"); continue;
            case 0x00AD: raw("\\-"); continue;
            case 0x2011: raw("\\_"); continue;
            case u'\\': raw("\\\\"); continue;
            case u'{': raw("\\{"); continue;
            case u'}': raw("\\}"); continue;
            default: break;
            }
            if (c >= 0x20 && c < 0x7F && !(inTable && c == u';')) {
                if (delimit_)
                    bytes_ += ' ';
                delimit_ = false;
                bytes_ += static_cast<char>(c);
            } else if (const auto byte = cp1252::encode(c)) {
                raw("\\'");
                bytes_ += QByteArray::number(*byte, 16).rightJustified(2, '0');
            } else {
                // Signed as RTF wants it, with '?' for readers that know no Unicode.
                word("u", static_cast<std::int16_t>(c));
                raw("?");
            }
        }
    }

    QByteArray take() { return std::move(bytes_); }

private:
    QByteArray bytes_;
    bool delimit_ = false;  // a control word was written last and needs a space before text
};

const char* alignmentWord(Alignment alignment) {
    switch (alignment) {
    case Alignment::Center: return "qc";
    case Alignment::Right: return "qr";
    case Alignment::Justify: return "qj";
    case Alignment::Left: break;
    }
    return nullptr;
}

// Fonts and colours numbered in order of first use.
struct UsedTables {
    QHash<QString, int> fonts;
    QStringList fontNames;
    QHash<std::uint32_t, int> colors;
    QList<std::uint32_t> colorValues;
    bool unnamedFont = false;

    explicit UsedTables(const Document& document) {
        for (const Paragraph& paragraph : document.paragraphs) {
            for (const Run& run : paragraph.runs)
                add(run.format);
            if (paragraph.emptyFormat)
                add(*paragraph.emptyFormat);
        }
    }

    void add(const CharFormat& format) {
        if (format.font.isEmpty())
            unnamedFont = true;
        else if (!fonts.contains(format.font)) {
            fonts.insert(format.font, int(fontNames.size()));
            fontNames.append(format.font);
        }
        if (format.color && !colors.contains(*format.color)) {
            // Index 0 is the automatic colour.
            colors.insert(*format.color, int(colorValues.size()) + 1);
            colorValues.append(*format.color);
        }
    }

    // \deff0 names the default font; when some run has no font, f0 is left undefined so
    // that \plain gives such runs no font name either.
    int fontNumber(const QString& name) const { return fonts.value(name) + (unnamedFont ? 1 : 0); }
};

void writeHeader(Output& out, const UsedTables& tables) {
    out.raw("{");
    out.word("rtf", 1);
    out.word("ansi");
    out.word("ansicpg", 1252);
    out.word("deff", 0);
    out.word("uc", 1);
    out.raw("{");
    out.word("fonttbl");
    for (const QString& name : tables.fontNames) {
        out.raw("{");
        out.word("f", tables.fontNumber(name));
        out.word("fnil");
        out.text(name, true);
        out.raw(";}");
    }
    out.raw("}\r\n{");
    out.word("colortbl");
    out.raw(";");
    for (const std::uint32_t rgb : tables.colorValues) {
        out.word("red", int(rgb >> 16 & 0xFF));
        out.word("green", int(rgb >> 8 & 0xFF));
        out.word("blue", int(rgb & 0xFF));
        out.raw(";");
    }
    out.raw("}\r\n");
}

// Each change of format starts from \plain, so no off words are needed.
void writeFormat(Output& out, const CharFormat& format, const UsedTables& tables) {
    out.word("plain");
    if (!format.font.isEmpty())
        out.word("f", tables.fontNumber(format.font));
    out.word("fs", format.halfPoints);
    if (format.bold)
        out.word("b");
    if (format.italic)
        out.word("i");
    if (format.underline)
        out.word("ul");
    if (format.strike)
        out.word("strike");
    if (format.color)
        out.word("cf", tables.colors.value(*format.color));
}

}  // namespace

QByteArray write(const Document& document) {
    const UsedTables tables(document);
    Output out;
    writeHeader(out, tables);
    std::optional<CharFormat> current;  // character formatting carries across \pard
    const auto setFormat = [&](const CharFormat& format) {
        if (current != format) {
            writeFormat(out, format, tables);
            current = format;
        }
    };
    for (const Paragraph& paragraph : document.paragraphs) {
        out.word("pard");
        if (const char* word = alignmentWord(paragraph.alignment))
            out.word(word);
        if (paragraph.leftIndent != 0)
            out.word("li", paragraph.leftIndent);
        if (paragraph.firstLineIndent != 0)
            out.word("fi", paragraph.firstLineIndent);
        for (const int stop : paragraph.tabStops)
            out.word("tx", stop);
        for (const Run& run : paragraph.runs) {
            setFormat(run.format);
            out.text(run.text);
        }
        // The format at \par is an empty paragraph's own.
        if (paragraph.runs.isEmpty() && paragraph.emptyFormat)
            setFormat(*paragraph.emptyFormat);
        out.word("par");
        out.raw("\r\n");
    }
    out.raw("}");
    return out.take();
}

}  // namespace velmora::rtf

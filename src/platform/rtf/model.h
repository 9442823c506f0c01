#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

// The reader and writer meet in this small run model. It needs nothing beyond QtCore, so
// the plain text of a document can be had at start-up before any QGuiApplication exists.
namespace velmora::rtf {

// Font sizes run from half a point to the largest size word processors offer.
constexpr int kDefaultHalfPoints = 24;
constexpr int kMaxHalfPoints = 3276;

// Characters a run may hold. Other control characters, paragraph separators and the
// markers Qt uses for objects and frames would change the text's structure.
constexpr bool isTextCharacter(char16_t c) {
    if (c < 0x20)
        return c == u'\t';
    return c != 0x2029 && c != 0xFFFC && c != 0xFDD0 && c != 0xFDD1;
}

struct CharFormat {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int halfPoints = kDefaultHalfPoints;  // RTF sizes are in half-points; 24 is 12 pt
    QString font;                         // empty: the document's default font
    std::optional<std::uint32_t> color;   // 0xRRGGBB; none: the automatic colour

    bool operator==(const CharFormat&) const = default;
};

struct Run {
    QString text;  // may hold '\t' and U+2028 (line break), never a paragraph break
    CharFormat format;

    bool operator==(const Run&) const = default;
};

enum class Alignment { Left, Center, Right, Justify };

// Indents and tab stops are in twips (1/1440 inch), as RTF writes them, and kept within
// what a page can hold: a hand-written or damaged file cannot push text miles aside.
constexpr int kMaxTwips = 31680;  // 22 inches, the widest page word processors offer
// More tab stops in one paragraph than anyone sets are dropped.
constexpr int kMaxTabStops = 64;

struct Paragraph {
    QList<Run> runs;
    Alignment alignment = Alignment::Left;
    int leftIndent = 0;       // \li: from the left margin
    int firstLineIndent = 0;  // \fi: the first line's start from leftIndent; negative hangs out
    QList<int> tabStops;      // \tx: left tab stops from the left margin, ascending, each once
    // The format of an empty paragraph: its line is as high as this font makes it (a
    // 4-pt spacer is a small gap, not a line of body text). None when it holds text.
    std::optional<CharFormat> emptyFormat;

    bool operator==(const Paragraph&) const = default;
};

struct Document {
    QList<Paragraph> paragraphs;
    // Reading stopped at a bound (see Bounds): the document holds only its start.
    bool cut = false;

    // Paragraphs joined by '\n', line breaks as '\n'; no newline after the last paragraph.
    QString plainText() const;

    bool operator==(const Document&) const = default;
};

// How much of a document to read at most: reading stops as soon as the document has more
// paragraphs, runs or characters than these, and the document is then `cut`.
struct Bounds {
    qsizetype paragraphs;
    qsizetype runs;
    qsizetype characters;
};

// Parses RTF into the run model. Returns nothing when the input does not start with
// "{\rtf" (ASCII white space before it is allowed); otherwise never fails.
std::optional<Document> parse(QByteArrayView rtf, std::optional<Bounds> bounds = std::nullopt);

// Writes the run model as 7-bit ASCII RTF.
QByteArray write(const Document& document);

}  // namespace velmora::rtf

// QTextDocument <-> run model. read() and write() need a QGuiApplication, as any use
// of QTextDocument with fonts does.

#include "platform/rtf/rtf.h"

#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace velmora::rtf {

namespace {

Qt::Alignment toQt(Alignment alignment) {
    switch (alignment) {
    case Alignment::Center: return Qt::AlignHCenter;
    case Alignment::Right: return Qt::AlignRight;
    case Alignment::Justify: return Qt::AlignJustify;
    case Alignment::Left: break;
    }
    return Qt::AlignLeft;
}

Alignment fromQt(Qt::Alignment alignment) {
    switch (alignment & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute) {
    case Qt::AlignHCenter: return Alignment::Center;
    case Qt::AlignRight: return Alignment::Right;
    case Qt::AlignJustify: return Alignment::Justify;
    default: return Alignment::Left;
    }
}

QTextCharFormat toQt(const CharFormat& format) {
    QTextCharFormat f;
    f.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(format.italic);
    f.setFontUnderline(format.underline);
    f.setFontStrikeOut(format.strike);
    f.setFontPointSize(format.halfPoints / 2.0);
    if (!format.font.isEmpty())
        f.setFontFamilies({format.font});
    if (format.color)
        f.setForeground(QColor::fromRgb(0xFF000000u | *format.color));
    return f;
}

CharFormat fromQt(const QTextCharFormat& f, const QFont& documentFont) {
    const QFont font = f.font().resolve(documentFont);
    CharFormat format;
    format.bold = font.weight() >= QFont::DemiBold;
    format.italic = font.italic();
    format.underline = font.underline();
    format.strike = font.strikeOut();
    // A font sized in pixels has no point size; such text is written at the default size.
    if (font.pointSizeF() > 0)
        format.halfPoints = std::clamp(qRound(font.pointSizeF() * 2), 1, kMaxHalfPoints);
    format.font = font.family();
    if (f.foreground().style() != Qt::NoBrush)
        format.color = f.foreground().color().rgb() & 0xFFFFFFu;
    return format;
}

// Qt lays documents out in pixels at 96 dpi (and scales them for a printer); RTF
// measures in twips, 15 to such a pixel.
constexpr double kTwipsPerPixel = 15.0;

double pixels(int twips) { return twips / kTwipsPerPixel; }
int twips(qreal pixels) { return qRound(pixels * kTwipsPerPixel); }

QTextBlockFormat toQt(const Paragraph& paragraph) {
    QTextBlockFormat block;
    block.setAlignment(toQt(paragraph.alignment));
    if (paragraph.leftIndent != 0)
        block.setLeftMargin(pixels(paragraph.leftIndent));
    if (paragraph.firstLineIndent != 0)
        block.setTextIndent(pixels(paragraph.firstLineIndent));
    if (!paragraph.tabStops.isEmpty()) {
        // RTF measures tab stops from the left margin, Qt from where the line starts: the
        // first line, where tabs align columns, starts at the indent plus the first-line
        // indent.
        const int lineStart = paragraph.leftIndent + paragraph.firstLineIndent;
        QList<QTextOption::Tab> tabs;
        for (const int stop : paragraph.tabStops)
            tabs.append(QTextOption::Tab(pixels(stop - lineStart), QTextOption::LeftTab));
        block.setTabPositions(tabs);
    }
    return block;
}

void fromQt(const QTextBlockFormat& block, Paragraph& paragraph) {
    paragraph.alignment = fromQt(block.alignment());
    paragraph.leftIndent = std::clamp(twips(block.leftMargin()), -kMaxTwips, kMaxTwips);
    paragraph.firstLineIndent = std::clamp(twips(block.textIndent()), -kMaxTwips, kMaxTwips);
    const int lineStart = twips(block.leftMargin()) + twips(block.textIndent());
    QList<int> stops;
    for (const QTextOption::Tab& tab : block.tabPositions())
        stops.append(std::clamp(twips(tab.position) + lineStart, 0, kMaxTwips));
    std::sort(stops.begin(), stops.end());
    stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
    if (stops.size() > kMaxTabStops)
        stops.resize(kMaxTabStops);
    paragraph.tabStops = stops;
}

// Qt finds a character format that differs from others only in its font family by a
// linear scan, so a document using thousands of fonts would load in quadratic time.
// Families beyond this many (besides the default one) give way to the default font.
constexpr qsizetype kMaxFamilies = 100;

void fill(const Document& model, QTextDocument& document) {
    const QString defaultFamily = document.defaultFont().family();
    QSet<QString> families;
    const auto charFormat = [&](const CharFormat& format) {
        QTextCharFormat f = toQt(format);
        const bool newFamily = !format.font.isEmpty() && format.font != defaultFamily &&
                               !families.contains(format.font);
        if (newFamily) {
            if (families.size() < kMaxFamilies)
                families.insert(format.font);
            else
                f.clearProperty(QTextFormat::FontFamilies);
        }
        return f;
    };

    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (const Paragraph& paragraph : model.paragraphs) {
        const QTextBlockFormat block = toQt(paragraph);
        // An empty block's line takes the height of its block character format.
        const QTextCharFormat mark = paragraph.emptyFormat ? charFormat(*paragraph.emptyFormat) : QTextCharFormat();
        if (&paragraph == &model.paragraphs.front()) {
            cursor.setBlockFormat(block);
            cursor.setBlockCharFormat(mark);
        } else {
            cursor.insertBlock(block, mark);
        }
        for (const Run& run : paragraph.runs)
            cursor.insertText(run.text, charFormat(run.format));
    }
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undo);
}

}  // namespace

void read(const Document& model, QTextDocument& document) {
    document.clear();
    fill(model, document);
}

QString beyondViewBounds(const Document& model) {
    if (!model.cut)
        return {};
    qsizetype runs = 0;
    qsizetype characters = 0;
    for (const Paragraph& paragraph : model.paragraphs) {
        runs += paragraph.runs.size();
        for (const Run& run : paragraph.runs)
            characters += run.text.size();
    }
    // Reading stopped just past one of the bounds.
    if (runs > kViewBounds.runs)
        return QStringLiteral("it has more than %1 runs of text").arg(kViewBounds.runs);
    if (characters > kViewBounds.characters)
        return QStringLiteral("it has more than %1 characters").arg(kViewBounds.characters);
    return QStringLiteral("it has more than %1 paragraphs").arg(kViewBounds.paragraphs);
}

bool read(const QByteArray& rtf, QTextDocument& document) {
    document.clear();
    const std::optional<Document> model = parse(rtf);
    if (model)
        fill(*model, document);
    return model.has_value();
}

QString plainText(const QByteArray& rtf) {
    const std::optional<Document> model = parse(rtf);
    return model ? model->plainText() : QString();
}

QByteArray write(const QTextDocument& document) { return write(toModel(document)); }

Document toModel(const QTextDocument& document) {
    const QFont documentFont = document.defaultFont();
    Document model;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        Paragraph paragraph;
        fromQt(block.blockFormat(), paragraph);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            QString text = it.fragment().text();
            text.removeIf([](QChar c) { return !isTextCharacter(c.unicode()); });
            if (text.isEmpty())
                continue;
            const CharFormat format = fromQt(it.fragment().charFormat(), documentFont);
            if (!paragraph.runs.isEmpty() && paragraph.runs.last().format == format)
                paragraph.runs.last().text += text;
            else
                paragraph.runs.append({text, format});
        }
        if (paragraph.runs.isEmpty())
            paragraph.emptyFormat = fromQt(block.charFormat(), documentFont);
        model.paragraphs.append(std::move(paragraph));
    }
    return model;
}

}  // namespace velmora::rtf

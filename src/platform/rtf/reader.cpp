// RTF -> run model. Only QtCore is used here, so plainText() works before a
// QGuiApplication exists.

#include "platform/rtf/codepage.h"
#include "platform/rtf/model.h"
#include "platform/rtf/tokenizer.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace velmora::rtf {

namespace {

// Deeper groups are still counted so that braces keep matching, but they share the
// state of the deepest tracked group instead of growing the stack without bound.
constexpr std::size_t kMaxDepth = 1000;

enum class Destination { Text, FontTable, ColorTable, Skip };

struct CharState {
    int font = -1;  // RTF font number; -1 is the default font (\deff)
    int color = 0;  // colour table index; 0 is the automatic colour
    int halfPoints = kDefaultHalfPoints;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;

    bool operator==(const CharState&) const = default;
};

// What \pard resets: the properties a paragraph takes from the state at its end.
struct ParagraphState {
    Alignment alignment = Alignment::Left;
    int leftIndent = 0;
    int firstLineIndent = 0;
    QList<int> tabStops;  // ascending, each once
};

// Everything a group saves on '{' and restores on '}'.
struct GroupState {
    Destination destination = Destination::Text;
    CharState chars;
    ParagraphState paragraph;
    int unicodeSkip = 1;  // fallback characters that follow \uN, set by \ucN
};

struct HeaderTables {
    QHash<int, QString> fonts;
    int defaultFont = 0;
    QList<std::optional<std::uint32_t>> colors;

    CharFormat resolve(const CharState& s) const {
        CharFormat format{s.bold,      s.italic,     s.underline,
                          s.strike,    s.halfPoints, fonts.value(s.font < 0 ? defaultFont : s.font),
                          std::nullopt};
        if (s.color > 0 && s.color < colors.size())
            format.color = colors[s.color];
        return format;
    }
};

// Collects text into paragraphs and runs. A run is keyed by the raw character state, so
// font names and colours are looked up once per run rather than once per character.
class Sink {
public:
    Sink(const HeaderTables& tables, std::optional<Bounds> bounds) : tables_(tables), bounds_(bounds) {}

    // Whether the document read so far passed a bound.
    bool beyond() const {
        return bounds_ && (document_.paragraphs.size() > bounds_->paragraphs || runs_ > bounds_->runs ||
                           characters_ > bounds_->characters);
    }

    void text(QStringView text, const GroupState& state) {
        QString* target = nullptr;
        for (const QChar c : text) {
            if (!isTextCharacter(c.unicode()))
                continue;
            if (!target) {
                if (paragraph_.runs.isEmpty() || key_ != state.chars) {
                    paragraph_.runs.append({{}, tables_.resolve(state.chars)});
                    key_ = state.chars;
                    ++runs_;
                }
                target = &paragraph_.runs.last().text;
            }
            target->append(c);
            ++characters_;
        }
        if (target)
            last_ = state.paragraph;
    }

    // A paragraph takes the paragraph properties in force at its \par; an empty one also
    // the character format there, which sets the height of its line.
    void endParagraph(const GroupState& state) {
        take(state.paragraph);
        if (paragraph_.runs.isEmpty())
            paragraph_.emptyFormat = tables_.resolve(state.chars);
        document_.paragraphs.append(std::move(paragraph_));
        paragraph_ = {};
    }

    // Text after the last \par is a paragraph of its own; a final \par adds no empty one.
    Document finish() {
        if (!paragraph_.runs.isEmpty()) {
            take(last_);
            document_.paragraphs.append(std::move(paragraph_));
        }
        return std::move(document_);
    }

private:
    void take(const ParagraphState& state) {
        paragraph_.alignment = state.alignment;
        paragraph_.leftIndent = state.leftIndent;
        paragraph_.firstLineIndent = state.firstLineIndent;
        paragraph_.tabStops = state.tabStops;
    }

    const HeaderTables& tables_;
    std::optional<Bounds> bounds_;
    qsizetype runs_ = 0;
    qsizetype characters_ = 0;
    Document document_;
    Paragraph paragraph_;
    ParagraphState last_;  // in force at the last text, for a paragraph without \par
    CharState key_;
};

enum class Op {
    Bold,
    Italic,
    Underline,
    UnderlineOff,
    Strike,
    FontSize,
    Font,
    Color,
    Plain,
    Paragraph,
    ParagraphDefaults,
    Align,
    LeftIndent,
    FirstLineIndent,
    TabStop,
    Unicode,
    UnicodeSkip,
    DefaultFont,
    FontTable,
    ColorTable,
    Red,
    Green,
    Blue,
    Character,
    SkipGroup,
};

struct WordInfo {
    std::string_view name;
    Op op;
    int value = 0;  // the character for Op::Character, the alignment for Op::Align
};

constexpr int align(Alignment a) { return static_cast<int>(a); }

// Sorted by name for binary search. Destinations whose content never shows as text are
// skipped whole; anything not listed is ignored without affecting the text.
constexpr std::array kWords = std::to_array<WordInfo>({
    {"annotation", Op::SkipGroup},
    {"atnauthor", Op::SkipGroup},
    {"atnid", Op::SkipGroup},
    {"author", Op::SkipGroup},
    {"b", Op::Bold},
    {"bkmkend", Op::SkipGroup},
    {"bkmkstart", Op::SkipGroup},
    {"blue", Op::Blue},
    {"bullet", Op::Character, 0x2022},
    {"cell", Op::Character, '\t'},
    {"cf", Op::Color},
    {"colortbl", Op::ColorTable},
    {"comment", Op::SkipGroup},
    {"company", Op::SkipGroup},
    {"creatim", Op::SkipGroup},
    {"deff", Op::DefaultFont},
    {"doccomm", Op::SkipGroup},
    {"emdash", Op::Character, 0x2014},
    {"emspace", Op::Character, 0x2003},
    {"endash", Op::Character, 0x2013},
    {"enspace", Op::Character, 0x2002},
    {"f", Op::Font},
    {"fi", Op::FirstLineIndent},
    {"fldinst", Op::SkipGroup},
    {"fonttbl", Op::FontTable},
    {"footer", Op::SkipGroup},
    {"footerf", Op::SkipGroup},
    {"footerl", Op::SkipGroup},
    {"footerr", Op::SkipGroup},
    {"footnote", Op::SkipGroup},
    {"fs", Op::FontSize},
    {"ftncn", Op::SkipGroup},
    {"ftnsep", Op::SkipGroup},
    {"ftnsepc", Op::SkipGroup},
    {"green", Op::Green},
    {"header", Op::SkipGroup},
    {"headerf", Op::SkipGroup},
    {"headerl", Op::SkipGroup},
    {"headerr", Op::SkipGroup},
    {"i", Op::Italic},
    {"info", Op::SkipGroup},
    {"keywords", Op::SkipGroup},
    {"ldblquote", Op::Character, 0x201C},
    {"li", Op::LeftIndent},
    {"line", Op::Character, 0x2028},
    {"listoverridetable", Op::SkipGroup},
    {"listtable", Op::SkipGroup},
    {"lquote", Op::Character, 0x2018},
    {"nonshppict", Op::SkipGroup},
    {"object", Op::SkipGroup},
    {"operator", Op::SkipGroup},
    {"page", Op::Paragraph},
    {"par", Op::Paragraph},
    {"pard", Op::ParagraphDefaults},
    {"pict", Op::SkipGroup},
    {"plain", Op::Plain},
    {"printim", Op::SkipGroup},
    {"qc", Op::Align, align(Alignment::Center)},
    {"qj", Op::Align, align(Alignment::Justify)},
    {"ql", Op::Align, align(Alignment::Left)},
    {"qmspace", Op::Character, 0x2005},
    {"qr", Op::Align, align(Alignment::Right)},
    {"rdblquote", Op::Character, 0x201D},
    {"red", Op::Red},
    {"revtim", Op::SkipGroup},
    {"row", Op::Paragraph},
    {"rquote", Op::Character, 0x2019},
    {"sect", Op::Paragraph},
    {"shp", Op::SkipGroup},
    {"strike", Op::Strike},
    {"striked", Op::Strike},
    {"stylesheet", Op::SkipGroup},
    {"subject", Op::SkipGroup},
    {"tab", Op::Character, '\t'},
    {"template", Op::SkipGroup},
    {"title", Op::SkipGroup},
    {"tx", Op::TabStop},
    {"u", Op::Unicode},
    {"uc", Op::UnicodeSkip},
    {"ul", Op::Underline},
    {"uld", Op::Underline},
    {"uldb", Op::Underline},
    {"ulnone", Op::UnderlineOff},
    {"ulw", Op::Underline},
    {"xe", Op::SkipGroup},
    {"zwj", Op::Character, 0x200D},
    {"zwnj", Op::Character, 0x200C},
});
static_assert(std::is_sorted(kWords.begin(), kWords.end(),
                             [](const WordInfo& a, const WordInfo& b) { return a.name < b.name; }));

const WordInfo* lookup(QByteArrayView name) {
    const std::string_view key(name.data(), static_cast<std::size_t>(name.size()));
    const auto it = std::lower_bound(kWords.begin(), kWords.end(), key,
                                     [](const WordInfo& w, std::string_view k) { return w.name < k; });
    return it != kWords.end() && it->name == key ? &*it : nullptr;
}

class Parser {
public:
    Parser(QByteArrayView rtf, std::optional<Bounds> bounds) : tokens_(rtf), sink_(tables_, bounds) {}

    Document run() {
        for (Token t = tokens_.next(); t.kind != Token::Kind::End; t = tokens_.next()) {
            if (sink_.beyond()) {
                Document start = sink_.finish();
                start.cut = true;
                return start;
            }
            switch (t.kind) {
            case Token::Kind::Open:
                pendingSkip_ = 0;  // a group ends \uN fallback text early
                open();
                break;
            case Token::Kind::Close:
                pendingSkip_ = 0;
                if (!close())
                    return sink_.finish();  // whatever follows the document is ignored
                break;
            case Token::Kind::Text: text(t.name); break;
            default: control(t); break;
            }
        }
        return sink_.finish();
    }

private:
    GroupState& state() { return stack_.back(); }

    void control(const Token& t) {
        if (t.kind == Token::Kind::Word && t.name == "bin") {
            // Binary data may contain braces: step over it even in skipped groups.
            if (t.hasParam)
                tokens_.skip(t.param);
            return;
        }
        if (pendingSkip_ > 0) {
            --pendingSkip_;  // an escape or control word counts as one fallback character
            return;
        }
        if (state().destination == Destination::Skip)
            return;
        if (t.kind == Token::Kind::Word)
            word(t);
        else if (t.kind == Token::Kind::Symbol)
            symbol(t.param);
        else
            escaped(cp1252::decode(static_cast<unsigned char>(t.param)));
    }

    void open() {
        if (stack_.size() >= kMaxDepth) {
            ++overflow_;
            return;
        }
        const GroupState inherited = stack_.empty() ? GroupState{} : stack_.back();
        stack_.push_back(inherited);
    }

    // Returns false once the outermost group has closed.
    bool close() {
        if (overflow_ > 0) {
            --overflow_;
            return true;
        }
        if (state().destination == Destination::FontTable && fontNumber_ >= 0)
            commitFont();  // an entry whose ';' is missing still counts
        stack_.pop_back();
        return !stack_.empty();
    }

    void text(QByteArrayView bytes) {
        const qsizetype skipped = std::min<qsizetype>(pendingSkip_, bytes.size());
        pendingSkip_ -= static_cast<int>(skipped);
        bytes = bytes.sliced(skipped);
        if (bytes.isEmpty())
            return;
        scratch_.resize(bytes.size());
        std::transform(bytes.begin(), bytes.end(), scratch_.begin(),
                       [](char b) { return QChar(cp1252::decode(static_cast<unsigned char>(b))); });
        put(scratch_, true);
    }

    // Sends text to the current destination. A ';' separates table entries only where it
    // is written plainly, not where it comes from an escape.
    void put(QStringView text, bool separators) {
        switch (state().destination) {
        case Destination::Text: sink_.text(text, state()); break;
        case Destination::FontTable:
            for (const QChar c : text) {
                if (separators && c == u';')
                    commitFont();
                else if (isTextCharacter(c.unicode()))
                    fontName_ += c;
            }
            break;
        case Destination::ColorTable:
            for (const QChar c : text)
                if (separators && c == u';')
                    commitColor();
            break;
        case Destination::Skip: break;
        }
    }

    // A character from an escape or control word: never a table separator.
    void escaped(char16_t c) { put(QStringView(&c, 1), false); }

    void symbol(int c) {
        switch (c) {
        case '\\':
        case '{':
        case '}': escaped(char16_t(c)); break;
        case '~': escaped(0x00A0); break;  // non-breaking space
        case '-': escaped(0x00AD); break;  // optional hyphen
        case '_': escaped(0x2011); break;  // non-breaking hyphen
        case '*': state().destination = Destination::Skip; break;
        case '\n': paragraph(); break;
        default: break;
        }
    }

    void paragraph() {
        if (state().destination == Destination::Text)
            sink_.endParagraph(state());
    }

    static int twips(const Token& t, int low) { return std::clamp(t.hasParam ? t.param : 0, low, kMaxTwips); }

    static void addTabStop(QList<int>& stops, int position) {
        const auto at = std::lower_bound(stops.begin(), stops.end(), position);
        if ((at == stops.end() || *at != position) && stops.size() < kMaxTabStops)
            stops.insert(at, position);
    }

    void word(const Token& t) {
        const WordInfo* info = lookup(t.name);
        if (!info)
            return;
        GroupState& s = state();
        CharState& chars = s.chars;
        const bool on = !t.hasParam || t.param != 0;
        switch (info->op) {
        case Op::Bold: chars.bold = on; break;
        case Op::Italic: chars.italic = on; break;
        case Op::Underline: chars.underline = on; break;
        case Op::UnderlineOff: chars.underline = false; break;
        case Op::Strike: chars.strike = on; break;
        case Op::FontSize:
            chars.halfPoints = t.param > 0 ? std::min(t.param, kMaxHalfPoints) : kDefaultHalfPoints;
            break;
        case Op::Font:
            if (t.param >= 0) {
                if (s.destination == Destination::FontTable)
                    fontNumber_ = t.param;
                else
                    chars.font = t.param;
            }
            break;
        case Op::Color: chars.color = t.param; break;
        case Op::Plain: chars = {}; break;
        case Op::Paragraph: paragraph(); break;
        case Op::ParagraphDefaults: s.paragraph = {}; break;
        case Op::Align: s.paragraph.alignment = static_cast<Alignment>(info->value); break;
        case Op::LeftIndent: s.paragraph.leftIndent = twips(t, -kMaxTwips); break;
        case Op::FirstLineIndent: s.paragraph.firstLineIndent = twips(t, -kMaxTwips); break;
        case Op::TabStop:
            if (t.hasParam)
                addTabStop(s.paragraph.tabStops, twips(t, 0));
            break;
        case Op::Unicode:
            if (!t.hasParam)
                break;
            // Values are signed 16-bit; larger ones are not characters at all.
            if (t.param >= -0x8000 && t.param <= 0xFFFF)
                escaped(static_cast<char16_t>(t.param < 0 ? t.param + 0x10000 : t.param));
            pendingSkip_ = s.unicodeSkip;
            break;
        case Op::UnicodeSkip: s.unicodeSkip = t.hasParam ? std::max(t.param, 0) : 1; break;
        case Op::DefaultFont: tables_.defaultFont = t.param; break;
        case Op::FontTable:
            s.destination = Destination::FontTable;
            fontNumber_ = -1;
            fontName_.clear();
            break;
        case Op::ColorTable: s.destination = Destination::ColorTable; break;
        case Op::Red: setComponent(16, t.param); break;
        case Op::Green: setComponent(8, t.param); break;
        case Op::Blue: setComponent(0, t.param); break;
        case Op::Character: escaped(static_cast<char16_t>(info->value)); break;
        case Op::SkipGroup: s.destination = Destination::Skip; break;
        }
    }

    void setComponent(int shift, int value) {
        if (state().destination != Destination::ColorTable)
            return;
        const auto clamped = static_cast<std::uint32_t>(std::clamp(value, 0, 255));
        color_ = (color_.value_or(0) & ~(0xFFu << shift)) | (clamped << shift);
    }

    void commitFont() {
        if (fontNumber_ >= 0)
            tables_.fonts.insert(fontNumber_, fontName_.trimmed());
        fontNumber_ = -1;
        fontName_.clear();
    }

    // An entry without any colour word is the automatic colour.
    void commitColor() {
        tables_.colors.append(color_);
        color_.reset();
    }

    Tokenizer tokens_;
    HeaderTables tables_;
    Sink sink_;
    std::vector<GroupState> stack_;
    int overflow_ = 0;     // groups opened beyond kMaxDepth
    int pendingSkip_ = 0;  // \uN fallback characters still to drop
    QString scratch_;
    int fontNumber_ = -1;  // the font table entry being read
    QString fontName_;
    std::optional<std::uint32_t> color_;  // the colour table entry being read
};

}  // namespace

std::optional<Document> parse(QByteArrayView rtf, std::optional<Bounds> bounds) {
    const auto start = std::find_if(rtf.begin(), rtf.end(),
                                    [](char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; });
    rtf = rtf.sliced(start - rtf.begin());
    if (!rtf.startsWith("{\\rtf"))
        return std::nullopt;
    return Parser(rtf, bounds).run();
}

QString Document::plainText() const {
    QString out;
    for (const Paragraph& paragraph : paragraphs) {
        if (&paragraph != &paragraphs.front())
            out += u'\n';
        for (const Run& run : paragraph.runs)
            out += run.text;
    }
    return out.replace(QChar::LineSeparator, u'\n');
}

}  // namespace velmora::rtf

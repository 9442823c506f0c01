#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The cautions that travel with a supplement: every text of the program that suggests it
// (a therapy record, a topic document, a page) carries the same words beside its name.
// The table is content/supplement_cautions.json.
namespace velmora::test {

struct SupplementCaution {
    QString supplement;
    // How texts name it. A name counts as a whole word, its first letter in either case and
    // the rest as written, so "Carnitine" is also found in "L-carnitine".
    QStringList names;
    // Words the text carries, each in one line or paragraph that also names the supplement;
    // their case does not matter.
    QStringList words;
    // Whether the therapy records are held to it ("records": false in the table says not).
    // The records name vitamin C, zinc, calcium and the like in most of their entries as
    // nutrients of a diet; a row the records do not carry yet says so, so the gap stays in
    // sight instead of the row being left out.
    bool records = true;
    // The windows that name it, where the row holds a food or herb that a window may name
    // in a list entry or a food's caption, which cannot carry words itself ("windows" in the
    // table). Such a row knows no mentions: every window that names it, in any of its texts,
    // shows the words in a text that names it too (a note beside the list), and the list
    // says which windows those are. Its names are found in any case.
    QStringList windows;
    bool windowRule = false;
};

struct CautionTable {
    QList<SupplementCaution> cautions;
    // The texts that name a supplement without suggesting it (a food in a list of food
    // sources, a word in another supplement's document), by text, then supplement.
    QHash<QString, QStringList> mentions;
    QString problem;  // why the table could not be read; empty when it was
};

CautionTable readCautionTable(const QString& file);

// How a text is split into the parts a caution must stand in.
enum class TextParts {
    // Lines of a therapy record: a line that begins "Caution:", "Avoid", "Limit" or "No "
    // warns about what it names and suggests none of it.
    RecordLines,
    // Paragraphs of a document, texts of a page's controls: every part that names a
    // supplement suggests it, unless the table lists the text among its mentions.
    Paragraphs,
};

// Whether `part` names the supplement.
bool namesSupplement(const SupplementCaution& caution, const QString& part);

// The texts among `texts` (by name, then parts) that name a row of the window rule but
// are not in its list of windows, and the windows of its list that do not name it.
QStringList unlistedWindows(const CautionTable& table, const QHash<QString, QStringList>& texts);

// What `text` (a record's affliction, "store/item" of a document, a window's name) lacks:
// one line per supplement it suggests and caution it does not carry, naming the text,
// the supplement and the missing words. A text listed as naming a supplement it does not
// name (or that already carries its cautions) is reported too, so the list stays true.
QStringList missingCautions(const CautionTable& table, const QString& text, const QStringList& parts, TextParts kind);

}  // namespace velmora::test

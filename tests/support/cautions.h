#pragma once

#include "description/supplement_cautions.h"

#include <QHash>
#include <QString>
#include <QStringList>

// The cautions that travel with a supplement (content/supplement_cautions.json, read by the
// program's own reader): what a text lacks of them.
namespace velmora::test {

using CautionTable = description::SupplementCautions;
using SupplementCaution = description::SupplementCaution;

inline CautionTable readCautionTable(const QString& file) { return description::SupplementCautions::readFile(file); }

// How a text is split into the parts a caution must stand in.
enum class TextParts {
    // Lines of a therapy record: a line that begins "Caution:", "Avoid", "Limit" or "No "
    // warns about what it names and suggests none of it.
    RecordLines,
    // Paragraphs of a document, texts of a page's controls: every part that names a
    // supplement suggests it, unless the table lists the text among its mentions.
    Paragraphs,
};

// Whether `part` names the supplement, under the names its list entries split too.
inline bool namesSupplement(const SupplementCaution& caution, const QString& part) { return caution.namedIn(part); }

// The texts among `texts` (by name, then parts) that name a row of the window rule but
// are not in its list of windows, and the windows of its list that do not name it.
QStringList unlistedWindows(const CautionTable& table, const QHash<QString, QStringList>& texts);

// What `text` (a record's affliction, "store/item" of a document, a window's name) lacks:
// a part names a supplement where it names it outside the words of any caution.
// one line per supplement it suggests and caution it does not carry, naming the text,
// the supplement and the missing words. A text listed as naming a supplement it does not
// name (or that already carries its cautions) is reported too, so the list stays true.
QStringList missingCautions(const CautionTable& table, const QString& text, const QStringList& parts, TextParts kind);

}  // namespace velmora::test

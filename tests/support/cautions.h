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

// The rows of `table` (by supplement) whose names no part of `texts` names: a row that
// reaches no page, document, record or line cautions nothing the user reads, however true
// its words are, and the band of the therapy lookup never shows it.
QStringList rowsNamedNowhere(const CautionTable& table, const QList<QStringList>& texts);

// The clauses of `text` that open with an instruction to take and give the condition
// only after it, before a permission: "Take it in pregnancy or breast-feeding only on a
// physician's advice", "take dandelion with diuretic medicines ... only on the physician's
// advice", "it is to be taken with ... only on ...". Read in a hurry, such a clause says to
// take it; a caution leads with the condition or the danger instead ("In pregnancy or
// breast-feeding, do not take it unless a physician advises it"). An instruction to take
// that grants nothing under a condition stands: a spacing ("Take thyroid hormone 4 hours
// before or after it") or "take it only as the physician advises" after the danger it
// follows. A clause is a sentence or a piece of one after a semicolon or a colon; the
// instruction may open it, or follow a comma and "and", "but" or "or" in it.
QStringList clausesOpeningWithTake(const QString& text);

}  // namespace velmora::test

#pragma once

#include "platform/rtf/model.h"

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace velmora::rtf {

// Reads an RTF document into `document`, replacing its content. Understands the subset
// the program's documents use (groups, font and colour tables, bold, italic, underline,
// strike-through, font size, colour, alignment, paragraphs, tabs, line breaks, \'hh and
// \uN escapes, code page 1252). Unknown control words and destinations are skipped.
// Malformed input never fails: whatever could be read is kept. Returns false when the
// input does not start like an RTF document ("{\rtf", after optional ASCII white space);
// the document then holds nothing. A paragraph ends at \par; the final \par of a
// document does not start another, empty one. At most 100 font families besides the
// document's default are applied; text in further fonts takes the default font.
bool read(const QByteArray& rtf, QTextDocument& document);

// Puts the run model `model` into `document`, replacing its content.
void read(const Document& model, QTextDocument& document);

// The most of a document a viewer lays out. Qt lays out a whole document when it is
// shown, and the time that takes grows with its paragraphs, runs and characters: a
// document beyond these would keep every window from answering for seconds. Some twenty
// times the longest document the program ships.
inline constexpr Bounds kViewBounds{5000, 20000, 250000};
// Why the document `model`, read with kViewBounds, is not shown ("it has more than 5000
// paragraphs"); empty when it was read whole.
QString beyondViewBounds(const Document& model);

// The plain text of an RTF document: paragraphs joined by '\n', \line also as '\n', no
// newline after the last paragraph, non-breaking spaces kept as U+00A0. Empty when the
// input is not RTF. Needs only QtCore: no QGuiApplication is required.
QString plainText(const QByteArray& rtf);

// Writes `document` as RTF: font and colour tables, paragraphs with alignment, and per-run
// bold, italic, underline, strike-through, size, font and colour. Non-ASCII text is
// written as \'hh (code page 1252) or \uN escapes, so the output is plain 7-bit ASCII.
QByteArray write(const QTextDocument& document);

// The run model of `document`, with every property resolved against the document's
// default font; what write() writes and what two documents are compared by.
Document toModel(const QTextDocument& document);

}  // namespace velmora::rtf

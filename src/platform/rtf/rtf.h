#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace velmora::rtf {

// Reads an RTF document into `document`, replacing its content. Understands the subset
// the program's documents use (groups, font and colour tables, bold, italic, underline,
// strike-through, font size, colour, paragraphs, tabs, line breaks, \'hh and \uN escapes,
// code page 1252). Unknown control words and destinations are skipped. Malformed input
// never fails: whatever could be read is kept. Returns false when the input does not
// start like an RTF document ("{\rtf"); the document then holds nothing.
bool read(const QByteArray& rtf, QTextDocument& document);

// The plain text of an RTF document (paragraphs joined by '\n').
QString plainText(const QByteArray& rtf);

// Writes `document` as RTF: font and colour tables, paragraphs, and per-run bold,
// italic, underline, strike-through, size, font and colour. Non-ASCII text is written as
// \'hh (code page 1252) or \uN escapes, so the output is plain 7-bit ASCII.
QByteArray write(const QTextDocument& document);

}  // namespace velmora::rtf

#pragma once

#include "common/result.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include <functional>

namespace velmora::platform {

// One field of a table kept as text: its name, the form its values take (as a message
// names it: "a whole number up to 9999, such as 120"), the test of that form, and what a
// user may type for it: the typed text in the stored form, or nothing when it does not
// take the form. Without `fromTyped`, what a user types is kept as typed.
struct FieldForm {
    QString name;
    QString form;
    std::function<bool(const QString&)> fits;
    std::function<std::optional<QString>(const QString&)> fromTyped = {};
};

// A lookup table kept as a tab-separated text file in content/ and built into an SQLite
// table. Each table of the program describes itself once with this; the file reader and
// the database writer serve them all.
struct TableForm {
    QString table;
    QList<FieldForm> fields;  // in the file's and the table's order; the first is the key
    // The key values the program knows, in the order of the records; each needs exactly
    // one record. Empty: any key, each once.
    QStringList keys;

    QStringList fieldNames() const;
};

// Common forms of values.
namespace forms {
bool text(const QString& value);         // not empty, no blanks at either end
bool wholeNumber(const QString& value);  // digits
bool grams(const QString& value);        // "12 g", "0.5 g": at most one decimal
bool milligrams(const QString& value);   // "120 mg"

// What a user typed as a text of at most `maxLength` characters, without the blanks at
// either end; nothing when that leaves it empty or too long.
std::optional<QString> typedText(const QString& typed, qsizetype maxLength);
// What a user typed as an amount in `unit` (empty: a plain number): at most `digits` whole
// digits (leading zeros aside) and `decimals` decimals, written with a point or with the
// decimal separator of the user's language, the unit written or left out, blanks around
// it as the user likes. The amount as the table keeps it ("1.5 g", "120"), or nothing.
std::optional<QString> typedAmount(const QString& typed, const QString& unit, int digits, int decimals);
}  // namespace forms

// The lines of a data file, without their line breaks: UTF-8, every line ended by a line
// break. Anything else adds "FILE:LINE: what" to `problems` and gives nothing.
std::optional<QStringList> readTextLines(const QByteArray& bytes, const QString& fileName, QStringList* problems);

// Reads the table file `bytes` (named `fileName` in messages) against `form`: UTF-8, lines
// ending in "\n", a header naming the fields, one record per line. Every problem is one
// line "FILE:LINE: what"; the rows are good only when there is none.
QList<QStringList> readTableFile(const QByteArray& bytes, const QString& fileName, const TableForm& form,
                                 QStringList* problems);

// Writes `rows` as the table of `form` into a new SQLite file at `path`, whole or not at
// all. Every field is text; the key field compares without regard to letter case, so the
// table sorts and matches names as a reader expects.
Outcome writeTableDatabase(const QString& path, const TableForm& form, const QList<QStringList>& rows);

}  // namespace velmora::platform

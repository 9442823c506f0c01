/*
 * Turns a tab-separated text table into an SQLite table, refusing the whole file when one record
 * is wrong. readTableFile() gets its lines from readTextLines(), tests them against a TableForm
 * and gives rows only when the caller's problem list is empty at the end. writeTableDatabase()
 * takes such rows and does not test them again, so reading comes first. The functions in `forms`
 * are tests of stored values and converters of typed ones, with the signatures FieldForm expects
 * or close to them.
 */
#include "platform/data/table_file.h"

#include "platform/data/sql_connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringDecoder>

namespace velmora::platform {

QStringList TableForm::fieldNames() const {
    QStringList names;
    for (const FieldForm& field : fields)
        names.append(field.name);
    return names;
}

namespace forms {

bool text(const QString& value) { return !value.isEmpty() && value.trimmed() == value; }

// Digits alone, with no sign, blank or upper limit: "007" fits, "-7" and "" do not.
bool wholeNumber(const QString& value) {
    static const QRegularExpression form(QStringLiteral("^[0-9]+$"));
    return form.match(value).hasMatch();
}

// Exactly one blank stands before the unit, and a point needs one digit after it: "0.5 g" fits,
// "0.25 g", "5. g" and "5g" do not.
bool grams(const QString& value) {
    static const QRegularExpression form(QStringLiteral("^[0-9]+(\\.[0-9])? g$"));
    return form.match(value).hasMatch();
}

bool milligrams(const QString& value) {
    static const QRegularExpression form(QStringLiteral("^[0-9]+ mg$"));
    return form.match(value).hasMatch();
}

std::optional<QString> typedText(const QString& typed, qsizetype maxLength) {
    const QString value = typed.trimmed();
    if (value.isEmpty() || value.size() > maxLength)
        return std::nullopt;
    return value;
}

// With unit "g", digits 3 and decimals 2, "007.50g" loses its unit, then its leading zeros, and
// comes back as "7.50 g". Zeros at the end of the fraction stay and count towards `decimals`.
std::optional<QString> typedAmount(const QString& typed, const QString& unit, int digits, int decimals) {
    QString value = typed.trimmed();
    if (!unit.isEmpty() && value.endsWith(unit))
        value = value.chopped(unit.size()).trimmed();
    // The point the table writes, and the user's own separator ("1,5" in German).
    const QString separators = QRegularExpression::escape(QStringLiteral(".") + QLocale().decimalPoint());
    // The separators stand inside a character class, hence the escaping above. Where the language
    // itself uses a point, the class merely holds it twice.
    const QRegularExpression form(QStringLiteral("^([0-9]+)(?:[%1]([0-9]+))?$").arg(separators));
    const QRegularExpressionMatch match = form.match(value);
    if (!match.hasMatch())
        return std::nullopt;
    QString whole = match.captured(1);
    // Stops at one digit, so "000" becomes "0" and not an empty number. The digit limit below
    // counts what is left here.
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    const QString fraction = match.captured(2);
    if (whole.size() > digits || fraction.size() > decimals)
        return std::nullopt;
    // The stored form has a point whatever separator was typed, so that the same amount reads
    // alike in every language.
    QString amount = fraction.isEmpty() ? whole : whole + QLatin1Char('.') + fraction;
    if (!unit.isEmpty())
        amount += QLatin1Char(' ') + unit;
    return amount;
}

}  // namespace forms

std::optional<QStringList> readTextLines(const QByteArray& bytes, const QString& fileName, QStringList* problems) {
    const auto problem = [&](qsizetype line, const QString& what) {
        problems->append(QStringLiteral("%1:%2: %3").arg(fileName).arg(line).arg(what));
    };
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The decoding happens in the conversion to QString, so hasError() tells something only after
    // this line.
    const QString text = decoder(bytes);
    if (decoder.hasError()) {
        problem(1, QStringLiteral("the file is not UTF-8"));
        return std::nullopt;
    }
    if (text.isEmpty() || !text.endsWith(QLatin1Char('\n'))) {
        problem(text.count(QLatin1Char('\n')) + 1, QStringLiteral("the last line has no line break"));
        return std::nullopt;
    }
    QStringList lines = text.split(QLatin1Char('\n'));
    lines.removeLast();  // after the final line break
    return lines;
}

QList<QStringList> readTableFile(const QByteArray& bytes, const QString& fileName, const TableForm& form,
                                 QStringList* problems) {
    const auto problem = [&](qsizetype line, const QString& what) {
        problems->append(QStringLiteral("%1:%2: %3").arg(fileName).arg(line).arg(what));
    };
    const std::optional<QStringList> read = readTextLines(bytes, fileName, problems);
    if (!read)
        return {};
    QStringList lines = *read;

    const QString header = form.fieldNames().join(QLatin1Char('\t'));
    // lines.first() exists because readTextLines() refuses empty content. A wrong header does not
    // end the reading, so the problems of the records are reported in the same run.
    if (lines.first() != header)
        problem(1, QStringLiteral("the header must read \"%1\"").arg(header));

    QList<QStringList> rows;
    QHash<QString, qsizetype> seen;  // key in lower case -> line
    qsizetype lastRank = -1;
    // Index 0 is the header; the record at index i stands on line i + 1.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype lineNo = i + 1;
        const QString& line = lines.at(i);
        if (line.contains(QLatin1Char('\r'))) {
            problem(lineNo, QStringLiteral("carriage return"));
            continue;
        }
        const QStringList values = line.split(QLatin1Char('\t'));
        if (values.size() != form.fields.size()) {
            problem(lineNo, QStringLiteral("%1 fields, not %2").arg(values.size()).arg(form.fields.size()));
            continue;
        }
        bool good = true;
        // A bad value does not end the loop: each wrong field gets its own message, and the key is
        // still noted below, so the record is not reported as missing too.
        for (qsizetype f = 0; f < values.size(); ++f) {
            const FieldForm& field = form.fields.at(f);
            if (!field.fits(values.at(f))) {
                problem(lineNo, QStringLiteral("%1 \"%2\" is not %3").arg(field.name, values.at(f), field.form));
                good = false;
            }
        }
        const QString& key = values.first();
        // The key column is UNIQUE without regard to case, so "Abc" and "abc" would collide when
        // the rows are inserted; they are caught here with their line numbers.
        const QString folded = key.toLower();
        if (const auto earlier = seen.constFind(folded); earlier != seen.constEnd()) {
            problem(
                lineNo,
                QStringLiteral("%1 \"%2\" again (first on line %3)").arg(form.fields.first().name, key).arg(*earlier));
            continue;
        }
        // Noted before the test against the known names: a known key written in the wrong case is
        // reported once as unknown, and not again at the end as having no record.
        seen.insert(folded, lineNo);
        if (!form.keys.isEmpty()) {
            const qsizetype rank = form.keys.indexOf(key);
            if (rank < 0) {
                problem(lineNo, QStringLiteral("%1 \"%2\" is not one of the %3 known names")
                                    .arg(form.fields.first().name, key)
                                    .arg(form.keys.size()));
                continue;
            }
            if (rank < lastRank) {
                problem(
                    lineNo,
                    QStringLiteral("\"%1\" is out of order: it comes before \"%2\"").arg(key, form.keys.at(lastRank)));
                good = false;
            }
            // The highest rank so far stays the measure. With keys A, B, C, D and records A, D, B,
            // C, both B and C are reported as coming before D.
            lastRank = std::max(lastRank, rank);
        }
        if (good)
            rows.append(values);
    }
    // A missing record has no line of its own, so it is reported on the line after the last.
    for (const QString& key : form.keys) {
        if (!seen.contains(key.toLower()))
            problem(lines.size() + 1, QStringLiteral("no record for \"%1\"").arg(key));
    }
    // Looks at the whole list, so messages that were in it before the call also hold back the
    // rows.
    if (!problems->isEmpty())
        return {};
    return rows;
}

Outcome writeTableDatabase(const QString& path, const TableForm& form, const QList<QStringList>& rows) {
    // Built beside the target under another name, then moved over it: a failed build leaves
    // no database that looks complete.
    const QString building = path + QStringLiteral(".building");
    // What an interrupted build left here would already hold the table, and CREATE TABLE would
    // fail.
    QFile::remove(building);
    bool ok = false;
    QString error;
    {
        // The block ends the query and then the connection before the file is moved or removed
        // below.
        SqlConnection connection;
        if (Outcome opened = connection.openWritable(building); !opened)
            return opened;
        QSqlDatabase& db = connection.db();
        QStringList columns;
        for (qsizetype f = 0; f < form.fields.size(); ++f)
            columns.append(form.fields.at(f).name +
                           (f == 0 ? QStringLiteral(" TEXT COLLATE NOCASE NOT NULL UNIQUE") : QStringLiteral(" TEXT")));
        QStringList marks;
        marks.fill(QStringLiteral("?"), form.fields.size());
        QSqlQuery query(db);
        // The order matters: the INSERT can only be prepared once its table exists. Table and
        // field names go into the SQL unquoted and must be plain SQL names; the values are bound.
        ok = query.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(form.table, columns.join(QStringLiteral(", ")))) &&
             db.transaction() &&
             query.prepare(
                 QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(form.table, form.fieldNames().join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
        for (qsizetype r = 0; ok && r < rows.size(); ++r) {
            // Values are bound by position, so each row must have one value for each field, in the
            // order of the form.
            for (const QString& value : rows.at(r))
                query.addBindValue(value);
            ok = query.exec();
        }
        ok = ok && db.commit();
        // Errors of creating, preparing and inserting lie with the query, those of beginning and
        // committing with the database. Both must be read while the connection lives.
        if (!ok)
            error = query.lastError().isValid() ? query.lastError().text() : db.lastError().text();
    }
    if (ok) {
        // QFile::rename() does not replace an existing file, so the target goes first. The result
        // of the removal needs no test: a target that stays makes the rename fail.
        QFile::remove(path);
        ok = QFile::rename(building, path);
        if (!ok)
            error = QStringLiteral("cannot move %1 to %2").arg(building, path);
    }
    if (!ok) {
        QFile::remove(building);
        return Failure{error};
    }
    return {};
}

}  // namespace velmora::platform

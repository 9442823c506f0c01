/*
 * Turns the readable record files into the coded rows of the therapy table and describes that
 * table for writing and reading. readTherapyRecords parses one file line by line; therapyRows runs
 * it over the files in turn, checks the names across them and encodes the fields. Problems are
 * gathered in the caller's list instead of ending the work at the first bad record, and both
 * functions return an empty list if any were added. The order of therapyFields ties the record
 * files, the rows and the table's shape together.
 */
#include "tools/therapy_table.h"

#include "tools/calorie_table.h"

#include <QFile>
#include <QHash>
#include <QStringDecoder>

namespace velmora::tools {

namespace {

// The space belongs to the mark: "--Food" is read as text. A line of a field cannot begin with
// either mark, as it would open a new record or field.
const QString kRecordMark = QStringLiteral("== ");
const QString kFieldMark = QStringLiteral("-- ");

}  // namespace

const QStringList& afflictionNames() {
    static const QStringList names = [] {
        QFile file(QStringLiteral(":/tools/therapy/afflictions.txt"));
        // A resource that cannot be opened gives an empty list, which the static then keeps for
        // the rest of the run.
        return file.open(QIODevice::ReadOnly) ? readNames(file.readAll()) : QStringList();
    }();
    return names;
}

const QStringList& therapyFields() {
    // The position in this list is also the index into a record's fields and fieldLines, so a
    // change of order changes the record files and the columns alike.
    static const QStringList fields = {QStringLiteral("VitMinEnz"), QStringLiteral("AminoFatty"),
                                       QStringLiteral("Food")};
    return fields;
}

QList<TherapyRecord> readTherapyRecords(const QByteArray& bytes, const QString& fileName, const QStringList& names,
                                        QStringList* problems) {
    // Only problems added from here on count against this file: the list may already hold those of
    // others.
    const qsizetype before = problems->size();
    const auto problem = [&](qsizetype line, const QString& what) {
        problems->append(QStringLiteral("%1:%2: %3").arg(fileName).arg(line).arg(what));
    };
    const std::optional<QStringList> read = platform::readTextLines(bytes, fileName, problems);
    if (!read)
        return {};
    QStringList lines = *read;

    QList<TherapyRecord> records;
    QList<QStringList> fieldText;  // of the record being read
    // Closes the record being read. It runs when the next record begins and once more after the
    // loop for the last one; before the first record it does nothing.
    const auto finish = [&] {
        if (records.isEmpty())
            return;
        TherapyRecord& record = records.last();
        // Fields are accepted only in order, so the number read is the index of the first one
        // missing: after VitMinEnz alone it is 1, which names AminoFatty.
        if (record.fieldLines.size() < therapyFields().size())
            problem(record.line, QStringLiteral("\"%1\" lacks the field %2")
                                     .arg(record.affliction, therapyFields().at(record.fieldLines.size())));
        for (const QStringList& field : std::as_const(fieldText))
            record.fields.append(field.join(QLatin1Char('\n')));
        // Fills up only a record already reported above, so a record that is returned has as many
        // fields as field lines.
        while (record.fields.size() < therapyFields().size())
            record.fields.append(QString());
        fieldText.clear();
    };

    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype lineNo = i + 1;
        const QString& line = lines.at(i);
        if (line.contains(QLatin1Char('\r'))) {
            problem(lineNo, QStringLiteral("carriage return"));
            continue;
        }
        if (line.startsWith(kRecordMark)) {
            // One empty line stands between two records; it belongs to neither.
            if (!records.isEmpty()) {
                // The parting line was added to the open field like any other and is taken off
                // here: "Garlic", "" becomes "Garlic". Of two empty lines, the first stays in the
                // field.
                if (lines.at(i - 1).isEmpty() && !fieldText.isEmpty() && !fieldText.last().isEmpty())
                    fieldText.last().removeLast();
                else
                    problem(lineNo, QStringLiteral("an empty line must come before a record"));
            } else if (i > 0) {
                problem(lineNo, QStringLiteral("the first record must start the file"));
            }
            finish();
            const QString name = line.mid(kRecordMark.size());
            if (!names.contains(name))
                problem(
                    lineNo,
                    QStringLiteral("\"%1\" is not one of the %2 afflictions of the list").arg(name).arg(names.size()));
            records.append(TherapyRecord{name, {}, lineNo, {}});
            continue;
        }
        if (records.isEmpty()) {
            problem(lineNo, QStringLiteral("text before the first record"));
            continue;
        }
        TherapyRecord& record = records.last();
        if (line.startsWith(kFieldMark)) {
            const QString field = line.mid(kFieldMark.size());
            const qsizetype index = therapyFields().indexOf(field);
            // The number of fields read is the index of the one due next: after VitMinEnz it is 1,
            // so Food (2) and a second VitMinEnz (0) are both out of place.
            if (index < 0) {
                problem(lineNo, QStringLiteral("unknown field \"%1\"").arg(field));
            } else if (index != record.fieldLines.size()) {
                problem(lineNo, QStringLiteral("the field %1 out of place; the fields come in the order %2")
                                    .arg(field, therapyFields().join(QStringLiteral(", "))));
            } else {
                record.fieldLines.append(lineNo);
                fieldText.append(QStringList());
            }
            continue;
        }
        if (fieldText.isEmpty()) {
            problem(lineNo, QStringLiteral("text before the first field of \"%1\"").arg(record.affliction));
            continue;
        }
        fieldText.last().append(line);
    }
    finish();
    if (problems->size() > before)
        return {};
    return records;
}

QList<QStringList> therapyRows(const QList<QPair<QString, QByteArray>>& files, const QStringList& names,
                               QStringList* problems, const QList<CodePair>& code) {
    const qsizetype before = problems->size();
    QList<QStringList> rows;
    QHash<QString, QString> seen;  // name in lower case -> "FILE:LINE"
    qsizetype lastRank = -1;
    QString lastName;
    for (const auto& [fileName, bytes] : files) {
        const auto problem = [&, file = fileName](qsizetype line, const QString& what) {
            problems->append(QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(what));
        };
        for (const TherapyRecord& record : readTherapyRecords(bytes, fileName, names, problems)) {
            const QString folded = record.affliction.toLower();
            const QString here = QStringLiteral("%1:%2").arg(fileName).arg(record.line);
            if (const auto earlier = seen.constFind(folded); earlier != seen.constEnd()) {
                problem(record.line, QStringLiteral("\"%1\" again (first at %2)").arg(record.affliction, *earlier));
                continue;
            }
            seen.insert(folded, here);
            const qsizetype rank = names.indexOf(record.affliction);
            // A misplaced name does not move the mark, so it is reported once and the names after
            // it are still measured against the furthest one reached: of the ranks 0, 5, 2, 6 only
            // 2 is a problem.
            if (rank < lastRank) {
                problem(
                    record.line,
                    QStringLiteral("\"%1\" is out of order: it comes before \"%2\"").arg(record.affliction, lastName));
            } else {
                lastRank = rank;
                lastName = record.affliction;
            }
            QStringList row = {record.affliction};
            for (qsizetype f = 0; f < record.fields.size(); ++f) {
                const QString& readable = record.fields.at(f);
                const qsizetype line = record.fieldLines.at(f);
                // The decoder would expand a token that stands in the readable text: "{07}" would
                // come back as "Zinc". Skipping the field leaves the row short, but the problem
                // just added keeps the rows from being returned.
                if (const QString token = tokenIn(readable, code); !token.isEmpty()) {
                    problem(line, QStringLiteral("%1 of \"%2\" holds the code's token %3")
                                      .arg(therapyFields().at(f), record.affliction, token));
                    continue;
                }
                const QString stored = encodeTherapyText(readable, code);
                if (decodeTherapyText(stored, code) != readable)
                    problem(line, QStringLiteral("%1 of \"%2\" does not decode back to itself")
                                      .arg(therapyFields().at(f), record.affliction));
                row.append(stored);
            }
            rows.append(row);
        }
    }
    // A file with problems yields no records, so its names are reported here as well unless
    // another file holds them.
    for (const QString& name : names) {
        if (!seen.contains(name.toLower()))
            problems->append(QStringLiteral("\"%1\" of the list has no record").arg(name));
    }
    if (problems->size() > before)
        return {};
    return rows;
}

platform::TableForm therapyTableForm() {
    platform::TableForm form{
        QStringLiteral("NutritionTherapy"),
        {platform::FieldForm{QStringLiteral("Affliction"), QStringLiteral("a name"), platform::forms::text}},
        {}};
    // Every text passes, the empty one included, since a record file may leave a field empty.
    for (const QString& field : therapyFields())
        form.fields.append(platform::FieldForm{field, QStringLiteral("text"), [](const QString&) { return true; }});
    return form;
}

// The columns stand in the order in which therapyRows fills a row: the affliction, then the coded
// fields.
platform::TableShape therapyShape() {
    return platform::TableShape{QStringLiteral("NutritionTherapy"),
                                QStringList{QStringLiteral("Affliction")} + therapyFields()};
}

}  // namespace velmora::tools

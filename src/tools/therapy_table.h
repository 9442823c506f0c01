#pragma once

#include "platform/data/record_source.h"
#include "platform/data/table_file.h"
#include "tools/therapy_code.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace velmora::tools {

// The nutritional therapy table: for each affliction of the lookup's list, three short
// lists of suggestions. Kept readable in content/tools/therapy/records-*.txt and built,
// in the therapy code, into NutritionTherapy.db in the program folder. The program only
// reads it.
inline constexpr const char* kTherapyDatabase = "NutritionTherapy.db";

// The lookup's list of afflictions, in its own order (content/tools/therapy/afflictions.txt).
const QStringList& afflictionNames();

// The three coded fields, in the order a record file gives them.
const QStringList& therapyFields();

// One affliction's record as the record files hold it: readable text.
struct TherapyRecord {
    QString affliction;
    QStringList fields;           // VitMinEnz, AminoFatty, Food; lines joined by "\n", no final one
    qsizetype line = 0;           // of the "== NAME" line
    QList<qsizetype> fieldLines;  // of each "-- FIELD" line
};

// Reads a record file (`fileName` in messages):
//
//   == Abscess
//   -- VitMinEnz
//   Vitamin C - may support the immune response
//   -- AminoFatty
//   -- Food
//   Garlic
//   <one empty line>
//   == Acidosis
//   ...
//
// UTF-8, "\n" line ends. A field is the lines under its "-- FIELD" line, verbatim; all three
// come, in this order, and may be empty. Every problem is one line "FILE:LINE: what".
// An affliction of `names` without a record is no problem: it is simply not in the table.
QList<TherapyRecord> readTherapyRecords(const QByteArray& bytes, const QString& fileName, const QStringList& names,
                                        QStringList* problems);

// Records of several files, in the order of the list across them all: no name twice, no
// name out of order, and every name of the list has its record (a missing one is a problem
// naming the entry). Then the rows of the table, the three fields stored in the therapy
// code; a field that holds a token of the code or does not decode back to itself is a
// problem. `files` are (name, bytes) in reading order.
QList<QStringList> therapyRows(const QList<QPair<QString, QByteArray>>& files, const QStringList& names,
                               QStringList* problems, const QList<CodePair>& code = therapyCode());

// How the table is written and read.
platform::TableForm therapyTableForm();
platform::TableShape therapyShape();

}  // namespace velmora::tools

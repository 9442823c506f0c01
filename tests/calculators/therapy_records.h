#pragma once

#include "tools/calorie_table.h"
#include "tools/therapy_table.h"

#include <QDir>
#include <QFile>

// The shipped records and list, read from the source tree.
namespace velmora::test {

inline QStringList therapyListNames() {
    QFile names(VELMORA_SOURCE_DIR "/content/tools/therapy/afflictions.txt");
    return names.open(QIODevice::ReadOnly) ? tools::readNames(names.readAll()) : QStringList();
}

// The entries of the list, from the first up to the last one whose record is written so far;
// each of them has exactly one record.
inline constexpr const char* kLastWrittenTherapyEntry = "Lyme disease";
inline QStringList therapyWrittenEntries() {
    const QStringList names = therapyListNames();
    return names.mid(0, names.indexOf(QString::fromUtf8(kLastWrittenTherapyEntry)) + 1);
}

// Every record of every record file, in file order; problems fail the caller's check.
inline QList<tools::TherapyRecord> shippedTherapyRecords(QStringList* problems) {
    const QDir dir(VELMORA_SOURCE_DIR "/content/tools/therapy");
    QList<tools::TherapyRecord> records;
    for (const QString& name : dir.entryList({"records-*.txt"}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            problems->append(name + ": cannot be read");
            continue;
        }
        records += tools::readTherapyRecords(file.readAll(), name, therapyListNames(), problems);
    }
    return records;
}

}  // namespace velmora::test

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

#pragma once

#include "common/result.h"

#include <QJsonObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace velmora::food_selector {

// The first key of `object` that is not in `known`, or empty.
QString unknownKey(const QJsonObject& object, const QSet<QString>& known);

// What the program's built-in data failed to load, one message each naming the file;
// empty when all of it loaded.
QStringList& builtInDataProblems();

// What a loader read from the program's built-in data. The build checks the data files
// and the tests load all of them, so a failure means damaged resources: its message joins
// builtInDataProblems(), an empty T stands in, and the window that needs the data does
// not open, while the rest of the program goes on.
template <typename T>
T loadedOrEmpty(Result<T> loaded) {
    if (!loaded) {
        builtInDataProblems().append(loaded.error());
        return T{};
    }
    return std::move(*loaded);
}

}  // namespace velmora::food_selector

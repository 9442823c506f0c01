#pragma once

#include "common/result.h"

#include <QJsonObject>
#include <QSet>
#include <QString>
#include <QtGlobal>

namespace velmora::food_selector {

// The first key of `object` that is not in `known`, or empty.
QString unknownKey(const QJsonObject& object, const QSet<QString>& known);

// What a loader read from the program's built-in data. Built-in data that does not load
// is a programming error (the tests load all of it), so it stops the program with the
// loader's message.
template <typename T>
T requireLoaded(Result<T> loaded) {
    if (!loaded)
        qFatal("%s", qPrintable(loaded.error()));
    return std::move(*loaded);
}

}  // namespace velmora::food_selector

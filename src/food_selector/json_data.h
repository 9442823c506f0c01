#pragma once

#include <QJsonObject>
#include <QSet>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace velmora::food_selector {

// Reads the JSON object stored in `path` through the platform's content reader. On
// failure returns nothing and says why in `error`, naming the file.
std::optional<QJsonObject> readJsonObject(const QString& path, QString* error);

// The first key of `object` that is not in `known`, or empty.
QString unknownKey(const QJsonObject& object, const QSet<QString>& known);

// What a loader read from the program's built-in data. Built-in data that does not load
// is a programming error (the tests load all of it), so it stops the program with the
// loader's message.
template <typename T>
T requireLoaded(std::optional<T> value, const QString& error) {
    if (!value)
        qFatal("%s", qPrintable(error));
    return std::move(*value);
}

}  // namespace velmora::food_selector

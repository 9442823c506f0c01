#pragma once

#include <QJsonObject>
#include <QSet>
#include <QString>

#include <optional>

namespace velmora::food {

// Reads the JSON object stored in `path`. On failure returns nothing and says why in
// `error`, naming the file.
std::optional<QJsonObject> readJsonObject(const QString& path, QString* error);

// The first key of `object` that is not in `known`, or empty.
QString unknownKey(const QJsonObject& object, const QSet<QString>& known);

}  // namespace velmora::food

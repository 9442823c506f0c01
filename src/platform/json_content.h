#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace velmora::platform {

// Reading JSON content files, with one style of message: "FILE: WHERE: WHAT", where the
// position is an offset into the file for text that is not JSON.
struct JsonObjectResult {
    std::optional<QJsonObject> object;
    QString error;
};

// Parses `json` (the content of `file`), which must hold one object.
JsonObjectResult parseJsonObject(const QByteArray& json, const QString& file);
// Reads and parses the file at `path` (a resource path such as ":/forms/..." or a file).
JsonObjectResult readJsonObject(const QString& path);

}  // namespace velmora::platform

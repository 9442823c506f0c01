#pragma once

#include "common/result.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace velmora::description {

// Reading JSON content files, with one style of message: "FILE: WHERE: WHAT", where the
// position is "line L, column C" for text that is not JSON.

// Parses `json` (the content of `file`), which must hold one object.
Result<QJsonObject> parseJsonObject(const QByteArray& json, const QString& file);
// `json` with the value of the key `key` of its outermost object replaced by `value`, found
// by a scan of the text alone, which is many times faster than parsing it. `json` comes back
// as it is where the scan finds no such key or text it cannot follow: the parser then says
// what is wrong.
QByteArray withOuterValue(const QByteArray& json, QByteArrayView key, QByteArrayView value);
// Reads and parses the file at `path` (a resource path such as ":/forms/..." or a file,
// read as readContentFile() does).
Result<QJsonObject> readJsonObject(const QString& path);

// The largest content file: many times the largest there is.
inline constexpr qint64 kContentFileLimit = 4 * 1024 * 1024;
// The content of the regular file at `path`, at most kContentFileLimit bytes; anything
// else ("FILE: cannot be read: it is not a regular file") is refused without waiting.
Result<QByteArray> readContentFile(const QString& path);

}  // namespace velmora::description

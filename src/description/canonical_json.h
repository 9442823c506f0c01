#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

namespace velmora::description {

// JSON written the one way we keep it in content/: keys in a fixed order (the known keys
// of descriptions and data tables first, in their reading order, then any other key
// alphabetically), ", " and ": " as separators, whole numbers without a fraction, other
// numbers in their shortest exact form, and every character beyond ASCII as itself.

// One value on one line.
QByteArray compactJson(const QJsonValue& value);

// A window description: one top-level key per line; each control, menu entry, style,
// grid and table on a line of its own, a frame's controls indented below it.
QByteArray canonicalDescription(const QJsonObject& description);
// The same layout with keys in `keyOrder` (then alphabetically).
QByteArray canonicalDescription(const QJsonObject& description, const QStringList& keyOrder);

// A data table: one top-level key per line, each row of a top-level list on a line of
// its own.
QByteArray canonicalData(const QJsonObject& data);

}  // namespace velmora::description

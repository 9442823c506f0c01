#pragma once

#include "common/result.h"
#include "description/descriptions.h"

#include <QByteArray>
#include <QString>

namespace velmora::description {

// `json`, the content of the description `file`, in its canonical form: keys in their
// order, what equals its default (or what its layout already says) left out, one control
// per line. What `velmora_forms format` writes and the content check compares with.
Result<QByteArray> formatDescription(const Descriptions& descriptions, const QByteArray& json, const QString& file);

}  // namespace velmora::description

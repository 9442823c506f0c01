#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

namespace velmora::platform {

// Writes `bytes` to `path` whole or not at all: a temporary file in the same folder is
// written and then renamed over the old one, so a failure leaves the old file intact.
// On failure returns false and, when `error` is given, says why.
bool writeFileWhole(const QString& path, const QByteArray& bytes, QString* error = nullptr,
                    QFileDevice::Permissions permissions = {});

}  // namespace velmora::platform

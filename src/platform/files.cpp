#include "platform/files.h"

#include <QSaveFile>

namespace velmora::platform {

bool writeFileWhole(const QString& path, const QByteArray& bytes, QString* error,
                    QFileDevice::Permissions permissions) {
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok && permissions)
        ok = file.setPermissions(permissions);
    if (ok)
        ok = file.write(bytes) == bytes.size();
    if (ok)
        ok = file.commit();
    else
        file.cancelWriting();
    if (!ok && error)
        *error = file.errorString();
    return ok;
}

}  // namespace velmora::platform

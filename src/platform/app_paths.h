#pragma once

#include <QString>

namespace velmora::platform {

// The two folders the program knows. The program folder holds read-only assets
// (documents, databases) and may not be writable; every file the program writes goes
// to the user folder. Both can be pointed elsewhere (tests use temporary folders).
class AppPaths {
public:
    static QString programDir();
    static QString userDir();  // created on demand, for the user only (0700)
    static void setProgramDir(const QString& dir);
    static void setUserDir(const QString& dir);

    static QString programFile(const QString& name);
    static QString userFile(const QString& name);
    // A file the user folder may override: the user's copy when it exists, else the
    // program folder's copy when that exists, else empty. Names are matched exactly,
    // letter case included.
    static QString findReadable(const QString& name);
};

}  // namespace velmora::platform

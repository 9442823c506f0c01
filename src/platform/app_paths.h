#pragma once

#include "common/result.h"

#include <QString>

namespace velmora::platform {

// The two folders the program knows. The program folder holds read-only assets
// (documents, databases) and may not be writable; every file the program writes goes
// to the user folder. Both can be pointed elsewhere (tests use temporary folders).
class AppPaths {
public:
    static QString programDir();
    // The user folder, created on demand for the user only (0700): DATA/ORGANIZATION/
    // APPLICATION, where DATA is $XDG_DATA_HOME when that is an absolute path, else
    // $HOME/.local/share. A relative path in either variable would put the user's files
    // wherever the program happens to be started, so it counts as unset; without an
    // absolute HOME no user folder can be used, and the failure says so.
    static Result<QString> userDir();
    static void setProgramDir(const QString& dir);
    static void setUserDir(const QString& dir);

    static QString programFile(const QString& name);
    // The file `name` in the user folder, or why there is no user folder.
    static Result<QString> userFile(const QString& name);
    // How a message names that file: its path, or its name alone without a user folder.
    static QString userFileShown(const QString& name);
    // The private runtime folder of this copy of the program, for files that must not
    // outlast it (a copy of a text with a card number handed to another program):
    // BASE/PID, where BASE is APPLICATION below $XDG_RUNTIME_DIR when that is an absolute
    // path to a folder of the user's own, else APPLICATION-UID in the temporary folder
    // ($TMPDIR or /tmp), and PID this copy's process number. Both are made for the user
    // only (0700) when missing; one that is not a folder of the user's own (a link,
    // someone else's) is refused, and the failure says so. This copy holds a lock in its
    // folder for as long as it runs, so that another copy starting meanwhile leaves it
    // alone; and the folder goes when the program exits, however it exits (exit(), the
    // end of main()), which is what a lost display connection comes to.
    static Result<QString> runtimeDir();
    // The user's cache folder, for what the program can make again at any time (pictures
    // drawn at a window's size): DATA/ORGANIZATION/APPLICATION, where DATA is
    // $XDG_CACHE_HOME when that is an absolute path, else $HOME/.cache; made on demand for
    // the user only. Empty when none can be used; nothing the program does needs it.
    static QString cacheDir();
    static void setCacheDir(const QString& dir);
    static Result<QString> runtimeFile(const QString& name);
    // Removes this copy's runtime folder and what is in it: when the program ends.
    static void clearRuntimeDir();
    // The same from a signal handler, for an end that cannot wait: removes the files
    // runtimeFile() named (the first ones, if it named very many), then the folder.
    // Async-signal-safe: system calls on paths noted beforehand.
    static void clearRuntimeDirAtOnce();
    // Removes the runtime folders of copies that no longer run (a crash, a kill, a power
    // cut left them) with what is in them, and files a version that kept no folder per
    // copy left in BASE; the folders of copies that still run stay as they are. When the
    // program starts.
    static void clearAbandonedRuntimeDirs();
    // A file the user folder may override: the user's copy when it exists, else the
    // program folder's copy when that exists, else empty. Names are matched exactly,
    // letter case included.
    static QString findReadable(const QString& name);
};

// Makes `dir` and every missing folder above it. What the program keeps there is the user's,
// so each folder made on the way is the user's only (0700, as the XDG rules ask of the
// folders a program makes there), whatever the file-creation mask: a mask of 000 would give
// 0777, one of 0277 a folder its owner cannot write. Folders that exist stay as they are.
// Whether `dir` is a folder now; a write there says why not, with its cause.
bool makePrivateFolders(const QString& dir);

}  // namespace velmora::platform

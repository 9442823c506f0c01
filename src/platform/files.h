#pragma once

#include "common/result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class QRegularExpression;

namespace velmora::platform {

// Who may read a file the program writes.
enum class FileAccess {
    // A file the user chose: as the user's file-creation mask allows, a replaced file keeps
    // its permissions, and a link to a regular file replaces that file and stays a link.
    Shared,
    // A file of the program's own in the user folder (the settings): readable and
    // writable by the user and writable by no one else (0644 as the user's mask allows,
    // 0600 at least), whatever the mode of the file it replaces; never written through a
    // link: a link in its place is replaced by the file itself.
    Own,
    // The user only (0600), for what the user typed or printed, and never written through
    // a link: a link in its place is replaced by the file itself.
    Private,
};

// Whether a write waits for its file to be on the disk before the file takes its place.
enum class Durability {
    // Flushed first: after a power cut the old file or the new one is there whole.
    Flushed,
    // Not waited for, for what the program can make again at any time (the cache folder's
    // files): a power cut may leave the file cut short, which its reader finds and makes
    // anew, and the program does not wait for the disk meanwhile.
    Unflushed,
};

// Writes `bytes` to `path` whole or not at all: a temporary file in the same folder is
// written, flushed to the disk (as `durability` says) and then renamed over the old one, so
// any failure (disk full, no permission, no folder) leaves the old file byte for byte and no
// temporary file behind; a kill or a power cut in between leaves the temporary file, which
// removeStrayTemporaries() finds. What becomes of a link at `path` depends on `access`: a
// Shared write replaces the regular file it leads to; an Own or Private write never opens,
// changes or even looks into what it leads to, and renames the new file onto the link's
// name, which replaces the link itself. A failure says why in the system's words ("No space
// left on device").
Outcome writeFileWhole(const QString& path, const QByteArray& bytes, FileAccess access = FileAccess::Shared,
                       Durability durability = Durability::Flushed);

// writeFileWhole() of a file of the program's own (FileAccess::Own), then reads it back:
// a setting that was written but cannot be read back as written is a failure too ("it was
// written but cannot be read back: Permission denied"), as the program would never see it.
Outcome writeSettingsFile(const QString& path, const QByteArray& bytes);

// Removes from `folder` what cut-off writes of the files `names` left there: the temporary
// files writeFileWhole() and the file of changes make beside them (".NAME.RANDOM.tmp",
// with its SQLite journal), once they are older than `ageSeconds`; a younger one may be
// another copy of the program's write in progress. A `*` in a name stands for any part of
// a name ("*.drawing"). Nothing else is touched: not another program's files, not a folder
// or link of that name.
void removeStrayTemporaries(const QString& folder, const QStringList& names, int ageSeconds = 60);
// Removes from `folder` the regular files whose names match `pattern`, once they are older
// than `ageSeconds`: what removeStrayTemporaries() does, for temporary files named otherwise.
// Folders and links of such a name stay.
void removeOldFiles(const QString& folder, const QRegularExpression& pattern, int ageSeconds = 60);

// The largest settings file the program reads; anything larger is damaged.
inline constexpr qint64 kSettingsFileLimit = 1024 * 1024;
// The largest document the program reads from its folder, some hundred times the largest
// it ships.
inline constexpr qint64 kDocumentFileLimit = 4 * 1024 * 1024;

// The content of the regular file at `path` (after following links), or why it cannot be
// read: in the system's words ("No such file or directory"), "it is not a regular file"
// or "it is larger than LIMIT bytes". Never blocks: a FIFO or a device is refused before
// anything is read from it, and a file that grows while it is read stops at the bound.
Result<QByteArray> readRegularFile(const QString& path, qint64 limit);

// The content of a small settings file, or nothing when readRegularFile() refuses it.
std::optional<QByteArray> readSettingsFile(const QString& path, qint64 limit = kSettingsFileLimit);

// A fault to inject into writeFileWhole, for tests of what the program does when the
// disk fills up or fails: the next write fails with `error` once `afterBytes` bytes of it
// reached the temporary file (Stage::Write), or when it is flushed (Stage::Flush).
struct WriteFault {
    enum class Stage { Write, Flush };
    Stage stage = Stage::Write;
    qint64 afterBytes = 0;
    int error = 0;
};
// Arms `fault` for the next write that is flushed (Durability::Flushed) only; an empty one
// disarms.
void injectWriteFault(std::optional<WriteFault> fault);

}  // namespace velmora::platform

#pragma once

#include "common/result.h"
#include "description/descriptions.h"

#include <QByteArray>
#include <QStringList>

namespace velmora::description {

// The canonical form of `content`, the text of `file`: a window description, a window's
// text file, a shared file of content/forms (styles, windows not built yet) or a data table.
Result<QByteArray> canonicalContent(const Descriptions& descriptions, const QString& file, const QByteArray& content);

// Every JSON file of content/ and of the extra description folders, and every window's
// text file.
QStringList contentFiles(const Descriptions& descriptions);

// Every problem of `files`, one message each: a file out of canonical form, a file that is
// not JSON, a text file without its description, a description that does not read (with
// its text file).
QStringList checkContent(const Descriptions& descriptions, const QStringList& files);

// Every problem of the recorded resolved views `files` (tests/description/data/resolved), one
// message each: a recording that holds nothing (what a shell leaves of `resolve NAME > FILE`
// when the resolve fails), or one of a window not described.
QStringList checkRecordings(const Descriptions& descriptions, const QStringList& files);

}  // namespace velmora::description

#pragma once

#include "common/result.h"
#include "description/descriptions.h"
#include "description/resolved_form.h"

#include <QByteArray>
#include <QString>

namespace velmora::description {

// Reading a window description: its layout laid under it, its grids and tables generated,
// its texts laid in from the file beside it, every key, style and action checked, and every
// default applied. A failure names the file, the control and the value.

// The description of window `name`.
Result<ResolvedForm> readDescription(const Descriptions& descriptions, const QString& name);
// The description in `file`; the window is named after the file.
Result<ResolvedForm> readDescriptionFile(const Descriptions& descriptions, const QString& file);
// `json` read as if it were the content of `file`.
Result<ResolvedForm> parseDescription(const Descriptions& descriptions, const QByteArray& json, const QString& file);

// The text the print list of the compiled-in window `form` gives, every caption read from
// the descriptions (its own and those of the other pages of its series it names).
QString printTextOf(const ResolvedForm& form);

// The resolved description of a compiled-in window, read once and kept, or why it does
// not read. The build checks every description, so a failure here means damaged
// resources: the window that needs it cannot open, and the program goes on.
const Result<ResolvedForm>& builtInForm(const QString& name);

}  // namespace velmora::description

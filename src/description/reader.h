#pragma once

#include "common/result.h"
#include "description/descriptions.h"
#include "description/resolved_form.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

namespace velmora::description {

// Reading a window description: its layout laid under it, its grids and tables generated,
// its texts laid in from the file beside it, every key, style and action checked, and every
// default applied. A failure names the file, the control and the value.

// What of a description to read: the whole, or the window alone (caption, size, colours,
// font, state, load steps and menu bar) without its controls, which takes a fraction of the
// time and checks only what it reads.
enum class DescriptionPart { Whole, Window };

// The description of window `name`.
Result<ResolvedForm> readDescription(const Descriptions& descriptions, const QString& name,
                                     DescriptionPart part = DescriptionPart::Whole);
// The description in `file`; the window is named after the file.
Result<ResolvedForm> readDescriptionFile(const Descriptions& descriptions, const QString& file,
                                         DescriptionPart part = DescriptionPart::Whole);
// `json` read as if it were the content of `file`.
Result<ResolvedForm> parseDescription(const Descriptions& descriptions, const QByteArray& json, const QString& file,
                                      DescriptionPart part = DescriptionPart::Whole);

// The text the print list of the compiled-in window `form` gives, every caption read from
// the descriptions (its own and those of the other pages of its series it names).
QString printTextOf(const ResolvedForm& form);

// The resolved description of a compiled-in window, or why it does not read, held for as
// long as a copy of this handle lives. The build checks every description, so a failure here
// means damaged resources: the window that needs it cannot open, and the program goes on.
class BuiltInForm {
public:
    explicit BuiltInForm(std::shared_ptr<const Result<ResolvedForm>> read) : read_(std::move(read)) {}
    bool ok() const { return read_->ok(); }
    explicit operator bool() const { return ok(); }
    // The description; only when ok().
    const ResolvedForm& operator*() const { return **read_; }
    const ResolvedForm* operator->() const { return &**read_; }
    // Why it does not read; empty when ok().
    const QString& error() const { return read_->error(); }
    const Result<ResolvedForm>& result() const { return *read_; }

private:
    std::shared_ptr<const Result<ResolvedForm>> read_;
};

// The description of the compiled-in window `name`, read at the first call and kept for the
// rest of the run: the descriptions are the program's own and do not change while it runs.
BuiltInForm builtInForm(const QString& name);
// The window part of the description of the compiled-in window `name` (DescriptionPart::
// Window), read anew at each call: what a window needs to show before its controls.
BuiltInForm builtInWindow(const QString& name);
// The names of the compiled-in descriptions kept in memory now, sorted.
QStringList keptBuiltInForms();
// The caption of the compiled-in window `name`, or empty when its description does not read:
// other windows name the windows their buttons open by them.
QString builtInCaption(const QString& name);

}  // namespace velmora::description

#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QPrinter;
class QWidget;

namespace velmora::platform {

// A font as the font dialog offers it: family, size, bold, italic, strike-out and
// underline in `font`, and the colour of the text beside it.
struct FontChoice {
    QFont font;
    QColor colour;
};

// One entry of a file dialog's list of file types: what the user reads, and the name
// patterns it stands for (blank-separated, as "*.rtf").
struct FileFilter {
    QString description;
    QString patterns;
};

// What the program asks of the desktop around it. Production code calls these;
// tests install a scripted stand-in that answers in advance and records what was asked.
class Seams {
public:
    virtual ~Seams() = default;

    // A plain message box with an OK button.
    virtual void message(QWidget* parent, const QString& text) = 0;
    // A question with the buttons Yes and No, No the default; true for Yes.
    virtual bool ask(QWidget* parent, const QString& question) = 0;
    // Hands a file or web address to the desktop's default handler. False when no handler
    // could be started. A handler that starts but then fails (the desktop's opener ends
    // with a status other than 0: it found no program for the address or the file) is
    // told later, from the event loop, by a call of `failed`.
    virtual bool openUrl(const QUrl& url, const std::function<void()>& failed) = 0;
    // Starts another program without a shell; true when it started.
    virtual bool startDetached(const QString& program, const QStringList& arguments) = 0;
    // Full path of an executable found on the search path, or empty.
    virtual QString findExecutable(const QString& name) = 0;
    // Prints the image of `window` on the default printer; false when nothing was printed
    // (no printer, or the printer failed).
    virtual bool printImage(QWidget* window) = 0;
    // A printer for one document on the default printer of the computer; nullptr when
    // there is none.
    virtual std::unique_ptr<QPrinter> defaultPrinter() = 0;
    // The print dialog for text with a selection: the selection is chosen as what to
    // print and no page range can be given. The user's choices (printer, copies, what to
    // print) go into `printer`. False when the user cancels.
    virtual bool askPrintSelection(QWidget* parent, QPrinter& printer) = 0;
    // The font dialog, with the choice of a colour beside it, starting from `initial`.
    // Nothing when the user cancels.
    virtual std::optional<FontChoice> askFont(QWidget* parent, const FontChoice& initial) = 0;
    // The dialog that asks where to save a file, starting at `startPath` (a folder or a
    // file); it asks before it lets the user choose an existing file. The path exactly as
    // chosen (no extension is added), or empty when the user cancels.
    virtual QString askSaveFile(QWidget* parent, const QString& startPath, const QList<FileFilter>& filters) = 0;
    // Ends the event loop of the program.
    virtual void endProgram() = 0;
};

// The seams in force (the real desktop unless a test installed its own).
Seams& seams();
// Installs `replacement` (not owned); nullptr restores the real desktop.
void setSeams(Seams* replacement);

// The desktop's opener (xdg-open, found on the search path) started for `url` without a
// shell; `failed` is called from the event loop when it ends with a status other than 0,
// or cannot be run. False when there is no opener to start. What the real seams' openUrl
// does where there is an opener.
bool startDesktopOpener(const QUrl& url, const std::function<void()>& failed);

// Title of every message box of the program.
inline constexpr const char* kMessageTitle = "Velmora";

}  // namespace velmora::platform

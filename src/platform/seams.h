#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

class QWidget;

namespace velmora {

// What the program asks of the desktop around it. Production code calls these;
// tests install a scripted stand-in that answers in advance and records what was asked.
class Seams {
public:
    virtual ~Seams() = default;

    // A plain message box with an OK button.
    virtual void message(QWidget* parent, const QString& text) = 0;
    // Hands a file or web address to the desktop's default handler.
    virtual bool openUrl(const QUrl& url) = 0;
    // Starts another program without a shell; true when it started.
    virtual bool startDetached(const QString& program, const QStringList& arguments) = 0;
    // Full path of an executable found on the search path, or empty.
    virtual QString findExecutable(const QString& name) = 0;
    // Prints the image of `window` on the default printer; false when nothing was printed
    // (no printer, or the printer failed).
    virtual bool printImage(QWidget* window) = 0;
    // Ends the event loop of the program.
    virtual void endProgram() = 0;
};

// The seams in force (the real desktop unless a test installed its own).
Seams& seams();
// Installs `replacement` (not owned); nullptr restores the real desktop.
void setSeams(Seams* replacement);

// Title of every message box of the program.
inline constexpr const char* kMessageTitle = "Velmora";

}  // namespace velmora

#pragma once

#include "platform/seams.h"
#include "support/manual_clock.h"
#include "support/waits.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>

namespace velmora::test {

// Stands in for the desktop: answers are set in advance, requests are recorded.
// Installs itself on construction and restores the real desktop when it goes.
class ScriptedSeams : public platform::Seams {
public:
    ScriptedSeams();
    ~ScriptedSeams() override;

    void message(QWidget* parent, const QString& text) override;
    bool ask(QWidget* parent, const QString& question) override;
    bool openUrl(const QUrl& url, const std::function<void()>& failed) override;
    bool startDetached(const QString& program, const QStringList& arguments) override;
    QString findExecutable(const QString& name) override;
    bool printImage(QWidget* window) override;
    std::unique_ptr<QPrinter> defaultPrinter() override;
    bool askPrintSelection(QWidget* parent, QPrinter& printer) override;
    std::optional<platform::FontChoice> askFont(QWidget* parent, const platform::FontChoice& initial) override;
    QString askSaveFile(QWidget* parent, const QString& startPath, const QList<platform::FileFilter>& filters) override;
    void endProgram() override;

    // What the user does in the print dialog.
    struct PrintAnswer {
        bool accept = true;
        bool selectionOnly = true;  // false: "All"
        int copies = 1;
        QString file;  // another printer, as a PDF file; empty keeps the default printer
    };
    // A document that reached a printer.
    struct Printed {
        QString file;
        int copies;
    };

    // Answers.
    bool askAnswer = false;  // Yes or No to every question
    bool openUrlResult = true;
    bool endProgramQuits = false;  // endProgram() ends the event loop, as the program's does
    bool openerFails = false;      // the handler starts, then fails: told from the event loop
    bool startResult = true;
    bool printResult = true;
    QHash<QString, QString> executables;  // name -> full path
    QString printerFile;                  // the default printer writes a PDF file here; empty: no printer
    PrintAnswer printAnswer;
    std::optional<platform::FontChoice> fontAnswer;  // empty: the font dialog is cancelled
    QString saveAnswer;                              // empty: the save dialog is cancelled

    // Requests.
    QStringList messages;
    QStringList questions;
    QList<QUrl> openedUrls;
    QList<QPair<QString, QStringList>> started;
    QStringList printedWindows;  // object names
    int printDialogs = 0;
    QList<Printed> printed;                   // recorded when the printer goes
    QList<platform::FontChoice> fontDialogs;  // what each font dialog started from
    QStringList saveDialogs;                  // where each save dialog started
    QList<platform::FileFilter> saveFilters;  // of the last save dialog
    int endProgramCalls = 0;
};

// Points the program and user folders at fresh temporary folders for one test.
class TempFolders {
public:
    TempFolders();
    ~TempFolders();
    QString program() const { return program_.path(); }
    QString user() const { return user_.path(); }

private:
    QTemporaryDir program_;
    QTemporaryDir user_;
};

}  // namespace velmora::test

namespace velmora::test {

// What a window test needs for one test function: a clock that moves only when the test
// moves it, a scripted desktop and temporary program and user folders. Every window is
// closed before they go.
struct Sandbox {
    ~Sandbox();
    ManualClock clock;
    ScriptedSeams seams;
    TempFolders folders;
};

// The texts of a list of UTF-8 strings, as a table of cases holds them.
template <typename List>
QStringList strings(const List& list) {
    QStringList result;
    for (const char* s : list)
        result.append(QString::fromUtf8(s));
    return result;
}

// The whole content of a file, or nothing when it cannot be read.
QByteArray readFile(const QString& path);
// Writes a file, making its folder first; fails the test when it cannot.
void writeFile(const QString& path, const QByteArray& bytes);
// Every name in `folder`, hidden ones included, in name order: a temporary file left
// behind shows here.
QStringList folderEntries(const QString& folder);
// The permission bits of a file or folder, or -1 when it is missing.
int modeOf(const QString& path);

// A file the program keeps in its cache folder (a picture's drawing, a window's look): its
// header, runs of a count and a colour (4 bytes each), and the BLAKE2b-256 digest of both.
inline constexpr qint64 kHeader = 52;
inline constexpr qint64 kSeal = 32;
// Writes into the kept file `path` in place (the same file, as another program writing into
// it does) its header and runs as `change` makes them: sealed anew when `reseal`, a file as
// well-formed as one the program wrote, else ending with the seal it had.
bool rewriteKept(const QString& path, const std::function<void(QByteArray&)>& change, bool reseal);
// Changes every colour of the runs in `file` (a kept file's header and runs) to its
// opposite, the counts as they were.
void invertColours(QByteArray& file);

}  // namespace velmora::test

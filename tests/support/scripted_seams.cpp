/*
 * Replaces the program's outward calls (messages, questions, links, processes, printing, file and
 * font dialogs) with methods that log requests and answer from values the test sets in advance. A
 * ScriptedSeams installs itself on construction and clears the installed seams when it goes.
 * Beside it, TempFolders points the program's paths at temporary folders, and free functions close
 * windows and read, write or alter files on disk.
 */
#include "support/scripted_seams.h"

#include "platform/app_paths.h"

#include <QCoreApplication>
#include <QPaintEngine>
#include <QPrinter>
#include <QTimer>
#include <QWidget>

using namespace velmora::platform;

namespace velmora::test {

ScriptedSeams::ScriptedSeams() { setSeams(this); }
ScriptedSeams::~ScriptedSeams() { setSeams(nullptr); }

void ScriptedSeams::message(QWidget*, const QString& text) { messages.append(text); }

bool ScriptedSeams::ask(QWidget*, const QString& question) {
    questions.append(question);
    return askAnswer;
}

bool ScriptedSeams::openUrl(const QUrl& url, const std::function<void()>& failed) {
    openedUrls.append(url);
    // The failure is reported from the event loop, after this call has returned true; a result of
    // false is the whole report and failed is not called.
    if (openUrlResult && openerFails && failed)
        QTimer::singleShot(0, failed);
    return openUrlResult;
}

bool ScriptedSeams::startDetached(const QString& program, const QStringList& arguments) {
    started.append({program, arguments});
    return startResult;
}

QString ScriptedSeams::findExecutable(const QString& name) { return executables.value(name); }

bool ScriptedSeams::printImage(QWidget* window) {
    printedWindows.append(window->objectName());
    return printResult;
}

namespace {
// A PDF printer that tells, when it goes, whether a document was painted on it.
class RecordingPrinter : public QPrinter {
public:
    RecordingPrinter(const QString& file, QList<ScriptedSeams::Printed>* log)
        : QPrinter(QPrinter::HighResolution), log_(log) {
        setOutputFormat(QPrinter::PdfFormat);
        setOutputFileName(file);
    }
    // The entry is written only now because the file name and the number of copies can still
    // change after construction, as askPrintSelection does. The log must therefore outlive the
    // printer.
    ~RecordingPrinter() override {
        if (used_)
            log_->append({outputFileName(), copyCount()});
    }
    // Painting asks for the engine, which marks the printer as used; one that is made and dropped
    // unpainted leaves no entry.
    QPaintEngine* paintEngine() const override {
        used_ = true;
        return QPrinter::paintEngine();
    }

private:
    QList<ScriptedSeams::Printed>* log_;
    mutable bool used_ = false;
};
}  // namespace

std::unique_ptr<QPrinter> ScriptedSeams::defaultPrinter() {
    if (printerFile.isEmpty())
        return nullptr;
    return std::make_unique<RecordingPrinter>(printerFile, &printed);
}

bool ScriptedSeams::askPrintSelection(QWidget*, QPrinter& printer) {
    ++printDialogs;
    // A refused dialog is counted too, but leaves the printer's settings as they were.
    if (!printAnswer.accept)
        return false;
    printer.setPrintRange(printAnswer.selectionOnly ? QPrinter::Selection : QPrinter::AllPages);
    printer.setCopyCount(printAnswer.copies);
    if (!printAnswer.file.isEmpty())
        printer.setOutputFileName(printAnswer.file);
    return true;
}

std::optional<FontChoice> ScriptedSeams::askFont(QWidget*, const FontChoice& initial) {
    fontDialogs.append(initial);
    return fontAnswer;
}

QString ScriptedSeams::askSaveFile(QWidget*, const QString& startPath, const QList<FileFilter>& filters) {
    saveDialogs.append(startPath);
    // Holds the filters of the latest call only, while saveDialogs gathers the start paths of all
    // calls.
    saveFilters = filters;
    return saveAnswer;
}

void ScriptedSeams::endProgram() {
    ++endProgramCalls;
    if (endProgramQuits)
        QCoreApplication::quit();
}

TempFolders::TempFolders() {
    AppPaths::setProgramDir(program_.path());
    AppPaths::setUserDir(user_.path());
}

TempFolders::~TempFolders() {
    AppPaths::setProgramDir({});
    AppPaths::setUserDir({});
}

}  // namespace velmora::test

#include "support/journal_form.h"

#include <QCoreApplication>
#include <QEvent>

namespace velmora::test {

void closeAllWindows() {
    Forms::instance().closeAllExcept(nullptr);
    // Objects given to deleteLater() would otherwise wait for an event loop; sending these events
    // by hand deletes them before this returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace velmora::test

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <sys/stat.h>

namespace velmora::test {

// The body of a destructor runs before the members are destroyed, so the windows close while those
// still exist.
Sandbox::~Sandbox() { closeAllWindows(); }

QByteArray readFile(const QString& path) {
    QFile file(path);
    // An empty result can mean an empty file or one that could not be opened.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size(), qPrintable(path));
}

QStringList folderEntries(const QString& folder) {
    // Hidden and System bring in dot files, broken links and FIFOs, so leftovers of those kinds
    // show up as well.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

int modeOf(const QString& path) {
    struct stat info {};
    // The mask drops the file type and keeps the permission, set-id and sticky bits: 0100644
    // becomes 0644. A link is followed to its target.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

bool rewriteKept(const QString& path, const std::function<void(QByteArray&)>& change, bool reseal) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || file.size() < kHeader + kSeal)
        return false;
    const QByteArray old = file.readAll();
    // The change sees the bytes without the trailing seal and may alter their number; the seal is
    // put back after it, either computed anew or as it was.
    QByteArray written = old.first(old.size() - kSeal);
    change(written);
    written += reseal ? QCryptographicHash::hash(written, QCryptographicHash::Blake2b_256) : old.last(kSeal);
    // Without the resize, a shorter result would leave the old tail behind it.
    return file.seek(0) && file.write(written) == written.size() && file.resize(written.size());
}

void invertColours(QByteArray& file) {
    // Flips three bytes, keeps the fourth, then skips four: with 16 bytes after the header,
    // offsets 4 to 6 and 12 to 14 change. A second call restores the bytes.
    for (qsizetype at = kHeader + 4; at + 4 <= file.size(); at += 8) {
        for (qsizetype byte = at; byte < at + 3; ++byte)
            file[byte] = char(file[byte] ^ 0xff);
    }
}

}  // namespace velmora::test

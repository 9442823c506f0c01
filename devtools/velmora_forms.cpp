// velmora_forms: the window descriptions and data tables of content/, as the program
// reads them, in their canonical form, checked.
//
//   velmora_forms resolve NAME...|--all   print the resolved description of each window, or
//                                          nothing when one does not read; exit 1 then, and
//                                          when standard output cannot be written
//   velmora_forms format FILE...          rewrite each file in its canonical form
//   velmora_forms check [--all|FILE...]   report every file out of canonical form, every
//                                          description that does not read and every recorded
//                                          resolved view that is empty or has no window; exit
//                                          1 if any
//
// It reads the source tree it was built from (or the one given by --root DIR): content/,
// the test windows of tests/page/data/forms and the recordings of
// tests/description/data/resolved.
#include "description/content_check.h"
#include "description/reader.h"
#include "description/resolved_form.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

using namespace velmora;
using namespace velmora::description;

namespace {

void print(const QString& line) { std::fprintf(stderr, "%s\n", qPrintable(line)); }

// Standard output or error closed by whoever started the tool: the first file the tool opened
// would take its number, and what is printed would go into that file. A descriptor that takes
// no writing stands in its place, so that printing there fails as it should.
void guardStandardStreams() {
    for (const int stream : {STDOUT_FILENO, STDERR_FILENO}) {
        if (fcntl(stream, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int stand = open("/dev/null", O_RDONLY);
        if (stand >= 0 && stand != stream) {
            dup2(stand, stream);
            close(stand);
        }
    }
}

// Writes `text` to standard output, flushed: a recording cut short on a full disk, or never
// made where the output was closed, must not read as done. False, said on standard error,
// when the output did not take it whole.
bool printOut(const QByteArray& text) {
    errno = 0;
    const bool written = std::fwrite(text.constData(), 1, size_t(text.size()), stdout) == size_t(text.size()) &&
                         std::fflush(stdout) == 0 && !std::ferror(stdout);
    if (!written) {
        const int error = errno;
        print(QStringLiteral("velmora_forms: standard output cannot be written: %1")
                  .arg(error != 0 ? QString::fromLocal8Bit(std::strerror(error)) : QStringLiteral("a write failed")));
    }
    return written;
}

int usage() {
    print(
        "usage: velmora_forms [--root DIR] resolve NAME...|--all\n"
        "       velmora_forms [--root DIR] format FILE...\n"
        "       velmora_forms [--root DIR] check [--all|FILE...]");
    return 2;
}

DescriptionPlaces sourcePlaces(const QString& root) {
    DescriptionPlaces places;
    places.contentRoot = root + "/content";
    places.extraFormDirs = {root + "/tests/page/data/forms"};
    places.programFolder = root + "/content/program_folder";
    return places;
}

Result<QByteArray> readAll(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return Failure{QStringLiteral("%1: cannot be read: %2").arg(file, f.errorString())};
    return f.readAll();
}

// What is printed goes into a recording (`resolve NAME > FILE`): a window that does not read
// prints nothing at all, so that no recording holds part of what was asked for.
int resolve(const Descriptions& descriptions, const QStringList& args) {
    const QStringList names = args.value(0) == "--all" ? descriptions.names() : args;
    if (names.isEmpty())
        return usage();
    QByteArray text;
    int status = 0;
    for (const QString& name : names) {
        const Result<ResolvedForm> result = readDescription(descriptions, name);
        if (!result) {
            print(result.error());
            status = 1;
            continue;
        }
        text += printResolved(*result);
    }
    if (status == 0 && !printOut(text))
        status = 1;
    return status;
}

int format(const Descriptions& descriptions, const QStringList& files) {
    if (files.isEmpty())
        return usage();
    int status = 0;
    for (const QString& file : files) {
        const Result<QByteArray> content = readAll(file);
        const Result<QByteArray> result = content ? canonicalContent(descriptions, file, *content) : content;
        if (!result) {
            print(result.error());
            status = 1;
            continue;
        }
        if (*result == *content)
            continue;
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(*result) != result->size()) {
            print(QStringLiteral("%1: cannot be written: %2").arg(file, out.errorString()));
            status = 1;
        }
    }
    return status;
}

int check(const Descriptions& descriptions, const QString& recordingsDir, const QStringList& args) {
    const bool all = args.isEmpty() || args.value(0) == "--all";
    QStringList files;
    QStringList recordings;
    const QString recorded = QDir(recordingsDir).absolutePath() + "/";
    for (const QString& file : all ? contentFiles(descriptions) : args) {
        const QString path = QFileInfo(file).absoluteFilePath();
        (path.startsWith(recorded) ? recordings : files).append(path);
    }
    if (all) {
        for (const QString& file : QDir(recordingsDir).entryList({"*.json"}, QDir::Files, QDir::Name))
            recordings.append(recorded + file);
    }
    const QStringList problems = checkContent(descriptions, files) + checkRecordings(descriptions, recordings);
    for (const QString& problem : problems)
        print(problem);
    if (!problems.isEmpty())
        print(QStringLiteral("%1 problem(s)").arg(problems.size()));
    return problems.isEmpty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    guardStandardStreams();
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString root = QStringLiteral(VELMORA_SOURCE_DIR);
    if (args.value(0) == "--root" && args.size() > 1) {
        root = args.at(1);
        args = args.mid(2);
    }
    const Descriptions descriptions(sourcePlaces(QDir(root).absolutePath()));
    const QString command = args.isEmpty() ? QString() : args.takeFirst();
    if (command == "resolve")
        return resolve(descriptions, args);
    if (command == "format")
        return format(descriptions, args);
    if (command == "check")
        return check(descriptions, QDir(root).absoluteFilePath("tests/description/data/resolved"), args);
    return usage();
}

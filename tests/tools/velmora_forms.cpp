// velmora_forms: the window descriptions seen the way the program reads them.
//
//   velmora_forms resolve NAME|--all   print the resolved description(s)
#include "form_description.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

using namespace velmora;

namespace {

// Walks the Qt resource tree under ":/forms" with its subfolders and keeps each file's name
// without its last suffix. The names are sorted, so "--all" prints in an order that does not hang
// on the walk.
QStringList allNames() {
    QStringList names;
    QDirIterator it(":/forms", {"*.json"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        names.append(QFileInfo(it.next()).completeBaseName());
    names.sort();
    return names;
}

int resolve(const QStringList& args) {
    // "--all" counts only as the first argument. value(0) gives an empty string for an empty list,
    // so a call without names reaches the usage message below.
    const QStringList names = args.value(0) == "--all" ? allNames() : args;
    if (names.isEmpty()) {
        std::fprintf(stderr, "usage: velmora_forms resolve NAME...|--all\n");
        return 2;
    }
    int status = 0;
    for (const QString& name : names) {
        const QString path = formSpecPath(name);
        // An unknown name becomes a result without a spec, so it takes the same path as a file
        // that fails to load.
        const FormSpecResult result = path.isEmpty()
                                          ? FormSpecResult{std::nullopt, QStringLiteral("no description for window %1").arg(name)}
                                          : loadFormSpec(path);
        // A failed name is reported and skipped; the remaining names still print, and the exit
        // status ends as 1.
        if (!result.spec) {
            std::fprintf(stderr, "%s\n", qPrintable(result.error));
            status = 1;
            continue;
        }
        const QByteArray text = printResolved(resolveFormSpec(*result.spec));
        std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const QString command = args.isEmpty() ? QString() : args.takeFirst();
    if (command == "resolve")
        return resolve(args);
    std::fprintf(stderr, "usage: velmora_forms resolve NAME...|--all\n");
    return 2;
}

// Builds a lookup database of the program folder from its text data in content/, at
// build time. A file that breaks its table's rules fails the build, each problem named by
// file and line.
//
//   velmora_build_table TABLE DATA NAMES_FILE DATABASE
//
// DATA is the table file of the calorie table; for the therapy table, the folder of its
// record files (records-*.txt, read in the order of their names).

#include "tools/calorie_table.h"
#include "tools/therapy_table.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <cstdio>

using namespace velmora;

namespace {

int fail(const QString& what) {
    QTextStream(stderr) << what << '\n';
    return 1;
}

int write(const QString& database, const platform::TableForm& form, const QList<QStringList>& rows) {
    if (const Outcome written = platform::writeTableDatabase(database, form, rows); !written)
        return fail(QStringLiteral("%1: %2").arg(database, written.error()));
    return 0;
}

int buildTherapy(const QString& folder, const QStringList& names, const QString& database) {
    QList<QPair<QString, QByteArray>> files;
    const QDir dir(folder);
    const QStringList found = dir.entryList({QStringLiteral("records-*.txt")}, QDir::Files, QDir::Name);
    if (found.isEmpty())
        return fail(QStringLiteral("%1: no record files (records-*.txt)").arg(folder));
    for (const QString& name : found) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("%1: %2").arg(file.fileName(), file.errorString()));
        files.append({file.fileName(), file.readAll()});
    }
    QStringList problems;
    const QList<QStringList> rows = tools::therapyRows(files, names, &problems);
    if (!problems.isEmpty())
        return fail(problems.join(QLatin1Char('\n')));
    return write(database, tools::therapyTableForm(), rows);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 4)
        return fail(QStringLiteral("usage: velmora_build_table TABLE DATA NAMES_FILE DATABASE"));
    const QString& table = args.at(0);
    const QString& dataPath = args.at(1);
    const QString& namesPath = args.at(2);
    const QString& database = args.at(3);

    QFile names(namesPath);
    if (!names.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1: %2").arg(namesPath, names.errorString()));
    if (table == QLatin1String("therapy"))
        return buildTherapy(dataPath, tools::readNames(names.readAll()), database);
    platform::TableForm form;
    if (table == QLatin1String("calories"))
        form = tools::calorieTableForm(tools::readNames(names.readAll()));
    else
        return fail(QStringLiteral("no table called %1").arg(table));

    QFile data(dataPath);
    if (!data.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1: %2").arg(dataPath, data.errorString()));
    QStringList problems;
    const QList<QStringList> rows = platform::readTableFile(data.readAll(), dataPath, form, &problems);
    if (!problems.isEmpty())
        return fail(problems.join(QLatin1Char('\n')));
    return write(database, form, rows);
}

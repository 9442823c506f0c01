// Builds a lookup database of the program folder from its text data in content/, at
// build time. A file that breaks its table's rules fails the build, each problem named by
// file and line.
//
//   velmora_build_table TABLE DATA_FILE NAMES_FILE DATABASE

#include "tools/calorie_table.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <cstdio>

using namespace velmora;

namespace {

int fail(const QString& what) {
    QTextStream(stderr) << what << '\n';
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 4)
        return fail(QStringLiteral("usage: velmora_build_table TABLE DATA_FILE NAMES_FILE DATABASE"));
    const QString& table = args.at(0);
    const QString& dataPath = args.at(1);
    const QString& namesPath = args.at(2);
    const QString& database = args.at(3);

    QFile names(namesPath);
    if (!names.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1: %2").arg(namesPath, names.errorString()));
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
    QString error;
    if (!platform::writeTableDatabase(database, form, rows, &error))
        return fail(QStringLiteral("%1: %2").arg(database, error));
    return 0;
}

// The nutritional therapy lookup, offscreen: the time to open its window (the table read
// and the first record decoded, the window painted), to find an affliction picked in the
// list, to step to the next record with the arrow, and to hand the report to the print
// preview, each until the window concerned is painted. Prints the median and the slowest
// of each over many runs.
#include "app.h"
#include "platform/forms.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTextStream>

#include <algorithm>

namespace {

using velmora::platform::Form;
using velmora::platform::Forms;

struct Series {
    QString what;
    QList<double> ms;
};

void report(QTextStream& out, Series series) {
    std::sort(series.ms.begin(), series.ms.end());
    out << QStringLiteral("%1: median %2 ms, slowest %3 ms over %4 runs\n")
               .arg(series.what, -12)
               .arg(series.ms.at(series.ms.size() / 2), 0, 'f', 3)
               .arg(series.ms.last(), 0, 'f', 3)
               .arg(series.ms.size());
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    velmora::registerAllWindows();
    Forms& forms = Forms::instance();
    QTextStream out(stdout);

    Series open{"open", {}};
    Series find{"find", {}};
    Series step{"arrow step", {}};
    Series print{"report", {}};
    const int runs = 50;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        Form* window = forms.open("frmNutritionTherapy");
        window->grab();
        open.ms.append(timer.nsecsElapsed() / 1e6);

        auto* list = window->findChild<QListWidget*>("lstAfflictions");
        timer.restart();
        list->setCurrentRow((run * 7) % 48);  // the entries that have records
        window->grab();
        find.ms.append(timer.nsecsElapsed() / 1e6);

        auto* next = window->findChild<QAbstractButton*>("datNext");
        for (int i = 0; i < 20; ++i) {
            timer.restart();
            next->click();
            window->grab();
            step.ms.append(timer.nsecsElapsed() / 1e6);
        }

        auto* printButton = window->findChild<QAbstractButton*>("cmdPrint");
        timer.restart();
        printButton->click();
        forms.find("frmPrint")->grab();
        print.ms.append(timer.nsecsElapsed() / 1e6);
        forms.close("frmPrint");
        forms.close("frmNutritionTherapy");
    }
    report(out, open);
    report(out, find);
    report(out, step);
    report(out, print);
    return 0;
}

// The food counter, offscreen: the time to open its window (the table read and the
// window painted), to find a food picked in the list, and to step to the next record
// with the arrow, each until the window is painted again. Prints the median and the
// slowest of each over many runs.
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
    const int runs = 50;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        Form* window = forms.open("frmCalories");
        window->grab();
        open.ms.append(timer.nsecsElapsed() / 1e6);

        auto* list = window->findChild<QListWidget*>("lstCalories");
        timer.restart();
        list->setCurrentRow((run * 37) % list->count());
        window->grab();
        find.ms.append(timer.nsecsElapsed() / 1e6);

        auto* next = window->findChild<QAbstractButton*>("datNext");
        for (int i = 0; i < 20; ++i) {
            timer.restart();
            next->click();
            window->grab();
            step.ms.append(timer.nsecsElapsed() / 1e6);
        }
        forms.close("frmCalories");
    }
    report(out, open);
    report(out, find);
    report(out, step);
    return 0;
}

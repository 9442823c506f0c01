// The nutritional therapy lookup, offscreen: the time to open its window (the table read
// and the first record decoded, the window painted), to find an affliction picked in the
// list, to step to the next record with the arrow, and to hand the report to the print
// preview, each until the window concerned is painted. Prints the median and the slowest
// of each over many runs.
#include "app.h"
#include "bench_support.h"

#include <QApplication>

using velmora::bench::elapsedMs;
using velmora::platform::Form;
using velmora::platform::Forms;

int main(int argc, char* argv[]) {
    velmora::bench::useUserScreen();
    QApplication app(argc, argv);
    velmora::registerAllWindows();
    Forms& forms = Forms::instance();
    QTextStream out(stdout);

    velmora::bench::LookupTimings timings;
    velmora::bench::Series print{"report", {}};
    const int runs = 50;
    for (int run = 0; run < runs; ++run) {
        // The entries that have records.
        Form* window = timings.measure("frmNutritionTherapy", "lstAfflictions", [run](int) { return (run * 7) % 48; });

        auto* printButton = window->findChild<QAbstractButton*>("cmdPrint");
        QElapsedTimer timer;
        timer.start();
        printButton->click();
        velmora::bench::untilShown(forms.find("frmPrint"));
        print.ms.append(elapsedMs(timer));
        forms.close("frmPrint");
        forms.close("frmNutritionTherapy");
    }
    timings.reportAll(out);
    velmora::bench::report(out, print);
    return 0;
}

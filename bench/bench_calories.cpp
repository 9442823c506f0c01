// The food counter, offscreen: the time to open its window (the table read and the
// window painted), to find a food picked in the list, and to step to the next record
// with the arrow, each until the window is painted again. Prints the median and the
// slowest of each over many runs.
#include "app.h"
#include "bench_support.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    velmora::bench::useUserScreen();
    QApplication app(argc, argv);
    velmora::registerAllWindows();
    QTextStream out(stdout);

    velmora::bench::LookupTimings timings;
    const int runs = 50;
    for (int run = 0; run < runs; ++run) {
        timings.measure("frmCalories", "lstCalories", [run](int lines) { return (run * 37) % lines; });
        velmora::platform::Forms::instance().close("frmCalories");
    }
    timings.reportAll(out);
    return 0;
}

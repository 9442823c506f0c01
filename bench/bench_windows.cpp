// Opens and closes every registered window, offscreen, and reports the time from the
// request to the shown window (slowest and median) and the peak memory of the process
// after every window has been opened once.
#include "app.h"
#include "platform/forms.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <sys/resource.h>

#include <algorithm>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    velmora::registerAllWindows();
    velmora::platform::Forms& forms = velmora::platform::Forms::instance();
    QTextStream out(stdout);

    struct Timing {
        QString name;
        double ms;
    };
    QList<Timing> timings;
    const QStringList names = forms.registeredNames();
    for (const QString& name : names) {
        QElapsedTimer timer;
        timer.start();
        velmora::platform::Form* form = forms.open(name);
        QCoreApplication::processEvents();  // until it is laid out and painted
        const double ms = timer.nsecsElapsed() / 1e6;
        if (form)
            timings.append({name, ms});
        forms.close(name);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (timings.isEmpty())
        return 1;
    std::sort(timings.begin(), timings.end(), [](const Timing& a, const Timing& b) { return a.ms < b.ms; });
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    out << "windows opened:   " << timings.size() << "\n";
    out << "median to shown:  " << QString::number(timings[timings.size() / 2].ms, 'f', 2) << " ms\n";
    out << "slowest to shown: " << QString::number(timings.last().ms, 'f', 2) << " ms (" << timings.last().name
        << ")\n";
    out << "peak memory:      " << usage.ru_maxrss / 1024 << " MiB\n";
    return 0;
}

// Opens and closes every registered window, offscreen, and reports the time
// from the request to the painted window (slowest and median), beside the time
// to set and paint as many plain labels as the window has in a window of its
// size, and the peak memory of the process after every window has been opened
// once. Windows named on the command line are reported one by one as well: the
// first opening (which reads the description) and the median of further
// openings, against a blank window of the same size shown and painted.
#include "app.h"
#include "platform/forms.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTextStream>

#include <sys/resource.h>

#include <algorithm>
#include <utility>

namespace {

// Milliseconds to set the text of `count` plain labels in a shown window of
// `size` and paint it: the least that showing a window of that many texts
// costs.
double plainLabels(int count, QSize size) {
    QWidget window;
    window.resize(size);
    QList<QLabel*> labels;
    for (int i = 0; i < count; ++i)
        labels.append(new QLabel(&window));
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i) {
        labels[i]->setGeometry(10 + (i % 4) * 180, (10 + (i / 4) * 22) % std::max(size.height(), 1), 170, 20);
        labels[i]->setText(QStringLiteral("Label %1").arg(i));
    }
    window.show();
    window.grab();
    return timer.nsecsElapsed() / 1e6;
}

// Milliseconds to show and paint an empty window of `size`.
double blankWindow(QSize size) {
    QElapsedTimer timer;
    timer.start();
    QWidget window;
    window.resize(size);
    window.show();
    window.grab();
    return timer.nsecsElapsed() / 1e6;
}

double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

// Milliseconds from the request to the painted window `name`, and its size.
std::pair<double, QSize> openPainted(const QString& name) {
    velmora::platform::Forms& forms = velmora::platform::Forms::instance();
    QElapsedTimer timer;
    timer.start();
    velmora::platform::Form* form = forms.open(name);
    if (form)
        form->grab();
    const double ms = timer.nsecsElapsed() / 1e6;
    const QSize size = form ? form->size() : QSize();
    forms.close(name);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return {ms, size};
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    velmora::registerAllWindows();
    velmora::platform::Forms& forms = velmora::platform::Forms::instance();
    QTextStream out(stdout);

    struct Timing {
        QString name;
        double ms;
        double baselineMs;
    };
    QList<Timing> timings;
    const QStringList names = forms.registeredNames();
    for (const QString& name : names) {
        QElapsedTimer timer;
        timer.start();
        velmora::platform::Form* form = forms.open(name);
        if (form)
            form->grab();  // painted, as the user waits for it
        const double ms = timer.nsecsElapsed() / 1e6;
        if (form)
            timings.append({name, ms, plainLabels(int(form->findChildren<QLabel*>().size()), form->size())});
        forms.close(name);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (timings.isEmpty())
        return 1;
    std::sort(timings.begin(), timings.end(), [](const Timing& a, const Timing& b) { return a.ms < b.ms; });
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    out << "windows opened:   " << timings.size() << "\n";
    const auto report = [&](const char* what, const Timing& t) {
        out << what << QString::number(t.ms, 'f', 2) << " ms (" << t.name
            << "; plain labels set and painted: " << QString::number(t.baselineMs, 'f', 2) << " ms)\n";
    };
    report("median to painted:  ", timings[timings.size() / 2]);
    report("slowest to painted: ", timings.last());
    out << "peak memory:      " << usage.ru_maxrss / 1024 << " MiB\n";

    for (const QString& name : app.arguments().mid(1)) {
        const auto first = std::find_if(timings.begin(), timings.end(),
                                        [&](const Timing& t) { return t.name == name; });
        if (first == timings.end()) {
            out << name << ": no such window\n";
            continue;
        }
        QList<double> again;
        QList<double> blank;
        for (int i = 0; i < 9; ++i) {
            const auto [ms, size] = openPainted(name);
            again.append(ms);
            blank.append(blankWindow(size));
        }
        out << name << ": first opening " << QString::number(first->ms, 'f', 2) << " ms, then (median of "
            << again.size() << ") " << QString::number(median(again), 'f', 2)
            << " ms; a blank window of the same size shown and painted: " << QString::number(median(blank), 'f', 2)
            << " ms\n";
    }
    return 0;
}

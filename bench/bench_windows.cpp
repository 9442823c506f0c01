// Opens every registered window, offscreen, and times what a user waits for: from the open
// call until the window's whole content is visible (a page whose content waits behind its
// resize guard counts until it shows) and painted. Each window is timed cold (its first
// opening in this process, which reads its description) and warm (the median of later
// openings), each beside a blank widget of the same size shown and painted in the same
// run, and reported as the ratio to it and the milliseconds above it. Windows whose
// content is not visible at their first paint are named.
#include "app.h"
#include "bench_support.h"
#include "platform/forms.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>

namespace {

using velmora::bench::elapsedMs;
using velmora::platform::Form;
using velmora::platform::Forms;

struct Opening {
    double ms = 0;
    QSize size;
    bool contentAtOnce = true;  // the content was visible when the window first painted
};

// Opens `name`, waits until its content shows, paints it whole; closes it again.
Opening open(const QString& name) {
    Opening result;
    QElapsedTimer timer;
    timer.start();
    Form* window = Forms::instance().open(name);
    if (!window)
        return result;
    QWidget* content = window->findChild<QWidget*>(QStringLiteral("fraResize"));
    result.contentAtOnce = !content || content->isVisible();
    while (content && !content->isVisible())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    window->repaint();
    result.ms = elapsedMs(timer);
    result.size = window->size();
    Forms::instance().close(name);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return result;
}

// A blank widget of `size` shown and painted.
double blank(QSize size) {
    QElapsedTimer timer;
    timer.start();
    QWidget window;
    window.resize(size);
    window.show();
    window.repaint();
    return elapsedMs(timer);
}

double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

struct Row {
    QString name;
    double cold, coldBlank, warm, warmBlank;
};

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    velmora::registerAllWindows();
    QTextStream out(stdout);
    const QStringList names = argc > 1 ? app.arguments().mid(1) : Forms::instance().registeredNames();

    QList<Row> rows;
    QStringList late;
    for (const QString& name : names) {
        const Opening first = open(name);
        if (first.size.isEmpty())
            continue;
        if (!first.contentAtOnce)
            late.append(name);
        const double firstBlank = blank(first.size);
        QList<double> again, againBlank;
        for (int i = 0; i < 7; ++i) {
            again.append(open(name).ms);
            againBlank.append(blank(first.size));
        }
        rows.append({name, first.ms, firstBlank, median(again), median(againBlank)});
    }
    if (rows.isEmpty())
        return 1;

    const auto column = [&](const char* what, auto above, auto ratio) {
        QList<Row> sorted = rows;
        std::sort(sorted.begin(), sorted.end(), [&](const Row& a, const Row& b) { return above(a) < above(b); });
        const Row& mid = sorted[sorted.size() / 2];
        const Row& worst = sorted.last();
        out << QStringLiteral("%1: above a blank window median %2 ms (%3x), worst %4 ms (%5x, %6)\n")
                   .arg(QString::fromLatin1(what), -6)
                   .arg(above(mid), 0, 'f', 2)
                   .arg(ratio(mid), 0, 'f', 2)
                   .arg(above(worst), 0, 'f', 2)
                   .arg(ratio(worst), 0, 'f', 2)
                   .arg(worst.name);
    };
    out << "windows: " << rows.size() << "\n";
    column(
        "cold", [](const Row& r) { return r.cold - r.coldBlank; }, [](const Row& r) { return r.cold / r.coldBlank; });
    column(
        "warm", [](const Row& r) { return r.warm - r.warmBlank; }, [](const Row& r) { return r.warm / r.warmBlank; });
    out << "content not visible at the first paint: " << (late.isEmpty() ? QStringLiteral("none") : late.join(", "))
        << "\n";
    if (argc > 1) {
        for (const Row& r : rows)
            out << r.name
                << QStringLiteral(": cold %1 ms (blank %2), warm %3 ms (blank %4)\n")
                       .arg(r.cold, 0, 'f', 2)
                       .arg(r.coldBlank, 0, 'f', 2)
                       .arg(r.warm, 0, 'f', 2)
                       .arg(r.warmBlank, 0, 'f', 2);
    }
    return 0;
}

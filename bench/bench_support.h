// What the benchmarks share: a series of timings with its report, and the timings of a
// lookup window (a list of records stepped through with the arrows of its data control).
#pragma once

#include "platform/forms.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QList>
#include <QListWidget>
#include <QString>
#include <QTextStream>

#include <algorithm>
#include <functional>

namespace velmora::bench {

struct Series {
    QString what;
    QList<double> ms;
};

// The milliseconds since `timer` started.
inline double elapsedMs(const QElapsedTimer& timer) { return timer.nsecsElapsed() / 1e6; }

// Prints the median and the slowest of `series`, its name padded to `width` characters.
inline void report(QTextStream& out, Series series, int width = 12) {
    if (series.ms.isEmpty()) {
        out << series.what << ": no runs\n";
        return;
    }
    std::sort(series.ms.begin(), series.ms.end());
    out << QStringLiteral("%1: median %2 ms, slowest %3 ms over %4 runs\n")
               .arg(series.what, -width)
               .arg(series.ms.at(series.ms.size() / 2), 0, 'f', 3)
               .arg(series.ms.last(), 0, 'f', 3)
               .arg(series.ms.size());
}

// A lookup window timed as a user meets it, each step until the window is painted again:
// opening it (the table read and the window painted), finding a record picked in its
// list, and stepping to the next record with the arrow.
struct LookupTimings {
    Series open{"open", {}};
    Series find{"find", {}};
    Series step{"arrow step", {}};

    // One run: opens the window `name`, picks the line `row(lines)` of its list `list`
    // of `lines` lines, then steps 20 times. The window stays open.
    platform::Form* measure(const QString& name, const QString& list, const std::function<int(int)>& row) {
        QElapsedTimer timer;
        timer.start();
        platform::Form* window = platform::Forms::instance().open(name);
        window->grab();
        open.ms.append(elapsedMs(timer));

        auto* lines = window->findChild<QListWidget*>(list);
        timer.restart();
        lines->setCurrentRow(row(lines->count()));
        window->grab();
        find.ms.append(elapsedMs(timer));

        auto* next = window->findChild<QAbstractButton*>("datNext");
        for (int i = 0; i < 20; ++i) {
            timer.restart();
            next->click();
            window->grab();
            step.ms.append(elapsedMs(timer));
        }
        return window;
    }
    void reportAll(QTextStream& out) const {
        report(out, open);
        report(out, find);
        report(out, step);
    }
};

}  // namespace velmora::bench

// What the benchmarks share: the screen they run on, the wait until a window is on the
// screen and painted, a series of timings with its report, and the timings of a lookup
// window (a list of records stepped through with the arrows of its data control).
#pragma once

#include "platform/event_loop.h"
#include "platform/forms.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QList>
#include <QListWidget>
#include <QString>
#include <QTextStream>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <unistd.h>

#include <algorithm>
#include <functional>

namespace velmora::bench {

// Puts the benchmark on a screen of a user's size, before the application is made: Qt's
// offscreen platform with one screen of VELMORA_BENCH_SCREEN ("3840x2160"; 1920x1080 when
// it is not set), so that a maximized window is as large as it is on the user's desktop.
// A platform already chosen in QT_QPA_PLATFORM (a real desktop, or the screen a parent
// benchmark passed to its child processes) is left as it is. Returns the screen, as
// "offscreen 1920x1080" or the platform's name. The event loop is the program's.
inline QString useUserScreen() {
    platform::useQtEventLoop();
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return qEnvironmentVariable("QT_QPA_PLATFORM").section(QLatin1Char(':'), 0, 0) +
               (qEnvironmentVariableIsSet("VELMORA_BENCH_SCREEN")
                    ? QLatin1Char(' ') + qEnvironmentVariable("VELMORA_BENCH_SCREEN")
                    : QString());
    QString size = qEnvironmentVariable("VELMORA_BENCH_SCREEN", QStringLiteral("1920x1080"));
    const QStringList sides = size.split(QLatin1Char('x'));
    const int width = sides.value(0).toInt(), height = sides.value(1).toInt();
    if (sides.size() != 2 || width <= 0 || height <= 0)
        qFatal("VELMORA_BENCH_SCREEN should read WIDTHxHEIGHT, as 1920x1080");
    // One file per size and user, written whole: benchmarks run side by side may share it.
    const QString path = QDir::temp().filePath(
        QStringLiteral("velmora-bench-screen-%1-%2.json").arg(size).arg(getuid()));
    const QString part = path + QStringLiteral(".%1").arg(QCoreApplication::applicationPid());
    QFile file(part);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write the screen's configuration %s", qPrintable(part));
    file.write(QStringLiteral("{\"screens\": [{\"name\": \"bench\", \"x\": 0, \"y\": 0, \"width\": %1, "
                              "\"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}\n")
                   .arg(width)
                   .arg(height)
                   .toUtf8());
    file.close();
    QFile::remove(path);
    QFile::rename(part, path);
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(path));
    qputenv("VELMORA_BENCH_SCREEN", size.toLatin1());
    return QStringLiteral("offscreen ") + size;
}

// Runs the event loop until `window` has come on the screen and painted; when its content
// `content` is hidden then, until the content has shown and painted too. At most 5 s.
class UntilPainted : public QObject {
public:
    explicit UntilPainted(QWidget* window, QWidget* content = nullptr) : window_(window), content_(content) {
        window->windowHandle()->installEventFilter(this);
        if (content)
            content->installEventFilter(this);
    }
    // Whether the content showed at the first paint.
    bool run() {
        QTimer::singleShot(5000, &loop_, &QEventLoop::quit);
        loop_.exec();
        return contentAtFirst_;
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!exposed_ && watched == window_->windowHandle() && event->type() == QEvent::Expose &&
            window_->windowHandle()->isExposed()) {
            exposed_ = true;
            contentAtFirst_ = !content_ || content_->isVisible();
            // The window paints as this event is handled, before the loop ends.
            if (contentAtFirst_)
                loop_.quit();
        } else if (exposed_ && !contentAtFirst_ && watched == content_ && event->type() == QEvent::Paint) {
            loop_.quit();
        }
        return false;
    }

private:
    QWidget* window_;
    QWidget* content_;
    QEventLoop loop_;
    bool exposed_ = false;
    bool contentAtFirst_ = true;
};

// Paints on the screen what a step changed in `window`, as the event loop would: the
// layout requests and updates posted are handled, then the window's changed parts are
// painted into its backing store and flushed. Only what changed is painted, as on screen
// (a grab would draw the whole window).
inline void repaintedNow(QWidget* window) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(window, &request);
}

// Waits until `window`, just shown, is on the screen and painted.
inline void untilShown(QWidget* window) {
    if (window->windowHandle() && window->windowHandle()->isExposed())
        repaintedNow(window);
    else
        UntilPainted(window).run();
}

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

// A lookup window timed as a user meets it, each step until the window is painted again on
// the screen:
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
        untilShown(window);
        open.ms.append(elapsedMs(timer));

        auto* lines = window->findChild<QListWidget*>(list);
        timer.restart();
        lines->setCurrentRow(row(lines->count()));
        repaintedNow(window);
        find.ms.append(elapsedMs(timer));

        auto* next = window->findChild<QAbstractButton*>("datNext");
        for (int i = 0; i < 20; ++i) {
            timer.restart();
            next->click();
            repaintedNow(window);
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

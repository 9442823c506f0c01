// Opens the windows as a user does and times what the user waits for: from the open call
// until the window is on the screen with its whole content painted (a page whose content
// waits behind its resize guard counts until the content shows and has painted). As the
// program runs: its main menu on the screen, as it starts, and every window its buttons lead
// to opened over it (Forms::open, as a button does, the event loop running), in the default
// placement (pages maximized). Each window is opened eleven times in a row: cold (its first
// opening in this process, which reads its description and draws or reads back its
// pictures) and warm (the median of the ten after it, which is what a user going from page
// to page and back waits for). Each opening is followed by a blank window of the same size
// and state shown and painted in the same process, its floor; the figures are the
// milliseconds above it and the ratio to it.
//
// It runs on Qt's offscreen screen of 800 x 800 (VELMORA_BENCH_SCREEN for another size).
// Before each opening, and each blank window, the program rests as it does while a user
// reads a page (restAsAUser()). Earlier versions missed what a user pays: opened back to
// back, a window found the heap the last opening had freed, so that allocating and filling
// a whole picture's image at each opening cost next to nothing; each window was opened
// over no menu, in two placements in turn, and with the windows no button leads to.
//
//   bench_windows [NAME...]     the windows named (those the menu leads to without a name),
//                               each on a line, with the median over them and the windows
//                               more than 8 ms above their floor
//   bench_windows --placement 0 [NAME...]  the same at design size (placement mode 0)
//   bench_windows --fills NAME...  how many window areas of background each window named
//                               fills as it is painted whole, warm and maximized (1: each
//                               pixel once)
//   bench_windows --menu-picture  the menu's large picture at the size it has maximized:
//                               drawn from its file beside read back from the cache folder
//   bench_windows --start-up    start-up: the main menu opened in a fresh process, beside
//                               a bare window of its size, state and title in a fresh process
#include "app.h"
#include "bench_support.h"
#include "description/reader.h"
#include "page/form_builder.h"
#include "page/kept_drawings.h"
#include "page/page.h"
#include "page/placement.h"
#include "page/program_style.h"
#include "platform/forms.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPaintEvent>
#include <QProcess>
#include <QTextStream>

#include <time.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>

namespace {

using velmora::bench::elapsedMs;
using velmora::bench::UntilPainted;
using velmora::platform::Form;
using velmora::platform::Forms;
namespace placement = velmora::page::placement;

// The processor time this process has taken so far, loading included, in milliseconds:
// unlike the time on the clock it hardly grows when other programs keep the machine busy.
double cpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The processor time this thread has taken so far, in milliseconds: what the window costs
// the program, hardly changed when other programs keep the machine busy.
double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// What the program does while a user reads a page before opening the next: a second after
// the last close it gives the heap freed back to the system (Forms), so that what a window
// then allocates is memory the system must hand out and clear anew. Opened back to back,
// the windows would find the heap the last one freed and hide that cost.
void restAsAUser() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

struct Opening {
    double ms = 0;
    double cpu = 0;  // processor time of the thread
    QSize size;
    bool maximized = false;
    bool contentAtOnce = true;  // the content was visible when the window first painted
};

// Opens `name` in the placement mode set, waits until it is painted whole; closes it again.
Opening open(const QString& name) {
    restAsAUser();
    Opening result;
    QElapsedTimer timer;
    timer.start();
    const double cpuBefore = threadCpuMs();
    Form* window = Forms::instance().open(name);
    if (!window)
        return result;
    UntilPainted painted(window, window->findChild<QWidget*>(QStringLiteral("fraResize")));
    result.contentAtOnce = painted.run();
    result.ms = elapsedMs(timer);
    result.cpu = threadCpuMs() - cpuBefore;
    result.size = window->size();
    result.maximized = window->windowState() & Qt::WindowMaximized;
    Forms::instance().close(name);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return result;
}

struct Timing {
    double ms = 0;
    double cpu = 0;
};

// A blank window of `opening`'s size and state shown until it has painted.
Timing blank(const Opening& opening) {
    restAsAUser();
    QElapsedTimer timer;
    timer.start();
    const double cpuBefore = threadCpuMs();
    QWidget window;
    if (opening.maximized)
        window.setWindowState(Qt::WindowMaximized);
    else
        window.resize(opening.size);
    window.show();
    UntilPainted(&window).run();
    return {elapsedMs(timer), threadCpuMs() - cpuBefore};
}

double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

// Counts the pixels of background filled as widgets paint: a window's own, and those of
// the controls that fill theirs (Qt fills the part of a widget's paint region that its
// opaque children do not cover).
class FillCounter : public QObject {
public:
    qint64 pixels = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            const auto* w = static_cast<QWidget*>(watched);
            if (qEnvironmentVariableIsSet("FILLDEBUG"))
                qWarning() << "paint" << w->objectName() << w->metaObject()->className()
                           << static_cast<QPaintEvent*>(event)->region().boundingRect()
                           << static_cast<QPaintEvent*>(event)->region().rectCount();
            if (w->isWindow() || w->autoFillBackground()) {
                qint64 here = 0;
                for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
                    here += qint64(r.width()) * r.height();
                pixels += here;
                if (qEnvironmentVariableIsSet("FILLDEBUG"))
                    qWarning() << w->objectName() << w->metaObject()->className() << here << w->size();
            }
        }
        return false;
    }
};

int reportFills(QTextStream& out, const QStringList& names) {
    placement::setModeText(QString::fromLatin1(placement::kMaximized));
    for (const QString& name : names) {
        open(name);  // cold: its description read
        FillCounter counter;
        qApp->installEventFilter(&counter);
        Form* window = Forms::instance().open(name);
        if (!window)
            return 1;
        UntilPainted(window, window->findChild<QWidget*>(QStringLiteral("fraResize"))).run();
        qApp->removeEventFilter(&counter);
        int filling = 0;
        for (const QWidget* w : window->findChildren<QWidget*>()) {
            filling += w->autoFillBackground() && w->isVisible();
            if (qEnvironmentVariableIsSet("FILLDEBUG") && w->isVisible() &&
                (w->autoFillBackground() || w->testAttribute(Qt::WA_OpaquePaintEvent) ||
                 w->testAttribute(Qt::WA_NoSystemBackground)))
                qWarning() << "opaque?" << w->objectName() << w->metaObject()->className() << w->geometry()
                           << w->autoFillBackground() << w->testAttribute(Qt::WA_OpaquePaintEvent);
        }
        out << QStringLiteral("%1 at %2x%3: %4 window areas of background filled; %5 visible controls fill\n")
                   .arg(name)
                   .arg(window->width())
                   .arg(window->height())
                   .arg(double(counter.pixels) / (double(window->width()) * window->height()), 0, 'f', 2)
                   .arg(filling);
        Forms::instance().close(name);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return 0;
}

// How many times a window is opened again after its first opening.
constexpr int kWarmOpenings = 10;

// The windows that open from `action`.
QStringList opened(const velmora::description::Action& action) {
    using Kind = velmora::description::Action::Kind;
    QStringList names;
    if (action.kind == Kind::Open || action.kind == Kind::Next || action.kind == Kind::CloseThenOpen ||
        action.kind == Kind::Code)
        names.append(action.target);
    for (const auto& step : action.steps) {
        if (step.does == velmora::description::Action::Step::Does::Open)
            names.append(step.name);
    }
    return names;
}

void collectOpened(const QList<velmora::description::ResolvedControl>& controls, QStringList& into) {
    for (const auto& c : controls) {
        into += opened(c.action);
        collectOpened(c.controls, into);
    }
}

// The windows a user reaches from the main menu's buttons: those they open, and those the
// buttons, links and menus of those open in turn, in the order met.
QStringList windowsFromTheMenu() {
    const QString menu = QStringLiteral("frmMenu");
    const QStringList registered = Forms::instance().registeredNames();
    QStringList found{menu};
    for (qsizetype at = 0; at < found.size(); ++at) {
        const velmora::description::BuiltInForm form = velmora::description::builtInForm(found[at]);
        if (!form)
            continue;
        QStringList next;
        collectOpened(form->controls, next);
        for (const auto& entry : form->menu)
            next += opened(entry.action);
        for (const QString& name : std::as_const(next)) {
            if (!name.isEmpty() && registered.contains(name) && !found.contains(name))
                found.append(name);
        }
    }
    found.removeFirst();
    return found;
}

struct Row {
    QString name;
    double cold, coldBlank, warm, warmBlank;
    QSize size;
    double warmCpu, warmBlankCpu;
};

// One placement mode's report: the median and worst window above its floor, cold and
// warm, with the windows over the aims.
void report(QTextStream& out, const QList<Row>& rows, bool withCold) {
    const auto column = [&](const char* what, auto above, auto ratio, double aim) {
        QList<Row> sorted = rows;
        std::sort(sorted.begin(), sorted.end(), [&](const Row& a, const Row& b) { return above(a) < above(b); });
        const Row& mid = sorted[sorted.size() / 2];
        const Row& worst = sorted.last();
        out << QStringLiteral("  %1: above a blank window median %2 ms (%3x), worst %4 ms (%5x, %6)\n")
                   .arg(QString::fromLatin1(what), -4)
                   .arg(above(mid), 0, 'f', 2)
                   .arg(ratio(mid), 0, 'f', 2)
                   .arg(above(worst), 0, 'f', 2)
                   .arg(ratio(worst), 0, 'f', 2)
                   .arg(worst.name);
        QStringList over;
        for (const Row& r : std::as_const(sorted)) {
            if (above(r) > aim)
                over.append(QStringLiteral("%1 %2").arg(r.name).arg(above(r), 0, 'f', 1));
        }
        out << QStringLiteral("        more than %1 ms above, %2 of %3: %4\n")
                   .arg(aim)
                   .arg(over.size())
                   .arg(rows.size())
                   .arg(over.isEmpty() ? QStringLiteral("none") : over.join(QStringLiteral(", ")));
    };
    if (withCold)
        column(
            "cold", [](const Row& r) { return r.cold - r.coldBlank; },
            [](const Row& r) { return r.cold / r.coldBlank; }, 16);
    column(
        "warm", [](const Row& r) { return r.warm - r.warmBlank; }, [](const Row& r) { return r.warm / r.warmBlank; },
        8);
    // The same in processor time, which a busy machine hardly changes.
    column(
        "warm, processor time", [](const Row& r) { return r.warmCpu - r.warmBlankCpu; },
        [](const Row& r) { return r.warmCpu / r.warmBlankCpu; }, 8);
}

}  // namespace

int main(int argc, char* argv[]) {
    // The screen the windows are timed on; the other measures stay on a user's screen, as
    // the other benchmarks are.
    const QByteArray first = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    const bool timingWindows = !first.startsWith("--") || first == "--placement";
    if (timingWindows && !qEnvironmentVariableIsSet("VELMORA_BENCH_SCREEN") &&
        !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("VELMORA_BENCH_SCREEN", "800x800");
    const QString screen = velmora::bench::useUserScreen();
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments().mid(1);
    // Start-up: a fresh process until the main menu (or, for the floor, a bare window of its
    // size) is on the screen and painted; the parent times it from the process's start
    // (loading included) until it says so.
    if (args.value(0) == QLatin1String("--blank-child")) {
        // The floor of the menu: a window of its title, size and state, nothing in it.
        QWidget window;
        window.setWindowTitle(QStringLiteral("Velmora"));
        if (qEnvironmentVariableIntValue("BENCH_MAXIMIZED"))
            window.setWindowState(Qt::WindowMaximized);
        else
            window.resize(qEnvironmentVariableIntValue("BENCH_W"), qEnvironmentVariableIntValue("BENCH_H"));
        window.show();
        UntilPainted(&window).run();
        out << cpuMs() << Qt::endl;
        return 0;
    }
    if (args.value(0) == QLatin1String("--start-up-child")) {
        // As the program starts (its look from the last start first, when there is one).
        velmora::page::useProgramStyle();
        velmora::registerAllWindows();
        auto* menu = qobject_cast<velmora::page::Page*>(velmora::openMainMenu());
        if (!menu)
            return 1;
        UntilPainted(menu).run();
        out << cpuMs() << ' ' << menu->width() << ' ' << menu->height() << ' ' << int(menu->isMaximized()) << Qt::endl;
        // What the program does once the menu is on the screen (making its controls, keeping
        // what it drew for the next start) runs before the process ends, as it would in the
        // program.
        QEventLoop settling;
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, &settling, [&] {
            if (!menu->lookPending())
                settling.quit();
        });
        check.start(10);
        QTimer::singleShot(10000, &settling, &QEventLoop::quit);
        settling.exec();
        return menu->lookPending() ? 1 : 0;
    }
    if (args.value(0) == QLatin1String("--menu-picture")) {
        velmora::page::useProgramStyle();
        velmora::registerAllWindows();
        Form* menu = Forms::instance().open(QStringLiteral("frmMenu"));
        UntilPainted(menu).run();
        const QString source = QStringLiteral(":/pictures/menu_large.svg");
        QSize size;
        for (const auto* picture : menu->findChildren<velmora::page::PictureWidget*>()) {
            if (picture->source() == source)
                size = picture->size();
        }
        QList<double> drawn, read;
        for (int i = 0; i < 21; ++i) {
            QFile::remove(velmora::page::keptDrawingFile(source, size));
            QElapsedTimer timer;
            timer.start();
            velmora::page::drawPicture(source, size);
            drawn.append(elapsedMs(timer));
            QCoreApplication::processEvents();  // kept
            timer.restart();
            velmora::page::drawPicture(source, size);
            read.append(elapsedMs(timer));
        }
        out << "screen: " << screen << "\n";
        out << QStringLiteral("menu picture at %1x%2: drawn %3 ms, read back %4 ms (medians of %5)\n")
                   .arg(size.width())
                   .arg(size.height())
                   .arg(median(drawn), 0, 'f', 2)
                   .arg(median(read), 0, 'f', 2)
                   .arg(drawn.size());
        return 0;
    }
    if (args.value(0) == QLatin1String("--start-up")) {
        // Fresh processes, the menu's and a bare window's taking turns.
        const auto run = [](const QString& what, const QSize& size, bool maximized, QByteArray* said) {
            QProcess child;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("BENCH_W", QString::number(size.width()));
            environment.insert("BENCH_H", QString::number(size.height()));
            environment.insert("BENCH_MAXIMIZED", QString::number(int(maximized)));
            child.setProcessEnvironment(environment);
            QElapsedTimer timer;
            timer.start();
            child.start(QCoreApplication::applicationFilePath(), {what});
            while (!child.canReadLine() && child.waitForReadyRead(60000)) {
            }
            const double ms = elapsedMs(timer);
            *said = child.readLine().trimmed();
            child.waitForFinished(60000);
            return ms;
        };
        QList<double> menu, bare, menuCpu, bareCpu;
        QSize size(800, 600);
        bool maximized = false;
        for (int i = 0; i < 15; ++i) {
            QByteArray said;
            menu.append(run("--start-up-child", size, maximized, &said));
            const QList<QByteArray> got = said.split(' ');
            if (got.size() != 4)
                return 1;
            menuCpu.append(got[0].toDouble());
            size = QSize(got[1].toInt(), got[2].toInt());
            maximized = got[3] == "1";
            bare.append(run("--blank-child", size, maximized, &said));
            bareCpu.append(said.toDouble());
        }
        out << "screen: " << screen << "\n";
        out << QStringLiteral(
                   "start-up: the menu painted in %1 ms, a bare window of its size and state in %2 ms (%3x); "
                   "medians of %4 fresh processes each, taking turns\n")
                   .arg(median(menu), 0, 'f', 2)
                   .arg(median(bare), 0, 'f', 2)
                   .arg(median(menu) / median(bare), 0, 'f', 2)
                   .arg(menu.size());
        out << QStringLiteral("  processor time until then: the menu %1 ms, the bare window %2 ms (%3x)\n")
                   .arg(median(menuCpu), 0, 'f', 2)
                   .arg(median(bareCpu), 0, 'f', 2)
                   .arg(median(menuCpu) / median(bareCpu), 0, 'f', 2);
        return 0;
    }

    velmora::page::useProgramStyle();
    velmora::registerAllWindows();
    if (args.value(0) == QLatin1String("--fills"))
        return reportFills(out, args.size() > 1 ? args.mid(1) : Forms::instance().registeredNames());
    QStringList names = args;
    QString mode = QString::fromLatin1(placement::kMaximized);
    if (names.value(0) == QLatin1String("--placement")) {
        mode = names.value(1);
        names = names.mid(2);
    }
    // The main menu as the program starts it, its controls made and its look kept, under
    // every window opened.
    placement::setModeText(QString::fromLatin1(placement::kMaximized));
    auto* menu = qobject_cast<velmora::page::Page*>(velmora::openMainMenu());
    if (!menu)
        return 1;
    UntilPainted(menu).run();
    for (QElapsedTimer settling; settling.start(), menu->lookPending();) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (settling.elapsed() > 10000)
            break;
    }
    if (names.isEmpty())
        names = windowsFromTheMenu();
    placement::setModeText(mode);
    QList<Row> rows;
    QStringList late;
    for (const QString& name : std::as_const(names)) {
        const Opening first = open(name);
        if (first.size.isEmpty())
            continue;
        const double firstBlank = blank(first).ms;
        if (!first.contentAtOnce)
            late.append(name);
        QList<double> again, againBlank, againCpu, againBlankCpu;
        for (int i = 0; i < kWarmOpenings; ++i) {
            const Opening opening = open(name);
            if (!opening.contentAtOnce && !late.contains(name))
                late.append(name);
            again.append(opening.ms);
            againCpu.append(opening.cpu);
            const Timing floor = blank(first);
            againBlank.append(floor.ms);
            againBlankCpu.append(floor.cpu);
        }
        rows.append({name, first.ms, firstBlank, median(again), median(againBlank), first.size, median(againCpu),
                     median(againBlankCpu)});
    }
    if (rows.isEmpty())
        return 1;

    out << "screen: " << screen << "\n";
    out << "windows: " << rows.size() << ", each opened " << 1 + kWarmOpenings << " times over the main menu\n";
    out << "placement mode " << mode
        << (mode == QLatin1String(placement::kMaximized) ? " (default, pages maximized)" : "") << ":\n";
    report(out, rows, true);
    out << "  content hidden at the first paint: "
        << (late.isEmpty() ? QStringLiteral("none") : late.join(QStringLiteral(", "))) << "\n";
    for (const Row& r : std::as_const(rows))
        out << "  " << r.name
            << QStringLiteral(
                   " at %6x%7: cold %1 ms (blank %2), warm %3 ms (blank %4, %5 above); "
                   "processor time warm %8 ms (blank %9)\n")
                   .arg(r.cold, 0, 'f', 2)
                   .arg(r.coldBlank, 0, 'f', 2)
                   .arg(r.warm, 0, 'f', 2)
                   .arg(r.warmBlank, 0, 'f', 2)
                   .arg(r.warm - r.warmBlank, 0, 'f', 2)
                   .arg(r.size.width())
                   .arg(r.size.height())
                   .arg(r.warmCpu, 0, 'f', 2)
                   .arg(r.warmBlankCpu, 0, 'f', 2);
    return 0;
}

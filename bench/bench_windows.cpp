// Opens the windows as a user browses them and times what the user waits for: from the open
// call until the window is on the screen with its whole content painted (a page whose content
// waits behind its resize guard counts until the content shows and has painted). As the
// program runs: its main menu on the screen, as it starts, and every window its buttons lead
// to opened over it (Forms::open, as a button does, the event loop running), in the default
// placement (pages maximized). Each window is opened once (cold: its description read, its
// pictures drawn or read back), then the windows are opened in passes, one opening of each
// window a pass, so that a window opens again only after every other window has opened and
// closed, as a user going from page to page meets it. Each opening is followed by a blank
// window of the same size and state shown and painted in the same process, its floor; the
// figures are the milliseconds above it.
//
// Each measure runs in two fresh processes that share one cache folder, as a user's starts
// do: the first session finds it empty, as after installation, and the later one finds what
// the first kept, as every later start. And each runs twice: opening after opening, and after
// a pause of the reader before each opening and each blank window (restAsAUser()).
//
// It runs on Qt's offscreen screen of 800 x 800 (VELMORA_BENCH_SCREEN for another size).
//
//   bench_windows [--passes N] [NAME...]  the windows named (those the menu leads to without
//                               a name), N passes (5 without --passes); for each pause and
//                               session the median above the floor, the windows more than
//                               8 ms above theirs, and the slowest, then each window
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
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>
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

// The pages the system has handed this process so far: each a fault that clears a page of
// memory the process had not used or had given back.
long pagesFaultedIn() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// Whether the reader pauses before each opening (see restAsAUser()).
bool& pausing() {
    static bool pause = qEnvironmentVariableIntValue("VELMORA_BENCH_PAUSE") == 1;
    return pause;
}

// What the program does while a user reads a page before opening the next, when the reader
// pauses: a second after the last close it gives the heap freed back to the system (Forms),
// so that what a window then allocates is memory the system must hand out and clear anew.
// Without a pause, the windows find the heap the last one freed, as a user going quickly
// from page to page does.
void restAsAUser() {
#ifdef __GLIBC__
    if (pausing())
        malloc_trim(0);
#endif
}

struct Opening {
    double ms = 0;
    long faults = 0;  // pages faulted in
    QSize size;
    bool maximized = false;
    bool contentAtOnce = true;  // the content was visible when the window first painted
};

// Opens `name` in the placement mode set, waits until it is painted whole; closes it again.
Opening open(const QString& name) {
    restAsAUser();
    Opening result;
    const long faults = pagesFaultedIn();
    QElapsedTimer timer;
    timer.start();
    Form* window = Forms::instance().open(name);
    if (!window)
        return result;
    UntilPainted painted(window, window->findChild<QWidget*>(QStringLiteral("fraResize")));
    result.contentAtOnce = painted.run();
    result.ms = elapsedMs(timer);
    result.faults = pagesFaultedIn() - faults;
    result.size = window->size();
    result.maximized = window->windowState() & Qt::WindowMaximized;
    Forms::instance().close(name);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return result;
}

struct Blank {
    double ms = 0;
    long faults = 0;
};

// A blank window of `opening`'s size and state shown until it has painted.
Blank blank(const Opening& opening) {
    restAsAUser();
    const long faults = pagesFaultedIn();
    QElapsedTimer timer;
    timer.start();
    QWidget window;
    if (opening.maximized)
        window.setWindowState(Qt::WindowMaximized);
    else
        window.resize(opening.size);
    window.show();
    UntilPainted(&window).run();
    return {elapsedMs(timer), pagesFaultedIn() - faults};
}

template <typename T>
T median(QList<T> values) {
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

// One window's figures in one session.
struct Row {
    QString name;
    QSize size;
    double cold = 0, coldBlank = 0;    // its first opening, and a blank window after it
    double warm = 0, warmBlank = 0;    // medians over the passes
    long faults = 0, blankFaults = 0;  // pages faulted in: medians over the passes
    bool late = false;                 // its content hidden at a first paint
};

// One session: the main menu as the program starts it, every window in `names` opened once,
// then `passes` passes over them all; a line a window on standard output.
int runSession(QTextStream& out, QStringList names, int passes) {
    // The main menu as the program starts it, its controls made and its look kept, under
    // every window opened.
    const QString mode = placement::modeText();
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
    QList<Opening> firsts;
    for (const QString& name : std::as_const(names)) {
        const Opening first = open(name);
        if (first.size.isEmpty())
            continue;
        rows.append({name, first.size, first.ms, blank(first).ms, 0, 0, 0, 0, !first.contentAtOnce});
        firsts.append(first);
    }
    QList<QList<double>> opens(rows.size()), blanks(rows.size());
    QList<QList<long>> opensFaults(rows.size()), blanksFaults(rows.size());
    for (int pass = 0; pass < passes; ++pass) {
        for (qsizetype i = 0; i < rows.size(); ++i) {
            // The blank window first every other pass, so that neither always finds what
            // the other left.
            const auto blankOne = [&] {
                const Blank b = blank(firsts[i]);
                blanks[i].append(b.ms);
                blanksFaults[i].append(b.faults);
            };
            if (pass % 2 == 1)
                blankOne();
            const Opening opening = open(rows[i].name);
            opens[i].append(opening.ms);
            opensFaults[i].append(opening.faults);
            rows[i].late = rows[i].late || !opening.contentAtOnce;
            if (pass % 2 == 0)
                blankOne();
        }
    }
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        out << "window\t" << r.name << '\t' << r.size.width() << '\t' << r.size.height() << '\t' << r.cold << '\t'
            << r.coldBlank << '\t' << median(opens[i]) << '\t' << median(blanks[i]) << '\t' << int(r.late) << '\t'
            << median(opensFaults[i]) << '\t' << median(blanksFaults[i]) << '\n';
    }
    return rows.isEmpty() ? 1 : 0;
}

// The rows a session printed.
QList<Row> readSession(const QByteArray& printed) {
    QList<Row> rows;
    for (const QByteArray& line : printed.split('\n')) {
        const QList<QByteArray> f = line.split('\t');
        if (f.size() != 11 || f[0] != "window")
            continue;
        rows.append({QString::fromUtf8(f[1]), QSize(f[2].toInt(), f[3].toInt()), f[4].toDouble(), f[5].toDouble(),
                     f[6].toDouble(), f[7].toDouble(), f[9].toLong(), f[10].toLong(), f[8] == "1"});
    }
    return rows;
}

// A session's report: the median and the 90th percentile of the windows above their floor,
// the windows more than 8 ms above it, and the slowest.
void report(QTextStream& out, const QString& what, const QList<Row>& rows) {
    const auto above = [](const Row& r) { return r.warm - r.warmBlank; };
    QList<Row> sorted = rows;
    std::sort(sorted.begin(), sorted.end(), [&](const Row& a, const Row& b) { return above(a) > above(b); });
    QList<double> values;
    QList<double> colds;
    QList<long> faults;
    for (const Row& r : std::as_const(rows)) {
        values.append(above(r));
        colds.append(r.cold - r.coldBlank);
        faults.append(r.faults - r.blankFaults);
    }
    std::sort(faults.begin(), faults.end());
    std::sort(values.begin(), values.end());
    QStringList over, slowest, late;
    for (const Row& r : std::as_const(sorted)) {
        if (above(r) > 8)
            over.append(r.name);
        if (slowest.size() < 6)
            slowest.append(QStringLiteral("%1 %2").arg(r.name).arg(above(r), 0, 'f', 1));
        if (r.late)
            late.append(r.name);
    }
    out << QStringLiteral(
               "  %1: %2 windows, above a blank window median %3 ms, 90th percentile %4 ms, "
               "more than 8 ms above: %5; first openings median %6 ms above; pages faulted in above a "
               "blank window median %7, 90th percentile %8\n")
               .arg(what)
               .arg(rows.size())
               .arg(median(values), 0, 'f', 2)
               .arg(values[int(0.9 * double(values.size()))], 0, 'f', 2)
               .arg(over.size())
               .arg(median(colds), 0, 'f', 2)
               .arg(median(faults))
               .arg(faults[int(0.9 * double(faults.size()))]);
    out << "    slowest: " << slowest.join(QStringLiteral(", ")) << "\n";
    if (!late.isEmpty())
        out << "    content hidden at a first paint: " << late.join(QStringLiteral(", ")) << "\n";
}

}  // namespace

int main(int argc, char* argv[]) {
    // The screen the windows are timed on; the other measures stay on a user's screen, as
    // the other benchmarks are.
    const QByteArray first = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    const bool timingWindows = !first.startsWith("--") || first == "--placement" || first == "--passes" ||
                               first == "--one-session";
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
    int passes = 5;
    for (;;) {
        if (names.value(0) == QLatin1String("--placement")) {
            mode = names.value(1);
            names = names.mid(2);
        } else if (names.value(0) == QLatin1String("--passes")) {
            passes = std::max(1, names.value(1).toInt());
            names = names.mid(2);
        } else {
            break;
        }
    }
    // Not "--session": Qt takes that, and the word after it, as a session manager's.
    if (names.value(0) == QLatin1String("--one-session")) {
        placement::setModeText(mode);
        return runSession(out, names.mid(1), passes);
    }

    // Two sessions over one cache folder, without and with a pause before each opening.
    QList<QPair<QString, QList<Row>>> sessions;
    for (const bool pause : {false, true}) {
        QTemporaryDir home;
        if (!home.isValid())
            return 1;
        for (const char* session : {"first session", "later session"}) {
            QProcess child;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")));
            environment.insert("XDG_DATA_HOME", home.filePath(QStringLiteral("data")));
            environment.insert("VELMORA_BENCH_PAUSE", pause ? "1" : "0");
            child.setProcessEnvironment(environment);
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start(QCoreApplication::applicationFilePath(),
                        QStringList{"--placement", mode, "--passes", QString::number(passes), "--one-session"} + names);
            if (!child.waitForFinished(-1) || child.exitCode() != 0)
                return 1;
            const QList<Row> rows = readSession(child.readAllStandardOutput());
            if (rows.isEmpty())
                return 1;
            sessions.append({QStringLiteral("%1, %2").arg(pause ? "after a pause" : "without a pause",
                                                          QString::fromLatin1(session)),
                             rows});
        }
    }

    out << "screen: " << screen << "\n";
    out << "windows opened once, then in " << passes
        << " passes over all of them, one opening of each a pass, over the main menu\n";
    out << "placement mode " << mode
        << (mode == QLatin1String(placement::kMaximized) ? " (default, pages maximized)" : "") << ":\n";
    for (const auto& [what, rows] : std::as_const(sessions))
        report(out, what, rows);
    out << "each window, above its blank window (ms), as in the lines above:\n";
    const QList<Row>& listed = sessions.first().second;
    for (qsizetype i = 0; i < listed.size(); ++i) {
        out << "  " << listed[i].name
            << QStringLiteral(" at %1x%2:").arg(listed[i].size.width()).arg(listed[i].size.height());
        for (const auto& session : std::as_const(sessions)) {
            const Row* r = i < session.second.size() && session.second[i].name == listed[i].name ? &session.second[i]
                                                                                                 : nullptr;
            out << ' ' << (r ? QString::number(r->warm - r->warmBlank, 'f', 2) : QStringLiteral("-"));
        }
        out << QStringLiteral("; first opening %1 (blank %2)\n")
                   .arg(listed[i].cold, 0, 'f', 2)
                   .arg(listed[i].coldBlank, 0, 'f', 2);
    }
    return 0;
}

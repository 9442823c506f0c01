// Opens and closes every registered window many times, offscreen on a screen of the user's
// size (1920 x 1080, or VELMORA_BENCH_SCREEN), and reports the memory the process holds
// after one pass and after all passes, beside a bare Qt process that shows one window
// maximized on the same screen, as the pages show (this program run with --bare): the
// ratio of the two, and how much the
// passes after the first add, and what is kept for the windows once they are all closed.
// Each figure is taken after the program has rested a moment, as a user leaves it between
// pages, and says what the resident memory is made of (heap, files mapped).
#include "app.h"
#include "bench_support.h"
#include "description/reader.h"
#include "page/kept_drawings.h"
#include "page/program_style.h"
#include "platform/forms.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPixmapCache>
#include <QProcess>
#include <QTextStream>

#include <unistd.h>

#include <algorithm>
#include <functional>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Resident memory now, in MiB (not the peak: the peak would hide memory given back).
double residentMiB() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The peak of the resident memory so far, in MiB.
double peakMiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// The lines of /proc/self/status named `keys`, in MiB, as "RssAnon 12.3, RssFile 4.5".
QString statusFields(const QList<QByteArray>& keys) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return {};
    QStringList parts;
    for (const QByteArray& line : status.readAll().split('\n')) {
        for (const QByteArray& key : keys) {
            if (line.startsWith(QByteArray(key + ':')))
                parts.append(
                    QStringLiteral("%1 %2")
                        .arg(QString::fromLatin1(key))
                        .arg(line.mid(key.size() + 1).trimmed().split(' ').value(0).toDouble() / 1024.0, 0, 'f', 1));
        }
    }
    return parts.join(QStringLiteral(", "));
}

// The files mapped into the process that hold most resident memory, with the MiB of each.
QString largestMappedFiles(int count) {
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return {};
    QHash<QString, double> resident;
    QString file;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 5 && fields.value(0).contains('-') && !fields.value(0).endsWith(':'))
            file = fields.size() >= 6 ? QFileInfo(QString::fromLocal8Bit(fields.value(5))).fileName() : QString();
        else if (fields.value(0) == "Rss:" && !file.isEmpty() && !file.startsWith(QLatin1Char('[')))
            resident[file] += fields.value(1).toDouble() / 1024.0;
    }
    QList<std::pair<double, QString>> files;
    for (auto it = resident.cbegin(); it != resident.cend(); ++it)
        files.append({it.value(), it.key()});
    std::sort(files.begin(), files.end(), std::greater<>());
    QStringList parts;
    for (const auto& [mib, name] : files.mid(0, count))
        parts.append(QStringLiteral("%1 %2").arg(name).arg(mib, 0, 'f', 1));
    return parts.join(QStringLiteral(", "));
}

// The heap in use and the free heap the process still holds, in MiB.
QString heapFigures() {
#ifdef __GLIBC__
    const struct mallinfo2 info = mallinfo2();
    return QStringLiteral("in use %1, free but held %2")
        .arg(double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0), 0, 'f', 1)
        .arg(double(info.fordblks) / (1024.0 * 1024.0), 0, 'f', 1);
#else
    return QStringLiteral("unknown");
#endif
}

// Lets the program rest as a user does between pages, long enough for what follows the
// last close.
void restAMoment() {
    QElapsedTimer rest;
    rest.start();
    while (rest.elapsed() < velmora::platform::kRestBeforeGivingBackMs + 200)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

void openAndCloseEveryWindow(velmora::platform::Forms& forms, const QStringList& names) {
    for (const QString& name : names) {
        if (forms.open(name))
            QCoreApplication::processEvents();  // laid out and painted
        forms.close(name);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    const QString screen = velmora::bench::useUserScreen();
    QApplication app(argc, argv);
    if (app.arguments().value(1) == QLatin1String("--bare")) {
        // A bare Qt process: one window shown maximized and painted.
        QWidget window;
        window.setWindowTitle(QStringLiteral("Velmora"));
        window.setWindowState(Qt::WindowMaximized);
        window.show();
        velmora::bench::UntilPainted(&window).run();
        QTextStream(stdout) << residentMiB() << ' ' << peakMiB() << '\n'
                            << statusFields({"RssAnon", "RssFile", "RssShmem"}) << '\n';
        return 0;
    }
    velmora::registerAllWindows();
    if (!qEnvironmentVariableIsSet("VELMORA_PLAIN_STYLE"))  // to compare with Qt's own Fusion
        velmora::page::useProgramStyle();
    velmora::platform::Forms& forms = velmora::platform::Forms::instance();
    const QStringList names = forms.registeredNames();
    const int passes = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100;

    QProcess bareProcess;
    bareProcess.start(QApplication::applicationFilePath(), {"--bare"});
    bareProcess.waitForFinished(60000);
    const QList<QByteArray> bareLines = bareProcess.readAllStandardOutput().trimmed().split('\n');
    const QList<QByteArray> bare = bareLines.value(0).split(' ');
    const double bareResident = bare.value(0).toDouble(), barePeak = bare.value(1).toDouble();

    openAndCloseEveryWindow(forms, names);
    restAMoment();
    const double afterOne = residentMiB();
    const QString partsAfterOne = statusFields({"RssAnon", "RssFile", "RssShmem"});
    const QString heapAfterOne = heapFigures();
    const QString filesAfterOne = largestMappedFiles(24);
    const double peakAfterOne = peakMiB();
    for (int i = 1; i < passes; ++i)
        openAndCloseEveryWindow(forms, names);
    restAMoment();
    const double afterAll = residentMiB();

    QTextStream out(stdout);
    out << "screen:           " << screen << "\n";
    out << "windows:          " << names.size() << "\n";
    out << "bare Qt process:  " << QString::number(bareResident, 'f', 1) << " MiB (peak "
        << QString::number(barePeak, 'f', 1) << ")\n"
        << "  of which " << bareLines.value(1) << " MiB\n";
    out << "peak after one pass: " << QString::number(peakAfterOne, 'f', 1) << " MiB, "
        << QString::number(peakAfterOne / barePeak, 'f', 2) << "x the bare process\n";
    out << "after one pass:   " << QString::number(afterOne, 'f', 1) << " MiB, "
        << QString::number(afterOne / bareResident, 'f', 2) << "x the bare process\n";
    out << "  of which " << partsAfterOne << " MiB; heap " << heapAfterOne << " MiB\n";
    out << "  files mapped, the largest (MiB): " << filesAfterOne << "\n";
    out << "after all passes: " << QString::number(afterAll, 'f', 1) << " MiB (" << passes << " passes)\n";
    out << "growth:           " << QString::number(afterAll - afterOne, 'f', 1) << " MiB\n";
    out << "  of which " << statusFields({"RssAnon", "RssFile", "RssShmem"}) << " MiB; heap " << heapFigures()
        << " MiB\n";
    // What Qt's shared pixmap cache holds of it: the same figure once that cache is emptied.
    QPixmapCache::clear();
    restAMoment();
    out << "  without Qt's pixmap cache: " << QString::number(residentMiB(), 'f', 1) << " MiB; heap " << heapFigures()
        << " MiB\n";
    // What is kept for windows once they are closed.
    out << "kept when every window is closed: " << velmora::description::keptBuiltInForms().size()
        << " window descriptions, picture drawings held of "
        << QString::number(velmora::page::heldDrawingBytes() / 1024.0, 'f', 0) << " KiB (at most "
        << QString::number(velmora::page::kHeldDrawingBytes / 1024.0, 'f', 0) << ")\n";
    return 0;
}

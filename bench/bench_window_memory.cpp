// Opens and closes every registered window many times, offscreen, and reports the memory
// the process holds after one pass and after all passes, beside a bare Qt process that
// shows one window (this program run with --bare): the ratio of the two, and how much the
// passes after the first add. Reopening a window should reuse what was drawn for it before.
#include "app.h"
#include "page/program_style.h"
#include "platform/forms.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTextStream>

#include <unistd.h>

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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (app.arguments().value(1) == QLatin1String("--bare")) {
        // A bare Qt process: one window shown and painted.
        QWidget window;
        window.resize(792, 534);
        window.show();
        QCoreApplication::processEvents();
        QTextStream(stdout) << residentMiB() << ' ' << peakMiB() << '\n';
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
    const QList<QByteArray> bare = bareProcess.readAllStandardOutput().trimmed().split(' ');
    const double bareResident = bare.value(0).toDouble(), barePeak = bare.value(1).toDouble();

    openAndCloseEveryWindow(forms, names);
    const double afterOne = residentMiB();
    const double peakAfterOne = peakMiB();
    for (int i = 1; i < passes; ++i)
        openAndCloseEveryWindow(forms, names);
    const double afterAll = residentMiB();

    QTextStream out(stdout);
    out << "windows:          " << names.size() << "\n";
    out << "bare Qt process:  " << QString::number(bareResident, 'f', 1) << " MiB (peak "
        << QString::number(barePeak, 'f', 1) << ")\n";
    out << "peak after one pass: " << QString::number(peakAfterOne, 'f', 1) << " MiB, "
        << QString::number(peakAfterOne / barePeak, 'f', 2) << "x the bare process\n";
    out << "after one pass:   " << QString::number(afterOne, 'f', 1) << " MiB\n";
    out << "after all passes: " << QString::number(afterAll, 'f', 1) << " MiB (" << passes << " passes)\n";
    out << "growth:           " << QString::number(afterAll - afterOne, 'f', 1) << " MiB\n";
    return 0;
}

// Opens and closes every registered window many times, offscreen, and reports the memory
// the process holds after one pass and after all passes. Reopening a window should reuse
// what was drawn for it before, so the two stay within a few MiB of each other.
#include "app.h"
#include "page/program_style.h"
#include "platform/forms.h"

#include <QApplication>
#include <QFile>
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
    velmora::registerAllWindows();
    if (!qEnvironmentVariableIsSet("VELMORA_PLAIN_STYLE"))  // to compare with Qt's own Fusion
        velmora::page::useProgramStyle();
    velmora::platform::Forms& forms = velmora::platform::Forms::instance();
    const QStringList names = forms.registeredNames();
    const int passes = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100;

    openAndCloseEveryWindow(forms, names);
    const double afterOne = residentMiB();
    for (int i = 1; i < passes; ++i)
        openAndCloseEveryWindow(forms, names);
    const double afterAll = residentMiB();

    QTextStream out(stdout);
    out << "windows:          " << names.size() << "\n";
    out << "after one pass:   " << QString::number(afterOne, 'f', 1) << " MiB\n";
    out << "after all passes: " << QString::number(afterAll, 'f', 1) << " MiB (" << passes << " passes)\n";
    out << "growth:           " << QString::number(afterAll - afterOne, 'f', 1) << " MiB\n";
    return 0;
}

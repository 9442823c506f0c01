// A document of the program folder at the bounds the viewer accepts: the time the
// disclaimer page takes to show it, on its first showing and again after the page was
// closed and opened, until the page is painted; and the time to refuse one far beyond
// the bounds (a few megabytes of short paragraphs), which must stay short as well. The
// page's menu item shows the document again in the box that already holds it.
// Prints the median and the slowest of each.
#include "app.h"
#include "bench_support.h"
#include "platform/app_paths.h"
#include "platform/rtf/rtf.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

using velmora::bench::elapsedMs;
using velmora::bench::report;
using velmora::bench::Series;
using velmora::platform::AppPaths;
using velmora::platform::Form;
using velmora::platform::Forms;

// A document of `paragraphs` paragraphs of `words` words each, every word a run of its own
// format when `runs` is true.
QByteArray document(int paragraphs, int words, bool runs) {
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}\\f0\\fs20 ";
    for (int p = 0; p < paragraphs; ++p) {
        for (int w = 0; w < words; ++w)
            rtf += runs ? (w % 2 ? "\\b word\\b0 " : "\\i word\\i0 ") : "word ";
        rtf += "\\par\n";
    }
    return rtf + "}";
}

}  // namespace

int main(int argc, char* argv[]) {
    velmora::bench::useUserScreen();
    QApplication app(argc, argv);
    velmora::registerAllWindows();
    QTemporaryDir program;
    AppPaths::setProgramDir(program.path());
    QTextStream out(stdout);
    const int runs = 7;
    const velmora::rtf::Bounds bounds = velmora::rtf::kViewBounds;
    const struct {
        const char* what;
        QByteArray rtf;
    } cases[] = {
        {"paragraphs at the bound", document(int(bounds.paragraphs), 1, false)},
        {"runs at the bound", document(int(bounds.runs / 40) - 1, 40, true)},
        {"characters at the bound, one paragraph", document(1, int(bounds.characters / 5), false)},
        {"one paragraph of 3.5 MB", document(1, 700000, false)},
        {"350000 short paragraphs (refused)", document(350000, 1, false)},
    };
    for (const auto& c : cases) {
        QFile file(program.filePath("Disclaim.rtf"));
        if (!file.open(QIODevice::WriteOnly) || file.write(c.rtf) != c.rtf.size())
            return 1;
        file.close();
        Series first{QStringLiteral("%1, first showing").arg(c.what), {}};
        Series again{QStringLiteral("%1, shown again").arg(c.what), {}};
        for (int run = 0; run < runs; ++run) {
            QElapsedTimer timer;
            timer.start();
            Form* page = Forms::instance().open(QStringLiteral("frmDisclaimer"));
            velmora::bench::untilShown(page);
            first.ms.append(elapsedMs(timer));
            // The page's menu shows the document again in the box that holds it.
            timer.restart();
            page->findChild<QAction*>(QStringLiteral("mnuBack"))->trigger();
            velmora::bench::repaintedNow(page);
            again.ms.append(elapsedMs(timer));
            Forms::instance().close(QStringLiteral("frmDisclaimer"));
        }
        report(out, first, 56);
        report(out, again, 56);
    }
    return 0;
}

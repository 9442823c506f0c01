// The Special Foods section, offscreen: opening the index until it is painted (its
// content shown after its resize guard), opening and closing a food page, and composing
// every print list, the 48 captions of the fruit series among them (the captions of earlier
// series pages read from their descriptions). Prints the median and the slowest of each.
#include "app.h"
#include "bench_support.h"
#include "description/descriptions.h"
#include "description/reader.h"

#include <QApplication>

namespace {

using velmora::bench::elapsedMs;
using velmora::bench::report;
using velmora::bench::Series;
using velmora::platform::Form;
using velmora::platform::Forms;
namespace description = velmora::description;

constexpr int kNameWidth = 32;

// The text printing `page` hands over.
QString compose(const QString& page) {
    const auto& form = description::builtInForm(page);
    return form ? description::printTextOf(*form) : QString();
}

}  // namespace

int main(int argc, char* argv[]) {
    velmora::bench::useUserScreen();
    QApplication app(argc, argv);
    velmora::registerAllWindows();
    Forms& forms = Forms::instance();
    QTextStream out(stdout);
    const int runs = 30;

    Series index{"open the index", {}};
    Series page{"open and close Chlorella", {}};
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        Form* window = forms.open("frmBestFoods");
        auto* content = window->findChild<QWidget*>("fraResize");
        while (content && !content->isVisible())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        velmora::bench::untilShown(window);
        index.ms.append(elapsedMs(timer));
        forms.close("frmBestFoods");

        timer.restart();
        window = forms.open("frmChlorella");
        velmora::bench::untilShown(window);
        forms.close("frmChlorella");
        page.ms.append(elapsedMs(timer));
    }

    QStringList printing;
    for (const QString& name : description::Descriptions::builtIn().names()) {
        if (const auto& form = description::builtInForm(name); form && !form->printList.isEmpty())
            printing.append(name);
    }
    Series all{QStringLiteral("compose all %1 print lists").arg(printing.size()), {}};
    Series fruits{"compose the fruit series", {}};
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        for (const QString& name : printing)
            compose(name);
        all.ms.append(elapsedMs(timer));
        timer.restart();
        compose("frmFruits4");
        fruits.ms.append(elapsedMs(timer));
    }
    for (const Series& series : {index, page, all, fruits})
        report(out, series, kNameWidth);
    return 0;
}

// The topic pages, offscreen: the time to open a page until it is painted; the first
// choice on a page, which creates its document store (every document of the store read)
// and shows the document; and a later choice, which only switches the document in view.
// A store is created once per run of the program, so each first read is measured in a
// fresh process of this program. Prints the median and the slowest of each over many runs.
#include "app.h"
#include "bench_support.h"
#include "description/topic_document_store.h"

#include <QApplication>
#include <QProcess>

namespace {

using velmora::bench::elapsedMs;
using velmora::bench::report;
using velmora::bench::Series;
using velmora::description::TopicDocumentStore;
using velmora::platform::Form;
using velmora::platform::Forms;

// Room for the longest name of a series, a store's first read.
constexpr int kNameWidth = 40;

void click(Form* page, const char* button) { page->findChild<QAbstractButton*>(QString::fromLatin1(button))->click(); }

// A page, a button on it that reads `store` and the name of the store.
struct FirstRead {
    const char* page;
    const char* button;
    const char* store;
};

const FirstRead kFirstReads[] = {
    {"frmAminoAcids2", "cmdAlanine", "frmAminoStore2"},  // the largest store
    {"frmAminoAcids1", "cmdCysteine", "frmAminoStore"},   {"frmSupplements", "cmdBromelain", "frmSuppleStore"},
    {"frmSupplements2", "cmdFishOil", "frmSuppleStore2"}, {"frmSupplements3", "cmdSAMe", "frmSuppleStore3"},
};

// In a fresh process: opens `page`, then times the click on `button` until the page is
// painted. Prints the time, the store's documents and their bytes.
int measureFirstRead(const QString& page, const QString& button, const QString& store) {
    Form* form = Forms::instance().open(page);
    velmora::bench::untilShown(form);
    QElapsedTimer timer;
    timer.start();
    click(form, qPrintable(button));
    velmora::bench::repaintedNow(form);
    const double ms = elapsedMs(timer);
    const TopicDocumentStore* read = TopicDocumentStore::find(store);
    qsizetype bytes = 0;
    for (const QString& item : read->items())
        bytes += read->document(item).size();
    QTextStream(stdout) << ms << ' ' << read->items().size() << ' ' << bytes << '\n';
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    velmora::bench::useUserScreen();
    QApplication app(argc, argv);
    velmora::registerAllWindows();
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() == 5 && arguments[1] == QLatin1String("--first-read"))
        return measureFirstRead(arguments[2], arguments[3], arguments[4]);

    Forms& forms = Forms::instance();
    QTextStream out(stdout);
    const int runs = 30;

    // First reads, each in a process of its own.
    for (const FirstRead& first : kFirstReads) {
        Series series{QStringLiteral("first read of %1").arg(first.store), {}};
        QString size;
        for (int run = 0; run < runs / 2; ++run) {
            QProcess child;
            child.start(QApplication::applicationFilePath(), {"--first-read", first.page, first.button, first.store});
            if (!child.waitForFinished(60000) || child.exitCode() != 0) {
                out << first.store << ": the measuring process failed\n";
                return 1;
            }
            const QStringList fields = QString::fromLatin1(child.readAllStandardOutput()).split(' ');
            series.ms.append(fields.value(0).toDouble());
            size = QStringLiteral(" (%1 documents, %2 KB)")
                       .arg(fields.value(1).trimmed())
                       .arg(fields.value(2).trimmed().toDouble() / 1024, 0, 'f', 1);
        }
        series.what += size;
        report(out, series, kNameWidth);
    }

    Series open{"open a page", {}};
    Series change{"switch the document in view", {}};
    for (int run = 0; run < runs; ++run) {
        for (const char* name : {"frmAminoAcids1", "frmAminoAcids2", "frmSupplements", "frmSupplements3"}) {
            QElapsedTimer timer;
            timer.start();
            Form* page = forms.open(QString::fromLatin1(name));
            velmora::bench::untilShown(page);
            open.ms.append(elapsedMs(timer));
            forms.close(QString::fromLatin1(name));
        }
    }
    // The stores are read by now: every choice only switches the document.
    const std::pair<const char*, QStringList> choices[] = {
        {"frmAminoAcids1", {"cmdCysteine", "cmdUses", "cmdTryptophan", "cmdInformation", "cmdSafety"}},
        {"frmSupplements", {"cmdReferences", "cmdQ10", "cmdCarnitine", "cmdReadFirst", "cmdCLA"}},
    };
    for (const auto& [name, buttons] : choices) {
        Form* page = forms.open(QString::fromLatin1(name));
        for (int run = 0; run < runs; ++run) {
            for (const QString& button : buttons) {
                QElapsedTimer timer;
                timer.start();
                click(page, qPrintable(button));
                velmora::bench::repaintedNow(page);
                change.ms.append(elapsedMs(timer));
            }
        }
        forms.close(QString::fromLatin1(name));
    }
    report(out, open, kNameWidth);
    report(out, change, kNameWidth);
    return 0;
}

// Times the Food Selector's own commands as a user waits for them: opening the window,
// adding every food key of the food table through the Add button and removing every basket
// line through "Remove Selected Item", each until what changed is painted on the screen (the
// event loop runs the repaint the command asked for). Beside them, in the same run, fifty
// plain labels set and repainted the same way: the ratio tells what a command costs over
// the least that changing fifty texts of a window costs. Run by hand; it is no test.

#include "food_selector/food_selector.h"
#include "food_selector/food_table/food_table.h"
#include "page/program_style.h"
#include "platform/forms.h"
#include "shell/shell.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextStream>

using namespace velmora;
using namespace velmora::platform;
using namespace velmora::shell;
using namespace velmora::food_selector;

namespace {

double millisecondsSince(const QElapsedTimer& timer) { return double(timer.nsecsElapsed()) / 1e6; }

// Paints what changed in `window`, as the screen shows it after a change.
void paint(QWidget*) { QCoreApplication::processEvents(); }

// Milliseconds to set the text of `count` plain labels of a window of `size` and
// repaint them, averaged over `rounds`.
double plainLabels(int count, QSize size, int rounds) {
    QWidget window;
    window.resize(size);
    QList<QLabel*> labels;
    for (int i = 0; i < count; ++i) {
        auto* label = new QLabel(&window);
        label->setGeometry(10 + (i % 4) * 180, 10 + (i / 4) * 22, 170, 20);
        labels.append(label);
    }
    window.show();
    window.repaint();
    QElapsedTimer timer;
    timer.start();
    for (int round = 0; round < rounds; ++round) {
        for (int i = 0; i < count; ++i)
            labels[i]->setText(QStringLiteral("Food %1").arg(round * count + i));
        paint(&window);
    }
    return millisecondsSince(timer) / rounds;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    velmora::page::useProgramStyle();
    registerFoodSelectorWindows();
    registerShellWindows();
    QTextStream out(stdout);

    QStringList keys;
    for (const food_selector::FoodRow& row : food_selector::FoodTable::builtIn().rows())
        keys += row.keys;
    const int rounds = 20;
    double openTime = 0, addTime = 0, removeTime = 0;
    qint64 adds = 0, removes = 0;

    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        Form* window = Forms::instance().open("frmFoodBasket");
        window->repaint();
        openTime += millisecondsSince(timer);

        auto* foods = window->findChild<QListWidget*>("List1");
        auto* basket = window->findChild<QListWidget*>("lstSelected");
        auto* add = window->findChild<QPushButton*>("cmdAdd");
        auto* remove = window->findChild<QPushButton*>("cmdRemove");
        foods->addItems(keys);  // as the nutrient lists would show them

        for (int i = 0; i < foods->count(); ++i) {
            foods->setCurrentRow(i);  // the pick shows the food's display entry
            timer.start();
            add->click();
            paint(window);
            addTime += millisecondsSince(timer);
            ++adds;
        }
        while (basket->count() > 0) {
            basket->setCurrentRow(basket->count() / 2);
            timer.start();
            remove->click();
            paint(window);
            removeTime += millisecondsSince(timer);
            ++removes;
        }
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    const QSize size = Forms::instance().open("frmFoodBasket")->size();
    Forms::instance().close("frmFoodBasket");
    const double baseline = plainLabels(50, size, 200);
    const double add = addTime / double(adds), remove = removeTime / double(removes);
    out << "Food Selector, " << rounds << " rounds of " << keys.size() << " food keys, each until painted\n"
        << "  open the window:   " << openTime / rounds << " ms\n"
        << "  add (per food):    " << add * 1000.0 << " us, " << add / baseline << "x the floor\n"
        << "  remove (per line): " << remove * 1000.0 << " us, " << remove / baseline << "x the floor\n"
        << "  floor, 50 plain labels set and repainted in a window of the same size: " << baseline * 1000.0 << " us\n";
    return 0;
}

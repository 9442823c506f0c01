// Times the Food Selector's own commands as a user waits for them: opening the window,
// adding every food key of the food table through the Add button and removing every basket
// line through "Remove Selected Item", each until what changed is painted on the screen (the
// event loop runs the repaint the command asked for); the pick of the food to add is timed
// apart, as the click on the list it is. Beside them, round by round in the same run, fifty
// plain labels set and repainted the same way: the ratio tells what a command costs over the
// least that changing fifty texts of a window costs. Measuring the floor between the rounds,
// rather than once, keeps the machine's ups and downs out of the ratio. Run by hand; it is no
// test.

#include "bench_support.h"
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

#include <algorithm>
#include <memory>

using namespace velmora;
using namespace velmora::platform;
using namespace velmora::shell;
using namespace velmora::food_selector;
using velmora::bench::elapsedMs;

namespace {

// Paints what changed, as the screen shows it after a change.
void paint() { QCoreApplication::processEvents(); }

double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

// Fifty plain labels in a window of the Food Selector's size: the floor.
class PlainLabels {
public:
    PlainLabels(int count, QSize size) {
        window_.resize(size);
        for (int i = 0; i < count; ++i) {
            auto* label = new QLabel(&window_);
            label->setGeometry(10 + (i % 4) * 180, 10 + (i / 4) * 22, 170, 20);
            labels_.append(label);
        }
        window_.show();
        paint();
    }
    // Milliseconds to set every label's text and repaint them, averaged over `times`.
    double measure(int times) {
        QElapsedTimer timer;
        timer.start();
        for (int time = 0; time < times; ++time) {
            for (QLabel* label : std::as_const(labels_))
                label->setText(QStringLiteral("Food %1").arg(next_++));
            paint();
        }
        return elapsedMs(timer) / times;
    }

private:
    QWidget window_;
    QList<QLabel*> labels_;
    int next_ = 0;
};

}  // namespace

int main(int argc, char* argv[]) {
    velmora::bench::useUserScreen();
    QApplication app(argc, argv);
    velmora::page::useProgramStyle();
    registerFoodSelectorWindows();
    registerShellWindows();
    QTextStream out(stdout);

    QStringList keys;
    for (const food_selector::FoodRow& row : food_selector::FoodTable::builtIn().rows())
        keys += row.keys;
    const int rounds = 20;
    const QSize size = Forms::instance().open("frmFoodBasket")->size();
    Forms::instance().close("frmFoodBasket");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto floorWindow = std::make_unique<PlainLabels>(50, size);
    floorWindow->measure(20);  // warmed up as the Food Selector is by its first round

    QList<double> opens, picks, adds, removes, floors, pickRatios, addRatios, removeRatios;
    for (int round = 0; round < rounds; ++round) {
        const double floorBefore = floorWindow->measure(keys.size() / 2);

        QElapsedTimer timer;
        timer.start();
        Form* window = Forms::instance().open("frmFoodBasket");
        paint();
        opens.append(elapsedMs(timer));

        auto* foods = window->findChild<QListWidget*>("List1");
        auto* basket = window->findChild<QListWidget*>("lstSelected");
        auto* add = window->findChild<QPushButton*>("cmdAdd");
        auto* remove = window->findChild<QPushButton*>("cmdRemove");
        foods->addItems(keys);  // as the nutrient lists would show them
        paint();

        double pickTime = 0, addTime = 0, removeTime = 0;
        int added = 0, removed = 0;
        for (int i = 0; i < foods->count(); ++i) {
            timer.start();
            foods->setCurrentRow(i);  // the pick shows the food's display entry
            paint();
            pickTime += elapsedMs(timer);
            timer.start();
            add->click();
            paint();
            addTime += elapsedMs(timer);
            ++added;
        }
        while (basket->count() > 0) {
            basket->setCurrentRow(basket->count() / 2);
            paint();
            timer.start();
            remove->click();
            paint();
            removeTime += elapsedMs(timer);
            ++removed;
        }
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        const double floor = (floorBefore + floorWindow->measure(keys.size() / 2)) / 2;
        floors.append(floor);
        picks.append(pickTime / added);
        adds.append(addTime / added);
        removes.append(removeTime / removed);
        pickRatios.append(picks.last() / floor);
        addRatios.append(adds.last() / floor);
        removeRatios.append(removes.last() / floor);
    }
    out << "Food Selector, " << rounds << " rounds of " << keys.size()
        << " food keys, each until painted; medians over the rounds\n"
        << "  open the window:   " << median(opens) << " ms\n"
        << "  pick a food:       " << median(picks) * 1000.0 << " us, " << median(pickRatios) << "x the floor\n"
        << "  add (per food):    " << median(adds) * 1000.0 << " us, " << median(addRatios) << "x the floor\n"
        << "  remove (per line): " << median(removes) * 1000.0 << " us, " << median(removeRatios) << "x the floor\n"
        << "  floor, 50 plain labels set and repainted in a window of the same size, measured before and after "
           "each round: "
        << median(floors) * 1000.0 << " us\n";
    return 0;
}

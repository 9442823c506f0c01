// Times the Food Selector's own commands: opening the window, adding every food key of
// the food table through the Add button and removing every basket line through
// "Remove Selected Item". Run by hand; it is no test.

#include "food_selector/food_selector.h"
#include "food_selector/food_table/food_table.h"
#include "platform/forms.h"
#include "shell/shell.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <QStyleFactory>
#include <QTextStream>

using namespace velmora;
using namespace velmora::platform;
using namespace velmora::shell;
using namespace velmora::food_selector;

namespace {

double millisecondsSince(const QElapsedTimer& timer) { return double(timer.nsecsElapsed()) / 1e6; }

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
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
            addTime += millisecondsSince(timer);
            ++adds;
        }
        while (basket->count() > 0) {
            basket->setCurrentRow(basket->count() / 2);
            timer.start();
            remove->click();
            removeTime += millisecondsSince(timer);
            ++removes;
        }
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    out << "Food Selector, " << rounds << " rounds of " << keys.size() << " food keys\n"
        << "  open the window:  " << openTime / rounds << " ms\n"
        << "  add (per food):   " << addTime / double(adds) * 1000.0 << " us\n"
        << "  remove (per line): " << removeTime / double(removes) * 1000.0 << " us\n";
    return 0;
}

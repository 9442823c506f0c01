#pragma once

#include "food_selector/food_selector.h"
#include "food_selector/food_selector_window.h"
#include "page/placement.h"
#include "support/window_driver.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace velmora::test {

// The 50 counters of the Food Selector, as the window must show them.
// clang-format off
inline const QStringList kCounters = {
    "A", "B1", "B2", "B3", "B5", "B6", "B7", "B9", "B12", "B15", "B17", "C", "Bioflavonoids", "Choline", "Inositol",
    "PABA", "D", "E", "K", "Calcium", "Chromium", "Cobalt", "Copper", "Germanium", "Iodine", "Iron", "Lithium",
    "Magnesium", "Manganese", "Molybdenum", "Phosphorus", "Potassium", "Selenium", "Sodium", "Sulfur", "Vanadium",
    "Zinc", "Cysteine", "Histidine", "Isoleucine", "Leucine", "Lysine", "Methionine", "Phenylalanine", "Taurine",
    "Threonine", "Tryptophan", "Valine", "AlphaLipoicAcid", "EssentialFattyAcids"};
// clang-format on

// "A, B1, C" as a list of names.
inline QStringList names(const QString& list) { return list.split(", ", Qt::SkipEmptyParts); }

inline const QColor kBlue(0, 0, 128);
inline const QColor kRed(192, 0, 0);

// The Food Selector window on top of the shared window driver: its counters, its food
// list and basket, and its own controls by name alone. A test class starts it in init()
// and stops it in cleanup().
class FoodSelectorDriver : public WindowDriver {
protected:
    static constexpr const char* kWindow = "frmFoodBasket";

    // A fresh window at its design size, with a scripted desktop and temporary folders.
    void start() {
        WindowDriver::start(page::placement::kNormal);
        open();
    }
    void stop() {
        WindowDriver::stop();
        window = nullptr;
    }

    using WindowDriver::open;
    void open(Where where = Where::current()) {
        window = WindowDriver::open(kWindow, where);
        QVERIFY(qobject_cast<food_selector::FoodSelectorWindow*>(window));
        waitForContent(where);
    }
    // Showing the window resizes it, and the resize guard hides the content for a moment.
    void waitForContent(Where where = Where::current()) const { settled(kWindow, where); }

    using WindowDriver::control;
    QWidget* control(const QString& name, Where where = Where::current()) const {
        return control<QWidget>(kWindow, name, where);
    }
    QLabel* label(const QString& name, Where where = Where::current()) const {
        return control<QLabel>(kWindow, name, where);
    }
    QPushButton* button(const QString& name, Where where = Where::current()) const {
        return control<QPushButton>(kWindow, name, where);
    }
    QListWidget* list(const QString& name, Where where = Where::current()) const {
        return control<QListWidget>(kWindow, name, where);
    }
    QString frameTitle(const QString& name, Where where = Where::current()) const {
        return control<QGroupBox>(kWindow, name, where)->title();
    }
    using WindowDriver::text;
    // The nutrients of the food picked last.
    QString text(Where where = Where::current()) const { return text(kWindow, "txtNutrients", where); }
    QString counterText(const QString& name, Where where = Where::current()) const {
        return label(name, where)->text();
    }
    using WindowDriver::lines;
    QStringList lines(const QString& list, Where where = Where::current()) const { return lines(kWindow, list, where); }

    using WindowDriver::click;
    // Clicks a button or a label (a nutrient's name or its counter) of the Food Selector.
    void click(const QString& name, Where where = Where::current()) { click(kWindow, name, where); }

    // Clicks the line of the food list; a line that the list does not show yet is put in
    // first, as a nutrient's source list would.
    void pick(const QString& line, Where where = Where::current()) {
        QListWidget* foods = list("List1", where);
        if (foods->findItems(line, Qt::MatchExactly).isEmpty())
            foods->addItem(line);
        const int row = WindowDriver::pick(kWindow, "List1", line, where);
        if (row >= 0 && !foods->item(row)->isSelected())
            fail("\"" + line + "\" of the food list is not chosen after a click", where);
    }
    void pickBasketLine(int row, Where where = Where::current()) {
        if (!pickRow(kWindow, "lstSelected", row, where))
            return;
        QCOMPARE(label("lblRemove")->text(), list("lstSelected")->item(row)->text());
    }

    // `raised` at `value`, every other counter at 0; each in the colour of its count.
    void expectCounters(const QStringList& raised, int value) const {
        for (const QString& counter : kCounters) {
            const int expected = raised.contains(counter) ? value : 0;
            QLabel* l = label(counter);
            QVERIFY2(l->isVisible(), qPrintable(counter));
            QCOMPARE(l->text(), QString::number(expected));
            QCOMPARE(l->palette().color(QPalette::WindowText), expected > 0 ? kBlue : kRed);
        }
    }

    platform::Form* window = nullptr;
};

}  // namespace velmora::test

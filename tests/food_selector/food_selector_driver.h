#pragma once

#include "food_selector/food_selector.h"
#include "food_selector/food_selector_window.h"
#include "platform/forms.h"
#include "shell/placement.h"
#include "shell/shell.h"
#include "support/journal_form.h"
#include "support/scripted_seams.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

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

// Drives the real Food Selector window the way a user does: clicks its buttons, labels
// and list lines, and reads what it shows. A test class starts it in init() and stops it
// in cleanup().
class FoodSelectorDriver {
protected:
    static void registerWindows() {
        food_selector::registerFoodSelectorWindows();
        shell::registerShellWindows();
    }
    // A fresh window at its design size, with a scripted desktop and temporary folders.
    void start() {
        sandbox = std::make_unique<Sandbox>();
        shell::placement::setModeText(shell::placement::kNormal);
        open();
    }
    void stop() { sandbox.reset(); }

    void open() {
        window = platform::Forms::instance().open("frmFoodBasket");
        QVERIFY(qobject_cast<food_selector::FoodSelectorWindow*>(window));
        waitForContent();
    }
    // Showing the window resizes it, and the resize guard hides the content for a moment.
    void waitForContent() const { QTRY_VERIFY_WITH_TIMEOUT(control("fraResize")->isVisible(), 1000); }

    QWidget* control(const QString& name) const {
        auto* w = window->findChild<QWidget*>(name);
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }
    QLabel* label(const QString& name) const { return qobject_cast<QLabel*>(control(name)); }
    QPushButton* button(const QString& name) const { return qobject_cast<QPushButton*>(control(name)); }
    QListWidget* list(const QString& name) const { return qobject_cast<QListWidget*>(control(name)); }
    QString frameTitle(const QString& name) const { return qobject_cast<QGroupBox*>(control(name))->title(); }
    QString text() const { return qobject_cast<QPlainTextEdit*>(control("txtNutrients"))->toPlainText(); }
    QString counterText(const QString& name) const { return label(name)->text(); }

    QStringList lines(const QString& listName) const {
        QStringList result;
        for (int i = 0; i < list(listName)->count(); ++i)
            result.append(list(listName)->item(i)->text());
        return result;
    }

    void press(const QString& name) {
        QPushButton* b = button(name);
        QVERIFY2(b->isVisible(), qPrintable(name + " is not visible"));
        QTest::mouseClick(b, Qt::LeftButton);
    }
    static void pressOn(const QString& page, const QString& name) {
        platform::Form* form = platform::Forms::instance().find(page);
        QVERIFY2(form, qPrintable(page));
        QTest::mouseClick(form->findChild<QPushButton*>(name), Qt::LeftButton);
    }
    // Clicks a label (a nutrient's name or its counter) where it shows, with the left button.
    void clickLabel(const QString& name) {
        QLabel* l = label(name);
        QVERIFY2(l->isVisible(), qPrintable(name + " is not visible"));
        QTest::mouseClick(l, Qt::LeftButton);
    }

    static void clickLine(QListWidget* list, QListWidgetItem* item) {
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    }
    // Clicks the line of the food list; a line that the list does not show yet is put in
    // first, as a nutrient's source list would.
    void pick(const QString& line) {
        QListWidget* foods = list("List1");
        QListWidgetItem* item = nullptr;
        for (int i = 0; i < foods->count() && !item; ++i) {
            if (foods->item(i)->text() == line)
                item = foods->item(i);
        }
        if (!item) {
            foods->addItem(line);
            item = foods->item(foods->count() - 1);
        }
        clickLine(foods, item);
        QVERIFY(item->isSelected());
    }
    void pickBasketLine(int row) {
        QListWidget* basket = list("lstSelected");
        QVERIFY(row < basket->count());
        clickLine(basket, basket->item(row));
        QCOMPARE(label("lblRemove")->text(), basket->item(row)->text());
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

    std::unique_ptr<Sandbox> sandbox;
    platform::Form* window = nullptr;
};

}  // namespace velmora::test

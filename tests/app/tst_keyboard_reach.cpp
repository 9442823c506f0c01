// What the keyboard reaches is what the eye sees, over every window: Tab goes round every
// control that shows and acts, once, in the order the eye reads them, and Shift+Tab the
// same way back; nothing hidden or covered takes the focus; link labels are reached,
// show the focus, act on Enter and Space as on a click and are links to a screen reader.
#include "page/data_control.h"
#include "page/form_builder.h"
#include "page/placement.h"
#include "platform/forms.h"
#include "support/suite.h"
#include "support/window_driver.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>

using namespace velmora;
using namespace velmora::platform;
using page::ClickLabel;

namespace {

QRect inWindow(const QWidget* w) { return QRect(w->mapTo(w->window(), QPoint()), w->size()); }

// Whether a user sees `w`: it shows, and at one of five points of it (its middle and the
// middles of its quarters) it is what lies on top in its window.
bool seen(const QWidget* w) {
    if (!w->isVisible())
        return false;
    const QWidget* window = w->window();
    const QRect r = w->rect();
    const int x1 = r.width() / 4, x3 = 3 * r.width() / 4, y1 = r.height() / 4, y3 = 3 * r.height() / 4;
    for (const QPoint p : {r.center(), QPoint(x1, y1), QPoint(x3, y1), QPoint(x1, y3), QPoint(x3, y3)}) {
        const QPoint at = w->mapTo(window, p);
        const QWidget* top = window->childAt(at);
        if (top && (top == w || w->isAncestorOf(top)))
            return true;
    }
    return false;
}

// Whether `w` is a control a user acts on: a button, check or option, a link label, a
// text box, a list, a drop-down list, a scroll bar. Parts of these (a box's own scroll bars)
// are not; the data control's arrows are only where they take the focus, as the keyboard
// may walk the records from the record list instead.
bool acts(const QWidget* w) {
    const QString name = w->objectName();
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
        return false;
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QComboBox*>(p))
            return false;
    }
    if (qobject_cast<const page::DataControl*>(w->parentWidget()) && !(w->focusPolicy() & Qt::TabFocus))
        return false;
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const ClickLabel*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractScrollArea*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QScrollBar*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w);
}

// How far `a` and `b` overlap along one axis, against the shorter of the two.
bool share(int aStart, int aLength, int bStart, int bLength) {
    const int overlap = std::min(aStart + aLength, bStart + bLength) - std::max(aStart, bStart);
    return overlap * 2 > std::min(aLength, bLength);
}

// Why reading `b` after `a` (where they stand in the window) goes against the eye: it
// stands above it in the same column, or left of it in the same row; empty when it does not.
QString againstReading(const QRect& a, const QRect& b) {
    if (share(a.left(), a.width(), b.left(), b.width()) && b.center().y() < a.top())
        return QStringLiteral("above");
    if (share(a.top(), a.height(), b.top(), b.height()) && b.center().x() < a.left())
        return QStringLiteral("left of");
    return {};
}

QStringList namesOf(const QList<QWidget*>& widgets) {
    QStringList names;
    for (const QWidget* w : widgets)
        names.append(w->objectName());
    return names;
}

}  // namespace

class TestKeyboardReach : public QObject {
    Q_OBJECT

    test::WindowDriver driver;

    void startDriver() {
        driver.start(page::placement::kNormal);
        driver.ship(QStringLiteral(VELMORA_CALORIES_DB));
        driver.ship(QStringLiteral(VELMORA_THERAPY_DB));
    }

    // Opens `name` as a normal window, its content shown, active, then clicks `clicks`.
    Form* openActive(const QString& name, const QStringList& clicks = {}) {
        Form* window = driver.openActive(name);
        for (const QString& control : clicks)
            driver.click(window, control);
        QApplication::setActiveWindow(window);
        return window;
    }

    // The controls Tab goes to from the window's first control, once round.
    // `unseen` gets those a user could not see when they had the focus.
    static QList<QWidget*> tabCycle(QWidget* window, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                                    QStringList* unseen = nullptr) {
        if (QWidget* focus = window->focusWidget())
            focus->clearFocus();
        QTest::keyClick(window, Qt::Key_Tab);
        QList<QWidget*> visited;
        QWidget* first = QApplication::focusWidget();
        if (!first || first->window() != window)
            return visited;
        for (QWidget* now = first; visited.size() < 1000;) {
            visited.append(now);
            if (unseen && !seen(now))
                unseen->append(now->objectName());
            QTest::keyClick(now, Qt::Key_Tab, modifiers);
            now = QApplication::focusWidget();
            if (!now || now == first || now->window() != window)
                break;
        }
        return visited;
    }

    static void addWindowRows() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("clicks");
        for (const QString& name : Forms::instance().registeredNames())
            QTest::newRow(qPrintable(name)) << name << QStringList();
    }

    // Every link label of every window.
    // Every link label of every window; with `firstOfWindow`, a column that marks the first
    // link label of each window.
    void addLinkLabelRows(bool firstOfWindow = false) {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("label");
        if (firstOfWindow)
            QTest::addColumn<bool>("everyKey");
        startDriver();
        int count = 0;
        for (const QString& name : Forms::instance().registeredNames()) {
            Form* window = Forms::instance().open(name);
            if (!window)
                continue;
            bool first = true;
            for (const ClickLabel* label : window->findChildren<ClickLabel*>()) {
                if (!driver.actionOf(window, label->objectName()).isEmpty()) {
                    auto& row = QTest::addRow("%s %s", qPrintable(name), qPrintable(label->objectName()))
                                << name << label->objectName();
                    if (firstOfWindow)
                        row << first;
                    first = false;
                    ++count;
                }
            }
            Forms::instance().close(name);
        }
        driver.stop();
        QVERIFY(count > 0);
    }

private slots:
    void init() { startDriver(); }
    void cleanup() { driver.stop(); }

    // From the window's first control, Tab goes round every control that shows and acts,
    // each once, in reading order, and to nothing hidden or covered; Shift+Tab goes the
    // same way back.
    void tabGoesRoundWhatShowsInReadingOrder_data() {
        startDriver();
        addWindowRows();
        // States in which other controls show, or are covered.
        QTest::newRow("frmMenu, text files") << "frmMenu" << QStringList{"cmdTextFiles"};
        QTest::newRow("frmMenu, tools") << "frmMenu" << QStringList{"cmdTools"};
        QTest::newRow("frmMenu, nutrients") << "frmMenu" << QStringList{"cmdNutrientInfo"};
        QTest::newRow("frmPriceList, discount panel") << "frmPriceList" << QStringList{"cmdPriceCollection"};
        QTest::newRow("frmAminoAcids1, a topic") << "frmAminoAcids1" << QStringList{"cmdCysteine"};
        QTest::newRow("frmSupplements, a topic") << "frmSupplements" << QStringList{"cmdCharcoal"};
        driver.stop();
    }
    void tabGoesRoundWhatShowsInReadingOrder() {
        QFETCH(QString, name);
        QFETCH(QStringList, clicks);
        Form* window = openActive(name, clicks);
        // What a scroll bar moves out of view is reached too, and shows when it has the focus.
        QList<const QWidget*> scrolled;
        for (const description::ResolvedControl& c : test::WindowDriver::described(name).controls) {
            std::function<void(const description::ResolvedControl&)> look = [&](const description::ResolvedControl& c) {
                if (!c.scroll.frame.isEmpty())
                    scrolled.append(driver.control(window, c.scroll.frame));
                for (const description::ResolvedControl& inner : c.controls)
                    look(inner);
            };
            look(c);
        }
        const auto inScrolledFrame = [&](const QWidget* w) {
            return std::any_of(scrolled.begin(), scrolled.end(), [w](const QWidget* f) { return f->isAncestorOf(w); });
        };
        QList<QWidget*> expected;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (acts(w) && w->isEnabled() && (seen(w) || (w->isVisible() && inScrolledFrame(w))))
                expected.append(w);
        }
        // Where each control stands, what a scroll bar moves as it stands now.
        QHash<const QWidget*, QRect> where;
        for (QWidget* w : std::as_const(expected)) {
            where.insert(w, inWindow(w));
            for (const QWidget* f : std::as_const(scrolled)) {
                if (f->isAncestorOf(w))
                    where.insert(w, QRect(w->mapTo(f, QPoint()) + f->mapTo(window, QPoint()), w->size()));
            }
        }
        QStringList unseen;
        const QList<QWidget*> visited = tabCycle(window, Qt::NoModifier, &unseen);
        QVERIFY2(unseen.isEmpty(), qPrintable(name + ": Tab goes to what a user cannot see: " + unseen.join(", ")));
        for (const QWidget* w : std::as_const(expected)) {
            QVERIFY2(visited.count(w) == 1, qPrintable(QStringLiteral("%1: Tab reaches %2 %3 times; it goes %4")
                                                           .arg(name, w->objectName())
                                                           .arg(visited.count(w))
                                                           .arg(namesOf(visited).join(", "))));
        }
        for (const QWidget* w : visited) {
            QVERIFY2(expected.contains(w),
                     qPrintable(name + ": Tab goes to " + w->objectName() + ", which does not act"));
        }
        // A window that says its tab order is visited in that order instead.
        const bool reading = test::WindowDriver::described(name).tabOrder.isEmpty();
        for (qsizetype i = 0; reading && i < visited.size(); ++i) {
            for (qsizetype j = i + 1; j < visited.size(); ++j) {
                const QString against = againstReading(where.value(visited[i]), where.value(visited[j]));
                QVERIFY2(against.isEmpty(),
                         qPrintable(QStringLiteral("%1: Tab goes to %2 after %3, though it stands %4 it; it goes %5")
                                        .arg(name, visited[j]->objectName(), visited[i]->objectName(), against,
                                             namesOf(visited).join(", "))));
            }
        }
        QList<QWidget*> back = tabCycle(window, Qt::ShiftModifier);
        if (!back.isEmpty())
            std::reverse(back.begin() + 1, back.end());
        QCOMPARE(namesOf(back), namesOf(visited));
    }

    // The controls a user cannot see in these states take no focus, and those that show do;
    // a control that comes back into sight takes it again.
    void coveredControlsTakeNoFocus_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QStringList>("covered");
        QTest::addColumn<QStringList>("reached");
        QTest::newRow("menu over the text files")
            << "frmMenu" << QStringList() << QStringList{"cmdSalt", "cmdSalt4", "cmdFluoridation", "cmdRestoreMenu"}
            << QStringList{"cmdIntroduction0", "cmdTextFiles", "cmdSources"};
        QTest::newRow("text files shown")
            << "frmMenu" << QStringList{"cmdTextFiles"} << QStringList{"cmdIntroduction0", "cmdTextFiles"}
            << QStringList{"cmdSalt", "cmdSalt4", "cmdRestoreMenu"};
        QTest::newRow("text files closed")
            << "frmMenu" << QStringList{"cmdTextFiles", "cmdRestoreMenu"} << QStringList{"cmdSalt4", "cmdRestoreMenu"}
            << QStringList{"cmdIntroduction0", "cmdTextFiles"};
        QTest::newRow("price list, panel shown")
            << "frmPriceList" << QStringList{"cmdPriceCollection"}
            << QStringList{"cmdBonus", "cmdPriceCollection", "cmdPricing"} << QStringList{"cmdClosePriceCollection"};
        QTest::newRow("price list, panel closed")
            << "frmPriceList" << QStringList{"cmdPriceCollection", "cmdClosePriceCollection"}
            << QStringList{"cmdClosePriceCollection"} << QStringList{"cmdBonus", "cmdPriceCollection", "cmdPricing"};
        QTest::newRow("therapy, the boxes beneath")
            << "frmNutritionTherapy" << QStringList()
            << QStringList{"txtCursorTrap", "txtVitMinEnz", "txtAminoFatty", "txtFood"}
            << QStringList{"txtVitDec", "txtAminoDec", "txtFoodDec", "lstAfflictions", "txtAffliction"};
        QTest::newRow("amino acids, viewer under the picture")
            << "frmAminoAcids1" << QStringList() << QStringList{"rtfAmino"} << QStringList{"cmdCysteine"};
        QTest::newRow("amino acids, a topic shown") << "frmAminoAcids1" << QStringList{"cmdCysteine"} << QStringList()
                                                    << QStringList{"rtfAmino", "cmdCysteine"};
        QTest::newRow("supplements, viewer under the picture")
            << "frmSupplements" << QStringList() << QStringList{"rtfSupplements"} << QStringList{"cmdCharcoal"};
        QTest::newRow("supplements, a topic shown")
            << "frmSupplements" << QStringList{"cmdCharcoal"} << QStringList() << QStringList{"rtfSupplements"};
    }
    void coveredControlsTakeNoFocus() {
        QFETCH(QString, name);
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, covered);
        QFETCH(QStringList, reached);
        Form* window = openActive(name, clicks);
        const QStringList visited = namesOf(tabCycle(window));
        for (const QString& control : covered) {
            QVERIFY2(!visited.contains(control), qPrintable(name + ": Tab reaches " + control));
            QVERIFY2(!(driver.control(window, control)->focusPolicy() & Qt::TabFocus),
                     qPrintable(name + "." + control + " takes the focus"));
        }
        for (const QString& control : reached)
            QVERIFY2(visited.contains(control), qPrintable(name + ": Tab does not reach " + control));
    }

    // The therapy lookup opens with the focus on its list: the keys a user types first pick
    // an affliction, and no box, seen or not, takes them.
    void theTherapyLookupStartsOnItsList() {
        Form* window = openActive("frmNutritionTherapy");
        QCOMPARE(QApplication::focusWidget(), driver.control(window, "lstAfflictions"));
        const QString trap = driver.text(window, "txtCursorTrap");
        QTest::keyClicks(QApplication::focusWidget(), "x");
        QCOMPARE(driver.text(window, "txtCursorTrap"), trap);
    }

    // With the keyboard alone: the discount panel opens over the list and the focus goes
    // with it to "Back"; "Back" gives the list its buttons again.
    void thePriceListPanelByKeyboard() {
        Form* window = openActive("frmPriceList");
        auto* offer = driver.control<QAbstractButton>(window, "cmdPriceCollection");
        const QStringList visited = namesOf(tabCycle(window));
        QVERIFY(visited.contains("cmdPriceCollection"));
        offer->setFocus(Qt::TabFocusReason);
        QTest::keyClick(offer, Qt::Key_Return);
        QVERIFY(driver.isShown(window, "fraPriceCollection"));
        QCOMPARE(QApplication::focusWidget(), driver.control(window, "cmdClosePriceCollection"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(!driver.isShown(window, "fraPriceCollection"));
        QVERIFY(namesOf(tabCycle(window)).contains("cmdPriceCollection"));
    }

    // A link label takes the focus by Tab and shows it as a button does (a frame all round
    // it), and a screen reader meets it as a link named by its caption that a press follows.
    void linkLabelsShowTheFocusAndAreLinks() {
        QFETCH(QString, name);
        QFETCH(QString, label);
        Form* window = openActive(name);
        auto* link = driver.control<ClickLabel>(window, label);
        QVERIFY(link->focusPolicy() & Qt::TabFocus);
        // Taking the focus costs a link no text document before it has taken it: a window
        // of dozens of links would otherwise make dozens at every opening.
        for (const ClickLabel* other : window->findChildren<ClickLabel*>()) {
            if (other->hasFocus())
                continue;
            for (const QObject* part : other->children())
                QVERIFY2(qstrcmp(part->metaObject()->className(), "QWidgetTextControl") != 0,
                         qPrintable(other->objectName() + " made a text document before it took the focus"));
        }
        if (seen(link)) {
            link->clearFocus();
            const QImage before = link->grab().toImage();
            link->setFocus(Qt::TabFocusReason);
            QVERIFY(link->hasFocus());
            const QImage after = link->grab().toImage();
            int changed = 0;
            for (int y = 0; y < before.height(); ++y) {
                for (int x = 0; x < before.width(); ++x)
                    changed += before.pixel(x, y) != after.pixel(x, y) ? 1 : 0;
            }
            QVERIFY2(changed >= link->width() + link->height(),
                     qPrintable(QStringLiteral("the focus changes only %1 pixels").arg(changed)));
        }
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(link);
        QVERIFY(access);
        QVERIFY(access->role() == QAccessible::Link || access->role() == QAccessible::Button);
        const QString spoken = access->text(QAccessible::Name);
        QVERIFY2(!spoken.trimmed().isEmpty(), "no name");
        if (!link->text().trimmed().isEmpty())
            QCOMPARE(spoken, link->text().simplified());
        QVERIFY(access->state().focusable);
        QAccessibleActionInterface* actions = access->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }

    // What a user can see of the program after acting on `label` of `name` in a fresh run:
    // the windows loaded and shown, their texts, the addresses handed to the browser, the
    // programs started and the messages shown.
    QStringList effectOf(const QString& name, const QString& label, const std::function<void(ClickLabel*)>& act) {
        startDriver();
        Form* window = openActive(name);
        auto* link = driver.control<ClickLabel>(window, label);
        link->setFocus(Qt::TabFocusReason);
        act(link);
        QStringList seenNow;
        for (const QString& open : Forms::instance().registeredNames()) {
            const Form* form = Forms::instance().find(open);
            if (!form)
                continue;
            seenNow << open + (form->isVisible() ? " shown" : " loaded");
            for (const QLabel* l : form->findChildren<QLabel*>())
                seenNow << open + "." + l->objectName() + (l->isVisible() ? " shows " : " holds ") + l->text();
            for (const QAbstractButton* b : form->findChildren<QAbstractButton*>())
                seenNow << open + "." + b->objectName() + (b->isVisible() ? " shows " : " holds ") + b->text();
            for (const QGroupBox* g : form->findChildren<QGroupBox*>())
                seenNow << open + "." + g->objectName() + (g->isVisible() ? " shows " : " holds ") + g->title();
        }
        for (const QUrl& url : std::as_const(driver.seams().openedUrls))
            seenNow << "browser " + url.toString();
        for (const auto& [program, arguments] : std::as_const(driver.seams().started))
            seenNow << "started " + program + " " + arguments.join(' ');
        seenNow << driver.takeMessages();
        driver.stop();
        return seenNow;
    }

    // Enter on a focused link label does what a click does, on every link label, and a click
    // does something there (the window as it opened is the baseline, taken once a window).
    // Space, keypad Enter and a screen reader's press go the same way as Enter; they are
    // compared with a click on the first link label of each window.
    void linkLabelsActOnEnterAndSpace() {
        QFETCH(QString, name);
        QFETCH(QString, label);
        QFETCH(bool, everyKey);
        static QHash<QString, QStringList> untouched;
        if (!untouched.contains(name))
            untouched.insert(name, effectOf(name, label, [](ClickLabel*) {}));
        const QStringList clicked = effectOf(name, label, [](ClickLabel* l) { QTest::mouseClick(l, Qt::LeftButton); });
        QVERIFY2(clicked != untouched.value(name), "a click does nothing");
        QCOMPARE(effectOf(name, label, [](ClickLabel* l) { QTest::keyClick(l, Qt::Key_Return); }), clicked);
        if (everyKey) {
            QCOMPARE(effectOf(name, label, [](ClickLabel* l) { QTest::keyClick(l, Qt::Key_Space); }), clicked);
            QCOMPARE(
                effectOf(name, label, [](ClickLabel* l) { QTest::keyClick(l, Qt::Key_Enter, Qt::KeypadModifier); }),
                clicked);
            QCOMPARE(effectOf(name, label,
                              [](ClickLabel* l) {
                                  QAccessible::queryAccessibleInterface(l)->actionInterface()->doAction(
                                      QAccessibleActionInterface::pressAction());
                              }),
                     clicked);
        }
        startDriver();  // for cleanup()
    }
    void linkLabelsActOnEnterAndSpace_data() { addLinkLabelRows(true); }
    void linkLabelsShowTheFocusAndAreLinks_data() { addLinkLabelRows(); }
};

VELMORA_TEST_MAIN(tst_keyboard_reach, TestKeyboardReach)
#include "tst_keyboard_reach.moc"

/*
 * Helpers that page suites share: some look up table entries, list visible buttons or search the
 * sources document, and the others press a control and check the windows that result. The checks
 * drive the program through the suite's WindowDriver and compare the full list of loaded windows,
 * so they need frmMenu open and no windows beyond those they name. After a press they deliver
 * deferred deletions, so that a QPointer to a closed page is null by the time it is tested.
 */
#include "health_topics/topic_pages.h"

#include "platform/rtf/rtf.h"
#include "support/window_steps.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QTest>

#include <algorithm>

namespace velmora::test {

using platform::Form;

const MenuEntry& menuEntry(std::span<const MenuEntry> menu, const QString& page) {
    for (const MenuEntry& entry : menu) {
        if (page == QLatin1String(entry.page))
            return entry;
    }
    qFatal("no menu entry for %s", qPrintable(page));
}

namespace {

// The captions of the buttons a user sees on `window`, sorted by `before`.
template <typename Before>
QStringList shownButtons(QWidget* window, Before before) {
    QList<QAbstractButton*> shown;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        // isVisible() is false for a button whose parent is hidden, so buttons in a frame not
        // currently shown are left out.
        if (button->isVisible())
            shown.append(button);
    }
    std::sort(shown.begin(), shown.end(), before);
    QStringList captions;
    for (const QAbstractButton* button : shown)
        captions.append(button->text());
    return captions;
}

}  // namespace

QStringList shownButtonsLeftToRight(QWidget* window) {
    return shownButtons(window, [window](const QWidget* a, const QWidget* b) {
        return a->mapTo(window, QPoint()).x() < b->mapTo(window, QPoint()).x();
    });
}

QStringList shownButtonsInReadingOrder(QWidget* window) {
    return shownButtons(window, [window](const QWidget* a, const QWidget* b) {
        // Positions are mapped to the window because buttons in different frames have different
        // parents. Heights compare exactly: a button at y 10, x 200 comes before one at y 11, x 5.
        const QPoint pa = a->mapTo(window, QPoint(0, 0));
        const QPoint pb = b->mapTo(window, QPoint(0, 0));
        return std::pair(pa.y(), pa.x()) < std::pair(pb.y(), pb.x());
    });
}

QStringList sourcesDocumentLines() {
    QFile sources(":/documents/Sources.rtf");
    if (!sources.open(QIODevice::ReadOnly))
        return {};
    return rtf::plainText(sources.readAll()).split('\n');
}

bool listsWork(const QStringList& sources, const QStringList& work) {
    const QString title = work.value(0);
    // A title is looked for twice, with its full stop and again as a plain part; all parts must
    // stand in one line. {"Herbal Medicines", "Third edition"} needs a line holding both "Herbal
    // Medicines." and "Third edition".
    const QStringList parts = title.isEmpty() ? work.mid(1) : work;
    return std::any_of(sources.begin(), sources.end(), [&](const QString& line) {
        return (title.isEmpty() || line.contains(title + ".")) &&
               std::all_of(parts.begin(), parts.end(), [&](const QString& part) { return line.contains(part); });
    });
}

void walkTheSeries(WindowDriver& driver, Form* start, const QStringList& presses, const QStringList& pages) {
    QPointer<Form> current = start;
    QList<QPointer<Form>> left;
    for (qsizetype i = 0; i < presses.size(); ++i) {
        // The mark stays on this window object, so a page reached later that still carries it is
        // an old window shown again.
        current->setProperty("walked", int(i));
        left.append(current);
        // An empty name belongs only at the end: the page is deleted here and `current` becomes
        // null, leaving nothing to press next.
        if (pages[i].isEmpty()) {
            driver.click(current, presses[i]);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCOMPARE(loadedNames(), QStringList{"frmMenu"});
        } else {
            current = driver.clickToOpen(current, presses[i], pages[i]);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCOMPARE(loadedNames(), QStringList({"frmMenu", pages[i]}));
            QVERIFY(current->isVisible());
            QVERIFY2(!current->property("walked").isValid(), qPrintable(pages[i] + " is a window kept from before"));
        }
        for (const QPointer<Form>& gone : left)
            QVERIFY(gone.isNull());
    }
}

void checkItTurnsThePage(WindowDriver& driver, QPointer<Form> form, const QString& page, const QString& control,
                         const QString& target) {
    // Created before the press so that it records the windows the press opens and closes, in
    // order.
    WindowSteps steps;
    driver.click(form, control);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(steps.steps, QStringList({"open " + target, "close " + page}));
    QVERIFY(form.isNull());
    QCOMPARE(loadedNames(), QStringList({"frmMenu", target}));
    QVERIFY(driver.window(target)->isVisible());
}

void checkItClosesThePage(WindowDriver& driver, QPointer<Form> form, const QString& page, const QString& control) {
    WindowSteps steps;
    driver.click(form, control);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(steps.steps, QStringList{"close " + page});
    QVERIFY(form.isNull());
    QCOMPARE(loadedNames(), QStringList{"frmMenu"});
}

void checkItOpensBeside(WindowDriver& driver, QPointer<Form> form, const QString& page, const QString& control,
                        const QString& target) {
    WindowSteps steps;
    driver.click(form, control);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(steps.steps, QStringList{"open " + target});
    Form* opened = driver.window(target);
    QVERIFY(opened->isVisible());
    QVERIFY(form && form->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), opened, velmora::test::kEventsComeWithin);
    // Activating the first page again makes the second press prove something: the target has to
    // come forward anew, as the same window object.
    QApplication::setActiveWindow(form);
    driver.click(form, control);
    QCOMPARE(driver.window(target), opened);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), opened, velmora::test::kEventsComeWithin);
    QCOMPARE(loadedNames(), QStringList({"frmMenu", page, target}));
}

}  // namespace velmora::test

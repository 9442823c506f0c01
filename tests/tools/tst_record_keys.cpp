// The records of both lookups by keyboard alone: Tab reaches the strip's four arrows in
// the order they stand, Space and Enter press the one with the focus, the focus shows on
// it, and the inner arrows are drawn as large as the outer ones.
#include "page/placement.h"
#include "platform/forms.h"
#include "support/suite.h"
#include "support/window_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTest>

using namespace velmora;

namespace {

const QStringList kArrows = {"datFirst", "datPrevious", "datNext", "datLast"};

// The height in pixels of what `button` draws darker than its face: its arrow glyph.
int glyphHeight(QAbstractButton* button) {
    const QImage image = button->grab().toImage();
    int top = image.height(), bottom = -1;
    // Inside the button's edge, which the style draws dark too.
    for (int y = 3; y < image.height() - 3; ++y) {
        for (int x = 3; x < image.width() - 3; ++x) {
            if (qGray(image.pixel(x, y)) < 96) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return bottom < 0 ? 0 : bottom - top + 1;
}

}  // namespace

class TestRecordKeys : public QObject {
    Q_OBJECT

    test::WindowDriver driver;

    platform::Form* openLookup(const QString& window) {
        driver.ship(window == QLatin1String("frmCalories") ? QStringLiteral(VELMORA_CALORIES_DB)
                                                           : QStringLiteral(VELMORA_THERAPY_DB));
        platform::Form* form = driver.open(window);
        if (form->findChild<QWidget*>("fraResize"))
            driver.settled(form);
        QApplication::setActiveWindow(form);
        return form;
    }

private slots:
    void init() { driver.start(page::placement::kNormal); }
    void cleanup() { driver.stop(); }

    void lookups_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("box");  // shows the record's name
        QTest::newRow("food counter") << "frmCalories"
                                      << "lstCalories"
                                      << "txtName";
        QTest::newRow("therapy lookup") << "frmNutritionTherapy"
                                        << "lstAfflictions"
                                        << "txtAffliction";
    }

    // From the list, Tab comes to the four arrows one after the other, as they stand from
    // left to right; Space and Enter on each walk the records as a click does.
    void keysWalkTheRecords_data() { lookups_data(); }
    void keysWalkTheRecords() {
        QFETCH(QString, window);
        QFETCH(QString, list);
        QFETCH(QString, box);
        platform::Form* form = openLookup(window);
        // What the mouse finds at each end, and one step in.
        driver.click(form, "datLast");
        const QString last = driver.text(form, box);
        driver.click(form, "datFirst");
        const QString first = driver.text(form, box);
        driver.click(form, "datNext");
        const QString second = driver.text(form, box);
        driver.click(form, "datFirst");
        QVERIFY(first != second && second != last);

        driver.control<QListWidget>(form, list)->setFocus(Qt::TabFocusReason);
        QStringList reached;
        for (int step = 0; step < 40 && reached.size() < kArrows.size(); ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            const QString now = QApplication::focusWidget()->objectName();
            if (kArrows.contains(now) || !reached.isEmpty())
                reached.append(now);
        }
        QCOMPARE(reached, kArrows);

        const auto press = [&](const QString& arrow, Qt::Key key) {
            auto* button = driver.control<QAbstractButton>(form, arrow);
            button->setFocus(Qt::TabFocusReason);
            QTest::keyClick(button, key);
            return driver.text(form, box);
        };
        QCOMPARE(press("datNext", Qt::Key_Space), second);
        QCOMPARE(press("datLast", Qt::Key_Return), last);
        QCOMPARE(press("datFirst", Qt::Key_Enter), first);
        QCOMPARE(press("datNext", Qt::Key_Return), second);
        QCOMPARE(press("datPrevious", Qt::Key_Space), first);
    }

    // The arrow with the focus is drawn apart from the same arrow without it, and every
    // arrow, the inner ones too, is as large as the text of the strip.
    void arrowsShowTheFocusAndReadAlike_data() { lookups_data(); }
    void arrowsShowTheFocusAndReadAlike() {
        QFETCH(QString, window);
        platform::Form* form = openLookup(window);
        for (const QString& name : kArrows) {
            auto* button = driver.control<QAbstractButton>(form, name);
            // The outer arrows are the glyphs "|<" and ">|": an arrow of the text's size.
            const int textSize = QFontMetrics(button->font()).xHeight();
            QVERIFY2(glyphHeight(button) >= textSize - 1, qPrintable(QStringLiteral("%1: %2 px against the text's %3")
                                                                         .arg(name)
                                                                         .arg(glyphHeight(button))
                                                                         .arg(textSize)));
            button->clearFocus();
            const QImage before = button->grab().toImage();
            button->setFocus(Qt::TabFocusReason);
            QVERIFY2(button->hasFocus(), qPrintable(name));
            QVERIFY2(button->grab().toImage() != before, qPrintable(name + " shows no focus"));
        }
    }

    // The arrows leave the strip's caption room to show whole between them.
    void theCaptionShowsWhole_data() { lookups_data(); }
    void theCaptionShowsWhole() {
        QFETCH(QString, window);
        platform::Form* form = openLookup(window);
        auto* strip = driver.control<QWidget>(
            form, window == QLatin1String("frmCalories") ? "datCalories" : "datNutritionTherapy");
        auto* caption = strip->findChild<QLabel*>();
        QVERIFY(caption);
        const int needed = caption->fontMetrics().horizontalAdvance(caption->text());
        QVERIFY2(needed <= caption->contentsRect().width(),
                 qPrintable(QStringLiteral("%1 px for %2 px").arg(needed).arg(caption->contentsRect().width())));
    }
};

VELMORA_TEST_MAIN(tst_record_keys, TestRecordKeys)
#include "tst_record_keys.moc"

// Reaching the program without the mouse and without sight of it, over every window: Tab
// visits every button that shows, once, and none that is hidden; a control that shows a
// picture and no words has a name a screen reader says; the button with the focus is drawn
// plainly apart in every button look; the data control's arrows stand out from their faces.
#include "page/placement.h"
#include "platform/forms.h"
#include "support/suite.h"
#include "support/window_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <cmath>

using namespace velmora;
using namespace velmora::platform;

namespace {

// The relative luminance of `c` and the contrast of two colours, as accessibility guidelines
// define them.
double luminance(const QColor& c) {
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A button that a user can reach and press: shown, enabled, taking the focus by Tab.
bool reachable(const QAbstractButton* button) {
    return button->isVisible() && button->isEnabled() && (button->focusPolicy() & Qt::TabFocus);
}

}  // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

    test::WindowDriver driver;

private slots:
    void init() { driver.start(page::placement::kNormal); }
    void cleanup() { driver.stop(); }

    void windows_data() {
        QTest::addColumn<QString>("name");
        for (const QString& name : Forms::instance().registeredNames())
            QTest::newRow(qPrintable(name)) << name;
    }

    // From the window's first control, Tab goes round every button that shows, each once,
    // and never to one that is hidden.
    void tabReachesEveryShownButtonOnce_data() {
        driver.start(page::placement::kNormal);
        windows_data();
        driver.stop();
    }
    void tabReachesEveryShownButtonOnce() {
        QFETCH(QString, name);
        Form* window = driver.openActive(name);
        QList<QAbstractButton*> expected;
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            if (reachable(button))
                expected.append(button);
        }
        if (expected.isEmpty())
            return;
        expected.first()->setFocus(Qt::TabFocusReason);
        QList<QWidget*> visited;
        for (int step = 0; step < 4 * int(expected.size()) + 40; ++step) {
            QWidget* now = QApplication::focusWidget();
            if (!now || now->window() != window)
                break;
            if (!visited.isEmpty() && now == visited.first())
                break;  // round once
            visited.append(now);
            QTest::keyClick(now, Qt::Key_Tab);
        }
        for (QAbstractButton* button : expected) {
            QVERIFY2(visited.count(button) == 1, qPrintable(QStringLiteral("%1: Tab reaches %2 %3 times")
                                                                .arg(name, button->objectName())
                                                                .arg(visited.count(button))));
        }
        for (QWidget* w : visited)
            QVERIFY2(w->isVisible(), qPrintable(name + ": Tab goes to the hidden " + w->objectName()));
    }

    // A button or link that shows no words has a name for a screen reader.
    void everyWordlessControlHasAName_data() {
        driver.start(page::placement::kNormal);
        windows_data();
        driver.stop();
    }
    void everyWordlessControlHasAName() {
        QFETCH(QString, name);
        Form* window = driver.openActive(name);
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            // Qt's own parts (the menu bar's overflow arrow) name themselves.
            if (button->objectName().startsWith(QLatin1String("qt_")))
                continue;
            if (button->text().trimmed().isEmpty())
                QVERIFY2(!button->accessibleName().isEmpty(),
                         qPrintable(name + "." + button->objectName() + " has neither words nor a name"));
        }
        for (QLabel* label : window->findChildren<QLabel*>()) {
            const bool clickable = !driver.actionOf(window, label->objectName()).isEmpty();
            if (clickable && label->text().trimmed().isEmpty())
                QVERIFY2(!label->accessibleName().isEmpty(),
                         qPrintable(name + "." + label->objectName() + " has neither words nor a name"));
        }
    }

    // The focused button of every look (face and text colour) the program's windows use
    // differs plainly from the same button without the focus: a frame all round it.
    void theFocusShowsOnEveryButtonLook() {
        QSet<QString> looks;
        for (const QString& name : Forms::instance().registeredNames()) {
            Form* window = driver.openActive(name);
            for (QPushButton* button : window->findChildren<QPushButton*>()) {
                if (!reachable(button) || button->width() < 20 || button->height() < 12)
                    continue;
                const QString look = button->palette().color(QPalette::Button).name() +
                                     button->palette().color(QPalette::ButtonText).name();
                if (looks.contains(look))
                    continue;
                looks.insert(look);
                button->clearFocus();
                const QImage before = button->grab().toImage();
                button->setFocus(Qt::TabFocusReason);
                QVERIFY2(button->hasFocus(), qPrintable(name + "." + button->objectName() + " takes no focus"));
                const QImage after = button->grab().toImage();
                int changed = 0;
                for (int y = 0; y < before.height(); ++y) {
                    for (int x = 0; x < before.width(); ++x)
                        changed += before.pixel(x, y) != after.pixel(x, y) ? 1 : 0;
                }
                // A frame all round the inside: at least half the length of its edge.
                QVERIFY2(changed >= button->width() + button->height(),
                         qPrintable(QStringLiteral("%1.%2: the focus changes only %3 pixels")
                                        .arg(name, button->objectName())
                                        .arg(changed)));
            }
            Forms::instance().close(name);
        }
        QVERIFY(looks.size() > 1);
    }

    // The arrows of both lookups stand out from their buttons (contrast at least 4.5 to 1).
    void theDataControlArrowsStandOut_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("arrow");
        for (const char* window : {"frmCalories", "frmNutritionTherapy"}) {
            for (const char* arrow : {"datFirst", "datPrevious", "datNext", "datLast"})
                QTest::addRow("%s %s", window, arrow) << QString::fromLatin1(window) << QString::fromLatin1(arrow);
        }
    }
    void theDataControlArrowsStandOut() {
        QFETCH(QString, window);
        QFETCH(QString, arrow);
        const QString database = window == QLatin1String("frmCalories") ? QStringLiteral(VELMORA_CALORIES_DB)
                                                                        : QStringLiteral(VELMORA_THERAPY_DB);
        driver.ship(database);
        auto* button = driver.control<QAbstractButton>(driver.openActive(window), arrow);
        const QPalette colours = button->palette();
        const double ratio = contrast(colours.color(QPalette::ButtonText), colours.color(QPalette::Button));
        QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1.%2: contrast %3").arg(window, arrow).arg(ratio)));
    }
};

VELMORA_TEST_MAIN(tst_accessibility, TestAccessibility)
#include "tst_accessibility.moc"

#include "app.h"
#include "description/reader.h"
#include "page/design_scaler.h"
#include "page/form_builder.h"
#include "page/placement.h"
#include "platform/forms.h"
#include "support/journal_form.h"
#include "support/suite.h"
#include "support/window_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDirIterator>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QWindow>

using namespace velmora;
using namespace velmora::platform;
using namespace velmora::description;
using namespace velmora::page;

class TestWindows : public QObject {
    Q_OBJECT
private slots:
    void init() { driver.start(page::placement::kMaximized); }
    void cleanup() { driver.stop(); }

    // Every window description the program carries is valid and builds its window.
    void everyDescriptionLoadsAndBuilds() {
        int count = 0;
        for (const QString& name : Descriptions::builtIn().names()) {
            const Result<ResolvedForm> result = readDescription(Descriptions::builtIn(), name);
            QVERIFY2(result.ok(), qPrintable(result.error()));
            QCOMPARE(result->name, name);
            QVERIFY2(Forms::instance().load(name), qPrintable(name + ": " + driver.takeMessages().join('\n')));
            QVERIFY2(driver.takeMessages().isEmpty(), qPrintable(name));
            Forms::instance().close(name);
            ++count;
        }
        QVERIFY(count > 0);
    }

    // Every one-line box of every window holds one line: a line break pasted into it
    // becomes a blank, so that no pasted text adds lines to what the box's text goes into
    // (an order, a review, a message).
    void everyOneLineBoxHoldsOneLine() {
        int boxes = 0;
        for (const QString& name : Forms::instance().registeredNames()) {
            Form* window = Forms::instance().load(name);
            QVERIFY2(window, qPrintable(name));
            for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
                if (box->isReadOnly())
                    continue;
                box->setMaxLength(32767);  // room for the whole paste, whatever the box's bound
                box->selectAll();
                QApplication::clipboard()->setText("one\r\ntwo\nthree\rfour");
                box->paste();
                if (!box->text().isEmpty())  // a box of digits refuses the letters outright
                    QVERIFY2(box->text().endsWith("one two three four"),
                             qPrintable(QStringLiteral("%1 of %2: %3").arg(box->objectName(), name, box->text())));
                ++boxes;
            }
            driver.takeMessages();
            Forms::instance().close(name);
        }
        QVERIFY(boxes > 20);
    }

    // A window shows its content at its first paint, opened as the program opens it with
    // the event loop running, in either placement: the resize guard answers the user's drag
    // of an edge, not the geometry the platform gives a window as it shows.
    void everyWindowPaintsItsContentAtOnce_data() {
        QTest::addColumn<QString>("mode");
        QTest::newRow("2: maximized") << placement::kMaximized;
        QTest::newRow("0: design size") << placement::kNormal;
    }
    void everyWindowPaintsItsContentAtOnce() {
        QFETCH(QString, mode);
        placement::setModeText(mode);
        int guarded = 0;
        for (const QString& name : Forms::instance().registeredNames()) {
            Form* window = Forms::instance().open(name);
            QVERIFY2(window && window->windowHandle(), qPrintable(name));
            auto* content = window->findChild<QWidget*>("fraResize");
            if (!content) {
                Forms::instance().close(name);
                continue;
            }
            ++guarded;
            // Where the window comes on the screen it paints: the content must be there.
            struct FirstPaint : QObject {
                QWidget* content;
                int exposures = 0;
                bool contentShown = false;
                bool eventFilter(QObject* watched, QEvent* event) override {
                    if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed() &&
                        exposures++ == 0)
                        contentShown = content->isVisible();
                    return false;
                }
            } watch;
            watch.content = content;
            window->windowHandle()->installEventFilter(&watch);
            QVERIFY2(QTest::qWaitFor([&watch] { return watch.exposures > 0; }, velmora::test::kEventsComeWithin),
                     qPrintable(name + " does not come on the screen"));
            QVERIFY2(watch.contentShown, qPrintable(name + " paints with its content hidden"));
            QVERIFY2(content->isVisible(), qPrintable(name + " hides its content once on the screen"));
            window->windowHandle()->removeEventFilter(&watch);
            Forms::instance().close(name);
        }
        QVERIFY(guarded > 0);
    }

    // Every window looks pixel for pixel as it does when every box lets what lies beneath it
    // paint too: leaving out background that is painted over anyway changes nothing seen,
    // in either placement.
    void everyWindowLooksTheSameWhenEachPixelIsPaintedOnce_data() {
        QTest::addColumn<QString>("mode");
        QTest::newRow("2: maximized") << placement::kMaximized;
        QTest::newRow("0: design size") << placement::kNormal;
    }
    void everyWindowLooksTheSameWhenEachPixelIsPaintedOnce() {
        QFETCH(QString, mode);
        placement::setModeText(mode);
        // A caret that blinks would differ between two drawings.
        const int flash = QApplication::cursorFlashTime();
        QApplication::setCursorFlashTime(0);
        const auto drawn = [](const QString& name, bool once) {
            setPaintEachPixelOnce(once);
            Form* window = Forms::instance().open(name);
            QImage image;
            if (window && QTest::qWaitForWindowExposed(window))
                image = window->grab().toImage();
            Forms::instance().close(name);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return image;
        };
        QStringList differing;
        for (const QString& name : Forms::instance().registeredNames()) {
            const QImage reference = drawn(name, false);
            const QImage once = drawn(name, true);
            QVERIFY2(!reference.isNull() && !once.isNull(), qPrintable(name + " does not come on the screen"));
            if (once != reference)
                differing.append(name);
        }
        setPaintEachPixelOnce(true);
        QApplication::setCursorFlashTime(flash);
        QVERIFY2(differing.isEmpty(), qPrintable("drawn differently: " + differing.join(", ")));
    }

    // A window maximized and then restored looks as it did: every control it shows is where
    // it was, as large, with its text (a viewer's document too) at the same size. Each window
    // is first given what a user gives it: each list its longest line picked (the name that
    // has least room where the window keeps or shows it), after the steps the table below
    // names for a window whose lists a button fills; and then the steps it names after.
    void everyWindowLooksAsItDidAfterAMaximizeAndARestore() {
        placement::setModeText(placement::kNormal);
        struct Steps {
            QStringList before;  // buttons clicked before the picks
            QStringList after;   // buttons clicked after them
        };
        const QHash<QString, Steps> steps = {
            // All foods listed, the longest picked and put into the basket, where it is
            // picked in turn; the pick of the food list shows that food's nutrients.
            {"frmFoodBasket", {{"cmdListAll"}, {"cmdAdd", "pick", "cmdListAll", "pick"}}},
        };
        const auto pickLongestLines = [this](Form* window) {
            for (QListWidget* list : window->findChildren<QListWidget*>()) {
                if (!list->isVisibleTo(window) || !list->isEnabled() || list->count() == 0)
                    continue;
                int longest = 0;
                for (int row = 1; row < list->count(); ++row) {
                    if (list->item(row)->text().trimmed().size() > list->item(longest)->text().trimmed().size())
                        longest = row;
                }
                driver.pickRow(window, list->objectName(), longest);
            }
        };
        QStringList changed;
        int resizable = 0;
        for (const QString& name : Forms::instance().registeredNames()) {
            Form* window = Forms::instance().open(name);
            QVERIFY2(window && QTest::qWaitForWindowExposed(window), qPrintable(name + " does not come on the screen"));
            // A window of fixed size has no maximize button.
            if (window->minimumSize() == window->maximumSize()) {
                Forms::instance().close(name);
                continue;
            }
            ++resizable;
            const bool guarded = window->findChild<QWidget*>("fraResize");
            QVERIFY(driver.makeNormal(window) && (!guarded || driver.settled(window)));
            const Steps user = steps.value(name);
            for (const QString& step : user.before)
                step == "pick" ? pickLongestLines(window) : driver.click(window, step);
            pickLongestLines(window);
            for (const QString& step : user.after)
                step == "pick" ? pickLongestLines(window) : driver.click(window, step);
            QCoreApplication::processEvents();
            driver.takeMessages();
            const QStringList before = looks(window);
            QVERIFY(driver.makeMaximized(window) && (!guarded || driver.settled(window)));
            QVERIFY(driver.makeNormal(window) && (!guarded || driver.settled(window)));
            const QStringList after = looks(window);
            QStringList differences;
            for (qsizetype i = 0; i < std::max(before.size(), after.size()); ++i) {
                if (before.value(i) != after.value(i))
                    differences.append(before.value(i) + " -> " + after.value(i));
            }
            if (!differences.isEmpty())
                changed.append(name + ": " + differences.mid(0, 4).join("; "));
            driver.takeMessages();
            test::closeAllWindows();
        }
        QVERIFY(resizable > 0);
        QVERIFY2(changed.isEmpty(), qPrintable("changed by a maximize and a restore:\n" + changed.join('\n')));
    }

    // A document in a viewer grows with its page as the page's other texts do, and keeps as
    // much room right of its text as left of it. Pages whose viewer starts empty show their
    // first stored document for it.
    void viewersZoomTheirDocumentWithThePage() {
        int viewers = 0;
        for (const QString& name : Descriptions::builtIn().names()) {
            Form* window = Forms::instance().open(name);
            window->setWindowState(Qt::WindowNoState);
            const QList<QTextEdit*> boxes = window->findChildren<QTextEdit*>();
            for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
                if (driver.actionOf(window, button->objectName()).startsWith("showDocument ")) {
                    button->click();
                    break;
                }
            }
            for (QTextEdit* box : boxes) {
                // A window of fixed size never grows.
                if (!box->isReadOnly() || box->document()->isEmpty() || window->minimumSize() == window->maximumSize())
                    continue;
                const auto firstSize = [box] {
                    for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next()) {
                        if (b.begin() != b.end())
                            return b.begin().fragment().charFormat().fontPointSize();
                    }
                    return 0.0;
                };
                auto* scaler = window->findChild<DesignScaler*>();
                window->resize(scaler->designClientPixels());
                QCoreApplication::processEvents();
                const double designSize = firstSize();
                window->resize(scaler->designClientPixels() * 2);
                QCoreApplication::processEvents();
                const double zoom = std::min(scaler->scaleX(), scaler->scaleY()) * scaler->textFactor();
                QVERIFY2(zoom > 1.5, qPrintable(name));
                QVERIFY2(qAbs(firstSize() - designSize * zoom) < 0.01,
                         qPrintable(QStringLiteral("%1.%2: %3 pt at the design size, %4 pt at %5 times it")
                                        .arg(name, box->objectName())
                                        .arg(designSize)
                                        .arg(firstSize())
                                        .arg(zoom)));
                qreal left = -1;
                for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next())
                    left = left < 0 ? b.blockFormat().leftMargin() : std::min(left, b.blockFormat().leftMargin());
                // As much room right of the text as left of it, the scroll bar standing in
                // the room on the right.
                const QTextFrameFormat root = box->document()->rootFrame()->frameFormat();
                QScrollBar* bar = box->verticalScrollBar();
                const qreal barWidth = bar->isVisibleTo(box) ? bar->width() : 0;
                QVERIFY2(qAbs(root.leftMargin() + left - (root.rightMargin() + barWidth)) < 1,
                         qPrintable(QStringLiteral("%1.%2: %3 px left, %4 px right")
                                        .arg(name, box->objectName())
                                        .arg(root.leftMargin() + left)
                                        .arg(root.rightMargin() + barWidth)));
                ++viewers;
            }
            Forms::instance().close(name);
        }
        QVERIFY(viewers > 0);
    }

    // Every label whose description asks for the link pointer shows it: the program's own
    // solid arrow pointing right, the same on every page.
    void linkLabelsShowTheLinkPointer() {
        const QPixmap pointer = linkCursor().pixmap();
        QVERIFY(!pointer.isNull());
        int links = 0;
        for (const QString& name : Descriptions::builtIn().names()) {
            QStringList named;
            const std::function<void(const QList<ResolvedControl>&)> collect = [&](const QList<ResolvedControl>& cs) {
                for (const ResolvedControl& c : cs) {
                    if (c.cursor == QLatin1String("link"))
                        named.append(c.name);
                    collect(c.controls);
                }
            };
            collect(test::WindowDriver::described(name).controls);
            if (named.isEmpty())
                continue;
            Form* window = Forms::instance().load(name);
            for (const QString& label : named) {
                const QCursor shown = driver.control(window, label)->cursor();
                QVERIFY2(shown.shape() == Qt::BitmapCursor && shown.pixmap().toImage() == pointer.toImage(),
                         qPrintable(name + "." + label + " does not show the link pointer"));
                ++links;
            }
            Forms::instance().close(name);
        }
        QVERIFY(links > 0);
    }

private:
    // How `window` shows its controls: for each named control it shows, in the order of its
    // children, its place and size in the window, the size of its font and, for a viewer, of
    // its document's first text.
    static QStringList looks(QWidget* window) {
        QStringList shown;
        for (QWidget* control : window->findChildren<QWidget*>()) {
            if (control->objectName().isEmpty() || !control->isVisibleTo(window))
                continue;
            const QRect at(control->mapTo(window, QPoint(0, 0)), control->size());
            QString look = QStringLiteral("%1 at %2,%3 %4x%5, %6 pt")
                               .arg(control->objectName())
                               .arg(at.x())
                               .arg(at.y())
                               .arg(at.width())
                               .arg(at.height())
                               .arg(control->font().pointSizeF());
            if (auto* viewer = qobject_cast<QTextEdit*>(control)) {
                const QTextBlock first = viewer->document()->begin();
                if (first.isValid() && first.begin() != first.end())
                    look += QStringLiteral(", text %1 pt").arg(first.begin().fragment().charFormat().fontPointSize());
            }
            shown.append(look);
        }
        return shown;
    }

    test::WindowDriver driver;
};

VELMORA_TEST_MAIN(tst_windows, TestWindows)
#include "tst_windows.moc"

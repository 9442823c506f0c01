#include "description/reader.h"
#include "page/cell_table.h"
#include "page/design_scaler.h"
#include "page/form_builder.h"
#include "page/kept_drawings.h"
#include "page/keyboard_reach.h"
#include "page/page.h"
#include "page/placement.h"
#include "page/text_fit.h"
#include "platform/app_paths.h"
#include "platform/forms.h"
#include "platform/rtf/rtf.h"
#include "support/journal_form.h"
#include "support/suite.h"
#include "support/window_driver.h"

#include <QAccessible>
#include <QApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QWindow>

#include <cmath>
#include <functional>

using namespace velmora;
using namespace velmora::platform;
using namespace velmora::description;
using namespace velmora::page;

namespace {

// The width of the viewports it watches when each was first painted.
struct FirstPaint : QObject {
    QHash<const QObject*, int> viewportWidth;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !viewportWidth.contains(watched))
            viewportWidth.insert(watched, static_cast<QWidget*>(watched)->width());
        return false;
    }
};

// For frmTestScroll, a class that asks for a control its description lacks, until the
// returned guard goes.
auto withMissingControl(const QString& window) {
    class Missing : public Page {
    public:
        Missing() : Page("frmTestScroll") { control<QLabel>("lblGone")->setText("used"); }
    };
    if (window == "frmTestScroll")
        Forms::instance().registerForm(window, [] { return new Missing; });
    return qScopeGuard([window] { Forms::instance().registerForm(window, [window] { return new Page(window); }); });
}

}  // namespace

class TestPage : public QObject {
    Q_OBJECT
private slots:
    void init() { driver.start(placement::kMaximized); }
    void cleanup() { driver.stop(); }

    // clang-format off
    void loadVariantsFollowThePlacementMode_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("maximized");
        QTest::newRow("A, 2") << "frmTestVariantA" << "2" << true;
        QTest::newRow("A, 0") << "frmTestVariantA" << "0" << false;
        QTest::newRow("A, 1 keeps the design") << "frmTestVariantA" << "1" << true;
        QTest::newRow("A, no number") << "frmTestVariantA" << "" << true;
        QTest::newRow("B, 2") << "frmTestVariantB" << "2" << true;
        QTest::newRow("B, 0") << "frmTestVariantB" << "0" << false;
        QTest::newRow("C, 2: always normal") << "frmTestVariantC" << "2" << false;
        QTest::newRow("C, no number") << "frmTestVariantC" << "x" << false;
    }
    // clang-format on
    void loadVariantsFollowThePlacementMode() { driver.checkPlacement(QSize(792, 534)); }

    void aModeChangeReachesOnlyPagesOpenedAfterIt() {
        Form* before = Forms::instance().open("frmTestVariantA");
        placement::setModeText("0");
        QVERIFY(before->windowState() & Qt::WindowMaximized);
        Forms::instance().close("frmTestVariantA");
        QVERIFY(!(Forms::instance().open("frmTestVariantA")->windowState() & Qt::WindowMaximized));
    }

    void nextOpensTheTargetThenClosesThisPage() {
        Form* first = Forms::instance().open("frmTestSeries1");
        driver.click(first, "cmdNext");
        QVERIFY(!Forms::instance().find("frmTestSeries1"));
        Form* second = Forms::instance().find("frmTestSeries2");
        QVERIFY(second && second->isVisible());
        driver.click(second, "cmdBack");
        QVERIFY(Forms::instance().find("frmTestSeries1"));
        QVERIFY(!Forms::instance().find("frmTestSeries2"));
    }

    // A page whose next page cannot open stays, so the user is never left without either.
    void nextKeepsThePageWhenTheTargetCannotOpen_data() {
        QTest::addColumn<bool>("registered");
        QTest::newRow("target not built") << false;
        QTest::newRow("target fails to load") << true;
    }
    void nextKeepsThePageWhenTheTargetCannotOpen() {
        QFETCH(bool, registered);
        const QString target = registered ? "frmTestFailsToLoad" : "frmTestNotBuilt";
        if (registered)
            Forms::instance().registerForm(target, [] { return nullptr; });
        auto* first = qobject_cast<Page*>(Forms::instance().open("frmTestSeries1"));
        QVERIFY(first);
        first->runAction(Action::parse("next " + target));
        QCOMPARE(Forms::instance().find("frmTestSeries1"), first);
        QVERIFY(first->isVisible());
        QVERIFY(!Forms::instance().find(target));
    }

    // Closing first is the order some pages keep; a target that is not built yet must not
    // leave the user with neither page.
    void closeThenOpenKeepsThePageWhenTheTargetIsNotBuilt() {
        auto* first = qobject_cast<Page*>(Forms::instance().open("frmTestSeries1"));
        QVERIFY(first);
        first->runAction(Action::parse("closeThenOpen frmTestNotBuilt"));
        QCOMPARE(Forms::instance().find("frmTestSeries1"), first);
        QVERIFY(first->isVisible());
    }

    void nextToAnOpenPageRaisesItUnchanged() {
        Form* second = Forms::instance().open("frmTestSeries2");
        second->setProperty("marker", 7);
        Form* first = Forms::instance().open("frmTestSeries1");
        driver.click(first, "cmdNext");
        QCOMPARE(Forms::instance().find("frmTestSeries2"), second);
        QCOMPARE(second->property("marker").toInt(), 7);  // not reloaded
    }

    void aClosedPageOpensFresh() {
        QPointer<Form> second = Forms::instance().open("frmTestSeries2");
        driver.click(second, "cmdClose");
        QVERIFY(!Forms::instance().find("frmTestSeries2"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(second.isNull());
        QVERIFY(Forms::instance().open("frmTestSeries2"));
    }

    // A window's description is read once in a run: after the window closed and every other
    // description was read, the next open builds the same window from the description read
    // the first time, not from a new reading.
    void aDescriptionIsReadOnce() {
        const QString name = "frmTestSeries3";
        const auto controlsOf = [](const QWidget* window) {
            QStringList names;
            for (const QWidget* control : window->findChildren<QWidget*>()) {
                if (!control->objectName().isEmpty())
                    names.append(control->objectName());
            }
            names.sort();
            return names;
        };
        QPointer<Form> page = driver.open(name);
        const QString title = page->windowTitle();
        const QStringList controls = controlsOf(page);
        QVERIFY(controls.contains("cmdPrintForm"));
        const ResolvedForm* read = &*builtInForm(name);

        Forms::instance().close(name);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(page.isNull());
        for (const QString& other : Descriptions::builtIn().names())
            builtInForm(other);
        QVERIFY(keptBuiltInForms().contains(name));

        page = driver.open(name);
        QCOMPARE(page->windowTitle(), title);
        QCOMPARE(controlsOf(page), controls);
        QCOMPARE(&*builtInForm(name), read);
    }

    // A picture's drawing stays held when the last window that shows it closes: the window
    // opened again paints the same drawing, neither drawn nor decoded again, even without a
    // cache folder to read it back from.
    void aPictureIsHeldDrawnAfterItsWindowCloses() {
        AppPaths::setCacheDir(QStringLiteral("/proc/no-cache-here"));
        const auto noCache = qScopeGuard([] { AppPaths::setCacheDir({}); });
        PictureWidget* picture = nullptr;
        const auto drawn = [this, &picture] {
            Form* page = driver.open("frmTestShapes");
            picture = driver.control<PictureWidget>(page, "imgFlower");
            return picture->grab().toImage();
        };
        const auto close = [] {
            Forms::instance().close("frmTestShapes");
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        const QImage first = drawn();
        const QSize pixels = picture->size() * picture->devicePixelRatio();
        const qint64 held = heldDrawing(picture->source(), pixels, picture->devicePixelRatio()).cacheKey();
        QImage blank(first.size(), first.format());
        blank.fill(Qt::white);  // the window's background
        QVERIFY(first != blank);

        close();
        QVERIFY(heldDrawingBytes() >= qint64(pixels.width()) * pixels.height() * 4);
        QVERIFY(heldDrawingBytes() <= kHeldDrawingBytes);
        QCOMPARE(drawn(), first);
        QCOMPARE(heldDrawing(picture->source(), pixels, picture->devicePixelRatio()).cacheKey(), held);
        close();
    }

    void closeThenOpenAndLinkLabels() {
        Form* first = Forms::instance().open("frmTestSeries1");
        driver.click(first, "lblLink");
        QVERIFY(Forms::instance().find("frmTestSeries3"));
        QVERIFY(Forms::instance().find("frmTestSeries1"));  // a link keeps its page open
        Forms::instance().close("frmTestSeries3");
        driver.click(first, "cmdFS");
        QVERIFY(!Forms::instance().find("frmTestSeries1"));
        QVERIFY(Forms::instance().find("frmTestSeries3"));
    }

    void escapeClosesThePageAndEndsTheProgram() {
        Form* other = Forms::instance().open("frmTestVariantB");
        Form* page = Forms::instance().open("frmTestSeries3");
        QTest::keyClick(page, Qt::Key_A);
        QVERIFY(Forms::instance().find("frmTestSeries3"));
        QCOMPARE(driver.seams().endProgramCalls, 0);
        QTest::keyClick(page, Qt::Key_Escape);
        QVERIFY(!Forms::instance().find("frmTestSeries3"));
        QVERIFY(!Forms::instance().find("frmTestVariantB"));
        QCOMPARE(driver.seams().endProgramCalls, 1);
        Q_UNUSED(other);
    }

    void printFormPrintsTheWindowOrSaysWhy() {
        Form* page = Forms::instance().open("frmTestSeries3");
        driver.click(page, "cmdPrintForm");
        QCOMPARE(driver.seams().printedWindows, QStringList{"frmTestSeries3"});
        QVERIFY(driver.seams().messages.isEmpty());
        driver.seams().printResult = false;
        driver.click(page, "cmdPrintForm");
        QCOMPARE(driver.seams().messages.size(), 1);
    }

    void theResizeGuardHidesTheContentUntilTheDelayAfterTheLastResize() {
        driver.checkResizeGuard(driver.open("frmTestGuard"), 400);
    }

    // The guard is for the user's drag of an edge. What the platform sends after a show or
    // a change of window state (the geometry, the window coming on the screen) hides
    // nothing. Steps, as the platform delivers them to the window:
    //   open       Forms::open, as the program opens a page (its Show)
    //   on screen  the event loop runs until the window comes on the screen again
    //   drag       one step of a drag of an edge: a resize of the window on the screen
    //   geometry   a new size the platform gives before the window is on the screen
    //   maximize, restore   a change of window state: the state, then its geometry
    //   full size  the geometry of a maximized window arriving before its state
    //   panel      a resize of the maximized window (a panel takes room of the screen)
    // `hid`: the content hid at some step; `hidden`: it is hidden once the steps are done,
    // and shows again after the delay.
    void theResizeGuardHidesTheContentOnlyForADrag_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("hid");
        QTest::addColumn<bool>("hidden");
        const auto row = [](const char* name, const char* mode, const QString& steps, bool hid, bool hidden) {
            QTest::newRow(name) << mode << steps.split(", ") << hid << hidden;
        };
        row("show, maximized", "2", "open, on screen", false, false);
        row("show, normal", "0", "open, on screen", false, false);
        row("first geometry after a show", "0", "open, geometry, on screen", false, false);
        row("maximize", "0", "open, on screen, maximize, on screen", false, false);
        row("restore", "2", "open, on screen, restore, on screen", false, false);
        row("maximize and restore", "0", "open, on screen, maximize, on screen, restore, on screen", false, false);
        row("resize of a maximized window", "2", "open, on screen, panel", false, false);
        row("maximized geometry before the state", "0", "open, on screen, full size, maximize, on screen", true, false);
        row("drag", "0", "open, on screen, drag", true, true);
        row("drag of several steps", "0", "open, on screen, drag, drag, drag", true, true);
        row("drag after a restore", "2", "open, on screen, restore, on screen, drag", true, true);
        row("drag after maximize and restore", "0",
            "open, on screen, maximize, on screen, restore, on screen, drag, on screen", true, true);
    }
    void theResizeGuardHidesTheContentOnlyForADrag() {
        QFETCH(QString, mode);
        QFETCH(QStringList, steps);
        QFETCH(bool, hid);
        QFETCH(bool, hidden);
        placement::setModeText(mode);
        struct Watch : QObject {
            int exposures = 0, hides = 0;
            bool eventFilter(QObject* watched, QEvent* event) override {
                if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed())
                    ++exposures;
                else if (event->type() == QEvent::Hide)
                    ++hides;
                return false;
            }
        } watch;
        QPointer<Form> form;
        QWidget* content = nullptr;
        int seen = 0;
        for (const QString& step : std::as_const(steps)) {
            if (step == "open") {
                form = Forms::instance().open("frmTestGuard");
                QVERIFY(form && form->windowHandle());
                content = driver.control(form, "fraResize");
                content->installEventFilter(&watch);
                form->windowHandle()->installEventFilter(&watch);
            } else if (step == "on screen") {
                QVERIFY2(QTest::qWaitFor([&] { return watch.exposures > seen; }, test::kEventsComeWithin),
                         "the window does not come on screen");
                seen = watch.exposures;
            } else if (step == "drag" || step == "geometry") {
                form->resize(form->size() + QSize(12, 8));
            } else if (step == "maximize") {
                form->setWindowState(Qt::WindowMaximized);
            } else if (step == "restore") {
                form->setWindowState(Qt::WindowNoState);
            } else if (step == "full size") {
                form->resize(form->screen()->availableSize());
            } else if (step == "panel") {
                QVERIFY(form->windowState() & Qt::WindowMaximized);
                QResizeEvent resize(form->size() - QSize(0, 30), form->size());
                QCoreApplication::sendEvent(form, &resize);
            } else {
                QFAIL(qPrintable("no step " + step));
            }
        }
        QCOMPARE(watch.hides > 0, hid);
        QCOMPARE(content->isHidden(), hidden);
        auto* timer = driver.control<platform::Delay>(form, "Timer1");
        QCOMPARE(timer->isActive(), hidden);
        // What a drag hid shows again after the delay, laid out for the size the window has
        // then: the steps in between placed nothing, so placing the controls now moves none.
        driver.clock().advance(timer->interval());
        QVERIFY(content->isVisible());
        QVERIFY(!timer->isActive());
        QList<QRect> shown;
        for (const QWidget* w : form->findChildren<QWidget*>())
            shown.append(w->geometry());
        form->findChild<DesignScaler*>()->apply();
        QList<QRect> placed;
        for (const QWidget* w : form->findChildren<QWidget*>())
            placed.append(w->geometry());
        QCOMPARE(shown, placed);
    }

    // "show" and "hide" steps run in the order written, each on the controls named after it.
    void showAndHideStepsRunInTheOrderWritten_data() {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QStringList>("steps");  // of the last click
        QTest::addColumn<QString>("shown");
        QTest::newRow("show, then hide") << QStringList{"cmdSwap"} << QStringList{"show F2", "hide F1"} << "F2 F3";
        QTest::newRow("hide two, then show")
            << QStringList{"cmdSwap", "cmdBack"} << QStringList{"hide F2", "hide F3", "show F1"} << "F1";
        QTest::newRow("a step word again")
            << QStringList{"cmdBack", "cmdAll"} << QStringList{"show F3", "hide F1", "show F2"} << "F2 F3";
    }
    void showAndHideStepsRunInTheOrderWritten() {
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, steps);
        QFETCH(QString, shown);
        Form* page = Forms::instance().open("frmTestShowHide");
        QVERIFY(page);
        const QString last = clicks.takeLast();
        for (const QString& name : std::as_const(clicks))
            driver.click(page, name);
        QStringList seen;
        class Watch : public QObject {
        public:
            explicit Watch(QStringList* seen) : seen_(seen) {}
            bool eventFilter(QObject* o, QEvent* e) override {
                if (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent)
                    seen_->append((e->type() == QEvent::ShowToParent ? "show " : "hide ") + o->objectName());
                return false;
            }

        private:
            QStringList* seen_;
        } watch(&seen);
        for (const char* frame : {"F1", "F2", "F3"})
            driver.control(page, frame)->installEventFilter(&watch);
        driver.click(page, last);
        QCOMPARE(seen, steps);
        QStringList visible;
        for (const char* frame : {"F1", "F2", "F3"}) {
            if (driver.control(page, frame)->isVisibleTo(page))
                visible.append(frame);
        }
        QCOMPARE(visible.join(' '), shown);
    }

    // A button that opens a page, hands it a stored document and then closes its own page:
    // the document replaces what the other page's box held and shows from its first line;
    // a page that is open already is brought forward, not opened twice; and what that page
    // prints is the stored document it was handed.
    void aDocumentGoesToTheBoxOfThePageItOpens_data() {
        QTest::addColumn<bool>("readerOpen");
        QTest::newRow("the reader not open") << false;
        QTest::newRow("the reader open, scrolled to the end of another text") << true;
    }
    void aDocumentGoesToTheBoxOfThePageItOpens() {
        QFETCH(bool, readerOpen);
        QPointer<Form> reader;
        if (readerOpen) {
            reader = Forms::instance().open("frmTestReader");
            // A viewer is laid out for the size it has on the screen.
            QVERIFY(QTest::qWaitForWindowExposed(reader));
            reader->setProperty("marker", 7);
            auto* box = driver.control<QTextEdit>(reader, "rtfView");
            box->setPlainText(QString("another text\n").repeated(80));
            box->moveCursor(QTextCursor::End);
            QVERIFY(box->verticalScrollBar()->value() > 0);
        }
        Form* page = Forms::instance().open("frmTestHandOver");
        driver.click(page, "cmdNext");
        QVERIFY(!Forms::instance().find("frmTestHandOver"));
        Form* shown = Forms::instance().find("frmTestReader");
        QVERIFY(shown && shown->isVisible());
        if (readerOpen) {
            QCOMPARE(shown, reader.data());
            QCOMPARE(shown->property("marker").toInt(), 7);
        }
        auto* box = driver.control<QTextEdit>(shown, "rtfView");
        QVERIFY(rtf::toModel(*box->document()) == lysine());
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        QCOMPARE(box->textCursor().position(), 0);
        QCOMPARE(box->verticalScrollBar()->value(), 0);
        QVERIFY(box->verticalScrollBar()->maximum() > 0);  // the document is longer than the box

        driver.click(shown, "cmdPrint");
        auto* printed = driver.control<QTextEdit>(driver.window("frmPrint"), "rtfPrint");
        QVERIFY(rtf::toModel(*printed->document()) == lysine());
    }

    // Setting a box of a window that is not loaded loads it hidden: the step fills it even
    // when the window could not be opened before it, and then the page that handed over
    // stays, as it does for the verb, which hides its own cover.
    void aDocumentForAWindowThatIsNotOpenLoadsItHidden_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("coverHidden");
        QTest::newRow("steps whose window cannot open")
            << "open frmTestNotBuilt showDocument frmAminoStore rtfLysine frmTestReader.rtfView close" << false;
        QTest::newRow("the verb") << "showDocument frmAminoStore rtfLysine frmTestReader.rtfView fraCover" << true;
    }
    void aDocumentForAWindowThatIsNotOpenLoadsItHidden() {
        QFETCH(QString, action);
        QFETCH(bool, coverHidden);
        auto* page = qobject_cast<Page*>(Forms::instance().open("frmTestHandOver"));
        QVERIFY(page);
        page->runAction(Action::parse(action));
        QCOMPARE(Forms::instance().find("frmTestHandOver"), page);
        QVERIFY(page->isVisible());
        QCOMPARE(driver.control(page, "fraCover")->isVisible(), !coverHidden);
        Form* reader = Forms::instance().find("frmTestReader");
        QVERIFY(reader);
        QVERIFY(!reader->isVisible());
        QVERIFY(rtf::toModel(*driver.control<QTextEdit>(reader, "rtfView")->document()) == lysine());
    }

    // A text box's text is laid out for the width the box has however it came by it: when
    // its window comes on the screen, when the window is drawn before that, and after the
    // window is made narrower or wider; the scroll bar comes as the text needs it. So for a
    // viewer of a rich text document and for a box of plain text.
    void aTextBoxIsLaidOutForTheWidthItHas_data() {
        QTest::addColumn<QString>("when");
        QTest::newRow("drawn before it is on the screen") << "drawn";
        QTest::newRow("on the screen") << "shown";
        QTest::newRow("made narrower") << "narrower";
        QTest::newRow("made wider") << "wider";
    }
    void aTextBoxIsLaidOutForTheWidthItHas() {
        QFETCH(QString, when);
        Form* reader = Forms::instance().open("frmTestReader");
        auto* viewer = driver.control<QTextEdit>(reader, "rtfView");
        auto* notes = driver.control<QPlainTextEdit>(reader, "txtNotes");
        const QByteArray words = QByteArray("Lysine is one of the essential amino acids. ").repeated(60);
        QVERIFY(text_fit::putDocument(viewer, "{\\rtf1\\ansi " + words + "}"));
        notes->setPlainText(QString::fromLatin1(words));
        if (when == "drawn") {
            for (QAbstractScrollArea* box :
                 {static_cast<QAbstractScrollArea*>(viewer), static_cast<QAbstractScrollArea*>(notes)}) {
                const QImage drawn = box->viewport()->grab().toImage();
                bool text = false;
                for (int y = 0; y < drawn.height() && !text; ++y) {
                    for (int x = 0; x < drawn.width() && !text; ++x)
                        text = drawn.pixel(x, y) != drawn.pixel(0, 0);
                }
                QVERIFY2(text, qPrintable(box->objectName() + " draws its text"));
            }
        } else {
            // What a box first draws on the screen has the scroll bar its text needs, not a
            // scroll bar brought once it has been drawn.
            FirstPaint firstPaint;
            for (QAbstractScrollArea* box :
                 {static_cast<QAbstractScrollArea*>(viewer), static_cast<QAbstractScrollArea*>(notes)})
                box->viewport()->installEventFilter(&firstPaint);
            QVERIFY(QTest::qWaitForWindowExposed(reader));
            if (when != "shown") {
                reader->setWindowState(Qt::WindowNoState);
                reader->resize(when == "narrower" ? QSize(400, 300) : QSize(1000, 300));
            }
            QApplication::processEvents();
            QVERIFY(viewer->verticalScrollBar()->isVisible());
            QVERIFY(notes->verticalScrollBar()->isVisible());
            // Wrapped text needs no horizontal scroll bar.
            QVERIFY(!viewer->horizontalScrollBar()->isVisible());
            QVERIFY(!notes->horizontalScrollBar()->isVisible());
            if (when == "shown") {
                QCOMPARE(firstPaint.viewportWidth.value(viewer->viewport()), viewer->viewport()->width());
                QCOMPARE(firstPaint.viewportWidth.value(notes->viewport()), notes->viewport()->width());
            }
        }
        QCOMPARE(viewer->document()->pageSize().width(), qreal(viewer->viewport()->width()));
        const QTextLayout* first = viewer->document()->begin().layout();
        QVERIFY(first->lineCount() > 1);
        for (int i = 0; i < first->lineCount(); ++i)
            QVERIFY(first->lineAt(i).naturalTextWidth() <= viewer->viewport()->width());
        // A plain text box sets its lines as wide as its viewport leaves beside the document's
        // margins and the caret.
        const QTextLayout* plain = notes->document()->begin().layout();
        QVERIFY(plain->lineCount() > 1);
        const qreal room = notes->viewport()->width() - 2 * notes->document()->documentMargin();
        QVERIFY2(std::abs(plain->lineAt(0).width() - room) <= 2,
                 qPrintable(QStringLiteral("lines %1 px wide for %2 px").arg(plain->lineAt(0).width()).arg(room)));
    }

    // A plain text box keeps each line as shaped when it was laid out, for its paints: after
    // the user types into lines it has drawn it shows the text as typed, as the same box given
    // that text anew shows it.
    void aPlainTextBoxShowsWhatIsTypedIntoLinesItHasDrawn() {
        Form* reader = Forms::instance().open("frmTestReader");
        auto* notes = driver.control<QPlainTextEdit>(reader, "txtNotes");
        notes->setReadOnly(false);
        notes->setPlainText(QStringLiteral("Lysine is one of the essential amino acids.\nIt is found in meat."));
        QVERIFY(QTest::qWaitForWindowExposed(reader));
        notes->setFocus();
        notes->moveCursor(QTextCursor::Start);
        QTest::keyClicks(notes, "Thiamine and ");
        notes->moveCursor(QTextCursor::End);
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(notes, Qt::Key_Backspace);
        QTest::keyClicks(notes, "fish.");
        notes->clearFocus();
        QApplication::processEvents();
        const QString text = notes->toPlainText();
        QCOMPARE(text,
                 QStringLiteral("Thiamine and Lysine is one of the essential amino acids.\nIt is found in fish."));
        const QImage typed = notes->viewport()->grab().toImage();
        notes->setPlainText(text);
        QApplication::processEvents();
        QCOMPARE(notes->viewport()->grab().toImage(), typed);
    }

    // Tab visits the controls the tab order names, in its order (one inside a frame among
    // them), then the others in the order of the description, and round again.
    void tabFollowsTheTabOrderThenTheDescription() {
        Form* page = Forms::instance().open("frmTestTabOrder");
        QVERIFY(QTest::qWaitForWindowActive(page, velmora::test::kEventsComeWithin));
        driver.control(page, "txtThird")->setFocus();
        QStringList walked = {QApplication::focusWidget()->objectName()};
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked.append(QApplication::focusWidget()->objectName());
        }
        QCOMPARE(walked, (QStringList{"txtThird", "cmdFirst", "txtInFrame", "txtSecond", "cmdLast", "txtThird"}));
    }

    // A scroll bar that moves a frame: its range follows from the heights (here 4530 twips
    // of content in 2010 twips of window, steps of 50: 51 units), the frame moves a step
    // per unit and never past the point where its end meets the window's bottom.
    void aScrollBarMovesItsFrameWithinTheContent() {
        placement::setModeText(placement::kNormal);
        Form* page = Forms::instance().open("frmTestScroll");
        auto* bar = driver.control<QScrollBar>(page, "VScroll1");
        auto* frame = driver.control(page, "fraContent");
        auto* scaler = page->findChild<DesignScaler*>();
        const auto top = [&] { return scaler->designOf(frame)->rect.top(); };
        QCOMPARE(page->focusWidget(), bar);
        QCOMPARE(bar->maximum(), 51);
        QTest::keyClick(bar, Qt::Key_Down);
        QCOMPARE(top(), -150);
        QTest::keyClick(bar, Qt::Key_PageDown);
        QCOMPARE(top(), -600);
        QTest::keyClick(bar, Qt::Key_End);
        QCOMPARE(top(), -2520);
        QCOMPARE(frame->geometry().bottom(), page->rect().bottom());
        const QRect last(driver.control(page, "cmdLast")->mapTo(page, QPoint()), QSize(100, 27));
        QVERIFY(page->rect().contains(last));
        QTest::keyClick(bar, Qt::Key_Home);
        QCOMPARE(top(), 0);
        QCOMPARE(frame->y(), 0);
    }

    // A window offers the title-bar buttons its design names: a resizable one the
    // desktop's usual three, a fixed-size one its close box, and a minimize button where
    // its description says so.
    void theTitleBarOffersTheButtonsTheDesignNames_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("buttons");  // -1: the desktop's usual ones, the size free
        QTest::newRow("resizable") << "frmTestSeries1" << -1;
        QTest::newRow("fixed") << "frmRefinedFoods" << int(Qt::WindowCloseButtonHint);
        QTest::newRow("fixed, with a minimize button")
            << "frmVitaminCContent" << int(Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    }
    void theTitleBarOffersTheButtonsTheDesignNames() {
        QFETCH(QString, window);
        QFETCH(int, buttons);
        Form* page = driver.open(window);
        const Qt::WindowFlags flags = page->windowFlags();
        if (buttons < 0) {
            QVERIFY(!(flags & Qt::CustomizeWindowHint));
            QVERIFY(page->minimumSize() != page->maximumSize());
            return;
        }
        QVERIFY(flags & Qt::CustomizeWindowHint);
        QCOMPARE(int(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)),
                 buttons);
        QCOMPARE(page->minimumSize(), page->maximumSize());
    }

    // The wheel over the content moves the bar by its small change (3 units of 50 twips)
    // per notch, toward the user down the content; a touchpad's parts of a notch add up;
    // the bar stops at its ends, and its keys work as before.
    void theWheelOverAScrolledFrameMovesItsBar_data() {
        QTest::addColumn<QList<double>>("turns");
        QTest::addColumn<int>("value");
        QTest::newRow("a notch toward the user") << QList<double>{-1} << 3;
        QTest::newRow("three notches") << QList<double>{-1, -2} << 9;
        QTest::newRow("and back one") << QList<double>{-3, 1} << 6;
        QTest::newRow("half a notch") << QList<double>{-0.5} << 0;
        QTest::newRow("two halves") << QList<double>{-0.5, -0.5} << 3;
        QTest::newRow("past the top") << QList<double>{-1, 4} << 0;
        QTest::newRow("past the end") << QList<double>{-40} << 51;
    }
    void theWheelOverAScrolledFrameMovesItsBar() {
        QFETCH(QList<double>, turns);
        QFETCH(int, value);
        placement::setModeText(placement::kNormal);
        Form* page = Forms::instance().open("frmTestScroll");
        auto* bar = driver.control<QScrollBar>(page, "VScroll1");
        auto* frame = driver.control(page, "fraContent");
        for (double notches : std::as_const(turns))
            driver.turnWheel(page, "fraContent", notches);
        QCOMPARE(bar->value(), value);
        QCOMPARE(page->findChild<DesignScaler*>()->designOf(frame)->rect.top(), -std::min(value * 50, 2520));
        QCOMPARE(page->focusWidget(), bar);
        QTest::keyClick(bar, Qt::Key_Up);
        QCOMPARE(bar->value(), std::max(value - 3, 0));
    }

    void controlsScaleWithTheWindow() {
        Form* page = Forms::instance().open("frmTestSeries1");
        auto* next = page->findChild<QPushButton*>("cmdNext");
        page->setWindowState(Qt::WindowNoState);
        page->resize(792, 534);
        QCOMPARE(next->geometry(), QRect(752, 504, 33, 22));  // 11280, 7560, 495, 330 twips
        const double designPoints = next->font().pointSizeF();
        page->resize(1584, 1068);
        QCOMPARE(next->geometry(), QRect(1504, 1008, 66, 44));
        QCOMPARE(next->font().pointSizeF(), designPoints * 2);
    }

    // A rectangle covers the pixels its outline would cover stroked with a pen of its width
    // kept inside the box (a band of that width along each edge, square corners), and its
    // fill covers the rest: nothing outside the box, no gap, whatever its size.
    void aRectangleCoversWhatItsStrokedOutlineCovers_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("filled");
        QTest::addColumn<QSize>("size");
        for (int width : {1, 2, 3, 5}) {
            for (const QSize& size : {QSize(40, 30), QSize(41, 27), QSize(7, 5)}) {
                for (bool filled : {false, true}) {
                    const QByteArray name = QByteArray::number(width) + (filled ? " filled " : " ") +
                                            QByteArray::number(size.width()) + "x" + QByteArray::number(size.height());
                    QTest::newRow(name.constData()) << width << filled << size;
                }
            }
        }
        QTest::newRow("a fill alone") << 0 << true << QSize(40, 30);
    }
    void aRectangleCoversWhatItsStrokedOutlineCovers() {
        QFETCH(int, width);
        QFETCH(bool, filled);
        QFETCH(QSize, size);
        const QColor pen(0x80, 0x00, 0x00);
        const QColor fill = filled ? QColor(0x00, 0x80, 0x80) : QColor();
        page::ShapeWidget shape(page::ShapeWidget::Kind::Rectangle, pen, width, fill, nullptr);
        shape.resize(size);
        QImage drawn(size, QImage::Format_RGB32);
        drawn.fill(Qt::white);
        shape.render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);

        QImage expected(size, QImage::Format_RGB32);
        expected.fill(Qt::white);
        QPainter painter(&expected);
        QPen outline(pen);
        outline.setWidth(width);
        outline.setJoinStyle(Qt::MiterJoin);
        painter.setPen(width > 0 ? outline : QPen(Qt::NoPen));
        painter.setBrush(filled ? QBrush(fill) : QBrush(Qt::NoBrush));
        const int inset = width / 2;
        const int odd = width % 2;
        painter.drawRect(width > 0 ? QRect(QPoint(), size).adjusted(inset, inset, -inset - odd, -inset - odd)
                                   : QRect(QPoint(), size));
        painter.end();
        QCOMPARE(drawn, expected);
    }

    // Shapes draw what their description says: an oval filled to its edge and not beyond,
    // a rounded outline that leaves its corners empty, a fill without outline, and a line
    // drawn with its whole pen; a message button shows its words and changes nothing.
    void shapesAndMessagesShowAsDescribed() {
        Form* page = Forms::instance().open("frmTestShapes");
        page->setWindowState(Qt::WindowNoState);
        page->resize(200, 100);
        const QImage image = page->grab().toImage();
        const auto at = [&](const QString& name, double fx, double fy) {
            const QRect r = page->findChild<QWidget*>(name)->geometry();
            return QColor(image.pixel(r.x() + int(fx * (r.width() - 1)), r.y() + int(fy * (r.height() - 1))));
        };
        QCOMPARE(at("shpOval", 0.5, 0.5), QColor(255, 0, 0));
        QCOMPARE(at("shpOval", 0.0, 0.0), QColor(Qt::white));
        QCOMPARE(at("shpRounded", 0.0, 0.0), QColor(Qt::white));
        QCOMPARE(at("shpRounded", 0.5, 0.0), QColor(0, 0, 128));
        QCOMPARE(at("shpRounded", 0.5, 0.5), QColor(Qt::white));
        QCOMPARE(at("shpFill", 0.0, 0.0), QColor(0, 255, 0));
        QCOMPARE(at("shpFill", 0.5, 0.5), QColor(0, 255, 0));
        const QRect line = page->findChild<QWidget*>("linWide")->geometry();
        int drawn = 0;
        for (int y = line.top(); y <= line.bottom(); ++y)
            drawn += QColor(image.pixel(line.center().x(), y)) == QColor(128, 0, 0) ? 1 : 0;
        QCOMPARE(drawn, 2);

        driver.click(page, "cmdSay");
        QCOMPARE(driver.takeMessages(), QStringList{"Already open!"});
        QVERIFY(page->isVisible());
    }

    // A cell of a table (a label with a single border) shows a black line all round it in
    // front of its own colours, and its text within the line; an empty cell shows the line.
    void aCellShowsItsLineAroundItsText_data() {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<bool>("text");
        QTest::newRow("with a text") << "lblCell" << true;
        QTest::newRow("empty") << "lblEmptyCell" << false;
    }
    void aCellShowsItsLineAroundItsText() {
        QFETCH(QString, cell);
        QFETCH(bool, text);
        Form* page = Forms::instance().open("frmTestShapes");
        page->setWindowState(Qt::WindowNoState);
        page->resize(400, 200);
        QCoreApplication::processEvents();
        const QImage image = page->grab().toImage();
        const QRect r = page->findChild<QWidget*>(cell)->geometry();
        const QColor black(Qt::black);
        const QColor back(0, 0, 128);
        int onLine = 0;
        int textInside = 0;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor pixel(image.pixel(x, y));
                const bool line = x == r.left() || x == r.right() || y == r.top() || y == r.bottom();
                if (line)
                    onLine += pixel == black ? 1 : 0;
                else if (pixel != back)
                    ++textInside;
            }
        }
        QCOMPARE(onLine, 2 * (r.width() + r.height()) - 4);
        QCOMPARE(QColor(image.pixel(r.left() + 1, r.top() + 1)), back);
        QCOMPARE(textInside > 0, text);
    }

    // A table draws each of its cells as a label of the same description would: its colours,
    // its line, its text within the line at the window's one text size, a text too long for
    // one line wrapped; where the table has no cell, what lies beneath shows. The window holds
    // a table and the same cells written as labels, 150 pixels to the right at the designed size.
    void aTableDrawsItsCellsAsLabelsDo_data() {
        QTest::addColumn<int>("scale");
        QTest::newRow("designed size") << 1;
        QTest::newRow("twice the size") << 2;
    }
    void aTableDrawsItsCellsAsLabelsDo() {
        QFETCH(int, scale);
        Form* page = Forms::instance().open("frmTestTable");
        page->setWindowState(Qt::WindowNoState);
        page->resize(300 * scale, 100 * scale);
        QCoreApplication::processEvents();
        QVERIFY(!page->findChild<QLabel*>("lblTable1_1"));
        QVERIFY(page->findChild<TableCell*>("lblTable1_1"));
        // The buttons in the gaps differ in their focus only.
        for (QPushButton* button : page->findChildren<QPushButton*>())
            button->hide();
        const QImage image = page->grab().toImage();
        const QRect table(10 * scale, 10 * scale, 120 * scale, 66 * scale);
        QCOMPARE(image.copy(table), image.copy(table.translated(150 * scale, 0)));
        QCOMPARE(QColor(image.pixel(table.topLeft())), QColor(Qt::black));
    }

    // A click in a gap of a table reaches the button set there, and the keyboard too; a button
    // under a cell of its own colour is out of reach, as under a label. A screen reader finds the
    // table among the window's controls, and in it every cell, named by its text, where it
    // shows.
    void aTableLetsClicksThroughAndIsReadCellByCell() {
        Form* page = Forms::instance().open("frmTestTable");
        page->setWindowState(Qt::WindowNoState);
        page->resize(300, 100);
        QCoreApplication::processEvents();
        auto* button = driver.control(page, "cmdInGap");
        const QPoint centre = button->mapTo(page, button->rect().center());
        QCOMPARE(page->childAt(centre), button);
        QTest::mouseClick(page->windowHandle(), Qt::LeftButton, {}, centre);
        QCOMPARE(driver.takeMessages(), QStringList{"Reached"});
        // A cell of its own colour hides what lies below it from the keyboard, as a label does.
        QVERIFY(!isCovered(button));
        QVERIFY(isCovered(driver.control(page, "cmdUnderLabel")));
        QVERIFY(isCovered(driver.control(page, "cmdUnderCell")));

        auto* table = page->findChild<CellTable*>();
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(page);
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(table);
        QVERIFY(window->indexOfChild(access) >= 0);
        QCOMPARE(access->role(), QAccessible::Table);
        QStringList names;
        for (int i = 0; i < access->childCount(); ++i) {
            QAccessibleInterface* cell = access->child(i);
            QCOMPARE(cell->role(), QAccessible::Cell);
            QCOMPARE(cell->parent()->object(), table);
            QCOMPARE(access->indexOfChild(cell), i);
            names.append(cell->text(QAccessible::Name));
        }
        QCOMPARE(names, QStringList({"Age", "B1", "mg/day", "Children and young people of all ages", "1.5", ""}));
        const QWidget* label = driver.control(page, "lblLabel1_2");
        QCOMPARE(access->child(1)->rect(), QRect(label->mapToGlobal(QPoint(-150, 0)), label->size()));
    }

    // An outlined text is set within its line: where it needs its whole box, line and all, the
    // window's texts take a smaller size, at which it shows whole; a label and a table's cell
    // alike.
    void anOutlinedTextFitsWithinItsLine_data() {
        QTest::addColumn<bool>("cell");
        QTest::newRow("label") << false;
        QTest::newRow("table cell") << true;
    }
    void anOutlinedTextFitsWithinItsLine() {
        QFETCH(bool, cell);
        QWidget window;
        QFont font(QStringLiteral("Times New Roman"));
        font.setPointSizeF(12);
        window.setFont(font);
        const QString word = QStringLiteral("Thiamine");
        const int line = text_fit::lineHeight(font, &window);
        const QRect box(0, 0, (int(std::ceil(QFontMetricsF(font, &window).horizontalAdvance(word))) + 20) * 15,
                        line * 15);
        auto* scaler = new DesignScaler(&window, box.size() * 2);
        window.resize(scaler->designClientPixels());
        std::function<bool()> showsWhole;
        if (cell) {
            auto* table = new CellTable(&window);
            TableCell* c = table->addCell("lblCell", box, word, font, 12, QColor(), Qt::black, Qt::AlignHCenter, true);
            scaler->add(table, table->designRect(), 0);
            showsWhole = [c] { return c->showsWholeText(); };
        } else {
            auto* label = new QLabel(word, &window);
            label->setWordWrap(true);
            text_fit::typeset(label, true);
            scaler->add(label, box, 12);
            showsWhole = [label] { return text_fit::fits(label); };
        }
        scaler->apply();
        QVERIFY(scaler->textFactor() < 1.0);
        QVERIFY(showsWhole());
    }

    // A caption's width and a button's caption font are measured once and kept; what is kept
    // answers for the caption, font, screen and box it was measured for and no other, as the
    // button's caption, font and size change and change back.
    void aKeptCaptionMeasureIsThatOfItsFontScreenAndBox() {
        const QString caption = QStringLiteral("Remove Selected Item");
        QFont plain(QStringLiteral("Times New Roman"));
        plain.setPointSizeF(12);
        QFont bold = plain;
        bold.setBold(true);
        QImage screen(1, 1, QImage::Format_RGB32);
        QImage fine = screen;
        fine.setDotsPerMeterX(2 * screen.dotsPerMeterX());
        fine.setDotsPerMeterY(2 * screen.dotsPerMeterY());
        for (const QFont& font : {plain, bold, plain})
            for (const QImage* device : {&screen, &fine, &screen})
                QCOMPARE(text_fit::captionWidth(caption, font, device),
                         QFontMetricsF(font, device).horizontalAdvance(caption));

        // The font shown is the button's own where the caption fits, else the largest of its
        // hundredths that fits.
        QPushButton button;
        const auto checkShown = [&](const QString& text, const QFont& own, QSize size) {
            button.setText(text);
            button.setFont(own);
            button.resize(size);
            const QFont shown = text_fit::captionFont(&button);
            const auto fits = [&](const QFont& font) {
                return text_fit::captionFitsIn(text, font, &button, size, text_fit::kCaptionMargin);
            };
            if (fits(own)) {
                QCOMPARE(shown, own);
                return;
            }
            QVERIFY2(fits(shown), qPrintable(text));
            QFont larger = shown;
            larger.setPointSizeF(shown.pointSizeF() + own.pointSizeF() / 100);
            QVERIFY2(!fits(larger), qPrintable(QString("%1 at %2 pt").arg(text).arg(shown.pointSizeF())));
        };
        const QSize wide(400, 30), narrow(120, 30), tall(120, 90);
        for (const QSize& size : {wide, narrow, tall, narrow, wide}) {
            for (const QFont& font : {plain, bold, plain}) {
                checkShown(caption, font, size);
                checkShown(QStringLiteral("Remove"), font, size);
            }
        }
    }

    // A list with tab stops lines up what follows the tabs: a short name with two tabs and a
    // name longer than one stop with one tab reach the same stop, at the design size and in a
    // window of twice the size, where the stops lie twice as far apart as the text has grown.
    // (Qt's own stops, 80 pixels apart, would leave the long name a stop further on; stops
    // that kept their design distance would leave it two stops further on when doubled.)
    void tabStopsLineUpAListsColumns() {
        Form* page = Forms::instance().open("frmTestTabs");
        page->setWindowState(Qt::WindowNoState);
        for (const QSize size : {QSize(420, 120), QSize(840, 240)}) {
            page->resize(size);
            QCoreApplication::processEvents();
            const int shortName = driver.lineEnd(page, "List1", 0);
            const int longName = driver.lineEnd(page, "List1", 1);
            QVERIFY(shortName > 0);
            QVERIFY2(std::abs(shortName - longName) <= 1, qPrintable(QString("at %1 x %2 the lines end at %3 and %4")
                                                                         .arg(size.width())
                                                                         .arg(size.height())
                                                                         .arg(shortName)
                                                                         .arg(longName)));
        }
        QCOMPARE(driver.lines(page, "List1"),
                 QStringList({"Fig\t\t......... 10", "Strawberries with clotted cream\t......... 10"}));
    }

    // A window's class and its description agree on which controls the class handles:
    // every "code" control (menu entries too) gets a handler, and a handler goes only to a
    // control that exists and says "code".
    void codeControlsAndHandlersAgree_data() {
        QTest::addColumn<QStringList>("bound");
        QTest::addColumn<QStringList>("problems");
        QTest::newRow("all bound") << QStringList{"cmdCoded", "mnuHelp"} << QStringList{};
        QTest::newRow("a code control left unbound")
            << QStringList{"mnuHelp"}
            << QStringList{"frmTestCode: control cmdCoded says \"code\" but no handler is bound"};
        QTest::newRow("a handler for a missing control")
            << QStringList{"cmdCoded", "mnuHelp", "cmdGone"}
            << QStringList{"frmTestCode: a handler is bound to control cmdGone, which does not exist"};
        QTest::newRow("a handler over a described action")
            << QStringList{"cmdCoded", "mnuHelp", "cmdPlain"}
            << QStringList{"frmTestCode: a handler is bound to control cmdPlain, whose action does not say \"code\""};
    }
    void codeControlsAndHandlersAgree() {
        QFETCH(QStringList, bound);
        QFETCH(QStringList, problems);
        class CodePage : public Page {
        public:
            explicit CodePage(const QStringList& names) : Page("frmTestCode") {
                for (const QString& name : names)
                    on(name, [] {});
            }
        };
        CodePage page(bound);
        QCOMPARE(page.handlerProblems(), problems);
    }

    // A window that cannot be used never stops the program: opening it names the window
    // and the cause in a message and opens nothing, and the windows already open go on.
    void aWindowThatCannotBeUsedIsRefusedWithItsCause_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("cause");
        QTest::newRow("its description is cut short")
            << "frmTestTruncated"
            << ":/forms/broken/frmTestTruncated.json: line 4, column 83: not valid JSON: unterminated string";
        QTest::newRow("a control its class relies on is missing")
            << "frmTestScroll"
            << "window frmTestScroll has no control lblGone of type QLabel";
        QTest::newRow("a code control without a handler")
            << "frmTestCode"
            << "frmTestCode: control cmdCoded says \"code\" but no handler is bound\n"
               "frmTestCode: control mnuHelp says \"code\" but no handler is bound";
    }
    void aWindowThatCannotBeUsedIsRefusedWithItsCause() {
        QFETCH(QString, window);
        QFETCH(QString, cause);
        // frmTestCode opens as a plain page, which binds no handler; frmTestScroll with a
        // class of its own for this test only.
        const auto restore = withMissingControl(window);

        auto* first = qobject_cast<Page*>(Forms::instance().open("frmTestSeries1"));
        QVERIFY(first);
        QVERIFY(!Forms::instance().open(window));
        QCOMPARE(driver.takeMessages(), QStringList{"The window " + window + " cannot be opened:\n" + cause});
        QVERIFY(!Forms::instance().find(window));
        // A page that would go on to it stays, and the program answers as before.
        first->runAction(Action::parse("next " + window));
        QCOMPARE(driver.takeMessages().size(), 1);
        QCOMPARE(Forms::instance().find("frmTestSeries1"), first);
        driver.click(first, "lblLink");
        QVERIFY(Forms::instance().find("frmTestSeries3"));
    }

    // A window that shows the look it last had before it makes its controls finds out only
    // then that it cannot be used: it says why, as any other, and closes; one whose window
    // part does not read either is refused before it shows.
    void aWindowShownByItsLookThatCannotBeUsedClosesWithItsCause_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("cause");
        QTest::addColumn<bool>("shows");
        QTest::newRow("a code control without a handler")
            << "frmTestCode"
            << "frmTestCode: control cmdCoded says \"code\" but no handler is bound\n"
               "frmTestCode: control mnuHelp says \"code\" but no handler is bound"
            << true;
        // Its class asks for the control as it is made: the controls are made then.
        QTest::newRow("a control its class relies on is missing")
            << "frmTestScroll"
            << "window frmTestScroll has no control lblGone of type QLabel" << false;
        QTest::newRow("its description is cut short")
            << "frmTestTruncated"
            << ":/forms/broken/frmTestTruncated.json: line 4, column 83: not valid JSON: unterminated string" << false;
    }
    void aWindowShownByItsLookThatCannotBeUsedClosesWithItsCause() {
        QFETCH(QString, window);
        QFETCH(QString, cause);
        QFETCH(bool, shows);
        const auto restore = withMissingControl(window);
        QTemporaryDir cache;
        AppPaths::setCacheDir(cache.path());
        const auto noCache = qScopeGuard([] { AppPaths::setCacheDir({}); });
        QImage look(QSize(300, 200), QImage::Format_RGB32);
        look.fill(Qt::blue);
        keepLook(window, look);
        QVERIFY(hasKeptLook(window));
        Page::showLastLookFirst(window);
        QCOMPARE(Forms::instance().open(window) != nullptr, shows);
        QTRY_VERIFY(!Forms::instance().find(window));
        QCOMPARE(driver.takeMessages(), QStringList{"The window " + window + " cannot be opened:\n" + cause});
    }

    // What a page runs as it loads may need its controls: such a page makes them at once,
    // whatever look it had.
    void aPageThatActsAsItLoadsIsMadeAtOnce() {
        QTemporaryDir cache;
        AppPaths::setCacheDir(cache.path());
        const auto noCache = qScopeGuard([] { AppPaths::setCacheDir({}); });
        QImage look(QSize(300, 200), QImage::Format_RGB32);
        look.fill(Qt::blue);
        keepLook("frmDisclaimer", look);
        Page::showLastLookFirst("frmDisclaimer");
        Form* page = Forms::instance().open("frmDisclaimer");
        QVERIFY(page);
        auto* box = page->findChild<QTextEdit*>("rtfDisclaimer");
        QVERIFY(box);
        QVERIFY(!box->toPlainText().isEmpty());
    }

    // A broken description is refused with its file and key, never half built.
    // clang-format off
    void brokenDescriptionsNameFileAndKey_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected");
        const QByteArray head = R"({"client": [100, 100], )";
        QTest::newRow("not JSON") << QByteArray("{\"caption\": ") << "not valid JSON";
        QTest::newRow("unknown window key") << head + R"("colour": "&H00FFFFFF"})" << "unknown key \"colour\"";
        QTest::newRow("missing client") << QByteArray(R"({"caption": "X"})") << "missing key \"client\"";
        QTest::newRow("missing rect")
            << head + R"("controls": [{"kind": "label", "name": "Label1"}]})" << "control \"Label1\": missing key \"rect\"";
        QTest::newRow("rect of three")
            << head + R"("controls": [{"kind": "label", "name": "Label1", "rect": [1, 2, 3]}]})"
            << "\"rect\" must be 4 whole numbers";
        QTest::newRow("unknown kind")
            << head + R"("controls": [{"kind": "knob", "name": "Knob1", "rect": [1, 2, 3, 4]}]})" << "unknown kind \"knob\"";
        QTest::newRow("bad colour")
            << head + R"("controls": [{"kind": "label", "name": "L", "rect": [1, 2, 3, 4], "foreground": "blue"}]})"
            << "control \"L\": key \"foreground\" is not a colour";
        QTest::newRow("name used twice")
            << head + R"("controls": [{"kind": "label", "name": "L", "rect": [1, 2, 3, 4]},)"
                      R"({"kind": "label", "name": "L", "rect": [1, 2, 3, 4]}]})"
            << "control \"L\": name used twice";
        QTest::newRow("nested control")
            << head + R"("controls": [{"kind": "frame", "name": "F", "rect": [1, 2, 3, 4], "controls": [)"
                      R"({"kind": "label", "name": "L", "rect": [1, 2, 3, 4], "bold": true}]}]})"
            << "control \"L\": unknown key \"bold\"";
        QTest::newRow("bad load variant") << head + R"("load": "D"})" << "key \"load\" must be";
        QTest::newRow("unknown load step") << head + R"("load": ["corner", "middle"]})" << "\"middle\" is none";
        QTest::newRow("window named inside") << head + R"("name": "frmX"})" << "unknown key \"name\"";
        QTest::newRow("wrong type") << head + R"("caption": 5})" << "key \"caption\" must be a string";
    }
    // clang-format on
    void brokenDescriptionsNameFileAndKey() {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        const Result<ResolvedForm> result = parseDescription(Descriptions::builtIn(), json, "frmX.json");
        QVERIFY(!result.ok());
        QVERIFY2(result.error().startsWith("frmX.json: "), qPrintable(result.error()));
        QVERIFY2(result.error().contains(expected), qPrintable(result.error()));
    }

private:
    // The stored lysine document as the program's RTF reader reads it.
    static rtf::Document lysine() {
        QFile file(":/documents/stores/frmAminoStore/rtfLysine.rtf");
        QTextDocument document;
        if (!file.open(QIODevice::ReadOnly) || !rtf::read(file.readAll(), document))
            return {};
        return rtf::toModel(document);
    }

    test::WindowDriver driver;
};

VELMORA_TEST_MAIN(tst_page, TestPage)
#include "platform/clock.h"
#include "tst_page.moc"

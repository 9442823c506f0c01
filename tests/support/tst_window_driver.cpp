#include "page/placement.h"
#include "platform/clock.h"
#include "platform/forms.h"
#include "support/journal_form.h"
#include "support/suite.h"
#include "support/window_driver.h"

#include <QApplication>
#include <QGuiApplication>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTest>

using namespace velmora;

namespace {

// Set in the environment of the child runs that hold the failing cases.
const char* const kProbe = "VELMORA_DRIVER_PROBE";

}  // namespace

// Each function makes the driver fail once; the child run's log is what a developer reads.
class DriverProbe : public QObject {
    Q_OBJECT
private slots:
    void init() {
        driver.start(page::placement::kNormal);
        test::registerJournalForms({"frmProbe"}, &journal);
        QWidget* window = driver.open("frmProbe");
        auto* off = new QPushButton("Off", window);
        off->setObjectName("cmdOff");
        off->setEnabled(false);
        (new QPushButton("Hidden", window))->setObjectName("cmdHidden");
        auto* list = new QListWidget(window);
        list->setObjectName("lstFoods");
        list->addItems({"Apple", "Fig"});
        off->show();
        list->show();
    }
    void cleanup() { driver.stop(); }

    void missingControl() { driver.click("frmProbe", "cmdSend"); }
    void hiddenControl() { driver.click("frmProbe", "cmdHidden"); }
    void disabledControl() { driver.click("frmProbe", "cmdOff"); }
    void notClickable() { driver.click("frmProbe", "lstFoods"); }
    void windowNotOpen() { driver.click("frmSupport", "cmdSend"); }
    void missingLine() { driver.pick("frmProbe", "lstFoods", "Yam"); }
    void missingRow() { driver.pickRow("frmProbe", "lstFoods", 2); }
    void noMessage() { driver.expectMessage("could not be written"); }
    void otherKind() { driver.control<QListWidget>("frmProbe", "cmdOff"); }
    void contentStaysHidden() {
        (new QWidget(driver.window("frmProbe")))->setObjectName("fraResize");  // never shown
        driver.settled("frmProbe");
    }
    void otherGuardDelay() { driver.checkResizeGuard(driver.open("frmVitamins"), 40); }
    // Guards of the probe window with a fault each, on the driver's clock.
    void guardNotStartedAgain() { probeGuard(Fault::KeepsFirstStart); }
    void guardNeverHides() { probeGuard(Fault::NeverHides); }
    // A stand-in of 640 x 480 pixels at the corner, which takes no placement mode.
    void placementProbe_data() { test::WindowDriver::addPlacementRows({"frmProbe"}); }
    void placementProbe() {
        QWidget* window = driver.window("frmProbe");
        window->move(0, 0);
        window->resize(640, 480);
        driver.checkPlacement(QSize(792, 534));
    }
    // What a suite started by hand runs on: its platform and the cache folder it writes to.
    void environmentProbe() {
        qInfo("platform %s, cache folder %s", qPrintable(QGuiApplication::platformName()),
              qgetenv("XDG_CACHE_HOME").constData());
    }

private:
    enum class Fault { KeepsFirstStart, NeverHides };
    // A resize guard on the probe window that hides its fraResize on each resize and shows
    // it when its delay Timer1 of 40 ms runs out, with `fault`.
    void probeGuard(Fault fault) {
        QWidget* window = driver.window("frmProbe");
        auto* content = new QWidget(window);
        content->setObjectName("fraResize");
        content->show();
        auto* delay = new platform::Delay(40, window);
        delay->setObjectName("Timer1");
        QObject::connect(delay, &platform::Delay::timeout, content, &QWidget::show);
        struct Guard : QObject {
            Fault fault;
            QWidget* content;
            platform::Delay* delay;
            bool eventFilter(QObject*, QEvent* event) override {
                if (event->type() != QEvent::Resize)
                    return false;
                if (fault != Fault::NeverHides)
                    content->hide();
                if (fault != Fault::KeepsFirstStart || !delay->isActive())
                    delay->start();
                return false;
            }
        };
        auto* guard = new Guard;
        guard->setParent(window);
        guard->fault = fault;
        guard->content = content;
        guard->delay = delay;
        window->installEventFilter(guard);
        driver.checkResizeGuard(window, 40);
    }

    test::WindowDriver driver;
    QStringList journal;
};

class TestWindowDriver : public QObject {
    Q_OBJECT
private slots:
    // A failure names the window and the control and points at the test's own line.
    void failuresSayWhatIsMissing_data() {
        QTest::addColumn<QString>("probe");
        QTest::addColumn<QString>("says");
        QTest::newRow("missing") << "missingControl"
                                 << "frmProbe has no control cmdSend";
        QTest::newRow("hidden") << "hiddenControl"
                                << "cmdHidden of frmProbe is hidden";
        QTest::newRow("disabled") << "disabledControl"
                                  << "cmdOff of frmProbe is disabled";
        QTest::newRow("not clickable") << "notClickable"
                                       << "lstFoods of frmProbe is a QListWidget, which does nothing when clicked";
        QTest::newRow("window not open") << "windowNotOpen"
                                         << "frmSupport is not open";
        QTest::newRow("line") << "missingLine"
                              << "lstFoods of frmProbe has no line \"Yam\"";
        QTest::newRow("row") << "missingRow"
                             << "lstFoods of frmProbe has 2 lines, no line 2";
        QTest::newRow("message") << "noMessage"
                                 << "expected one message with \"could not be written\", but 0 were shown: none";
        QTest::newRow("other kind") << "otherKind"
                                    << "cmdOff of frmProbe is a QPushButton, not a QListWidget";
        QTest::newRow("content hidden") << "contentStaysHidden"
                                        << "fraResize of frmProbe stays hidden";
        QTest::newRow("guard delay") << "otherGuardDelay"
                                     << "Timer1 of frmVitamins waits 80 ms, not 40";
        QTest::newRow("guard not started again") << "guardNotStartedAgain"
                                                 << "Timer1 of frmProbe is not started again by resize step 1";
        QTest::newRow("guard never hides") << "guardNeverHides"
                                           << "fraResize of frmProbe shows during resize step 0";
        QTest::newRow("not maximized") << "placementProbe:frmProbe, 2: maximized"
                                       << "frmProbe in placement mode \"2\" is not maximized";
        QTest::newRow("not the design size") << "placementProbe:frmProbe, 0: normal"
                                             << "frmProbe in placement mode \"0\" is 640 x 480 pixels, not its "
                                                "design size 792 x 534";
    }
    void failuresSayWhatIsMissing() {
        QFETCH(QString, probe);
        QFETCH(QString, says);
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kProbe, "1");
        environment.insert("QTEST_DISABLE_STACK_DUMP", "1");  // the failure that stops a run needs no trace
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), test::suiteArguments({probe}));
        QVERIFY(child.waitForFinished(test::kEventsComeWithin));
        const QString log = QString::fromUtf8(child.readAllStandardOutput());
        // A probe with data names its row: "function:row".
        const QString function = probe.section(':', 0, 0);
        const QString row = probe.section(':', 1);
        const QString failure = "FAIL!  : DriverProbe::" + function + "(" + row + ") " + says + "\n";
        QVERIFY2(log.contains(failure), qPrintable(log));
        QVERIFY2(log.contains(QRegularExpression("Loc: \\[[^\\]]*tst_window_driver\\.cpp\\(\\d+\\)\\]")),
                 qPrintable(log));
    }

    // A suite started by hand, without what ctest sets in its environment and with a display
    // named that it cannot reach, runs as under ctest: headless, with what it keeps in the
    // cache folder in the build folder, and with the leak checker forgiving what the system
    // libraries keep (the run ends well).
    void aSuiteStartedByHandRunsAsUnderCtest() {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* set : {"QT_QPA_PLATFORM", "XDG_CACHE_HOME", "LSAN_OPTIONS", "ASAN_OPTIONS",
                                "QTEST_FUNCTION_TIMEOUT", "WAYLAND_DISPLAY"})
            environment.remove(set);
        environment.insert("DISPLAY", ":9999");
        environment.insert(kProbe, "1");
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), test::suiteArguments({"environmentProbe"}));
        QVERIFY(child.waitForFinished(test::kEventsComeWithin));
        const QString log = QString::fromUtf8(child.readAllStandardOutput() + child.readAllStandardError());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(log));
        QVERIFY2(
            log.contains(
                QStringLiteral("platform offscreen, cache folder %1\n").arg(qEnvironmentVariable("XDG_CACHE_HOME"))),
            qPrintable(log));
    }

    // The test program of a folder runs the suite its first argument names; run with no
    // name, or one it does not hold, it runs nothing, lists the suites it holds and says
    // so in its exit code, which ctest reads as a failure.
    void aSuiteIsPickedByItsName_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no name") << QStringList{};
        QTest::newRow("a name it does not hold") << QStringList{"tst_no_such_suite"};
    }
    void aSuiteIsPickedByItsName() {
        QFETCH(QStringList, arguments);
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), arguments);
        QVERIFY(child.waitForFinished(test::kEventsComeWithin));
        const QString log = QString::fromUtf8(child.readAllStandardOutput() + child.readAllStandardError());
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 2);
        QVERIFY2(log.contains("\n  " + test::currentSuite() + "\n"), qPrintable(log));
        QVERIFY2(!log.contains("Start testing"), qPrintable(log));
    }
};

int runWindowDriver(int argc, char** argv) {
    return test::runSuiteOrChild<TestWindowDriver, DriverProbe>(kProbe, argc, argv);
}
VELMORA_SUITE_MAIN(tst_window_driver, Widgets, runWindowDriver)

#include "tst_window_driver.moc"

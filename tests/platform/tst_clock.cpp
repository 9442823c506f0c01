#include "platform/clock.h"
#include "support/manual_clock.h"
#include "support/scripted_seams.h"
#include "support/suite.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>

#include <memory>

using velmora::platform::Delay;
using velmora::test::ManualClock;

class TestClock : public QObject {
    Q_OBJECT
private slots:
    // A script of steps on a delay of `interval` ms: "start", "stop", or "+N" to move the
    // clock on by N ms. `fired`: the times on the clock at which it ran out; `remaining`: the
    // milliseconds it has left at the end (-1: idle).
    void aDelayRunsOutExactlyItsIntervalAfterItsLastStart_data() {
        QTest::addColumn<int>("interval");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QList<qint64>>("fired");
        QTest::addColumn<int>("remaining");
        using Times = QList<qint64>;
        QTest::newRow("not a millisecond early") << 40 << "start, +39" << Times{} << 1;
        QTest::newRow("at its interval") << 40 << "start, +39, +1, +100" << Times{40} << -1;
        QTest::newRow("one long move passes it at its time") << 40 << "start, +1000" << Times{40} << -1;
        QTest::newRow("started again while it runs") << 40 << "start, +30, start, +39" << Times{} << 1;
        QTest::newRow("the whole interval after the last start")
            << 40 << "start, +30, start, +39, start, +40" << Times{109} << -1;
        QTest::newRow("started twice in one millisecond") << 40 << "+5, start, start, +100" << Times{45} << -1;
        QTest::newRow("stopped") << 40 << "start, +20, stop, +100" << Times{} << -1;
        QTest::newRow("started again after it ran out") << 40 << "start, +50, start, +40" << Times{40, 90} << -1;
        QTest::newRow("never started") << 40 << "+100" << Times{} << -1;
        QTest::newRow("no interval: on the next move") << 0 << "start, +0" << Times{0} << -1;
    }
    void aDelayRunsOutExactlyItsIntervalAfterItsLastStart() {
        QFETCH(int, interval);
        QFETCH(QString, script);
        QFETCH(QList<qint64>, fired);
        QFETCH(int, remaining);
        ManualClock clock;
        Delay delay(interval, nullptr);
        QList<qint64> times;
        connect(&delay, &Delay::timeout, [&] { times.append(clock.now()); });
        for (const QString& step : script.split(", ")) {
            if (step == "start")
                delay.start();
            else if (step == "stop")
                delay.stop();
            else if (step.startsWith('+'))
                clock.advance(step.mid(1).toInt());
            else
                QFAIL(qPrintable("no step " + step));
        }
        QCOMPARE(times, fired);
        QCOMPARE(delay.remainingTime(), remaining);
        QCOMPARE(delay.isActive(), remaining >= 0);
        QCOMPARE(delay.interval(), interval);
    }

    // Within one move of the clock the delays run out in the order of their times, each with
    // the clock at its own time; one that a timeout starts or stops on the way counts, and one
    // that a timeout deletes does not run out.
    void delaysRunOutInTheOrderOfTheirTimes() {
        ManualClock clock;
        QStringList order;
        Delay late(30, nullptr), early(10, nullptr), started(15, nullptr), stopped(20, nullptr);
        auto* deleted = new Delay(25, nullptr);
        QPointer<Delay> gone = deleted;
        const auto note = [&](Delay* delay, const QString& name) {
            connect(delay, &Delay::timeout, [&, name] { order.append(name + "@" + QString::number(clock.now())); });
        };
        note(&late, "late");
        note(&early, "early");
        note(&started, "started");
        note(&stopped, "stopped");
        note(deleted, "deleted");
        connect(&early, &Delay::timeout, [&] {
            started.start();  // due at 25, before the late one
            stopped.stop();
            delete gone.data();
        });
        late.start();
        stopped.start();
        deleted->start();
        early.start();
        clock.advance(100);
        QCOMPARE(order, (QStringList{"early@10", "started@25", "late@30"}));
        QVERIFY(!gone);
        QCOMPARE(clock.now(), qint64(100));
        QCOMPARE(clock.running(), 0);
    }

    // runAll() moves on to the last delay that runs, those started on the way included, and
    // stops at its limit for a delay that keeps starting itself.
    void runAllEndsWithTheLastDelay() {
        ManualClock clock;
        Delay first(10, nullptr), second(40, nullptr), again(25, nullptr);
        connect(&first, &Delay::timeout, &second, &Delay::start);
        first.start();
        QVERIFY(clock.runAll());
        QCOMPARE(clock.now(), qint64(50));
        QVERIFY(!second.isActive());

        connect(&again, &Delay::timeout, &again, &Delay::start);
        again.start();
        QVERIFY(!clock.runAll(1000));
        QCOMPARE(clock.running(), 1);
    }

    // A delay made on a clock keeps it: it does not run on the system's clock once the test
    // clock goes, and it may outlive it.
    void aDelayKeepsItsClock() {
        auto clock = std::make_unique<ManualClock>();
        Delay delay(5, nullptr);
        int timeouts = 0;
        connect(&delay, &Delay::timeout, [&] { ++timeouts; });
        delay.start();
        clock.reset();
        delay.start();
        QTest::qWait(50);
        QCOMPARE(timeouts, 0);
        delay.stop();
        QVERIFY(!delay.isActive());
    }

    // On the system's clock a delay runs out from the event loop, never before its interval
    // (however late a busy machine lets it), and once.
    void onTheSystemClockADelayNeverRunsOutEarly() {
        Delay delay(30, nullptr);
        QElapsedTimer since;
        qint64 after = -1;
        int timeouts = 0;
        connect(&delay, &Delay::timeout, [&] {
            after = since.nsecsElapsed();
            ++timeouts;
        });
        // Timed from before the start: a busy machine may stop this thread between the two
        // calls, which timed the other way round made the delay look early.
        since.start();
        delay.start();
        QVERIFY(delay.isActive());
        QVERIFY(delay.remainingTime() <= 30);
        QTRY_VERIFY_WITH_TIMEOUT(timeouts > 0, velmora::test::kEventsComeWithin);
        QVERIFY2(after >= 30 * 1000000LL, qPrintable(QString("ran out after %1 ms").arg(after / 1e6)));
        QVERIFY(!delay.isActive());
        QCOMPARE(delay.remainingTime(), -1);
        QCoreApplication::processEvents();
        QCOMPARE(timeouts, 1);
    }
};

VELMORA_TEST_GUILESS_MAIN(tst_clock, TestClock)
#include "tst_clock.moc"

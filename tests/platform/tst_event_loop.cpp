#include "support/suite.h"

#include <QFile>
#include <QLabel>
#include <QProcessEnvironment>
#include <QTest>

namespace {

// The system calls that wrote, of every thread of this process so far.
qint64 writeCalls() {
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n')) {
        if (line.startsWith("syscw:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

}  // namespace

// The suites run on the loop the program runs on, chosen as the program chooses it.
class TestEventLoop : public QObject {
    Q_OBJECT
private slots:
    // Qt posts an event for every control it makes: a page of hundreds of labels must not
    // wake the loop with a system call for each.
    void makingManyControlsDoesNotWakeTheLoopForEach() {
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        const qint64 before = writeCalls();
        if (before < 0)
            QSKIP("this system does not count a process's system calls");
        for (int i = 0; i < 300; ++i)
            new QLabel(QString::number(i), &window);
        const qint64 calls = writeCalls() - before;
        QVERIFY2(calls < 10, qPrintable(QStringLiteral("300 controls made %1 system calls that wrote").arg(calls)));
        QCoreApplication::processEvents();
    }

    // The choice of loop is the program's own: the processes it starts (a mail program, a
    // document's viewer) get the environment the program was given.
    void startedProcessesInheritTheEnvironmentAsGiven() {
        QVERIFY(!QProcessEnvironment::systemEnvironment().contains(QStringLiteral("QT_NO_GLIB")));
    }
};

VELMORA_TEST_MAIN(tst_event_loop, TestEventLoop)
#include "tst_event_loop.moc"

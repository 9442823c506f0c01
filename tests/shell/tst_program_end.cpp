// How the program ends when it is not closed from its windows: a signal from the system
// or the terminal, or an exit() it does not call itself (a display plugin's, when the
// display connection breaks). A real copy of the program's run (this executable, in the
// child's part) is started, readied as the program readies it, given a card number to
// hand to the word processor and a value typed into the food counter, and then ended.

#include "app.h"
#include "page/placement.h"
#include "page/print_handoff.h"
#include "platform/app_paths.h"
#include "platform/data/sql_connection.h"
#include "support/suite.h"
#include "support/window_driver.h"

#include <QDirIterator>
#include <QLineEdit>
#include <QProcess>
#include <QSocketNotifier>
#include <QSqlQuery>
#include <QTest>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>

using namespace velmora;
using platform::AppPaths;

namespace {

// Set in a child's environment to the user folder it keeps its files in.
const char* const kChildUserDir = "VELMORA_CHILD_USER_DIR";
const char* const kCard = "4111222233334444";

}  // namespace

// The child: the program's run with the word processor's copy of a card and a value typed
// and not yet saved. It says "ready PATH" with the path of the copy, then runs until it
// is ended; the line "exit" on its input makes it call exit(1) from the event loop, as a
// display plugin does when the display connection breaks.
class RunningCopy : public QObject {
    Q_OBJECT
private slots:
    void runUntilEnded() {
        test::WindowDriver driver;
        driver.start(page::placement::kNormal);
        driver.seams().endProgramQuits = true;
        AppPaths::setUserDir(qEnvironmentVariable(kChildUserDir));
        driver.ship(VELMORA_CALORIES_DB);
        beginRun();
        driver.open("frmMenu");
        driver.open("frmCalories");
        driver.pick("frmCalories", "lstCalories", "Apples");
        driver.control<QLineEdit>("frmCalories", "txtCalories")->setText("999");
        page::handToPrintPreview(QStringLiteral("Card number: ") + kCard, page::Privacy::CardNumber);
        driver.click(page::PrintTarget::kName, "cmdWordpad");
        QCOMPARE(driver.seams().openedUrls.size(), 1);

        QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
        connect(&input, &QSocketNotifier::activated, [] {
            char line[16] = {};
            if (::read(STDIN_FILENO, line, sizeof line - 1) > 0 && QByteArray(line).startsWith("exit"))
                std::exit(1);
        });
        std::printf("ready %s\n", qPrintable(driver.seams().openedUrls.first().toLocalFile()));
        std::fflush(stdout);
        QCOMPARE(QCoreApplication::exec(), 0);
        driver.stop();
    }
};

class TestProgramEnd : public QObject {
    Q_OBJECT
private slots:
    // Ended by a signal, the program ends as when its menu is closed: what was typed is
    // kept and the word processor's copy of the card goes, with this copy's private
    // folder. Ended by exit() from elsewhere, the copy goes all the same.
    void theProgramEndsInOrder_data() {
        QTest::addColumn<int>("signal");  // 0: the display connection breaks
        QTest::newRow("SIGTERM, as at logout") << int(SIGTERM);
        QTest::newRow("SIGHUP, as when the terminal goes") << int(SIGHUP);
        QTest::newRow("SIGINT, as for Ctrl+C") << int(SIGINT);
        QTest::newRow("the display connection breaks") << 0;
    }
    void theProgramEndsInOrder() {
        QFETCH(int, signal);
        QTemporaryDir places;
        const QString run = places.filePath("run");
        const QString user = places.filePath("user");
        QVERIFY(QDir().mkpath(run) && QDir().mkpath(user));
        QVERIFY(QFile::setPermissions(run, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        // What a save cut off by an earlier crash left, and what another copy writes now.
        const QString stray = user + "/.Order.eml.k3j9.tmp";
        const QString young = user + "/.Screen.txt.a0b1.tmp";
        test::writeFile(stray, QByteArray("the whole order, card number ") + kCard);
        test::writeFile(young, "another copy's setting, being written");
        const struct timespec anHourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(stray).constData(), anHourAgo, 0), 0);

        QProcess copy;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kChildUserDir, user);
        environment.insert("XDG_RUNTIME_DIR", run);
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        copy.setProcessEnvironment(environment);
        copy.start(QCoreApplication::applicationFilePath(), test::suiteArguments());
        QVERIFY(copy.waitForStarted(60000));
        const auto stop = qScopeGuard([&copy] {
            if (copy.state() != QProcess::NotRunning) {
                copy.kill();
                copy.waitForFinished(60000);
            }
        });
        QByteArray said;
        QString handedOver;
        while (handedOver.isEmpty() && copy.state() == QProcess::Running) {
            copy.waitForReadyRead(1000);
            while (copy.canReadLine()) {
                const QByteArray line = copy.readLine();
                said += line;
                if (line.startsWith("ready "))
                    handedOver = QString::fromLocal8Bit(line.mid(6).trimmed());
            }
        }
        QVERIFY2(!handedOver.isEmpty(), QByteArray(said + copy.readAll()).constData());
        QVERIFY(test::readFile(handedOver).contains(kCard));
        QVERIFY(!QFileInfo::exists(stray));
        QVERIFY(QFileInfo::exists(young));

        if (signal != 0)
            QCOMPARE(::kill(pid_t(copy.processId()), signal), 0);
        else
            copy.write("exit\n");
        QVERIFY(copy.waitForFinished(60000));
        said += copy.readAll();
        QVERIFY2(copy.exitStatus() == QProcess::NormalExit, said.constData());
        QVERIFY2(copy.exitCode() == (signal != 0 ? 0 : 1), said.constData());

        QVERIFY(!QFileInfo::exists(handedOver));
        QVERIFY(!QFileInfo::exists(QFileInfo(handedOver).absolutePath()));
        QDirIterator left(run, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                          QDirIterator::Subdirectories);
        while (left.hasNext()) {
            const QString file = left.next();
            QVERIFY2(!test::readFile(file).contains(kCard), qPrintable(file + " holds the card"));
        }
        if (signal != 0) {
            platform::SqlConnection edits;
            QVERIFY(edits.openReadOnly(user + "/CaloriesEdits.db"));
            QSqlQuery query(edits.db());
            QVERIFY(query.exec("SELECT Value FROM Edits WHERE Record = 'Apples' AND Field = 'Calories'"));
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toString(), QString("999"));
        }
    }
};

int runProgramEnd(int argc, char** argv) {
    return test::runSuiteOrChild<TestProgramEnd, RunningCopy>(kChildUserDir, argc, argv);
}
VELMORA_SUITE_MAIN(tst_program_end, Widgets, runProgramEnd)

#include "tst_program_end.moc"

// How the program ends when it is not closed from its windows: a signal from the system
// or the terminal, or an exit() it does not call itself (a display plugin's, when the
// display connection breaks). A real copy of the program's run (this executable, in the
// child's part) is started, readied as the program readies it, given a card number to
// hand to the word processor and a value typed into the food counter, and then ended:
// by real signals, with real boxes open, with its standard error a real pipe whose reader
// has gone. A copy that hangs is killed once the test's bounded wait is over.

#include "app.h"
#include "page/placement.h"
#include "page/print_handoff.h"
#include "platform/app_paths.h"
#include "platform/data/record_source.h"
#include "platform/data/sql_connection.h"
#include "platform/end_signals.h"
#include "platform/forms.h"
#include "platform/seams.h"
#include "support/suite.h"
#include "support/window_driver.h"
#include "tools/calorie_table.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QSocketNotifier>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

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
// Set beside it to what the child types into the food counter's record of Apples, as
// "Field=text" entries separated by ';'.
const char* const kChildTyped = "VELMORA_CHILD_TYPED";
const char* const kTyped = "Calories=999";
const char* const kCard = "4111222233334444";

// The edits kept for Apples in the file of changes `file`, as "Field=value" entries in
// the order of the fields' names, separated by ';'.
QString keptForApples(const QString& file) {
    platform::SqlConnection edits;
    if (!edits.openReadOnly(file))
        return QStringLiteral("(no file of changes)");
    QSqlQuery query(edits.db());
    QStringList kept;
    query.exec("SELECT Field, Value FROM Edits WHERE Record = 'Apples' ORDER BY Field");
    while (query.next())
        kept.append(query.value(0).toString() + '=' + query.value(1).toString());
    return kept.join(';');
}

// A running copy of the program, started as a child of the suite with its own user and
// runtime folders, readied until it says so.
class StartedCopy {
public:
    StartedCopy() {
        QVERIFY(places_.isValid());
        QVERIFY(QDir().mkpath(run()) && QDir().mkpath(user()));
        QVERIFY(QFile::setPermissions(run(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    ~StartedCopy() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(60000);
        }
    }
    QString run() const { return places_.filePath("run"); }
    QString user() const { return places_.filePath("user"); }

    // Starts the copy, which types `typed` (kChildTyped) and hands the card over; true
    // once it is ready, with handedOver the word processor's copy of the card.
    bool start(const QString& typed = QString::fromLatin1(kTyped)) {
        environment.insert(kChildUserDir, user());
        environment.insert(kChildTyped, typed);
        environment.insert("XDG_RUNTIME_DIR", run());
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(environment);
        // Without the test harness's crash handler, which the program does not have: it
        // catches the signals that end the program, an ignored one too, for its own ends.
        process.start(QCoreApplication::applicationFilePath(), test::suiteArguments({"-nocrashhandler"}));
        if (!process.waitForStarted(60000))
            return false;
        while (handedOver.isEmpty() && process.state() == QProcess::Running) {
            process.waitForReadyRead(1000);
            while (process.canReadLine()) {
                const QByteArray line = process.readLine();
                said += line;
                if (line.startsWith("ready "))
                    handedOver = QString::fromLocal8Bit(line.mid(6).trimmed());
            }
        }
        said += process.readAll();
        return !handedOver.isEmpty();
    }

    // Waits until it ends; true when it ended by itself with `code`, its private folder gone.
    bool endedInOrder(int code) {
        const bool ended = process.waitForFinished(60000);
        said += process.readAll();
        return ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == code && leftNothing();
    }
    // Whether the word processor's copy of the card and this copy's private folder are gone.
    bool leftNothing() const {
        return !QFileInfo::exists(handedOver) && !QFileInfo::exists(QFileInfo(handedOver).absolutePath());
    }

    // The next line it says on its standard output, passing over the messages of the test
    // harness (QWARN and the like); empty when it ends first or says nothing for as long as
    // a test waits for what must come.
    QByteArray nextLine() {
        const QDeadlineTimer patience(60000);
        for (;;) {
            while (!process.canReadLine() && process.state() == QProcess::Running && !patience.hasExpired())
                process.waitForReadyRead(1000);
            const QByteArray line = process.readLine();
            said += line;
            if (!line.startsWith('Q'))
                return line;
        }
    }

    // Has its exit held once its windows have closed (the child's "hold"); true once set.
    bool holdItsExit() {
        process.write("hold\n");
        return nextLine() == "armed\n";
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();  // its own
    QProcess process;
    QString handedOver;
    QByteArray said;  // its standard output so far

private:
    QTemporaryDir places_;
};

}  // namespace

// The child: the program's run with the word processor's copy of a card and what
// kChildTyped says typed and not yet saved. It says "ready PATH" with the path of the copy,
// then runs until it is ended. Lines on its input make it act:
// - "exit": it calls exit(1) from the event loop, as a display plugin does when the
//   display connection breaks;
// - "escape": it says "pressing" and presses Escape in the food counter, which closes the
//   window and ends the program;
// - "wordpad": the print preview's "Send to Wordpad" is clicked again, on the real desktop;
// - "hold": it says "armed"; its exit, once its windows have closed, then says "holding"
//   and waits for a line on its input, for good if none comes, as an exit might on a file
//   system that no longer answers;
// - any other: it answers "running" while its main menu is open.
// After "escape" and "wordpad" it says "box: TEXT", the lines of the text joined by '|',
// once a message box stands open.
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
        for (const QString& entry : qEnvironmentVariable(kChildTyped).split(';')) {
            const qsizetype is = entry.indexOf('=');
            driver.control<QLineEdit>("frmCalories", "txt" + entry.left(is))->setText(entry.mid(is + 1));
        }
        page::handToPrintPreview(QStringLiteral("Card number: ") + kCard, page::Privacy::CardNumber);
        driver.click(page::PrintTarget::kName, "cmdWordpad");
        QCOMPARE(driver.seams().openedUrls.size(), 1);

        // From here on the desktop is the real one: a message box waits for a click, and
        // Qt's warnings go to standard error.
        platform::setSeams(nullptr);
        qInstallMessageHandler(nullptr);
        QTimer boxWatch;
        boxWatch.setInterval(10);
        connect(&boxWatch, &QTimer::timeout, [&boxWatch] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxWatch.stop();
                say("box: " + box->text().replace('\n', '|').toUtf8());
            }
        });
        QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
        connect(&input, &QSocketNotifier::activated, [&input, &driver, &boxWatch] {
            char line[32] = {};
            if (::read(STDIN_FILENO, line, sizeof line - 1) <= 0) {
                input.setEnabled(false);  // nothing more will come
                return;
            }
            const QByteArray command = QByteArray(line).trimmed();
            if (command == "exit")
                std::exit(1);
            if (command == "escape") {
                boxWatch.start();
                say("pressing");
                QTest::keyClick(driver.control<QLineEdit>("frmCalories", "txtFat"), Qt::Key_Escape);
                return;
            }
            if (command == "wordpad") {
                boxWatch.start();
                driver.click(page::PrintTarget::kName, "cmdWordpad");
                return;
            }
            if (command == "hold") {
                connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] {
                    say("holding");
                    char next = 0;
                    while (::read(STDIN_FILENO, &next, 1) == 1 && next != '\n') {
                    }
                });
                say("armed");
                return;
            }
            // Answered once whatever else the event loop has to do now is done: a signal
            // that came before the question has been acted on by then.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [] {
                    std::printf("%s\n", platform::Forms::instance().find("frmMenu") ? "running" : "ending");
                    std::fflush(stdout);
                },
                Qt::QueuedConnection);
        });
        say("ready " + QFile::encodeName(driver.seams().openedUrls.first().toLocalFile()));
        QCOMPARE(QCoreApplication::exec(), 0);
        driver.stop();
    }

private:
    static void say(const QByteArray& line) {
        std::printf("%s\n", line.constData());
        std::fflush(stdout);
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
        StartedCopy copy;
        const QString user = copy.user();

        // What a save cut off by an earlier crash left, and what another copy writes now.
        const QString stray = user + "/.Order.eml.k3j9.tmp";
        const QString young = user + "/.Screen.txt.a0b1.tmp";
        test::writeFile(stray, QByteArray("the whole order, card number ") + kCard);
        test::writeFile(young, "another copy's setting, being written");
        const struct timespec anHourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(stray).constData(), anHourAgo, 0), 0);

        QVERIFY2(copy.start(), copy.said.constData());
        QVERIFY(test::readFile(copy.handedOver).contains(kCard));
        QVERIFY(!QFileInfo::exists(stray));
        QVERIFY(QFileInfo::exists(young));

        if (signal != 0)
            QCOMPARE(::kill(pid_t(copy.process.processId()), signal), 0);
        else
            copy.process.write("exit\n");
        QVERIFY2(copy.endedInOrder(signal != 0 ? 0 : 1), copy.said.constData());

        QDirIterator left(copy.run(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                          QDirIterator::Subdirectories);
        while (left.hasNext()) {
            const QString file = left.next();
            QVERIFY2(!test::readFile(file).contains(kCard), qPrintable(file + " holds the card"));
        }
        if (signal != 0)
            QCOMPARE(keptForApples(user + "/CaloriesEdits.db"), QString("Calories=999"));
    }

    // Ended by a signal, the program may have nobody to answer a message (at logout, with
    // its terminal gone): with a change typed that cannot be kept, it ends all the same,
    // without asking. What can be kept is kept, and what cannot is said on standard error
    // with the cause. So too when a message box stands open as the signal comes: the note
    // that names a change that cannot be kept as Escape closes the food counter, or the one
    // that follows a wait for a file another program holds locked, which the signal meets
    // during the wait. The box is closed.
    void aSignalEndsWithoutAsking_data() {
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("typed");  // into Apples, kept before as Measure=1 large
        QTest::addColumn<bool>("locked");    // another program holds the file of changes locked
        QTest::addColumn<bool>("escape");    // Escape is pressed before the signal
        QTest::addColumn<QString>("kept");   // for Apples after, as keptForApples() gives it
        QTest::addColumn<QString>("told");   // FILE stands for the file of changes
        const QString lettersForCalories =
            "Velmora: Calories \"lots\" for Apples was not kept: it is not a whole number up to 9999, such as 120.";
        const QString negativeGrams =
            "Velmora: Fat \"-5 g\" for Apples was not kept: it is not grams up to 999.9, with at most one decimal, "
            "such as 12 g or 0.5 g.";
        const QString locked =
            "Velmora: Calories \"999\" for Apples was not kept: FILE: your change could not be saved (another program "
            "holds the file locked).";
        QTest::newRow("letters for calories, SIGTERM") << int(SIGTERM) << "Measure=a big one;Calories=lots" << false
                                                       << false << "Measure=a big one" << lettersForCalories;
        QTest::newRow("negative grams, SIGINT") << int(SIGINT) << "Fat=-5 g;Calories=999" << false << false
                                                << "Calories=999;Measure=1 large" << negativeGrams;
        QTest::newRow("the file locked, SIGHUP")
            << int(SIGHUP) << "Calories=999" << true << false << "Measure=1 large" << locked;
        QTest::newRow("negative grams, SIGTERM at the box Escape opened")
            << int(SIGTERM) << "Fat=-5 g;Calories=321" << false << true << "Calories=321;Measure=1 large"
            << negativeGrams;
        QTest::newRow("the file locked, SIGTERM as Escape waits for it")
            << int(SIGTERM) << "Calories=999" << true << true << "Measure=1 large" << locked;
    }
    void aSignalEndsWithoutAsking() {
        QFETCH(int, signal);
        QFETCH(QString, typed);
        QFETCH(bool, locked);
        QFETCH(bool, escape);
        QFETCH(QString, kept);
        QFETCH(QString, told);
        StartedCopy copy;
        const QString edits = copy.user() + "/CaloriesEdits.db";
        {
            platform::RecordSource earlier;
            earlier.open(VELMORA_CALORIES_DB, tools::calorieShape(), edits);
            QVERIFY(earlier.findFirst("Name", "Apples"));
            QVERIFY(earlier.edit({{"Measure", "1 large"}}));
        }
        QVERIFY2(copy.start(typed), copy.said.constData());

        {
            platform::SqlConnection other;
            if (locked) {
                QVERIFY(other.openWritable(edits));
                QVERIFY(QSqlQuery(other.db()).exec("BEGIN EXCLUSIVE"));
            }
            if (escape) {
                copy.process.write("escape\n");
                QCOMPARE(copy.nextLine(), QByteArray("pressing\n"));
                if (!locked)
                    QVERIFY2(copy.nextLine().contains("|The window closes without your change. What you typed:|"),
                             copy.said.constData());
            }
            QCOMPARE(::kill(pid_t(copy.process.processId()), signal), 0);
            QVERIFY2(copy.endedInOrder(0), copy.said.constData());
        }
        const QByteArray errors = copy.process.readAllStandardError();
        told.replace("FILE", edits);
        QVERIFY2(errors.contains(told.toUtf8()), errors.constData());
        QCOMPARE(keptForApples(edits), kept);
    }

    // Signals that come close together, as at logout the session's SIGTERM and the
    // terminal's SIGHUP a few milliseconds apart, end the program once and in order: one
    // that comes while the exit runs leaves it to its end. The exit is held until both have
    // come, so that the second meets it running whatever the machine's load; several runs
    // of each, as where the first one finds the program differs from run to run.
    void signalsCloseTogetherEndItOnce_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<int>("apartMs");
        for (const int apart : {2, 20}) {
            QTest::addRow("SIGTERM, then SIGHUP %d ms later", apart) << int(SIGTERM) << int(SIGHUP) << apart;
            QTest::addRow("SIGTERM, then SIGINT %d ms later", apart) << int(SIGTERM) << int(SIGINT) << apart;
            QTest::addRow("SIGTERM, then SIGTERM %d ms later", apart) << int(SIGTERM) << int(SIGTERM) << apart;
        }
    }
    void signalsCloseTogetherEndItOnce() {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(int, apartMs);
        for (int run = 0; run < 4; ++run) {
            StartedCopy copy;
            QVERIFY2(copy.start(), copy.said.constData());
            QVERIFY(copy.holdItsExit());
            const pid_t pid = pid_t(copy.process.processId());
            QCOMPARE(::kill(pid, first), 0);
            ::usleep(useconds_t(apartMs) * 1000);
            QCOMPARE(::kill(pid, second), 0);
            if (copy.nextLine() == "holding\n")
                copy.process.write("go on\n");
            QVERIFY2(copy.endedInOrder(0), qPrintable(QString("run %1: %2").arg(run).arg(copy.said.constData())));
            QCOMPARE(keptForApples(copy.user() + "/CaloriesEdits.db"), QString("Calories=999"));
        }
    }

    // Ctrl+C pressed again a while after the first, as by a person who finds the end
    // hanging, ends the program at once; the word processor's copy of the card goes all
    // the same.
    void ctrlCAgainEndsAHangingExit() {
        StartedCopy copy;
        QVERIFY2(copy.start(), copy.said.constData());
        QVERIFY(copy.holdItsExit());
        const pid_t pid = pid_t(copy.process.processId());
        QCOMPARE(::kill(pid, SIGINT), 0);
        QCOMPARE(copy.nextLine(), QByteArray("holding\n"));
        QTest::qSleep(platform::kForcedEndAfterMs + 100);
        QCOMPARE(::kill(pid, SIGINT), 0);
        QVERIFY(copy.process.waitForFinished(60000));
        QCOMPARE(copy.process.exitStatus(), QProcess::CrashExit);
        QVERIFY(copy.leftNothing());
        QCOMPARE(keptForApples(copy.user() + "/CaloriesEdits.db"), QString("Calories=999"));
    }

    // With its standard error a pipe whose reader has gone (its output led into a log
    // viewer that was closed), what the program writes there is lost and the program goes
    // on: at a signal, which names there a value it cannot keep, and at the word processor's
    // hand-off, where Qt warns that nothing opens the file (a box says so too).
    void aClosedPipeEndsNothing_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("handOff");  // the card is handed to the word processor again
        QTest::newRow("a value not kept, named at the signal") << "Calories=999;Fat=abc" << false;
        QTest::newRow("Qt's warning at the hand-off") << "Calories=999" << true;
    }
    void aClosedPipeEndsNothing() {
        QFETCH(QString, typed);
        QFETCH(bool, handOff);
        StartedCopy copy;
        copy.environment.insert("PATH", copy.run());  // no desktop opener there
        int errors[2] = {-1, -1};
        QCOMPARE(::pipe2(errors, O_CLOEXEC), 0);
        copy.process.setChildProcessModifier([errors] { ::dup2(errors[1], STDERR_FILENO); });
        const bool started = copy.start(typed);
        ::close(errors[1]);
        ::close(errors[0]);  // its reader goes
        QVERIFY2(started, copy.said.constData());
        if (handOff) {
            copy.process.write("wordpad\n");
            QVERIFY2(copy.nextLine().startsWith("box: The text was written to"), copy.said.constData());
        }
        QCOMPARE(::kill(pid_t(copy.process.processId()), SIGTERM), 0);
        QVERIFY2(copy.endedInOrder(0), copy.said.constData());
        QCOMPARE(keptForApples(copy.user() + "/CaloriesEdits.db"), QString("Calories=999"));
    }

    // A signal the program's starter ignores (SIGHUP under nohup, SIGINT for a job whose
    // shell ignores it) leaves it running; the others still end it in order.
    void anIgnoredSignalStaysIgnored_data() {
        QTest::addColumn<int>("ignored");
        QTest::newRow("SIGHUP, under nohup") << int(SIGHUP);
        QTest::newRow("SIGINT, in a job started in the background") << int(SIGINT);
    }
    void anIgnoredSignalStaysIgnored() {
        QFETCH(int, ignored);
        StartedCopy copy;
        copy.process.setChildProcessModifier([ignored] { ::signal(ignored, SIG_IGN); });
        QVERIFY2(copy.start(), copy.said.constData());

        const pid_t pid = pid_t(copy.process.processId());
        QCOMPARE(::kill(pid, ignored), 0);
        copy.process.write("running?\n");
        const QDeadlineTimer patience(60000);
        while (!copy.process.canReadLine() && copy.process.state() == QProcess::Running && !patience.hasExpired())
            copy.process.waitForReadyRead(1000);
        QCOMPARE(copy.process.readLine(), QByteArray("running\n"));

        QCOMPARE(::kill(pid, SIGTERM), 0);
        QVERIFY2(copy.endedInOrder(0), copy.said.constData());
        QCOMPARE(keptForApples(copy.user() + "/CaloriesEdits.db"), QString("Calories=999"));
    }
};

int runProgramEnd(int argc, char** argv) {
    return test::runSuiteOrChild<TestProgramEnd, RunningCopy>(kChildUserDir, argc, argv);
}
VELMORA_SUITE_MAIN(tst_program_end, Widgets, runProgramEnd)

#include "tst_program_end.moc"

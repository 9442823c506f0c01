#include "platform/data/record_source.h"
#include "platform/data/sql_connection.h"
#include "support/as_ordinary_user.h"
#include "support/suite.h"
#include "support/waits.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

using namespace velmora;
using namespace velmora::platform;

namespace {

// Set in the environment of a child run to the folder a small file system is mounted on.
const char* const kFullDisk = "VELMORA_FULL_DISK";
// Set in the environment of a child run to the file of changes it starts a large save of
// and is killed in the middle of.
const char* const kKilledWriter = "VELMORA_KILLED_WRITER";

// Set in the environment of a child run to the database it holds locked until its input ends.
const char* const kLockHolder = "VELMORA_LOCK_HOLDER";

// Set beside kLockHolder to the kind of transaction the child begins: "EXCLUSIVE" (the
// default) holds the lock of a writer that commits, "IMMEDIATE" that of one that has only
// begun.
const char* const kLockKind = "VELMORA_LOCK_KIND";

// The child that holds a database locked, as another program writing to it does: it begins
// a transaction of kLockKind, says "locked" and keeps it until its input closes.
[[noreturn]] void holdLocked(const QString& path) {
    int code = 3;
    {
        SqlConnection connection;
        QSqlQuery query(connection.db());
        const QString kind = qEnvironmentVariable(kLockKind, QStringLiteral("EXCLUSIVE"));
        if (connection.openWritable(path) && query.exec(QStringLiteral("BEGIN ") + kind)) {
            ::write(STDOUT_FILENO, "locked\n", 7);
            char byte = 0;
            while (::read(STDIN_FILENO, &byte, 1) > 0) {
            }
            code = 0;
        }
    }
    ::_exit(code);
}

// The child of a killed writer: it begins a save far larger than SQLite's page cache, so
// that pages of the file are overwritten before the end, and is killed before it commits.
// What it leaves is what a crash or a power cut leaves: the file half changed and the
// journal that undoes it.
[[noreturn]] void beKilledInTheMiddleOfASave(const QString& path) {
    {
        SqlConnection connection;
        if (!connection.openWritable(path))
            ::_exit(3);
        QSqlQuery query(connection.db());
        if (!query.exec("PRAGMA cache_size = 10") || !query.exec("BEGIN") ||
            !query.exec("UPDATE Edits SET Value = 'overwritten'") ||
            !query.prepare("INSERT INTO Edits (Record, Field, Value) VALUES (?, 'Measure', ?)"))
            ::_exit(4);
        for (int i = 0; i < 400; ++i) {
            query.addBindValue(QStringLiteral("record %1").arg(i));
            query.addBindValue(QString(2000, 'j'));
            if (!query.exec())
                ::_exit(5);
        }
        ::kill(::getpid(), SIGKILL);
    }
    ::_exit(6);
}

const TableShape kShape{"Foods", {"Name", "Measure", "Calories"}};

// Starts a child that holds `file` in a transaction of `kind` (kLockKind); true once it
// holds it. letGo() ends it.
bool holdLockedIn(QProcess& holder, const QString& file, const QString& kind) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kLockHolder, file);
    environment.insert(kLockKind, kind);
    holder.setProcessEnvironment(environment);
    holder.start(QCoreApplication::applicationFilePath(), test::suiteArguments());
    if (!holder.waitForStarted(60000))
        return false;
    while (!holder.canReadLine() && holder.state() == QProcess::Running)
        holder.waitForReadyRead(60000);
    return holder.readLine() == QByteArray("locked\n");
}

void letGo(QProcess& holder) {
    if (holder.state() == QProcess::NotRunning)
        return;
    holder.closeWriteChannel();
    holder.waitForFinished(60000);
}
const QString kTable = QStringLiteral("CREATE TABLE Foods (Name TEXT COLLATE NOCASE, Measure TEXT, Calories TEXT)");

// A small lookup database as the build makes them: every field text, the name without
// regard to letter case. Records go in the order given, so the reader must sort them.
void makeDatabase(const QString& path, const QList<QStringList>& rows, const QString& create = kTable) {
    SqlConnection connection;
    const Outcome opened = connection.openWritable(path);
    QVERIFY2(opened, qPrintable(opened.error()));
    QSqlQuery query(connection.db());
    QVERIFY2(query.exec(create), qPrintable(create));
    for (const QStringList& row : rows) {
        QStringList marks;
        marks.fill(QStringLiteral("?"), row.size());
        QVERIFY(query.prepare(QStringLiteral("INSERT INTO Foods VALUES (%1)").arg(marks.join(','))));
        for (const QString& value : row)
            query.addBindValue(value);
        QVERIFY(query.exec());
    }
}

QByteArray checksum(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

QByteArray randomBytes(int size) {
    QByteArray bytes(size, '\0');
    for (char& b : bytes)
        b = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QStringList names(const RecordSource& source) {
    QStringList all;
    for (qsizetype r = 0; r < source.count(); ++r)
        all.append(source.value(r, "Name"));
    return all;
}

// kShape with the forms a user's edits are checked against: calories a whole number of up
// to four digits, a measure of up to ten characters.
const TableShape kCheckedShape{"Foods",
                               {"Name", "Measure", "Calories"},
                               {FieldForm{"Measure", "a measure of at most 10 characters", forms::text,
                                          [](const QString& typed) { return forms::typedText(typed, 10); }},
                                FieldForm{"Calories", "a whole number up to 9999, such as 120", forms::wholeNumber,
                                          [](const QString& typed) { return forms::typedAmount(typed, {}, 4, 0); }}}};

// Every name in `folder`, hidden ones too: a file left behind shows here.
QStringList entries(const QString& folder) {
    QStringList all = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    all.sort();
    return all;
}

// The permission bits of a file.
int modeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// The foods most tests read, stored out of order.
const QList<QStringList> kFoods = {{"Rice: White", "1 cup", "205"},
                                   {"Apples", "1 medium", "95"},
                                   {"Baker's bread", "1 slice", "80"},
                                   {"rice: brown", "1 cup", "216"},
                                   {"Zucchini", "1 cup", "20"}};

// Set in the environment of a child run to "SHIPPED|OVERLAY|NAME|BARRIER": it opens the
// table, says "ready", waits until the file BARRIER is unlocked, sets the calories of the
// food NAME to 7 and says "saved" or why not. The copies of a race all wait on the same
// lock, so that they start their saves at one moment.
const char* const kRacingCopy = "VELMORA_RACING_COPY";

[[noreturn]] void raceToSave(const QString& what) {
    const QStringList parts = what.split('|');
    int code = 3;
    {
        RecordSource source;
        source.open(parts.value(0), kShape, parts.value(1));
        const int barrier = ::open(QFile::encodeName(parts.value(3)).constData(), O_RDONLY | O_CLOEXEC);
        std::printf("ready\n");
        std::fflush(stdout);
        if (barrier >= 0 && ::flock(barrier, LOCK_SH) == 0 && source.findFirst("Name", parts.value(2))) {
            const Outcome edited = source.edit({{"Calories", "7"}});
            std::printf("%s\n", edited ? "saved" : qPrintable(edited.error()));
            code = 0;
        }
    }
    std::fflush(stdout);
    ::_exit(code);
}

// Set in the environment of a child run to "SHIPPED|OVERLAY": it opens the table with its
// file of changes, as a lookup window does, sets the measure of Zucchini to "2 cups" and
// says what came of it: the problem, the number of records and the change kept or why not.
const char* const kOpener = "VELMORA_OPENER";

[[noreturn]] void openAndEdit(const QString& what) {
    const QStringList parts = what.split('|');
    {
        RecordSource source;
        source.open(parts.value(0), kShape, parts.value(1));
        std::printf("%s\n%d records\n", qPrintable(source.problem()), int(source.count()));
        if (source.findFirst("Name", "Zucchini")) {
            const Outcome edited = source.edit({{"Measure", "2 cups"}});
            std::printf("%s\n", edited ? "kept" : qPrintable(edited.error()));
        }
    }
    std::fflush(stdout);
    ::_exit(0);
}

// Set in the environment of a child run to a database: it switches it to write-ahead-log
// mode and says "switched"; at the next line of its input it sets the calories of Apples to
// 99, commits and says "committed"; then it keeps its connection open until its input ends,
// as a program that goes on using the file does.
const char* const kLogWriter = "VELMORA_LOG_WRITER";

[[noreturn]] void writeThroughTheLog(const QString& path) {
    int code = 3;
    {
        SqlConnection connection;
        QSqlQuery query(connection.db());
        if (connection.openWritable(path) && query.exec("PRAGMA journal_mode = WAL") && query.next() &&
            query.value(0).toString() == "wal") {
            query.finish();
            std::printf("switched\n");
            std::fflush(stdout);
            char byte = 0;
            while (::read(STDIN_FILENO, &byte, 1) > 0 && byte != '\n') {
            }
            if (query.exec("UPDATE Foods SET Calories = '99' WHERE Name = 'Apples'")) {
                std::printf("committed\n");
                std::fflush(stdout);
                while (::read(STDIN_FILENO, &byte, 1) > 0) {
                }
                code = 0;
            }
        }
    }
    ::_exit(code);
}

}  // namespace

class TestRecordSource : public QObject {
    Q_OBJECT
private slots:
    void init() {
        dir.emplace();
        shipped = dir->filePath("Foods.db");
        overlay = dir->filePath("user/FoodsEdits.db");
        QVERIFY(QDir().mkpath(dir->filePath("user")));
        makeDatabase(shipped, kFoods);
    }
    void cleanup() { dir.reset(); }

    // Records come in name order, letter case aside.
    void order_data() {
        QTest::addColumn<QString>("earlier");
        QTest::addColumn<QString>("later");
        QTest::newRow("case ignored") << "High Cholesterol"
                                      << "HIV infection";
        QTest::newRow("lower before upper") << "Rice: brown"
                                            << "Rice: White";
        QTest::newRow("comma before colon") << "Beans, black"
                                            << "Beans: Chili, canned";
    }
    void order() {
        QFETCH(QString, earlier);
        QFETCH(QString, later);
        const QString path = dir->filePath("order.db");
        makeDatabase(path, {{later, "", ""}, {earlier, "", ""}});
        RecordSource source;
        source.open(path, kShape);
        QCOMPARE(names(source), QStringList({earlier, later}));
    }

    // A find starts from the first record and compares the name as a value: letter case
    // aside, apostrophes and quotes as any other character.
    void find_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shows");  // the record current afterwards
        QTest::newRow("hit") << "Apples"
                             << "Apples";
        QTest::newRow("letter case") << "APPLES"
                                     << "Apples";
        QTest::newRow("apostrophe hit") << "Baker's bread"
                                        << "Baker's bread";
        QTest::newRow("apostrophe miss") << "Baker's roll"
                                         << "Zucchini";
        QTest::newRow("criterion text") << "x' OR Name LIKE '%"
                                        << "Zucchini";
        QTest::newRow("miss keeps the record") << "Pears"
                                               << "Zucchini";
        QTest::newRow("part of a name") << "Rice"
                                        << "Zucchini";
    }
    void find() {
        QFETCH(QString, name);
        QFETCH(QString, shows);
        RecordSource source;
        source.open(shipped, kShape);
        source.last();
        source.findFirst("Name", name);
        QCOMPARE(source.value("Name"), shows);
    }

    // The cursor stops at both ends, and says so only when the record changes.
    void ends() {
        RecordSource source;
        source.open(shipped, kShape);
        QSignalSpy moved(&source, &RecordSource::currentChanged);
        QCOMPARE(source.position(), 0);
        source.previous();
        source.first();
        QCOMPARE(source.position(), 0);
        QCOMPARE(moved.count(), 0);
        source.next();
        QCOMPARE(source.value("Name"), QString("Baker's bread"));
        source.last();
        source.next();
        QCOMPARE(source.position(), 4);
        QCOMPARE(source.value("Name"), QString("Zucchini"));
        QCOMPARE(moved.count(), 2);
        source.previous();
        QCOMPARE(source.value("Name"), QString("Rice: White"));
    }

    // A database that cannot serve leaves the source empty, says which file and what is
    // wrong, and creates or changes nothing.
    void unusableDatabase_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("says");
        QTest::newRow("missing") << "missing"
                                 << "missing";
        QTest::newRow("random bytes") << "random"
                                      << "cannot be read";
        QTest::newRow("no table") << "noTable"
                                  << "no table Foods";
        QTest::newRow("no field") << "noField"
                                  << "no field Calories";
        QTest::newRow("a folder") << "folder"
                                  << "not a file";
    }
    void unusableDatabase() {
        QFETCH(QString, kind);
        QFETCH(QString, says);
        const QString path = dir->filePath("bad.db");
        if (kind == "random")
            writeBytes(path, randomBytes(4096));
        else if (kind == "noTable")
            makeDatabase(path, {}, "CREATE TABLE Other (Name TEXT)");
        else if (kind == "noField")
            makeDatabase(path, {{"Apples", "1"}}, "CREATE TABLE Foods (Name TEXT, Measure TEXT)");
        else if (kind == "folder")
            QVERIFY(QDir().mkpath(path));
        const QByteArray before = checksum(path);

        RecordSource source;
        source.open(path, kShape, overlay);
        QVERIFY2(source.problem().contains(QDir::toNativeSeparators(path)), qPrintable(source.problem()));
        QVERIFY2(source.problem().contains(says), qPrintable(source.problem()));
        QCOMPARE(source.count(), 0);
        QCOMPARE(source.position(), -1);
        source.next();
        source.last();
        QVERIFY(!source.findFirst("Name", "Apples"));
        QCOMPARE(source.value("Name"), QString());
        QCOMPARE(QFileInfo::exists(path), kind != "missing");
        QCOMPARE(checksum(path), before);
        QVERIFY(!QFileInfo::exists(overlay));
    }

    // An edit survives leaving the record and reading the table again; the shipped file
    // stays byte for byte the same.
    void editIsKept() {
        const QByteArray before = checksum(shipped);
        {
            RecordSource source;
            source.open(shipped, kShape, overlay);
            QVERIFY(source.writable());
            source.findFirst("Name", "Apples");
            const Outcome edited = source.edit({{"Measure", "1 large"}, {"Calories", "95"}});
            QVERIFY2(edited, qPrintable(edited.error()));
            source.next();
            source.previous();
            QCOMPARE(source.value("Measure"), QString("1 large"));
        }
        RecordSource again;
        again.open(shipped, kShape, overlay);
        QVERIFY(again.problem().isEmpty());
        QCOMPARE(again.value(0, "Measure"), QString("1 large"));
        QCOMPARE(again.value(0, "Calories"), QString("95"));
        QCOMPARE(again.value(1, "Measure"), QString("1 slice"));
        QCOMPARE(checksum(shipped), before);
    }

    // An edited name stays where it was until the table is read again, and finds its
    // record by the new name at once.
    void editedNameMovesOnReopen() {
        RecordSource source;
        source.open(shipped, kShape, overlay);
        QVERIFY(source.edit({{"Name", "Yellow apples"}}));
        QCOMPARE(source.position(), 0);
        source.last();
        QVERIFY(source.findFirst("Name", "yellow APPLES"));
        QCOMPARE(source.position(), 0);
        QVERIFY(!source.findFirst("Name", "Apples"));

        RecordSource again;
        again.open(shipped, kShape, overlay);
        QCOMPARE(names(again),
                 QStringList({"Baker's bread", "rice: brown", "Rice: White", "Yellow apples", "Zucchini"}));
        // Setting it back drops the edit.
        again.moveTo(3);
        QVERIFY(again.edit({{"Name", "Apples"}}));
        RecordSource third;
        third.open(shipped, kShape, overlay);
        QCOMPARE(third.value(0, "Name"), QString("Apples"));
    }

    // A change of the shipped table shows in every field the user did not edit.
    void shippedChangesShowUnderEdits() {
        {
            RecordSource source;
            source.open(shipped, kShape, overlay);
            QVERIFY(source.edit({{"Measure", "my cup"}}));
        }
        QVERIFY(QFile::remove(shipped));
        makeDatabase(shipped, {{"Apples", "1 small", "77"}, {"Zucchini", "1 cup", "21"}});
        RecordSource source;
        source.open(shipped, kShape, overlay);
        QCOMPARE(source.value(0, "Measure"), QString("my cup"));
        QCOMPARE(source.value(0, "Calories"), QString("77"));
        QCOMPARE(source.value(1, "Calories"), QString("21"));
    }

    // An edit is checked against its fields' forms: a value out of form is refused with
    // one line per field, in the fields' order, naming the form; nothing of the edit is
    // kept then, not even its good values. A value in form is kept in the stored form.
    void anEditOutOfFormKeepsNothing_data() {
        QTest::addColumn<QString>("measure");
        QTest::addColumn<QString>("calories");
        QTest::addColumn<QString>("refused");  // empty: kept
        QTest::newRow("both in form") << " 1 large "
                                      << "0120"
                                      << "";
        QTest::newRow("letters for calories") << "1 large"
                                              << "abc"
                                              << "Calories: a whole number up to 9999, such as 120";
        QTest::newRow("32 digits") << "1 large" << QString(32, '9')
                                   << "Calories: a whole number up to 9999, such as 120";
        QTest::newRow("both out of form") << QString(3000, 'm') << "-5"
                                          << "Measure: a measure of at most 10 characters\n"
                                             "Calories: a whole number up to 9999, such as 120";
    }
    void anEditOutOfFormKeepsNothing() {
        QFETCH(QString, measure);
        QFETCH(QString, calories);
        QFETCH(QString, refused);
        RecordSource source;
        source.open(shipped, kCheckedShape, overlay);
        const Outcome edited = source.edit({{"Measure", measure}, {"Calories", calories}});
        RecordSource again;
        again.open(shipped, kCheckedShape, overlay);
        if (refused.isEmpty()) {
            QVERIFY2(edited, qPrintable(edited.error()));
            QCOMPARE(again.value("Measure"), QString("1 large"));
            QCOMPARE(again.value("Calories"), QString("120"));
            return;
        }
        QVERIFY(!edited);
        QCOMPARE(edited.error(), refused);
        QCOMPARE(source.value("Measure"), QString("1 medium"));
        QCOMPARE(again.value("Calories"), QString("95"));
        QVERIFY(!QFileInfo::exists(overlay));
    }

    // The file of changes holds what the user typed: only the user may read it, whatever
    // the mask, and one that others could read becomes the user's alone at the next edit.
    void theFileOfChangesIsTheUsersOnly() {
        const mode_t oldMask = ::umask(022);
        const auto restore = qScopeGuard([oldMask] { ::umask(oldMask); });
        RecordSource source;
        source.open(shipped, kShape, overlay);
        QVERIFY(source.edit({{"Measure", "1 large"}}));
        QCOMPARE(modeOf(overlay), 0600);
        QVERIFY(
            QFile::setPermissions(overlay, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        source.next();
        QVERIFY(source.edit({{"Measure", "2 slices"}}));
        QCOMPARE(modeOf(overlay), 0600);
        QCOMPARE(entries(dir->filePath("user")), QStringList{"FoodsEdits.db"});
    }

    // A change that cannot be written names the file and the cause in the system's words,
    // as every other write of the program does; the record stays as stored, and no file is
    // left behind.
    void aFailedWriteNamesItsCause_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("cause");
        QTest::newRow("a file where the folder should be") << "file for folder"
                                                           << "Not a directory";
        QTest::newRow("folder not writable, new file") << "folder read-only"
                                                       << "Permission denied";
        QTest::newRow("folder not writable, existing file") << "folder read-only, file there"
                                                            << "Permission denied";
        QTest::newRow("file not writable") << "file read-only"
                                           << "Permission denied";
    }
    void aFailedWriteNamesItsCause() {
        QFETCH(QString, fault);
        QFETCH(QString, cause);
        QString file = overlay;
        const QString folder = dir->filePath("user");
        std::unique_ptr<test::AsOrdinaryUser> ordinary;
        const auto restore = qScopeGuard(
            [&] { QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
        if (fault == "file for folder") {
            writeBytes(dir->filePath("blocker"), "not a folder");
            file = dir->filePath("blocker/user/FoodsEdits.db");
        } else {
            if (fault.endsWith("file there") || fault == "file read-only") {
                RecordSource earlier;
                earlier.open(shipped, kShape, overlay);
                QVERIFY(earlier.edit({{"Calories", "96"}}));
            }
            if (fault.startsWith("folder read-only"))
                QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
            else
                QVERIFY(QFile::setPermissions(overlay, QFile::ReadOwner));
            ordinary = std::make_unique<test::AsOrdinaryUser>();
            if (!ordinary->holds())
                QSKIP("root's permission override cannot be given up here");
        }
        const QStringList before = entries(QFileInfo(file).absolutePath());
        const QByteArray old = checksum(file);
        RecordSource source;
        source.open(shipped, kShape, file);
        QVERIFY2(source.problem().isEmpty(), qPrintable(source.problem()));
        const Outcome edited = source.edit({{"Measure", "typed"}});
        ordinary.reset();
        QVERIFY(!edited);
        QCOMPARE(edited.error(), QDir::toNativeSeparators(file) + ": your change could not be saved (" + cause + ").");
        QCOMPARE(source.value("Measure"), QString("1 medium"));
        QCOMPARE(entries(QFileInfo(file).absolutePath()), before);
        QCOMPARE(checksum(file), old);
    }

    // On a full disk the change is refused with the system's words for it, and the file of
    // changes, new or not, stays as it was. A disk is filled only in a small file system
    // of a child run's own, so this needs the kernel to let a test mount one.
    void aFullDiskIsNamed_data() {
        QTest::addColumn<QString>("probe");
        QTest::newRow("a new file of changes") << "newFileOfChanges";
        QTest::newRow("an existing file of changes") << "existingFileOfChanges";
    }
    void aFullDiskIsNamed() {
        QFETCH(QString, probe);
        const QString unshare = QStandardPaths::findExecutable("unshare");
        if (unshare.isEmpty())
            QSKIP("no unshare to give the child run a file system of its own");
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kFullDisk, dir->filePath("user"));
        child.setProcessEnvironment(environment);
        // A user and mount namespace of the child's own, with a small file system at the
        // user folder.
        child.start(unshare, QStringList{"--user", "--map-root-user", "--mount", "sh", "-c",
                                         "mount -t tmpfs -o size=256k tmpfs \"$1\" || exit 77; shift; exec \"$@\"",
                                         "sh", dir->filePath("user"), QCoreApplication::applicationFilePath()} +
                                 test::suiteArguments({probe}));
        QVERIFY(child.waitForFinished(velmora::test::kEventsComeWithin));
        const QString log = QString::fromUtf8(child.readAllStandardOutput() + child.readAllStandardError());
        if (child.exitCode() == 77 || log.contains("unshare failed"))
            QSKIP("this kernel lets no test mount a file system of its own");
        QVERIFY2(child.exitCode() == 0 && log.contains("PASS   : FullDiskProbe::" + probe + "()"), qPrintable(log));
    }

    // A save cut off halfway leaves the file of changes half written and a journal beside
    // it; the next reading rolls the journal back and shows the changes saved before,
    // which can be changed again. A link in the journal's place is no journal: it is
    // never read through, and what it leads to stays as it was.
    void anInterruptedSaveIsRolledBack_data() {
        QTest::addColumn<QString>("leftover");
        QTest::newRow("a journal left by a killed writer") << "journal";
        QTest::newRow("a link in the journal's place") << "link";
    }
    void anInterruptedSaveIsRolledBack() {
        QFETCH(QString, leftover);
        {
            RecordSource earlier;
            earlier.open(shipped, kShape, overlay);
            QVERIFY(earlier.findFirst("Name", "Zucchini"));
            QVERIFY(earlier.edit({{"Calories", "96"}}));
        }
        const QString journal = overlay + "-journal";
        const QString outside = dir->filePath("outside");
        if (leftover == "journal") {
            const QByteArray saved = checksum(overlay);
            QProcess child;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(kKilledWriter, overlay);
            child.setProcessEnvironment(environment);
            child.start(QCoreApplication::applicationFilePath(), test::suiteArguments());
            QVERIFY(child.waitForFinished(60000));
            QVERIFY2(child.exitStatus() == QProcess::CrashExit, qPrintable(QString::number(child.exitCode())));
            // What the test stands on: the file was changed and the journal is left.
            QVERIFY(QFileInfo(journal).size() > 0);
            QVERIFY(checksum(overlay) != saved);
        } else {
            writeBytes(outside, randomBytes(4096));
            QVERIFY(QFile::link(outside, journal));
        }
        const QByteArray outsideBefore = checksum(outside);
        RecordSource source;
        source.open(shipped, kShape, overlay);
        QVERIFY2(source.problem().isEmpty(), qPrintable(source.problem()));
        QVERIFY(source.writable());
        QVERIFY(source.findFirst("Name", "Zucchini"));
        QCOMPARE(source.value("Calories"), QString("96"));
        QCOMPARE(source.value("Measure"), QString("1 cup"));
        QCOMPARE(checksum(outside), outsideBefore);
        QVERIFY(source.edit({{"Measure", "2 cups"}}));
        RecordSource again;
        again.open(shipped, kShape, overlay);
        QVERIFY(again.findFirst("Name", "Zucchini"));
        QCOMPARE(again.value("Measure"), QString("2 cups"));
        QCOMPARE(again.value("Calories"), QString("96"));
        QVERIFY(!QFileInfo(journal).isSymLink());
        QCOMPARE(checksum(outside), outsideBefore);
    }

    // A window opened again shows the table as its file holds it now, whatever became of the
    // file since the table was last read: written again in place, or another file put there.
    void aTableIsReadAsItsFileHoldsItNow_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("the file unchanged") << "none";
        QTest::newRow("a record changed in place") << "update";
        QTest::newRow("another file put in its place") << "replace";
    }
    void aTableIsReadAsItsFileHoldsItNow() {
        QFETCH(QString, change);
        {
            RecordSource first;
            first.open(shipped, kShape);
            QVERIFY(first.findFirst("Name", "Apples"));
            QCOMPARE(first.value("Calories"), QString("95"));
        }
        if (change == "update") {
            SqlConnection connection;
            QVERIFY(connection.openWritable(shipped));
            QSqlQuery query(connection.db());
            QVERIFY(query.exec("UPDATE Foods SET Calories = '99' WHERE Name = 'Apples'"));
        } else if (change == "replace") {
            const QString other = dir->filePath("other.db");
            makeDatabase(other, {{"Apples", "1 medium", "99"}});
            QVERIFY(::rename(QFile::encodeName(other).constData(), QFile::encodeName(shipped).constData()) == 0);
        }
        RecordSource again;
        again.open(shipped, kShape);
        QVERIFY(again.findFirst("Name", "Apples"));
        QCOMPARE(again.value("Calories"), QString(change == "none" ? "95" : "99"));
        QCOMPARE(again.count(), change == "replace" ? 1 : kFoods.size());
    }

    // Rows read before are not shown again from memory while the table is in write-ahead-log
    // mode: a commit there goes to the log and leaves the file itself as it was, so the file
    // cannot tell that the table changed. The writer keeps its connection open, so that
    // nothing of its commit reaches the file.
    void aTableChangedThroughTheLogIsReadAgain() {
        QProcess writer;
        const auto release = qScopeGuard([&writer] { letGo(writer); });
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kLogWriter, shipped);
        writer.setProcessEnvironment(environment);
        writer.start(QCoreApplication::applicationFilePath(), test::suiteArguments());
        QVERIFY(writer.waitForStarted(test::kEventsComeWithin));
        const auto said = [&writer] {
            while (!writer.canReadLine() && writer.state() == QProcess::Running)
                writer.waitForReadyRead(test::kEventsComeWithin);
            return writer.readLine();
        };
        QCOMPARE(said(), QByteArray("switched\n"));
        {
            RecordSource before;
            before.open(shipped, kShape);
            QVERIFY2(before.problem().isEmpty(), qPrintable(before.problem()));
            QVERIFY(before.findFirst("Name", "Apples"));
            QCOMPARE(before.value("Calories"), QString("95"));
        }
        const QByteArray fileBefore = checksum(shipped);
        writer.write("commit\n");
        QCOMPARE(said(), QByteArray("committed\n"));
        // What the test stands on: the commit left the file as it was.
        QCOMPARE(checksum(shipped), fileBefore);
        RecordSource after;
        after.open(shipped, kShape);
        QVERIFY2(after.problem().isEmpty(), qPrintable(after.problem()));
        QVERIFY(after.findFirst("Name", "Apples"));
        QCOMPARE(after.value("Calories"), QString("99"));
    }

    // SQLite opens the files it keeps beside a database by name, whatever stands there, and
    // an opening would wait on a FIFO for good. Such a thing beside a shipped database, or
    // in its own place, keeps it from being opened, and the program says why; beside the
    // file of changes, which is the program's own, it is removed unread and the changes
    // show and can be made. The opening runs in a child, ended should it hang.
    void aJournalThatIsNoFileIsNotOpened_data() {
        QTest::addColumn<QString>("beside");  // "shipped" or "overlay"
        QTest::addColumn<QString>("suffix");  // empty: the database's own place
        QTest::addColumn<QString>("kind");    // "fifo" or a device a link leads to
        QTest::newRow("a FIFO as the shipped table") << "shipped"
                                                     << ""
                                                     << "fifo";
        QTest::newRow("a FIFO as the shipped table's journal") << "shipped"
                                                               << "-journal"
                                                               << "fifo";
        QTest::newRow("a link to an endless device as the shipped table's log") << "shipped"
                                                                                << "-wal"
                                                                                << "/dev/zero";
        QTest::newRow("a FIFO as the shipped table's log index") << "shipped"
                                                                 << "-shm"
                                                                 << "fifo";
        QTest::newRow("a FIFO as the journal of the file of changes") << "overlay"
                                                                      << "-journal"
                                                                      << "fifo";
        QTest::newRow("a link to an endless device as the log of the file of changes") << "overlay"
                                                                                       << "-wal"
                                                                                       << "/dev/zero";
    }
    void aJournalThatIsNoFileIsNotOpened() {
        QFETCH(QString, beside);
        QFETCH(QString, suffix);
        QFETCH(QString, kind);
        {
            RecordSource earlier;
            earlier.open(shipped, kShape, overlay);
            QVERIFY(earlier.findFirst("Name", "Zucchini"));
            QVERIFY(earlier.edit({{"Calories", "96"}}));
        }
        const QString file = beside == "shipped" ? shipped : overlay;
        const QByteArray odd = QFile::encodeName(file + suffix);
        const QByteArray shippedBefore = checksum(shipped);
        if (suffix.isEmpty())
            QVERIFY(QFile::remove(file));
        QVERIFY(kind == "fifo" ? ::mkfifo(odd.constData(), 0600) == 0
                               : ::symlink(QFile::encodeName(kind).constData(), odd.constData()) == 0);

        QProcess opener;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kOpener, shipped + "|" + overlay);
        opener.setProcessEnvironment(environment);
        opener.start(QCoreApplication::applicationFilePath(), test::suiteArguments());
        if (!opener.waitForFinished(test::kEventsComeWithin)) {
            opener.kill();
            opener.waitForFinished(test::kEventsComeWithin);
            QFAIL("the opening hangs");
        }
        const QString said = QString::fromUtf8(opener.readAllStandardOutput());
        struct stat info {};
        const bool oddStays = ::lstat(odd.constData(), &info) == 0;
        if (suffix.isEmpty()) {
            QCOMPARE(said, QDir::toNativeSeparators(shipped) + ": it is not a file.\n0 records\n");
            QVERIFY(oddStays && S_ISFIFO(info.st_mode));
            return;
        }
        if (beside == "shipped") {
            QCOMPARE(said, QDir::toNativeSeparators(shipped) + ": the database is not opened while Foods.db" + suffix +
                               " beside it is not a regular file.\n0 records\n");
            QVERIFY(oddStays);
        } else {
            QCOMPARE(said, QString("\n5 records\nkept\n"));
            QVERIFY(!oddStays || S_ISREG(info.st_mode));
            RecordSource again;
            again.open(shipped, kShape, overlay);
            QVERIFY(again.findFirst("Name", "Zucchini"));
            QCOMPARE(again.value("Calories"), QString("96"));
            QCOMPARE(again.value("Measure"), QString("2 cups"));
        }
        QCOMPARE(checksum(shipped), shippedBefore);
    }

    // While another program holds a database locked, the program waits a little, then
    // gives up and says so, rather than hang for as long as the other program takes: the
    // shipped table shows nothing, a locked file of changes shows the shipped records and
    // takes no change, and a change saved into a locked file is refused and not shown.
    void aLockedFileIsNamed_data() {
        QTest::addColumn<QString>("locked");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("message");  // FILE stands for the locked file
        QTest::newRow("the shipped table") << "shipped"
                                           << "open"
                                           << "FILE: another program holds the file locked; try again when it is done.";
        QTest::newRow("the file of changes, read")
            << "overlay"
            << "open"
            << "FILE: the file of your changes cannot be read (another program holds the file locked). "
               "Your changes are not shown and none can be made now.";
        QTest::newRow("the file of changes, written")
            << "overlay"
            << "edit"
            << "FILE: your change could not be saved (another program holds the file locked).";
    }
    void aLockedFileIsNamed() {
        QFETCH(QString, locked);
        QFETCH(QString, step);
        QFETCH(QString, message);
        {
            RecordSource earlier;
            earlier.open(shipped, kShape, overlay);
            QVERIFY(earlier.edit({{"Calories", "96"}}));
        }
        const QString file = locked == "shipped" ? shipped : overlay;
        message.replace("FILE", QDir::toNativeSeparators(file));
        RecordSource source;
        if (step == "edit")
            source.open(shipped, kShape, overlay);
        QProcess holder;
        const auto release = qScopeGuard([&holder] { letGo(holder); });
        QVERIFY(holdLockedIn(holder, file, "EXCLUSIVE"));

        // Generous for a busy machine; a wait for every question of the open would pass it.
        QElapsedTimer waited;
        waited.start();
        if (step == "open") {
            source.open(shipped, kShape, overlay);
            QCOMPARE(source.problem(), message);
            QVERIFY(!source.writable());
            QCOMPARE(source.count(), locked == "shipped" ? 0 : 5);
        } else {
            const Outcome edited = source.edit({{"Measure", "typed"}});
            QVERIFY(!edited);
            QCOMPARE(edited.error(), message);
            QCOMPARE(source.value("Measure"), QString("1 medium"));
        }
        QVERIFY2(waited.elapsed() < 10000, qPrintable(QString::number(waited.elapsed())));
    }

    // The rows read before are shown again without opening the database only while no
    // program is committing a change to the file: a reader waits for a writer that commits,
    // as SQLite's own readers do, and not for one that has only begun.
    void aReaderWaitsOnlyForAWriterThatCommits_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("waits");
        QTest::newRow("no writer") << "" << false;
        QTest::newRow("a writer that has begun") << "IMMEDIATE" << false;
        QTest::newRow("a writer that commits") << "EXCLUSIVE" << true;
    }
    void aReaderWaitsOnlyForAWriterThatCommits() {
        QFETCH(QString, kind);
        QFETCH(bool, waits);
        {
            RecordSource earlier;
            earlier.open(shipped, kShape);
            QCOMPARE(earlier.count(), 5);
        }
        QProcess holder;
        const auto release = qScopeGuard([&holder] { letGo(holder); });
        if (!kind.isEmpty())
            QVERIFY(holdLockedIn(holder, shipped, kind));
        const int fd = ::open(QFile::encodeName(shipped).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(fd >= 0);
        const bool readerWaits = readerWouldWait(fd);
        ::close(fd);
        QCOMPARE(readerWaits, waits);
        // What the program shows agrees: the rows, or the file named as held.
        RecordSource source;
        source.open(shipped, kShape);
        QCOMPARE(source.count(), waits ? 0 : 5);
        QCOMPARE(source.problem().isEmpty(), !waits);
    }

    // Copies of the program that make the file of changes at the same moment each keep
    // their change: none is told the file went, and none is lost under another's.
    void copiesMakingTheFileAtOnceKeepEveryChange() {
        const QStringList foods = {"Apples", "Baker's bread", "rice: brown", "Zucchini"};
        const QString barrierPath = dir->filePath("barrier");
        writeBytes(barrierPath, "");
        for (int round = 0; round < 8; ++round) {
            const QString fresh = dir->filePath(QStringLiteral("round%1/FoodsEdits.db").arg(round));
            QVERIFY(QDir().mkpath(QFileInfo(fresh).absolutePath()));
            const int barrier = ::open(QFile::encodeName(barrierPath).constData(), O_RDONLY | O_CLOEXEC);
            QVERIFY(barrier >= 0 && ::flock(barrier, LOCK_EX) == 0);
            std::vector<std::unique_ptr<QProcess>> copies;
            for (const QString& food : foods) {
                auto& copy = copies.emplace_back(std::make_unique<QProcess>());
                QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
                environment.insert(kRacingCopy, shipped + "|" + fresh + "|" + food + "|" + barrierPath);
                copy->setProcessEnvironment(environment);
                copy->start(QCoreApplication::applicationFilePath(), test::suiteArguments());
            }
            for (auto& copy : copies) {
                QVERIFY(copy->waitForStarted(60000));
                while (!copy->canReadLine() && copy->state() == QProcess::Running)
                    copy->waitForReadyRead(1000);
                QCOMPARE(copy->readLine(), QByteArray("ready\n"));
            }
            ::close(barrier);  // all copies go
            for (auto& copy : copies) {
                QVERIFY(copy->waitForFinished(60000));
                QCOMPARE(QString::fromUtf8(copy->readAllStandardOutput()), QString("saved\n"));
            }
            RecordSource source;
            source.open(shipped, kShape, fresh);
            QVERIFY2(source.problem().isEmpty(), qPrintable(source.problem()));
            for (const QString& food : foods) {
                QVERIFY(source.findFirst("Name", food));
                QCOMPARE(source.value("Calories"), QString("7"));
            }
            QCOMPARE(entries(QFileInfo(fresh).absolutePath()), QStringList{"FoodsEdits.db"});
        }
    }

    // A file of changes that cannot be read is reported and left alone; the shipped
    // records show without edits, and no edit is taken for this reading.
    void damagedOverlay_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("random bytes") << "random";
        QTest::newRow("another table") << "otherTable";
        QTest::newRow("a folder") << "folder";
    }
    void damagedOverlay() {
        QFETCH(QString, kind);
        if (kind == "random") {
            writeBytes(overlay, randomBytes(2048));
        } else if (kind == "otherTable") {
            SqlConnection connection;
            QVERIFY(connection.openWritable(overlay));
            QVERIFY(QSqlQuery(connection.db()).exec("CREATE TABLE Notes (Text TEXT)"));
        } else {
            QVERIFY(QDir().mkpath(overlay));
        }
        const QByteArray before = checksum(overlay);
        RecordSource source;
        source.open(shipped, kShape, overlay);
        QVERIFY2(source.problem().contains(QDir::toNativeSeparators(overlay)), qPrintable(source.problem()));
        QCOMPARE(source.count(), 5);
        QCOMPARE(source.value("Name"), QString("Apples"));
        QVERIFY(!source.writable());
        QVERIFY(!source.edit({{"Measure", "typed"}}));
        QCOMPARE(source.value("Measure"), QString("1 medium"));
        QCOMPARE(checksum(overlay), before);
        QVERIFY(QFileInfo::exists(overlay));
    }

private:
    std::optional<QTemporaryDir> dir;
    QString shipped;
    QString overlay;
};

// Runs in a child of aFullDiskIsNamed, with a small file system at the folder kFullDisk names.
class FullDiskProbe : public QObject {
    Q_OBJECT
private slots:
    void init() {
        dir.emplace();
        shipped = dir->filePath("Foods.db");
        makeDatabase(shipped, kFoods);
        overlay = qEnvironmentVariable(kFullDisk) + "/FoodsEdits.db";
    }

    void newFileOfChanges() { check(false); }
    void existingFileOfChanges() { check(true); }

private:
    void check(bool existing) {
        if (existing) {
            RecordSource earlier;
            earlier.open(shipped, kShape, overlay);
            QVERIFY(earlier.edit({{"Calories", "96"}}));
        }
        const QByteArray old = checksum(overlay);
        fill(QFileInfo(overlay).absolutePath());
        const QStringList before = entries(QFileInfo(overlay).absolutePath());
        RecordSource source;
        source.open(shipped, kShape, overlay);
        source.next();
        const Outcome edited = source.edit({{"Measure", QString(8000, 'm')}, {"Calories", "1"}});
        QVERIFY(!edited);
        QCOMPARE(edited.error(), overlay + ": your change could not be saved (No space left on device).");
        QCOMPARE(source.value("Measure"), QString("1 slice"));
        QCOMPARE(entries(QFileInfo(overlay).absolutePath()), before);
        QCOMPARE(checksum(overlay), old);
    }
    // Writes a file into `folder` until its file system is full.
    static void fill(const QString& folder) {
        QFile filler(folder + "/filler");
        QVERIFY(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }

    std::optional<QTemporaryDir> dir;
    QString shipped;
    QString overlay;
};

// A child run is one of the helpers above, picked by its environment; any other run is the
// suite.
int runRecordSource(int argc, char** argv) {
    if (qEnvironmentVariableIsSet(kRacingCopy))
        raceToSave(qEnvironmentVariable(kRacingCopy));
    if (qEnvironmentVariableIsSet(kOpener))
        openAndEdit(qEnvironmentVariable(kOpener));
    if (qEnvironmentVariableIsSet(kLogWriter))
        writeThroughTheLog(qEnvironmentVariable(kLogWriter));
    if (qEnvironmentVariableIsSet(kLockHolder))
        holdLocked(qEnvironmentVariable(kLockHolder));
    if (qEnvironmentVariableIsSet(kKilledWriter))
        beKilledInTheMiddleOfASave(qEnvironmentVariable(kKilledWriter));
    return test::runSuiteOrChild<TestRecordSource, FullDiskProbe>(kFullDisk, argc, argv);
}
VELMORA_SUITE_MAIN(tst_record_source, Core, runRecordSource)
#include "tst_record_source.moc"

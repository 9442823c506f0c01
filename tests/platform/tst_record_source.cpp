#include "platform/data/record_source.h"
#include "platform/data/sql_connection.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using namespace velmora::platform;

namespace {

const TableShape kShape{"Foods", {"Name", "Measure", "Calories"}};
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

// The foods most tests read, stored out of order.
const QList<QStringList> kFoods = {{"Rice: White", "1 cup", "205"},
                                   {"Apples", "1 medium", "95"},
                                   {"Baker's bread", "1 slice", "80"},
                                   {"rice: brown", "1 cup", "216"},
                                   {"Zucchini", "1 cup", "20"}};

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

    // A user folder that cannot hold the file (here a plain file stands where the folder
    // should be, which stops root too): the edit fails naming the file, the record stays
    // as stored, and no file is left behind.
    void writeFails() {
        const QString blocker = dir->filePath("blocker");
        writeBytes(blocker, "not a folder");
        const QString unreachable = blocker + "/user/FoodsEdits.db";
        RecordSource source;
        source.open(shipped, kShape, unreachable);
        const Outcome edited = source.edit({{"Measure", "typed"}});
        QVERIFY(!edited);
        QVERIFY2(edited.error().contains(QDir::toNativeSeparators(unreachable)), qPrintable(edited.error()));
        QCOMPARE(source.value("Measure"), QString("1 medium"));
        QStringList files = QDir(dir->path()).entryList(QDir::Files | QDir::NoDotAndDotDot);
        files.sort();
        QCOMPARE(files, QStringList({"Foods.db", "blocker"}));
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

QTEST_GUILESS_MAIN(TestRecordSource)
#include "tst_record_source.moc"

/*
 * Checks how record text for a list of afflictions is parsed, validated, encoded and built into a
 * table. The tests go from the inside out: the parser alone, then the step that turns one or more
 * record files into encoded rows, then the build program run as a separate process with its
 * database read back. The sample records at the top are shared, and the expected line numbers are
 * counted from them, so a line added to a sample shifts the numbers in several tests.
 */
#include "platform/data/record_source.h"
#include "support/suite.h"
#include "support/waits.h"
#include "tools/therapy_table.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace velmora;

namespace {

// The order matters, since records are checked against it, and so does the count, which one
// expected message quotes as "one of the 4". Addisons has no sample record below, so any input
// made of the samples lacks it.
const QStringList kNames = {"Abscess", "Acne", "Addisons", "Bursitis"};
const QByteArray kAbscess =
    "== Abscess\n-- VitMinEnz\nVitamin C - may support the immune response\nZinc\n-- AminoFatty\n-- Food\n"
    "Garlic\n\n  indented, after an empty line\n";
const QByteArray kAcne = "== Acne\n-- VitMinEnz\nZinc\n-- AminoFatty\nFlax oil\n-- Food\n";
const QByteArray kBursitis = "== Bursitis\n-- VitMinEnz\n-- AminoFatty\n-- Food\nRest\n";

// Wraps the bytes as a single named file. The name is repeated in the expected messages, so the
// two must change together.
QList<QPair<QString, QByteArray>> one(const QByteArray& bytes) { return {{"records-a-b.txt", bytes}}; }

}  // namespace

// Qt Test runs the private slots as test functions, except that badFile_data only supplies the
// rows for badFile. Because Q_OBJECT stands in a .cpp file, the .moc include at the end is
// required.
class TestTherapyTable : public QObject {
    Q_OBJECT
private slots:
    // Fields are their lines verbatim, empty ones included; reading a file, an affliction
    // of the list without a record is no problem (the table's rows need them all).
    void goodFileReads() {
        QStringList problems;
        const auto records = tools::readTherapyRecords(kAbscess + "\n" + kAcne + "\n" + kBursitis, "r.txt", kNames,
                                                       &problems);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        QCOMPARE(records.size(), 3);
        // The empty line that separates Abscess from Acne is not part of Food, while the one
        // within the text is kept.
        QCOMPARE(records.at(0).fields, QStringList({"Vitamin C - may support the immune response\nZinc", "",
                                                    "Garlic\n\n  indented, after an empty line"}));
        QCOMPARE(records.at(1).fields, QStringList({"Zinc", "Flax oil", ""}));
        QCOMPARE(records.at(2).affliction, QString("Bursitis"));
        QCOMPARE(records.at(2).line, 18);
        QCOMPARE(records.at(2).fieldLines, QList<qsizetype>({19, 20, 21}));

        const auto rows = tools::therapyRows(one(kAbscess + "\n" + kAcne), {"Abscess", "Acne"}, &problems);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        // A row is the affliction's name followed by the three fields in code. Text without a
        // token, such as "the immune response", stays readable, and an empty field stays empty so
        // that the columns keep their places.
        QCOMPARE(rows.at(0), QStringList({"Abscess", "{01}{27}the immune response\n{07}", "",
                                          "{23}\n\n  indented, after an empty line"}));
    }

    // Each kind of bad data is named with its file and line.
    void badFile_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("problem");
        QTest::newRow("not in the list") << kAbscess + "\n== Abscesses\n-- VitMinEnz\n-- AminoFatty\n-- Food\n"
                                         << "records-a-b.txt:11: \"Abscesses\" is not one of the 4 afflictions";
        // QByteArray::replace changes the array in place, hence the copy of the constant here and
        // in the rows below.
        QTest::newRow("name in another case")
            << QByteArray(kAcne).replace("Acne", "acne") << "records-a-b.txt:1: \"acne\" is not one of the 4";
        QTest::newRow("duplicate") << kAbscess + "\n" + kAcne + "\n" + kAcne
                                   << "records-a-b.txt:18: \"Acne\" again (first at records-a-b.txt:11)";
        QTest::newRow("out of order") << kAcne + "\n" + kAbscess
                                      << "records-a-b.txt:8: \"Abscess\" is out of order: it comes before \"Acne\"";
        QTest::newRow("unknown field") << QByteArray(kAcne).replace("-- Food", "-- Foods")
                                       << "records-a-b.txt:6: unknown field \"Foods\"";
        QTest::newRow("fields out of order") << QByteArray("== Acne\n-- AminoFatty\n-- VitMinEnz\n-- Food\n")
                                             << "records-a-b.txt:2: the field AminoFatty out of place";
        // A missing field has no line of its own, so the message points to the record's heading.
        QTest::newRow("a field missing") << QByteArray("== Acne\n-- VitMinEnz\n-- AminoFatty\n")
                                         << "records-a-b.txt:1: \"Acne\" lacks the field Food";
        QTest::newRow("a token in readable text")
            << QByteArray(kAcne).replace("Flax oil", "Flax {19}")
            << "records-a-b.txt:4: AminoFatty of \"Acne\" holds the code's token {19}";
        QTest::newRow("no empty line between records")
            << kAbscess + kAcne << "records-a-b.txt:10: an empty line must come before a record";
        QTest::newRow("text before the first record") << "Zinc\n" + kAcne << "records-a-b.txt:1: text before";
        QTest::newRow("text before the first field")
            << QByteArray("== Acne\nZinc\n-- VitMinEnz\n-- AminoFatty\n-- Food\n")
            << "records-a-b.txt:2: text before the first field of \"Acne\"";
        QTest::newRow("carriage return") << QByteArray(kAcne).replace("Zinc\n", "Zinc\r\n")
                                         << "records-a-b.txt:3: carriage return";
        QTest::newRow("not UTF-8") << QByteArray(kAcne).replace("Zinc", "Z\xff")
                                   << "records-a-b.txt:1: the file is not UTF-8";
        QTest::newRow("no final line break")
            << kAcne.chopped(1) << "records-a-b.txt:6: the last line has no line break";
        // No file or line is expected here, because a missing record has no place in any file.
        QTest::newRow("a record missing")
            << kAbscess + "\n" + kAcne + "\n" + kBursitis << "\"Addisons\" of the list has no record";
        QTest::newRow("a record missing, another in the wrong case")
            << kAbscess + "\n" + kAcne + "\n" + QByteArray(kBursitis).replace("Bursitis", "bursitis")
            << "\"Bursitis\" of the list has no record";
    }
    void badFile() {
        QFETCH(QByteArray, file);
        QFETCH(QString, problem);
        QStringList problems;
        const auto rows = tools::therapyRows(one(file), kNames, &problems);
        QVERIFY(rows.isEmpty());
        // The expected text is searched for, not compared whole: no row has a record for Addisons,
        // so other messages may stand beside it, and some expectations give just the start of a
        // message.
        QVERIFY2(problems.join('\n').contains(problem), qPrintable(problems.join('\n')));
    }

    // Names count once and in the list's order across all record files.
    void recordsSpanFiles() {
        QStringList problems;
        auto rows = tools::therapyRows({{"records-a-b.txt", kAbscess}, {"records-c-l.txt", kBursitis}},
                                       {"Abscess", "Bursitis"}, &problems);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        QCOMPARE(rows.size(), 2);
        rows = tools::therapyRows({{"records-a-b.txt", kBursitis}, {"records-c-l.txt", kAcne}}, kNames, &problems);
        QVERIFY(rows.isEmpty());
        // Line numbers start again at 1 in each file, while the order carries over: Acne is second
        // in the list and Bursitis, from the file before, is fourth.
        QVERIFY2(problems.join('\n').contains("records-c-l.txt:1: \"Acne\" is out of order"),
                 qPrintable(problems.join('\n')));
        // Drops the messages of the previous call, so that the next check can only be met by the
        // call that follows.
        problems.clear();
        tools::therapyRows({{"records-a-b.txt", kAcne}, {"records-c-l.txt", kAcne}}, kNames, &problems);
        QVERIFY2(problems.join('\n').contains("records-c-l.txt:1: \"Acne\" again (first at records-a-b.txt:1)"),
                 qPrintable(problems.join('\n')));
    }

    // A text the code would not give back is never stored: with this code "xyz" is stored
    // as "x#x#", which decodes to "xyxy".
    void aTextThatDoesNotComeBackStopsTheBuild() {
        // Each pair is a token and the text it stands for. Encoding "xyz" turns y into "#" and z
        // into "x#", giving "x#x#"; in decoding, "#" is replaced first, so "x#" is no longer there
        // to become z.
        const QList<tools::CodePair> code = {{"#", "y"}, {"x#", "z"}};
        QStringList problems;
        const auto rows = tools::therapyRows(one("== Acne\n-- VitMinEnz\n-- AminoFatty\nxyz\n-- Food\n"), kNames,
                                             &problems, code);
        QVERIFY(rows.isEmpty());
        QVERIFY2(
            problems.join('\n').contains("records-a-b.txt:3: AminoFatty of \"Acne\" does not decode back to itself"),
            qPrintable(problems.join('\n')));
    }

    // The build step fails on bad data, saying where, and leaves no database behind; so does
    // an entry of the list without a record, named. Good data gives a table whose fields are
    // stored in the code and found by name.
    void toolBuildsTheTable() {
        QTemporaryDir dir;
        const QString names = dir.filePath("afflictions.txt");
        const QString records = dir.filePath("records-a-b.txt");
        const QString database = dir.filePath("NutritionTherapy.db");
        // WriteOnly truncates, so a later call replaces the earlier content. The file is closed
        // when the lambda ends, which puts the bytes on disk before the tool starts.
        const auto write = [](const QString& path, const QByteArray& bytes) {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(bytes);
        };
        write(names, kNames.join('\n').toUtf8() + '\n');
        write(records, kAcne + "\n" + kAbscess);
        QProcess tool;
        tool.start(VELMORA_BUILD_TABLE, {"therapy", dir.path(), names, database});
        QVERIFY(tool.waitForFinished(velmora::test::kEventsComeWithin));
        QCOMPARE(tool.exitCode(), 1);
        QVERIFY2(QString::fromUtf8(tool.readAllStandardError()).contains(records + ":8: \"Abscess\" is out of order"),
                 "the message names file and line");
        QVERIFY(!QFileInfo::exists(database));

        // Two of the four names now lack a record, and both must be named in one run.
        write(records, kAbscess + "\n" + kBursitis);
        tool.start(VELMORA_BUILD_TABLE, {"therapy", dir.path(), names, database});
        QVERIFY(tool.waitForFinished(velmora::test::kEventsComeWithin));
        QCOMPARE(tool.exitCode(), 1);
        const QString said = QString::fromUtf8(tool.readAllStandardError());
        QVERIFY2(said.contains("\"Acne\" of the list has no record"), qPrintable(said));
        QVERIFY2(said.contains("\"Addisons\" of the list has no record"), qPrintable(said));
        QVERIFY(!QFileInfo::exists(database));

        // The record file stays as it was; shortening the list to its two names is enough to make
        // the build succeed. This run has to come last, since the database it leaves would break
        // the checks that none exists.
        write(names, "Abscess\nBursitis\n");
        tool.start(VELMORA_BUILD_TABLE, {"therapy", dir.path(), names, database});
        QVERIFY(tool.waitForFinished(velmora::test::kEventsComeWithin));
        QCOMPARE(tool.exitCode(), 0);
        platform::RecordSource source;
        source.open(database, tools::therapyShape());
        QCOMPARE(source.problem(), QString());
        QCOMPARE(source.count(), 2);
        // Lookup ignores case, unlike the build, which rejects a record named "acne".
        QVERIFY(source.findFirst("Affliction", "BURSITIS"));
        QCOMPARE(source.value("Food"), QString("Rest"));
        QVERIFY(source.findFirst("Affliction", "Abscess"));
        // The source hands back the stored text, still in code; decoding is not its task.
        QCOMPARE(source.value("VitMinEnz"), QString("{01}{27}the immune response\n{07}"));
        QVERIFY(!source.findFirst("Affliction", "Acne"));  // no such entry
        // A failed search leaves the source on the record found before.
        QCOMPARE(source.value("Affliction"), QString("Abscess"));
    }
};

VELMORA_TEST_GUILESS_MAIN(tst_therapy_table, TestTherapyTable)
#include "tst_therapy_table.moc"

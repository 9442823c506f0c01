#include "form_description.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

using namespace velmora;

namespace {

const QString kResolvedDir = QStringLiteral(VELMORA_SOURCE_DIR "/tests/platform/data/resolved");

QStringList describedWindows() {
    QStringList names;
    QDirIterator it(":/forms", {"*.json"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        names.append(QFileInfo(it.next()).completeBaseName());
    names.sort();
    return names;
}

QByteArray resolvedView(const QString& name, QString* error) {
    const FormSpecResult result = loadFormSpec(formSpecPath(name));
    if (!result.spec) {
        *error = result.error;
        return {};
    }
    return printResolved(resolveFormSpec(*result.spec));
}

}  // namespace

class TestDescriptions : public QObject {
    Q_OBJECT
private slots:
    // What every window shows is recorded in tests/platform/data/resolved: a change of
    // how descriptions are written must not change a single resolved line.
    void everyWindowResolvesAsRecorded_data() {
        QTest::addColumn<QString>("name");
        for (const QString& name : describedWindows())
            QTest::newRow(qPrintable(name)) << name;
    }
    void everyWindowResolvesAsRecorded() {
        QFETCH(QString, name);
        QString error;
        const QByteArray actual = resolvedView(name, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QFile file(kResolvedDir + "/" + name + ".json");
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name + ": no recorded resolved view"));
        const QList<QByteArray> expected = file.readAll().split('\n');
        const QList<QByteArray> lines = actual.split('\n');
        for (qsizetype i = 0; i < std::max(expected.size(), lines.size()); ++i) {
            if (expected.value(i) != lines.value(i))
                QFAIL(qPrintable(QStringLiteral("%1, line %2:\n  recorded: %3\n  now:      %4")
                                     .arg(name)
                                     .arg(i + 1)
                                     .arg(QString::fromUtf8(expected.value(i)), QString::fromUtf8(lines.value(i)))));
        }
    }

    // A recorded view without its window would hide a window that went missing.
    void everyRecordedViewHasItsWindow() {
        const QStringList names = describedWindows();
        const QStringList recorded = QDir(kResolvedDir).entryList({"*.json"}, QDir::Files);
        QVERIFY(!recorded.isEmpty());
        for (const QString& file : recorded)
            QVERIFY2(names.contains(QFileInfo(file).completeBaseName()), qPrintable(file));
    }
};

QTEST_MAIN(TestDescriptions)
#include "tst_descriptions.moc"

#include "app.h"
#include "platform/description/reader.h"
#include "platform/forms.h"
#include "support/journal_form.h"
#include "support/scripted_seams.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QtTest>

using namespace velmora;
using namespace velmora::platform;

class TestWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerAllWindows(); }
    void cleanup() { test::closeAllWindows(); }

    // Every window description the program carries is valid and builds its window.
    void everyDescriptionLoadsAndBuilds() {
        test::ScriptedSeams seams;
        test::TempFolders folders;
        int count = 0;
        for (const QString& name : Descriptions::builtIn().names()) {
            const ReadResult result = Descriptions::builtIn().read(name);
            QVERIFY2(result.form, qPrintable(result.error));
            QCOMPARE(result.form->name, name);
            QVERIFY2(Forms::instance().load(name), qPrintable(name));
            Forms::instance().close(name);
            ++count;
        }
        QVERIFY(count > 0);
    }
};

QTEST_MAIN(TestWindows)
#include "tst_windows.moc"

#include "app.h"
#include "platform/description/reader.h"
#include "platform/forms.h"
#include "shell/placement.h"
#include "support/window_driver.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QtTest>

using namespace velmora;
using namespace velmora::platform;

class TestWindows : public QObject {
    Q_OBJECT
private slots:
    void init() { driver.start(shell::placement::kMaximized); }
    void cleanup() { driver.stop(); }

    // Every window description the program carries is valid and builds its window.
    void everyDescriptionLoadsAndBuilds() {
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

private:
    test::WindowDriver driver;
};

QTEST_MAIN(TestWindows)
#include "tst_windows.moc"

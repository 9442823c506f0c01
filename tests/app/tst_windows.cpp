#include "app.h"
#include "description/reader.h"
#include "page/placement.h"
#include "platform/forms.h"
#include "support/window_driver.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QtTest>

using namespace velmora;
using namespace velmora::platform;
using namespace velmora::description;
using namespace velmora::page;

class TestWindows : public QObject {
    Q_OBJECT
private slots:
    void init() { driver.start(page::placement::kMaximized); }
    void cleanup() { driver.stop(); }

    // Every window description the program carries is valid and builds its window.
    void everyDescriptionLoadsAndBuilds() {
        int count = 0;
        for (const QString& name : Descriptions::builtIn().names()) {
            const Result<ResolvedForm> result = readDescription(Descriptions::builtIn(), name);
            QVERIFY2(result.ok(), qPrintable(result.error()));
            QCOMPARE(result->name, name);
            QVERIFY2(Forms::instance().load(name), qPrintable(name + ": " + driver.takeMessages().join('\n')));
            QVERIFY2(driver.takeMessages().isEmpty(), qPrintable(name));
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

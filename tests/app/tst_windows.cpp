#include "app.h"
#include "platform/form_description.h"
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
        QDirIterator it(":/forms", {"*.json"}, QDir::Files, QDirIterator::Subdirectories);
        int count = 0;
        while (it.hasNext()) {
            const QString path = it.next();
            const FormSpecResult result = loadFormSpec(path);
            QVERIFY2(result.spec, qPrintable(result.error));
            const QString name = QFileInfo(path).completeBaseName();
            QCOMPARE(result.spec->name, name);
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

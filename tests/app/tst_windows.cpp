#include "app.h"
#include "description/reader.h"
#include "page/form_builder.h"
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
            QVERIFY2(Forms::instance().load(name), qPrintable(name));
            Forms::instance().close(name);
            ++count;
        }
        QVERIFY(count > 0);
    }

    // A window shows its content as soon as it shows: the resize guard answers resizing by
    // the user, not the size a window takes as it first shows.
    void everyWindowShowsItsContentAtOnce() {
        for (const QString& name : Forms::instance().registeredNames()) {
            Form* window = Forms::instance().open(name);
            QVERIFY2(window, qPrintable(name));
            if (auto* content = window->findChild<QWidget*>("fraResize"))
                QVERIFY2(content->isVisible(), qPrintable(name + " hides its content as it first shows"));
            Forms::instance().close(name);
        }
    }

    // Every label whose description asks for the link pointer shows it: the program's own
    // solid arrow pointing right, the same on every page.
    void linkLabelsShowTheLinkPointer() {
        const QPixmap pointer = linkCursor().pixmap();
        QVERIFY(!pointer.isNull());
        int links = 0;
        for (const QString& name : Descriptions::builtIn().names()) {
            QStringList named;
            const std::function<void(const QList<ResolvedControl>&)> collect = [&](const QList<ResolvedControl>& cs) {
                for (const ResolvedControl& c : cs) {
                    if (c.cursor == QLatin1String("link"))
                        named.append(c.name);
                    collect(c.controls);
                }
            };
            collect(requireResolvedForm(name).controls);
            if (named.isEmpty())
                continue;
            Form* window = Forms::instance().load(name);
            for (const QString& label : named) {
                const QCursor shown = driver.control(window, label)->cursor();
                QVERIFY2(shown.shape() == Qt::BitmapCursor && shown.pixmap().toImage() == pointer.toImage(),
                         qPrintable(name + "." + label + " does not show the link pointer"));
                ++links;
            }
            Forms::instance().close(name);
        }
        QVERIFY(links > 0);
    }

private:
    test::WindowDriver driver;
};

QTEST_MAIN(TestWindows)
#include "tst_windows.moc"

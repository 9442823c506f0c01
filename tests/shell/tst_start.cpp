#include "app.h"
#include "page/kept_drawings.h"
#include "page/page.h"
#include "page/placement.h"
#include "platform/app_paths.h"
#include "platform/forms.h"
#include "support/scripted_seams.h"
#include "support/suite.h"
#include "support/window_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

using namespace velmora;
using namespace velmora::platform;
using namespace velmora::page;

// The program's start: the main menu paints the look it had at the last start, then makes
// its controls; what it shows, what the user does meanwhile, and a look that is wrong.
class TestStart : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // At design size: the size a window has at once, before the screen answers.
        driver.start(placement::kNormal);
        cache = std::make_unique<QTemporaryDir>();
        cacheDir = cache->path() + "/cache";
        AppPaths::setCacheDir(cacheDir);
    }
    void cleanup() {
        driver.stop();
        AppPaths::setCacheDir({});
        cache.reset();
    }

    void theMenuFirstShowsItsLastLookThenItsControls() {
        Page* first = startAndSettle();
        QVERIFY(first);
        const QImage live = looks(first);
        QVERIFY(!lookFile().isEmpty());
        QCOMPARE(keptLook("frmMenu", live.size(), 1.0).convertToFormat(QImage::Format_RGB32), live);
        const QString focused = focusName(first);
        closeMenu(first);

        Page* second = start();
        QVERIFY(second);
        QVERIFY2(second->findChildren<QAbstractButton*>().isEmpty(), "the controls are made after the first paint");
        QCOMPARE(looks(second), live);  // the first paint
        // Painted elsewhere than at the corner of an image of its own size, it is the same.
        QImage within(live.size() + QSize(20, 20), QImage::Format_RGB32);
        within.fill(Qt::black);
        second->render(&within, QPoint(10, 10));
        QCOMPARE(within.copy(QRect(QPoint(10, 10), live.size())), live);
        QVERIFY(second->findChildren<QAbstractButton*>().isEmpty());
        // The desktop may make the window active before it has controls to take the focus.
        QApplication::setActiveWindow(second);
        QTRY_VERIFY(!second->findChildren<QAbstractButton*>().isEmpty());
        QVERIFY(settle(second));
        QCOMPARE(looks(second), live);
        QCOMPARE(focusName(second), focused);
        QCOMPARE(driver.seams().messages, QStringList());
    }

    // A click or a key that comes before the controls are made reaches the control under the
    // pointer or with the focus.
    void inputBeforeTheControlsReachesThem() {
        Page* first = startAndSettle();
        QVERIFY(first);
        auto* tools = first->findChild<QWidget*>("cmdTools");
        QVERIFY(tools);
        const QPoint at = tools->mapTo(first, tools->rect().center());
        closeMenu(first);

        Page* second = start();
        QVERIFY(second);
        QVERIFY(second->findChildren<QAbstractButton*>().isEmpty());
        QTest::mouseClick(second->windowHandle(), Qt::LeftButton, {}, at);
        auto* frame = second->findChild<QWidget*>("fraTools");
        QVERIFY(frame);
        QVERIFY2(frame->isVisible(), "the click on \"Tools\" opened its frame");
    }

    // The comparison waits a moment after the menu has painted; what the user does in the
    // menu before then is no part of the look it opens with, which stays as it was.
    void theUsersFirstClickLeavesTheLookAlone() {
        QVERIFY(startAndSettle());
        closeMenu(Forms::instance().find<Page>("frmMenu"));
        const QByteArray kept = content(lookFile());
        QVERIFY(!kept.isEmpty());

        Page* second = start();
        QVERIFY(second);
        QTRY_VERIFY(!second->findChildren<QAbstractButton*>().isEmpty());
        QTest::qWait(50);  // its controls painted
        QVERIFY(second->lookPending());
        driver.click(second, "cmdTools");
        QVERIFY(second->findChild<QWidget*>("fraTools")->isVisible());
        driver.clock().advance(Page::kCompareLookAfterMs);
        QVERIFY(!second->lookPending());
        QCOMPARE(content(lookFile()), kept);
    }

    // A look that no longer matches the menu shows once and is replaced; a kept file that does
    // not read is not shown (the window's colour is, for a moment) and is replaced too. What is
    // no file at all is no look: the menu is made at once, as on the first start.
    void aWrongOrDamagedLookIsReplaced_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("firstPaint");
        QTest::newRow("another look") << "red"
                                      << "red";
        QTest::newRow("not a look") << "garbage"
                                    << "colour";
        QTest::newRow("cut short") << "cut"
                                   << "colour";
        QTest::newRow("its colours changed, the counts as they were") << "colours"
                                                                      << "colour";
        QTest::newRow("empty") << "empty"
                               << "colour";
        QTest::newRow("a folder in its place") << "folder"
                                               << "live";  // the menu made at once
    }
    void aWrongOrDamagedLookIsReplaced() {
        QFETCH(QString, damage);
        QFETCH(QString, firstPaint);
        Page* first = startAndSettle();
        QVERIFY(first);
        const QImage live = looks(first);
        closeMenu(first);
        const QString file = lookFile();
        QVERIFY(!file.isEmpty());
        if (damage == "red") {
            QImage red(live.size(), QImage::Format_RGB32);
            red.fill(Qt::red);
            keepLook("frmMenu", red);
        } else if (damage == "colours") {
            QVERIFY(test::rewriteKept(file, test::invertColours, false));
        } else {
            const QByteArray whole = [&] {
                QFile f(file);
                return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            }();
            QVERIFY(QFile::remove(file));
            if (damage == "folder") {
                QVERIFY(QDir().mkpath(file));
            } else {
                QFile f(file);
                QVERIFY(f.open(QIODevice::WriteOnly));
                if (damage == "garbage")
                    f.write(QByteArray(whole.size(), 'x'));
                else if (damage == "cut")
                    f.write(whole.left(whole.size() / 2));
            }
        }

        Page* second = start();
        QVERIFY(second);
        const QImage painted = looks(second);
        if (firstPaint == "live") {
            QVERIFY(!second->findChildren<QAbstractButton*>().isEmpty());
        } else {
            QVERIFY(second->findChildren<QAbstractButton*>().isEmpty());
            const QColor expected = firstPaint == "red" ? QColor(Qt::red) : second->palette().window().color();
            QCOMPARE(painted.pixelColor(painted.width() / 2, painted.height() / 2), expected);
            QCOMPARE(painted.pixelColor(0, 0), expected);
        }
        QVERIFY(settle(second));
        QVERIFY(QTest::qWaitForWindowActive(second));
        QCOMPARE(looks(second), live);
        if (damage == "folder")
            QVERIFY(QDir().rmdir(file));  // not replaced: it is no file of the program's to remove
        else
            QCOMPARE(keptLook("frmMenu", live.size(), 1.0).convertToFormat(QImage::Format_RGB32), live);
        QCOMPARE(driver.seams().messages, QStringList());
    }

    // The look is read whole before it is painted: another program that cuts its file short
    // and writes it again (a sync tool, say) while the menu paints it, at its size and at
    // another and back, leaves the menu showing its look or, where the file was not whole,
    // its colour: never a fault, and never part of a look.
    void aLookChangingWhileItIsReadIsNotTrusted() {
        Page* first = startAndSettle();
        QVERIFY(first);
        const QImage live = looks(first);
        closeMenu(first);
        const QString file = lookFile();
        const QByteArray whole = content(file);
        QVERIFY(!whole.isEmpty());

        Page* second = start();
        QVERIFY(second);
        const QImage colour = [&] {
            QImage filled(live.size(), QImage::Format_RGB32);
            filled.fill(second->palette().window().color());
            return filled;
        }();
        std::atomic<bool> done{false};
        std::atomic<int> rewritten{0};
        std::thread other([&] {
            const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CLOEXEC);
            while (fd >= 0 && !done) {
                // Whole for a moment, then cut to nothing and written again in place.
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, whole.constData(), size_t(whole.size()), 0) != whole.size())
                    break;
                ++rewritten;
            }
            if (fd >= 0)
                ::close(fd);
        });
        const auto stop = qScopeGuard([&] {
            done = true;
            other.join();
        });
        for (int i = 0; i < 300; ++i) {
            const QImage painted = looks(second);
            QVERIFY(painted == live || painted == colour);
            second->resize(second->size() - QSize(30, 20));
            looks(second);
            second->resize(live.size());
        }
        QVERIFY2(second->findChildren<QAbstractButton*>().isEmpty(), "the look was painted all along");
        QVERIFY(rewritten > 0);
    }

    // A kept file whose colours another program changed, every count as it was, shows
    // nothing of it: neither the look nor the menu's picture changed so before the start, nor
    // the look changed in place under the menu that shows it, even into a file as well-formed
    // as one the program writes. What shows is the menu as it is, or for a moment its colour;
    // under the menu, the look it read when it showed.
    void keptColoursChangedDoNotShow_data() {
        QTest::addColumn<QString>("folder");  // of the kept files changed
        QTest::addColumn<bool>("underTheMenu");
        QTest::addColumn<bool>("wellFormed");  // sealed anew after the change
        QTest::newRow("the look, before the start") << "looks" << false << false;
        QTest::newRow("the menu's picture, before the start") << "pictures" << false << false;
        QTest::newRow("the look, under the menu") << "looks" << true << false;
        QTest::newRow("the look, well-formed, under the menu") << "looks" << true << true;
    }
    void keptColoursChangedDoNotShow() {
        QFETCH(QString, folder);
        QFETCH(bool, underTheMenu);
        QFETCH(bool, wellFormed);
        Page* first = startAndSettle();
        QVERIFY(first);
        const QImage live = looks(first);
        QCoreApplication::processEvents();  // what it drew kept, as the event loop does once it shows
        closeMenu(first);
        const auto invert = [&] {
            const QStringList kept = test::folderEntries(cacheDir + "/" + folder);
            for (const QString& name : kept) {
                if (!test::rewriteKept(cacheDir + "/" + folder + "/" + name, test::invertColours, wellFormed))
                    return false;
            }
            return !kept.isEmpty();
        };
        if (!underTheMenu) {
            // The next start finds the files as another process does: what this one holds in
            // memory is of the folder it read them from.
            const QString next = cacheDir + "-next";
            QVERIFY(QDir().rename(cacheDir, next));
            cacheDir = next;
            AppPaths::setCacheDir(cacheDir);
            QVERIFY(invert());
        }
        Page* second = start();
        QVERIFY(second);
        QImage colour(live.size(), QImage::Format_RGB32);
        colour.fill(second->palette().window().color());
        QImage painted = looks(second);
        QVERIFY(painted == live || painted == colour);
        if (underTheMenu) {
            QCOMPARE(painted, live);
            QVERIFY(invert());
            QVERIFY2(second->lookPending() && second->findChildren<QAbstractButton*>().isEmpty(),
                     "the menu made its buttons before the look was painted again");
            QCOMPARE(looks(second), live);
        }
        QVERIFY(settle(second));
        QCOMPARE(looks(second), live);
    }

    // The start removes what a cache write cut off by a kill or a power cut left, once it is
    // a minute old, as it does the user folder's.
    void theStartRemovesWhatACutOffCacheWriteLeft() {
        const QString stray = cacheDir + "/looks/.frmMenu-800x600.drawing.k3j9.tmp";
        const QString young = cacheDir + "/pictures/.5f1e-800x600.drawing.a0b1.tmp";
        test::writeFile(stray, QByteArray(4096, 'x'));
        test::writeFile(young, QByteArray(4096, 'x'));
        const struct timespec twoMinutesAgo[2] = {{::time(nullptr) - 120, 0}, {::time(nullptr) - 120, 0}};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(stray).constData(), twoMinutesAgo, 0), 0);
        beginRun();
        QVERIFY(!QFileInfo::exists(stray));
        QVERIFY(QFileInfo::exists(young));
    }

private:
    // Opens the menu as the program does at its start.
    Page* start() {
        auto* menu = qobject_cast<Page*>(openMainMenu());
        return menu;
    }
    // Opens it and waits until it is on the screen and its look compared with the last.
    Page* startAndSettle() {
        Page* menu = start();
        if (!menu || !QTest::qWaitForWindowExposed(menu))
            return nullptr;
        return settle(menu) ? menu : nullptr;
    }
    // Lets the time pass until the menu has compared its look.
    bool settle(Page* menu) {
        return QTest::qWaitFor(
            [this, menu] {
                driver.clock().advance(Page::kCompareLookAfterMs);
                return !menu->lookPending();
            },
            5000);
    }
    void closeMenu(Page* menu) {
        menu->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!Forms::instance().find("frmMenu"));
    }
    static QByteArray content(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static QImage looks(QWidget* window) { return window->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    static QString focusName(QWidget* window) {
        return window->focusWidget() ? window->focusWidget()->objectName() : QString();
    }
    // The kept look of the menu; empty when none is kept.
    QString lookFile() const {
        const QDir looks(cacheDir + "/looks");
        const QStringList files = looks.entryList({"frmMenu-*.drawing"}, QDir::AllEntries | QDir::NoDotAndDotDot);
        return files.size() == 1 ? looks.filePath(files.first()) : QString();
    }

    test::WindowDriver driver;
    std::unique_ptr<QTemporaryDir> cache;
    QString cacheDir;  // the cache folder, within `cache`
};

VELMORA_TEST_MAIN(tst_start, TestStart)
#include "tst_start.moc"

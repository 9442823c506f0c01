#include "page/form_builder.h"
#include "page/kept_drawings.h"
#include "platform/app_paths.h"
#include "support/scripted_seams.h"
#include "support/suite.h"

#include <QBackingStore>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegion>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstring>
#include <ctime>

using namespace velmora;
using namespace velmora::page;
using platform::AppPaths;
using test::invertColours;
using test::kHeader;
using test::kSeal;
using test::rewriteKept;

namespace {

// A picture with a gradient and shapes that do not cover it all: transparent corners, and
// colours that a wrong byte order or line length would change.
const QByteArray kPicture =
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 60 40' width='60' height='40'>"
    "<defs><linearGradient id='g' x1='0' y1='0' x2='1' y2='1'><stop offset='0' stop-color='#2f7a36'/>"
    "<stop offset='1' stop-color='#c98b4a'/></linearGradient></defs>"
    "<ellipse cx='30' cy='20' rx='29' ry='19' fill='url(#g)'/>"
    "<rect x='5' y='5' width='13' height='7' fill='#d23a26' opacity='0.6'/></svg>";

// Large enough to be kept, and of a width whose lines are no multiple of 8 pixels.
const QSize kLarge(1001, 577);

// Set in the environment of a child run to the cache folder it keeps a drawing in and is
// killed in the middle of writing; beside it, kKilledWrite says what it keeps.
const char* const kKilledWriter = "VELMORA_KILLED_CACHE_WRITER";
const char* const kKilledWrite = "VELMORA_KILLED_CACHE_WRITE";
// How much of its file such a write gets to write before it is killed.
constexpr rlim_t kWrittenBeforeTheKill = 64 * 1024;

// A look of noise, whose runs are a pixel each: far more than kWrittenBeforeTheKill.
QImage noise(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = 0xff000000u | QRandomGenerator::global()->bounded(0x1000000u);
    }
    return image;
}

void killSelf(int) { ::kill(::getpid(), SIGKILL); }

}  // namespace

// The child of a killed cache write: it keeps a look or a picture's drawing in the cache
// folder, and is killed with SIGKILL once the file has kWrittenBeforeTheKill bytes, as a
// kill or a power cut stops a write anywhere. The file system stops the write there (the
// process may write no larger file), and the signal it sends for that kills the process.
class KilledCacheWriter : public QObject {
    Q_OBJECT
private slots:
    void beKilledInTheMiddleOfAWrite() {
        AppPaths::setCacheDir(qEnvironmentVariable(kKilledWriter));
        if (qEnvironmentVariable(kKilledWrite) == "picture") {
            // A picture's drawing is kept once the window has painted, from the event loop.
            const QString source = qEnvironmentVariable(kKilledWriter) + ".svg";
            test::writeFile(source, kPicture);
            drawPicture(source, kLarge);
        }
        const struct rlimit limit = {kWrittenBeforeTheKill, RLIM_INFINITY};
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limit), 0);
        ::signal(SIGXFSZ, killSelf);
        if (qEnvironmentVariable(kKilledWrite) == "picture")
            QCoreApplication::processEvents();
        else
            keepLook("frmMenu", noise(kLarge));
        QFAIL("the write ran to its end");
    }
};

class TestKeptDrawings : public QObject {
    Q_OBJECT
    QTemporaryDir folder_;
    QString source_;

    // The drawing as it is drawn with no cache folder at all.
    static QImage fresh(const QString& source, QSize size) {
        AppPaths::setCacheDir(QStringLiteral("/proc/no-cache-here"));
        const QImage image = drawPicture(source, size);
        return image;
    }
    // What `window` shows: its own image, as the screen has it.
    static QImage painted(QWidget& window) {
        QBackingStore* store = window.backingStore();
        QPaintDevice* device = store ? store->paintDevice() : nullptr;
        return device && device->devType() == QInternal::Image ? static_cast<QImage*>(device)->copy() : QImage();
    }
    // A picture file of its own, unlike the picture.
    QString anotherPicture() const {
        const QString other = folder_.filePath("another.svg");
        test::writeFile(other, QByteArray(kPicture).replace("#d23a26", "#0000ff").replace("29", "9"));
        return other;
    }
    // Writes in place over the kept drawing `kept` (of `pixels`) a well-formed drawing of
    // anotherPicture(): its runs under the header of `kept`, sealed; `drawn` is that drawing.
    bool writeAnotherPictureOver(const QString& kept, QSize pixels, QImage* drawn = nullptr) {
        const QString other = anotherPicture();
        const QImage drawing = drawPicture(other, pixels);
        QCoreApplication::processEvents();  // kept
        if (drawn)
            *drawn = drawing;
        QFile file(keptDrawingFile(other, pixels));
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const QByteArray runs = file.readAll().sliced(kHeader).chopped(kSeal);
        return rewriteKept(
            kept, [&](QByteArray& bytes) { bytes = bytes.first(kHeader) + runs; }, true);
    }
    void write(const QByteArray& bytes) {
        QFile file(source_);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

private slots:
    void init() {
        QVERIFY(folder_.isValid());
        source_ = folder_.filePath("picture.svg");
        write(kPicture);
    }
    void cleanup() {
        AppPaths::setCacheDir({});
        QDir(folder_.filePath("cache")).removeRecursively();
    }

    // What the next start reads back is the drawing, pixel for pixel, and the drawing read
    // back is what is shown: a kept file that does not fit what is asked for is drawn anew.
    void aKeptDrawingIsTheDrawing_data() {
        QTest::addColumn<QByteArray>("keptPicture");  // the picture the kept file was drawn from
        QTest::addColumn<QSize>("keptSize");
        QTest::addColumn<int>("cutTo");  // bytes of the kept file left, -1 all
        QTest::newRow("the same picture and size") << kPicture << kLarge << -1;
        QTest::newRow("another size") << kPicture << QSize(1200, 700) << -1;
        QTest::newRow("the picture changed since")
            << QByteArray(kPicture).replace("#d23a26", "#0000ff") << kLarge << -1;
        QTest::newRow("a file cut short") << kPicture << kLarge << 4000;
        QTest::newRow("a file of its header alone") << kPicture << kLarge << 52;
        QTest::newRow("an empty file") << kPicture << kLarge << 0;
    }
    void aKeptDrawingIsTheDrawing() {
        QFETCH(QByteArray, keptPicture);
        QFETCH(QSize, keptSize);
        QFETCH(int, cutTo);
        const QImage expected = fresh(source_, kLarge);
        QVERIFY(!expected.isNull());

        write(keptPicture);
        AppPaths::setCacheDir(folder_.filePath("cache"));
        const QImage first = drawPicture(source_, keptSize);
        QCoreApplication::processEvents();  // kept once drawn
        QCOMPARE(first, fresh(source_, keptSize));
        AppPaths::setCacheDir(folder_.filePath("cache"));
        const QString kept = keptDrawingFile(source_, keptSize);
        QVERIFY2(QFile::exists(kept), qPrintable(kept));
        if (cutTo >= 0)
            QVERIFY(QFile::resize(kept, cutTo));
        write(kPicture);

        QCOMPARE(drawPicture(source_, kLarge), expected);
        QCoreApplication::processEvents();
        // The file now keeps what was asked for last, and reads back as it.
        QCOMPARE(drawPicture(source_, kLarge), expected);
    }

    // A drawing of a page's picture is read back from the cache folder, not drawn again,
    // however quickly it was drawn and however small: what the file holds is what shows (here
    // the colour of its first run of pixels changed in it since, and the file sealed anew).
    void aDrawingIsReadBackNotDrawnAgain_data() {
        QTest::addColumn<QByteArray>("picture");
        QTest::addColumn<QSize>("size");
        QTest::newRow("across a page") << kPicture << kLarge;
        // Drawn in a fraction of a millisecond.
        QTest::newRow("a plain one in a column of a page")
            << QByteArray(
                   "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'>"
                   "<rect x='2' y='2' width='6' height='6' fill='#2f7a36'/></svg>")
            << QSize(373, 245);
        QTest::newRow("an icon") << kPicture << QSize(45, 30);
    }
    void aDrawingIsReadBackNotDrawnAgain() {
        QFETCH(QByteArray, picture);
        QFETCH(QSize, size);
        write(picture);
        AppPaths::setCacheDir(folder_.filePath("cache"));
        const QImage drawn = drawPicture(source_, size);
        QCoreApplication::processEvents();
        const QRgb marked = qRgb(1, 2, 3);
        quint32 count = 0;
        QVERIFY(rewriteKept(
            keptDrawingFile(source_, size),
            [&](QByteArray& file) {
                std::memcpy(&count, file.constData() + kHeader, sizeof count);  // the first run's
                std::memcpy(file.data() + kHeader + 4, &marked, sizeof marked);
            },
            true));
        QVERIFY(count > 0 && count < quint32(size.width() * size.height()));

        const QImage read = drawPicture(source_, size);
        QImage expected = drawn;
        for (quint32 at = 0; at < count; ++at)
            expected.setPixel(int(at % quint32(size.width())), int(at / quint32(size.width())), marked);
        QCOMPARE(read, expected);
    }

    // A kept drawing is read only as it was written: one whose runs do not fill the picture
    // exactly, even sealed anew, and one changed anywhere since it was written (its colours
    // changed with every count as it was, a byte of its header or its seal) is not read: the
    // picture is drawn anew, and nothing is laid or read beyond the drawing.
    void aKeptDrawingNotAsWrittenIsDrawnAnew_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("reseal");
        QTest::newRow("a run of no pixels") << "empty run" << true;
        QTest::newRow("a run beyond the end") << "long run" << true;
        QTest::newRow("the last run missing") << "cut" << true;
        QTest::newRow("a run after the end") << "extra" << true;
        QTest::newRow("its colours changed, the counts as they were") << "colours" << false;
        QTest::newRow("a byte of its header") << "header" << false;
        QTest::newRow("a byte of its seal") << "seal" << false;
        // What the version before kept: the same header and runs, sealed with SHA-256.
        QTest::newRow("sealed as the earlier version sealed it") << "earlier seal" << false;
    }
    void aKeptDrawingNotAsWrittenIsDrawnAnew() {
        QFETCH(QString, damage);
        QFETCH(bool, reseal);
        const QImage expected = fresh(source_, kLarge);
        AppPaths::setCacheDir(folder_.filePath("cache"));
        drawPicture(source_, kLarge);
        QCoreApplication::processEvents();
        QVERIFY(!keptDrawing(source_, kLarge).isNull());
        const QString kept = keptDrawingFile(source_, kLarge);
        const quint32 run[2] = {damage == "empty run" ? 0u : quint32(kLarge.width() * kLarge.height()), 0xff102030u};
        const QByteArray runBytes(reinterpret_cast<const char*>(run), sizeof run);
        QVERIFY(rewriteKept(
            kept,
            [&](QByteArray& file) {
                if (damage == "cut")
                    file.chop(sizeof run);
                else if (damage == "extra")
                    file.append(runBytes);
                else if (damage == "colours")
                    invertColours(file);
                else if (damage == "header")
                    file[20] = char(file[20] ^ 1);  // in the picture's hash
                else if (damage == "earlier seal")
                    file[6] = '3';
                else if (damage != "seal")
                    file.replace(kHeader, runBytes.size(), runBytes);
            },
            reseal));
        if (damage == "seal") {
            QFile file(kept);
            QVERIFY(file.open(QIODevice::ReadWrite) && file.seek(file.size() - 1));
            const char last = char(file.read(1).at(0) ^ 1);
            QVERIFY(file.seek(file.size() - 1));
            QCOMPARE(file.write(&last, 1), 1);
        }
        if (damage == "earlier seal") {
            QFile file(kept);
            QVERIFY(file.open(QIODevice::ReadWrite));
            const QByteArray body = file.readAll().chopped(kSeal);
            QVERIFY(file.seek(body.size()));
            QCOMPARE(file.write(QCryptographicHash::hash(body, QCryptographicHash::Sha256)), kSeal);
        }
        QVERIFY(keptDrawing(source_, kLarge).isNull());
        QCOMPARE(drawPicture(source_, kLarge), expected);
    }

    // A kept drawing shown in a window, within the part being painted, looks as the drawing
    // drawn anew does: transparent where the picture draws nothing, blended where it draws
    // partly.
    void aKeptDrawingShowsInAWindowAsDrawn_data() {
        QTest::addColumn<QImage::Format>("format");
        QTest::addColumn<QRegion>("painted");  // in the window
        QTest::addColumn<QPoint>("at");        // where the window lies in the image
        const QRegion whole(0, 0, 1100, 650);
        const QRegion parts = QRegion(10, 5, 300, 200) + QRegion(500, 300, 700, 20) + QRegion(40, 600, 20, 40);
        QTest::newRow("whole, premultiplied") << QImage::Format_ARGB32_Premultiplied << whole << QPoint();
        QTest::newRow("whole, opaque") << QImage::Format_RGB32 << whole << QPoint();
        QTest::newRow("parts") << QImage::Format_ARGB32_Premultiplied << parts << QPoint();
        QTest::newRow("parts side by side")
            << QImage::Format_RGB32
            << QRegion(10, 5, 300, 200) + QRegion(400, 100, 300, 50) + QRegion(800, 120, 90, 400) << QPoint();
        QTest::newRow("beyond the image's edges") << QImage::Format_RGB32 << whole << QPoint(-50, -30);
        QTest::newRow("none of the picture") << QImage::Format_RGB32 << QRegion(0, 0, 30, 15) << QPoint();
    }
    void aKeptDrawingShowsInAWindowAsDrawn() {
        QFETCH(QImage::Format, format);
        QFETCH(QRegion, painted);
        QFETCH(QPoint, at);
        AppPaths::setCacheDir(folder_.filePath("cache"));
        drawPicture(source_, kLarge);
        QCoreApplication::processEvents();  // kept
        QVERIFY(QFile::exists(keptDrawingFile(source_, kLarge)));

        const QRect place(QPoint(37, 21), kLarge);
        // The window painted with the drawing kept, or without a cache folder (drawn anew).
        const auto shown = [&](bool kept) {
            AppPaths::setCacheDir(kept ? folder_.filePath("cache") : QStringLiteral("/proc/no-cache-here"));
            QWidget window;
            window.resize(1100, 650);
            QPalette palette;
            palette.setColor(QPalette::Window, QColor(0x20, 0x60, 0xA0));
            window.setPalette(palette);
            window.setAutoFillBackground(true);
            (new PictureWidget(source_, &window))->setGeometry(place);
            QImage image(window.size(), format);
            image.fill(Qt::magenta);
            window.render(&image, at, painted);
            return image;
        };
        QCOMPARE(shown(true), shown(false));
    }

    // A drawing read back stays as it was read whatever becomes of its file afterwards, and
    // painting on it changes neither the file nor the next reading.
    void aDrawingReadBackOutlivesItsFile_data() {
        QTest::addColumn<QString>("then");
        QTest::newRow("the file removed") << "remove";
        QTest::newRow("a new drawing renamed over it") << "replace";
        QTest::newRow("the folder removed") << "folder";
    }
    void aDrawingReadBackOutlivesItsFile() {
        QFETCH(QString, then);
        AppPaths::setCacheDir(folder_.filePath("cache"));
        const QImage drawn = drawPicture(source_, kLarge);
        QCoreApplication::processEvents();
        const QString kept = keptDrawingFile(source_, kLarge);
        QImage read = drawPicture(source_, kLarge);
        QCOMPARE(read, drawn);

        read.setPixel(20, 10, qRgb(1, 2, 3));  // on a copy of its own
        QCOMPARE(drawPicture(source_, kLarge), drawn);
        read = drawPicture(source_, kLarge);
        if (then == "remove") {
            QVERIFY(QFile::remove(kept));
        } else if (then == "replace") {
            write(QByteArray(kPicture).replace("#d23a26", "#0000ff"));
            const QImage other = drawPicture(source_, kLarge);
            QCoreApplication::processEvents();  // kept over the old file
            QVERIFY(other != drawn);
            QCOMPARE(drawPicture(source_, kLarge), other);
        } else {
            QVERIFY(QDir(folder_.filePath("cache")).removeRecursively());
        }
        QCOMPARE(read, drawn);
    }

    // A drawing shown in a window is drawn from what was read and checked, whatever another
    // program (a cache cleaner, a sync tool) does to its file meanwhile: cut to nothing,
    // rewritten in place with runs of four thousand million pixels each, its colours changed
    // with every count as it was, or a well-formed drawing of another picture written over
    // it. Drawn again, in place and at another size and back, the window shows the picture as
    // before, neither faulting on a file cut short nor laying runs no picture has, nor
    // showing what is on disk now.
    void aDrawingChangedUnderItsWindowIsNotTrusted_data() {
        QTest::addColumn<bool>("builtIn");  // one of the program's own pictures, held read a while
        QTest::addColumn<QString>("change");
        for (const bool builtIn : {true, false}) {
            const char* picture = builtIn ? "the program's own picture" : "a picture file";
            QTest::addRow("%s, its file cut to nothing", picture) << builtIn << "cut";
            QTest::addRow("%s, its runs rewritten to claim 0xFFFFFFFF pixels", picture) << builtIn << "rewrite";
            QTest::addRow("%s, its colours changed, the counts as they were", picture) << builtIn << "colours";
            QTest::addRow("%s, another picture's drawing written over it", picture) << builtIn << "another";
        }
    }
    void aDrawingChangedUnderItsWindowIsNotTrusted() {
        QFETCH(bool, builtIn);
        QFETCH(QString, change);
        const QString source = builtIn ? QStringLiteral(":/pictures/amino_flower.svg") : source_;
        // A size no other case keeps: one painted before stays held a while.
        static int rows = 0;
        const QSize size(613 + ++rows, 389);
        AppPaths::setCacheDir(folder_.filePath("cache"));
        drawPicture(source, size);
        QCoreApplication::processEvents();  // kept
        const QString kept = keptDrawingFile(source, size);
        QVERIFY(QFile::exists(kept));

        QWidget window;
        window.resize(size + QSize(40, 40));
        auto* picture = new PictureWidget(source, &window);
        picture->setGeometry(QRect(QPoint(20, 20), size));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.repaint();
        const QImage before = painted(window);
        QVERIFY(!before.isNull());

        if (change == "cut") {
            QVERIFY(QFile::resize(kept, 0));
        } else if (change == "colours") {
            QVERIFY(rewriteKept(kept, invertColours, false));
        } else if (change == "another") {
            QVERIFY(writeAnotherPictureOver(kept, size));
        } else {
            QFile file(kept);
            QVERIFY(file.open(QIODevice::ReadWrite));  // the same file, not a new one renamed over it
            constexpr qint64 kHeader = 52;
            const quint32 run[2] = {0xFFFFFFFFu, 0xff336699u};
            QByteArray endless;
            for (qint64 at = kHeader; at + qint64(sizeof run) <= file.size(); at += qint64(sizeof run))
                endless.append(reinterpret_cast<const char*>(run), sizeof run);
            QVERIFY(file.seek(kHeader));
            QCOMPARE(file.write(endless), qint64(endless.size()));
        }
        window.repaint();
        QCOMPARE(painted(window), before);
        picture->resize(size - QSize(100, 60));
        window.repaint();
        picture->resize(size);
        window.repaint();
        QCOMPARE(painted(window), before);
    }

    // A drawing painted once is held decoded: painted again it is neither read nor decoded
    // anew, and what becomes of its file does not reach it (here a well-formed drawing of
    // another picture written over it), until the drawings painted since and shown no more
    // hold more than kHeldDrawingBytes between them; then it is read back and checked as at
    // its first painting. One a picture shows stays held meanwhile.
    void aDrawingIsHeldUntilOthersFillItsMemory_data() {
        QTest::addColumn<bool>("builtIn");
        QTest::newRow("the program's own picture") << true;
        QTest::newRow("a picture file") << false;
    }
    void aDrawingIsHeldUntilOthersFillItsMemory() {
        QFETCH(bool, builtIn);
        AppPaths::setCacheDir(folder_.filePath("cache"));
        const QString source = builtIn ? QStringLiteral(":/pictures/amino_flower.svg") : source_;
        const QSize size(500, 700);
        const qint64 first = heldDrawing(source, size, 1.0).cacheKey();
        QCoreApplication::processEvents();  // kept
        QCOMPARE(heldDrawing(source, size, 1.0).cacheKey(), first);
        QCOMPARE(heldDrawing(source, size, 2.0).devicePixelRatio(), 2.0);

        QImage otherDrawing;
        QVERIFY(writeAnotherPictureOver(keptDrawingFile(source, size), size, &otherDrawing));
        const QString other = anotherPicture();
        QCOMPARE(heldDrawing(source, size, 1.0).cacheKey(), first);

        // A drawing a picture shows stays held whatever else is painted.
        QPixmap shown = heldDrawing(other, QSize(300, 300), 1.0);
        for (qint64 paintedSince = 0, width = 100; paintedSince <= kHeldDrawingBytes; width += 10) {
            QPixmap filler = heldDrawing(other, QSize(int(width), 1000), 1.0);
            paintedSince += width * 1000 * 4;
            releaseDrawing(filler);
            QVERIFY(heldDrawingBytes() <= kHeldDrawingBytes);
        }
        QCOMPARE(heldDrawing(source, size, 1.0).toImage(), otherDrawing);
        QCOMPARE(heldDrawing(other, QSize(300, 300), 1.0).cacheKey(), shown.cacheKey());
    }

    // Of the drawings no picture shows, one larger than the bound goes at once, and the small
    // ones painted before it stay held: kept last, it would push all of them out.
    void aDrawingLargerThanTheBoundGoesFirst() {
        AppPaths::setCacheDir(folder_.filePath("cache"));
        const QSize small(100, 100);
        const QSize large(1024, int(kHeldDrawingBytes / 4 / 1024) + 10);
        QPixmap first = heldDrawing(source_, small, 1.0);
        QPixmap second = heldDrawing(source_, small + QSize(1, 0), 1.0);
        const qint64 firstKey = first.cacheKey(), secondKey = second.cacheKey();
        releaseDrawing(first);
        releaseDrawing(second);
        QPixmap big = heldDrawing(source_, large, 1.0);
        const qint64 bigKey = big.cacheKey();
        releaseDrawing(big);
        QVERIFY(heldDrawingBytes() <= kHeldDrawingBytes);
        QCOMPARE(heldDrawing(source_, small, 1.0).cacheKey(), firstKey);
        QCOMPARE(heldDrawing(source_, small + QSize(1, 0), 1.0).cacheKey(), secondKey);
        QVERIFY(heldDrawing(source_, large, 1.0).cacheKey() != bigKey);
    }

    // What stands in place of a kept drawing and is no file is left alone and the picture
    // drawn: a FIFO would wait for a writer forever if it were opened.
    void aKeptDrawingThatIsNoFileIsDrawnAnew() {
        const QImage expected = fresh(source_, kLarge);
        AppPaths::setCacheDir(folder_.filePath("cache"));
        const QString kept = keptDrawingFile(source_, kLarge);
        QVERIFY(QDir().mkpath(QFileInfo(kept).path()));
        QVERIFY(::mkfifo(QFile::encodeName(kept).constData(), 0600) == 0);
        QCOMPARE(drawPicture(source_, kLarge), expected);
    }

    // The folder keeps a picture at the two sizes it was last drawn at, not at every size
    // it ever had.
    // A window's look reads back into an image of the window's kind as it was kept, pixel
    // for pixel; a look of another ratio, a damaged one (cut short, a run too long for the
    // image or runs that end before the image does even sealed anew, its colours changed with
    // every count as it was), or an image of another kind, reads nothing, and nothing is
    // written beyond the image.
    void aLookReadsBackAsItWasKept_data() {
        QTest::addColumn<QImage::Format>("into");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("reads");
        QTest::newRow("opaque image") << QImage::Format_RGB32 << 1.0 << "" << true;
        QTest::newRow("premultiplied image") << QImage::Format_ARGB32_Premultiplied << 1.0 << "" << true;
        QTest::newRow("another ratio") << QImage::Format_RGB32 << 2.0 << "" << false;
        QTest::newRow("cut short") << QImage::Format_RGB32 << 1.0 << "cut" << false;
        QTest::newRow("a run too long") << QImage::Format_RGB32 << 1.0 << "overrun" << false;
        QTest::newRow("runs end early") << QImage::Format_RGB32 << 1.0 << "last run gone" << false;
        QTest::newRow("colours changed, counts as they were") << QImage::Format_RGB32 << 1.0 << "colours" << false;
        QTest::newRow("image of 24 bits") << QImage::Format_RGB888 << 1.0 << "" << false;
    }
    void aLookReadsBackAsItWasKept() {
        QFETCH(QImage::Format, into);
        QFETCH(qreal, ratio);
        QFETCH(QString, damage);
        QFETCH(bool, reads);
        const QImage look = fresh(source_, kLarge).convertToFormat(QImage::Format_RGB32);
        QVERIFY(!look.isNull());
        AppPaths::setCacheDir(folder_.filePath("cache"));
        keepLook("frmTest", look);
        QVERIFY(hasKeptLook("frmTest"));
        const QString file = folder_.filePath("cache") + "/looks/frmTest-1001x577.drawing";
        const qint64 size = QFileInfo(file).size();
        QVERIFY2(size < look.sizeInBytes() / 4, "kept as runs, not pixel by pixel");
        QCOMPARE((size - kHeader - kSeal) % 8, 0);
        if (damage == "cut") {
            QVERIFY(QFile::resize(file, size / 2));
        } else if (damage == "overrun") {
            const quint32 beyond = quint32(kLarge.width() * kLarge.height() + 1);  // one pixel past the end
            QVERIFY(rewriteKept(
                file, [&](QByteArray& bytes) { std::memcpy(bytes.data() + kHeader, &beyond, sizeof beyond); }, true));
        } else if (damage == "last run gone") {
            QVERIFY(rewriteKept(
                file, [](QByteArray& bytes) { bytes.chop(8); }, true));
        } else if (damage == "colours") {
            QVERIFY(rewriteKept(file, invertColours, false));
        }

        // Guarded by a line on either side that the reading must leave alone.
        QImage guarded(kLarge + QSize(0, 2), into);
        guarded.fill(Qt::black);
        const qsizetype line = guarded.bytesPerLine();
        QImage target(guarded.bits() + line, kLarge.width(), kLarge.height(), line, into);
        QCOMPARE(readKeptLook("frmTest", ratio, target), reads);
        for (int x = 0; x < kLarge.width(); ++x) {
            QCOMPARE(guarded.pixelColor(x, 0), QColor(Qt::black));
            QCOMPARE(guarded.pixelColor(x, kLarge.height() + 1), QColor(Qt::black));
        }
        const QImage image = keptLook("frmTest", kLarge, ratio);
        QCOMPARE(image.isNull(), !damage.isEmpty() || ratio != 1.0);
        if (reads) {
            QCOMPARE(target.convertToFormat(QImage::Format_RGB32), look);
            QCOMPARE(image.convertToFormat(QImage::Format_RGB32), look);
        }
    }

    // A write to the cache folder killed midway leaves its temporary file; the start removes
    // it once it is a minute old (a younger one may be another copy's write in progress), and
    // leaves the drawings and looks kept there alone however old they are.
    void aKilledCacheWriteLeavesNothingForLong_data() {
        // What the killed write kept: "look" or "picture"; "earlier": what an earlier version's
        // write left, named otherwise.
        QTest::addColumn<QString>("write");
        QTest::addColumn<int>("age");  // seconds since it was killed
        QTest::addColumn<bool>("removed");
        QTest::newRow("a look's, two minutes old") << "look" << 120 << true;
        QTest::newRow("a picture's, a day old") << "picture" << 86400 << true;
        QTest::newRow("a look's, half a minute old") << "look" << 30 << false;
        QTest::newRow("a picture's, being written now") << "picture" << 0 << false;
        QTest::newRow("an earlier version's, two minutes old") << "earlier" << 120 << true;
        QTest::newRow("an earlier version's, being written now") << "earlier" << 0 << false;
    }
    void aKilledCacheWriteLeavesNothingForLong() {
        QFETCH(QString, write);
        QFETCH(int, age);
        QFETCH(bool, removed);
        const QString cache = folder_.filePath("cache");
        AppPaths::setCacheDir(cache);
        const auto setAge = [](const QString& path, int seconds) {
            const struct timespec times[2] = {{::time(nullptr) - seconds, 0}, {::time(nullptr) - seconds, 0}};
            QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
        };
        keepLook("frmMenu", noise(QSize(40, 30)));
        drawPicture(source_, QSize(60, 40));
        QCoreApplication::processEvents();
        QStringList kept;
        for (const QString& folder : QStringList{cache + "/looks", cache + "/pictures"}) {
            for (const QString& name : test::folderEntries(folder)) {
                kept.append(folder + "/" + name);
                setAge(kept.last(), 3600);
            }
        }

        const QString folder = cache + (write == "picture" ? "/pictures" : "/looks");
        QString leftover;
        if (write == "earlier") {
            leftover = folder + "/frmMenu-792x534.drawing.Xq3b7Z";
            test::writeFile(leftover, QByteArray(200 * 1024, 'x'));
        } else {
            QProcess child;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(kKilledWriter, cache);
            environment.insert(kKilledWrite, write);
            child.setProcessEnvironment(environment);
            child.start(QCoreApplication::applicationFilePath(), test::suiteArguments());
            QVERIFY(child.waitForFinished(60000));
            const QByteArray said = child.readAllStandardOutput() + child.readAllStandardError();
            QVERIFY2(child.exitStatus() == QProcess::CrashExit && child.exitCode() == SIGKILL, said.constData());
            // What the test stands on: the write was cut off, and left a file of its own; the
            // kept file it was to become was never written.
            QStringList left = test::folderEntries(folder);
            for (const QString& path : std::as_const(kept))
                left.removeOne(QFileInfo(path).fileName());
            QVERIFY2(left.size() == 1, qPrintable(left.join(", ")));
            leftover = folder + "/" + left.first();
            QCOMPARE(QFileInfo(leftover).size(), qint64(kWrittenBeforeTheKill));
        }
        setAge(leftover, age);

        removeStrayKeptDrawings();
        QCOMPARE(QFileInfo::exists(leftover), !removed);
        for (const QString& path : std::as_const(kept))
            QVERIFY2(QFileInfo::exists(path), qPrintable(path));
    }

    // The cache folder and its folders hold what the user's windows showed: they are the
    // user's only, whatever the file-creation mask, and a start closes one an earlier start
    // left open to others.
    void theCacheFoldersAreTheUsersOnly() {
        const mode_t mask = ::umask(0);
        const auto restore = qScopeGuard([mask] { ::umask(mask); });
        const QString cache = folder_.filePath("cache");
        AppPaths::setCacheDir(cache);
        drawPicture(source_, kLarge);
        QCoreApplication::processEvents();  // kept
        keepLook("frmTest", noise(QSize(40, 30)));
        for (const QString& folder : QStringList{cache + "/pictures", cache + "/looks"}) {
            QCOMPARE(test::modeOf(folder), 0700);
            const QStringList files = test::folderEntries(folder);
            QCOMPARE(files.size(), 1);
            QCOMPARE(test::modeOf(folder + "/" + files.first()), 0600);
        }
        for (const QString& folder : QStringList{cache, cache + "/pictures", cache + "/looks"}) {
            QCOMPARE(test::modeOf(folder), 0700);
            QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
        }
        removeStrayKeptDrawings();
        for (const QString& folder : QStringList{cache, cache + "/pictures", cache + "/looks"})
            QVERIFY2(test::modeOf(folder) == 0700, qPrintable(folder));
    }

    void aPictureIsKeptAtItsTwoLatestSizes() {
        AppPaths::setCacheDir(folder_.filePath("cache"));
        const QList<QSize> sizes = {kLarge, QSize(1100, 600), QSize(1200, 700)};
        for (const QSize& size : sizes) {
            drawPicture(source_, size);
            QCoreApplication::processEvents();
        }
        QVERIFY(!QFile::exists(keptDrawingFile(source_, sizes[0])));
        QVERIFY(QFile::exists(keptDrawingFile(source_, sizes[1])));
        QVERIFY(QFile::exists(keptDrawingFile(source_, sizes[2])));
        // Another picture's drawings are not this one's.
        const QString other = folder_.filePath("other.svg");
        QVERIFY(QFile::copy(source_, other));
        drawPicture(other, kLarge);
        QCoreApplication::processEvents();
        QVERIFY(QFile::exists(keptDrawingFile(source_, sizes[1])));
        QVERIFY(QFile::exists(keptDrawingFile(other, kLarge)));
    }
};

int runKeptDrawings(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true);
    return test::runSuiteOrChild<TestKeptDrawings, KilledCacheWriter>(kKilledWriter, argc, argv);
}
VELMORA_SUITE_MAIN(tst_kept_drawings, Widgets, runKeptDrawings)
#include "tst_kept_drawings.moc"

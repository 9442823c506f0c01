#include "page/kept_drawings.h"
#include "platform/app_paths.h"
#include "support/suite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace velmora;
using namespace velmora::page;
using platform::AppPaths;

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

}  // namespace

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

    // A large drawing is read back from the cache folder, not drawn again: what the file
    // holds is what shows (here a pixel changed in it since).
    void aLargeDrawingIsReadBackNotDrawnAgain() {
        AppPaths::setCacheDir(folder_.filePath("cache"));
        const QImage drawn = drawPicture(source_, kLarge);
        QCoreApplication::processEvents();
        QFile kept(keptDrawingFile(source_, kLarge));
        QVERIFY(kept.open(QIODevice::ReadWrite));
        const qint64 firstPixel = kept.size() - drawn.sizeInBytes();
        QVERIFY(kept.seek(firstPixel + 4 * (10 * kLarge.width() + 20)));  // line 10, pixel 20
        const QRgb marked = qRgb(1, 2, 3);
        QCOMPARE(kept.write(reinterpret_cast<const char*>(&marked), sizeof marked), qint64(sizeof marked));
        kept.close();

        const QImage read = drawPicture(source_, kLarge);
        QCOMPARE(read.pixel(20, 10), marked);
        QImage expected = drawn;
        expected.setPixel(20, 10, marked);
        QCOMPARE(read, expected);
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
    // image, runs that end before the image does), or an image of another kind, reads
    // nothing, and nothing is written beyond the image.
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
        QFile kept(file);
        QVERIFY(kept.open(QIODevice::ReadWrite));
        const qint64 size = kept.size();
        QVERIFY2(size < look.sizeInBytes() / 4, "kept as runs, not pixel by pixel");
        constexpr qint64 kHeader = 52;  // then runs of a count and a colour, 4 bytes each
        QCOMPARE((size - kHeader) % 8, 0);
        if (damage == "cut") {
            QVERIFY(kept.resize(size / 2));
        } else if (damage == "overrun") {
            QVERIFY(kept.seek(kHeader));
            const quint32 beyond = quint32(kLarge.width() * kLarge.height() + 1);  // one pixel past the end
            QCOMPARE(kept.write(reinterpret_cast<const char*>(&beyond), 4), 4);
        } else if (damage == "last run gone") {
            QVERIFY(kept.resize(size - 8));
        }
        kept.close();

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
        const QImage mapped = keptLook("frmTest", kLarge, ratio);
        QCOMPARE(mapped.isNull(), !damage.isEmpty() || ratio != 1.0);
        if (reads) {
            QCOMPARE(target.convertToFormat(QImage::Format_RGB32), look);
            QCOMPARE(mapped.convertToFormat(QImage::Format_RGB32), look);
        }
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

VELMORA_TEST_MAIN(tst_kept_drawings, TestKeptDrawings)
#include "tst_kept_drawings.moc"

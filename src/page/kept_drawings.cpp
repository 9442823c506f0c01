#include "page/kept_drawings.h"

#include "platform/app_paths.h"
#include "platform/files.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace velmora::page {

namespace {

constexpr char kMagic[8] = {'V', 'L', 'M', 'D', 'R', 'W', '1', '\n'};
constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;

// What a kept drawing starts with: which picture, at which size, drawn how.
struct Header {
    char magic[8];
    quint32 width;
    quint32 height;
    quint32 format;
    char hash[32];  // SHA-256 of the picture file
};

Header headerOf(const QByteArray& hash, QSize pixels, QImage::Format format = kFormat) {
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.width = quint32(pixels.width());
    header.height = quint32(pixels.height());
    header.format = quint32(format);
    std::memcpy(header.hash, hash.constData(), std::min<qsizetype>(hash.size(), sizeof header.hash));
    return header;
}

// The kept drawing `path` when it is the one of `expected`, else a null image. The image
// lies on the file mapped into memory rather than on a copy of it: a drawing as large as the
// window is read at every start, and copying it into fresh memory cost more than drawing it
// on the window. Files here are only ever written whole and renamed into place (keep()), so
// the mapping stays whole even when a newer drawing replaces the file. The image is
// read-only: whoever paints on it paints on a copy.
QImage readKept(const QString& path, const Header& expected) {
    std::unique_ptr<platform::MappedFile> file = platform::MappedFile::map(path);
    if (!file || file->size() < qint64(sizeof expected) || std::memcmp(file->data(), &expected, sizeof expected) != 0)
        return {};
    // The header matched, so the size is the one asked for.
    const qint64 line = qint64(expected.width) * 4;
    if (file->size() != qint64(sizeof expected) + line * expected.height)
        return {};
    const uchar* pixels = file->data() + sizeof expected;
    return QImage(
        pixels, int(expected.width), int(expected.height), qsizetype(line), QImage::Format(expected.format),
        [](void* mapped) { delete static_cast<platform::MappedFile*>(mapped); }, file.release());
}

// The part of a kept drawing's file name that names its picture.
QString pictureKey(const QString& source) {
    return QString::fromLatin1(QCryptographicHash::hash(source.toUtf8(), QCryptographicHash::Sha1).toHex());
}

// Keeps `image` as `path`: written to a file of its own in the same folder, then renamed
// over the old one, so that a reader finds the old drawing or the new one whole. Of the
// drawings of the same picture, the kKeptSizesOfAPicture newest stay.
void keep(const QString& path, const Header& header, const QImage& image) {
    if (!QDir().mkpath(QFileInfo(path).path()))
        return;
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open())
        return;
    if (file.write(reinterpret_cast<const char*>(&header), sizeof header) != qint64(sizeof header) ||
        file.write(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()) != image.sizeInBytes() ||
        !file.flush())
        return;
    file.close();
    // rename() replaces the old file (or a link in its place) in one step.
    if (::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return;
    file.setAutoRemove(false);
    const QFileInfo kept(path);
    const QString picture = kept.fileName().section(QLatin1Char('-'), 0, 0);
    QDir folder = kept.dir();
    const QFileInfoList sizes = folder.entryInfoList({picture + QStringLiteral("-*.drawing")}, QDir::Files,
                                                     QDir::Time);  // newest first
    for (qsizetype i = 0, left = kKeptSizesOfAPicture - 1; i < sizes.size(); ++i) {
        if (sizes[i].fileName() == kept.fileName())
            continue;
        if (left > 0)
            --left;
        else
            folder.remove(sizes[i].fileName());
    }
}

// The file that keeps the look of `window` at `pixels`, or empty without a cache folder or
// for a name that cannot be part of a file name.
QString keptLookFile(const QString& window, QSize pixels) {
    const QString dir = platform::AppPaths::cacheDir();
    const bool plainName = !window.isEmpty() && std::all_of(window.begin(), window.end(), [](QChar c) {
        return c.isDigit() || c == QLatin1Char('_') || (c.toLatin1() >= 'A' && c.toLatin1() <= 'Z') ||
               (c.toLatin1() >= 'a' && c.toLatin1() <= 'z');
    });
    if (dir.isEmpty() || !plainName)
        return {};
    return QStringLiteral("%1/looks/%2-%3x%4.drawing").arg(dir, window).arg(pixels.width()).arg(pixels.height());
}

// A window is opaque: its look is kept without alpha, so that painting it is a copy rather
// than a blend.
constexpr QImage::Format kLookFormat = QImage::Format_RGB32;

Header lookHeader(const QString& window, QSize pixels, qreal ratio) {
    const QString what = QStringLiteral("look of %1 at ratio %2").arg(window).arg(ratio);
    return headerOf(QCryptographicHash::hash(what.toUtf8(), QCryptographicHash::Sha256), pixels, kLookFormat);
}

}  // namespace

QImage keptLook(const QString& window, QSize pixels, qreal ratio) {
    const QString path = keptLookFile(window, pixels);
    if (path.isEmpty())
        return {};
    return readKept(path, lookHeader(window, pixels, ratio));
}

bool readKeptLook(const QString& window, qreal ratio, QImage& into) {
    // The kept look is opaque RGB32: as premultiplied ARGB32, the same bytes are the same
    // colours.
    if ((into.format() != kLookFormat && into.format() != QImage::Format_ARGB32_Premultiplied) ||
        into.bytesPerLine() != qsizetype(into.width()) * 4)
        return false;
    const Header header = lookHeader(window, into.size(), ratio);
    return platform::readFileInto(keptLookFile(window, into.size()),
                                  QByteArrayView(reinterpret_cast<const char*>(&header), sizeof header), into.bits(),
                                  into.sizeInBytes());
}

bool hasKeptLook(const QString& window) {
    const QString path = keptLookFile(window, QSize());
    if (path.isEmpty())
        return false;
    // Listed by hand: a name filter would compile a pattern at every start.
    const QString prefix = window + QLatin1Char('-');
    QDirIterator it(QFileInfo(path).path(), QDir::Files);
    while (it.hasNext()) {
        const QString name = it.nextFileInfo().fileName();
        if (name.startsWith(prefix) && name.endsWith(QLatin1String(".drawing")))
            return true;
    }
    return false;
}

void keepLook(const QString& window, const QImage& look) {
    const QString path = keptLookFile(window, look.size());
    if (!path.isEmpty())
        keep(path, lookHeader(window, look.size(), look.devicePixelRatio()), look.convertToFormat(kLookFormat));
}

QString keptDrawingFile(const QString& source, QSize pixels) {
    const QString dir = platform::AppPaths::cacheDir();
    if (dir.isEmpty())
        return {};
    return QStringLiteral("%1/pictures/%2-%3x%4.drawing")
        .arg(dir, pictureKey(source))
        .arg(pixels.width())
        .arg(pixels.height());
}

QImage drawPicture(const QString& source, QSize pixels) {
    QFile file(source);
    const QByteArray svg = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    const QString path = keptDrawingFile(source, pixels);
    const Header header = headerOf(QCryptographicHash::hash(svg, QCryptographicHash::Sha256), pixels);
    if (!path.isEmpty()) {
        if (QImage kept = readKept(path, header); !kept.isNull())
            return kept;
    }
    QElapsedTimer drawing;
    drawing.start();
    QImage drawn(pixels, kFormat);
    drawn.fill(Qt::transparent);
    QSvgRenderer renderer(svg);
    renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
    QPainter painter(&drawn);
    renderer.render(&painter);
    painter.end();
    const bool worthKeeping = qint64(pixels.width()) * pixels.height() >= kKeptDrawingPixels ||
                              drawing.elapsed() >= kKeptDrawingMs;
    // Written once the window has painted: the user sees the picture first.
    if (worthKeeping && !path.isEmpty() && QCoreApplication::instance())
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [path, header, drawn] { keep(path, header, drawn); }, Qt::QueuedConnection);
    return drawn;
}

}  // namespace velmora::page

#include "page/kept_drawings.h"

#include "platform/app_paths.h"
#include "platform/files.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <bit>
#include <cstring>
#include <cwchar>

namespace velmora::page {

namespace {

// A picture's drawing is kept as runs of equal pixels (see runsOf()), premultiplied ARGB32 so
// that a run may be transparent or partly so. Files of the first kind, the pixels one by one,
// read as none and are drawn and kept anew.
constexpr char kMagic[8] = {'V', 'L', 'M', 'D', 'R', 'W', '2', '\n'};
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

// The part of a kept drawing's file name that names its picture.
QString pictureKey(const QString& source) {
    return QString::fromLatin1(QCryptographicHash::hash(source.toUtf8(), QCryptographicHash::Sha1).toHex());
}

// Keeps `image` as `path`, the user's only: written to a file of its own in the same folder,
// then renamed over the old one (or a link in its place), so that a reader finds the old
// drawing or the new one whole. Of the drawings of the same picture, the
// kKeptSizesOfAPicture newest stay.
void keep(const QString& path, const Header& header, QByteArrayView body) {
    if (!platform::makePrivateFolders(QFileInfo(path).path()))
        return;
    QByteArray file(reinterpret_cast<const char*>(&header), sizeof header);
    file.append(body);
    if (!platform::writeFileWhole(path, file, platform::FileAccess::Private, platform::Durability::Unflushed))
        return;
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

// A window's look is kept as runs of equal pixels (RGB32, opaque), a run a count and a
// colour, across the lines: a window is mostly areas of one colour, so a look of a whole
// screen is a few hundred kilobytes rather than eight megabytes, and painting it fills the
// window's image run by run, reading little more than what it writes.
constexpr QImage::Format kLookFormat = QImage::Format_RGB32;
constexpr char kLookMagic[8] = {'V', 'L', 'M', 'L', 'O', 'O', 'K', '1'};

struct Run {
    quint32 count;
    quint32 colour;
};

// The kept file `path` of a drawing of `pixels` pixels, read into memory: no larger than its
// header and a run for each pixel. What the program draws from is this copy, checked once:
// the cache folder is the user's, and another program (a cache cleaner, a sync tool) may cut
// a file short or rewrite it in place at any time, which would reach a drawing read from the
// file itself.
Result<QByteArray> readKept(const QString& path, quint64 pixels) {
    return platform::readRegularFile(path, qint64(sizeof(Header) + sizeof(Run) * pixels));
}

Header lookHeader(const QString& window, QSize pixels, qreal ratio) {
    const QString what = QStringLiteral("look of %1 at ratio %2").arg(window).arg(ratio);
    Header header = headerOf(QCryptographicHash::hash(what.toUtf8(), QCryptographicHash::Sha256), pixels, kLookFormat);
    std::memcpy(header.magic, kLookMagic, sizeof kLookMagic);
    return header;
}

// The runs of `image` (32 bits a pixel, lines without padding).
QByteArray runsOf(const QImage& image) {
    QByteArray runs;
    const auto* pixel = reinterpret_cast<const quint32*>(image.constBits());
    const qsizetype total = qsizetype(image.width()) * image.height();
    for (qsizetype at = 0; at < total;) {
        const quint32 colour = pixel[at];
        qsizetype end = at + 1;
        while (end < total && pixel[end] == colour)
            ++end;
        const Run run{quint32(end - at), colour};
        runs.append(reinterpret_cast<const char*>(&run), sizeof run);
        at = end;
    }
    return runs;
}

// Sets `count` pixels from `at` to `colour`. The C library's wide-character fill does it
// with the widest stores the processor has (a plain loop is not vectorised at this
// optimisation level); a wide character is a 32-bit unit here.
void fillPixels(quint32* at, quint32 count, quint32 colour) {
    // Most runs along a drawing's edges are one pixel or a few long: a call to fill them
    // would cost more than their pixels.
    if (count < 4) {
        if (count > 0)
            at[0] = colour;
        if (count > 1)
            at[1] = colour;
        if (count > 2)
            at[2] = colour;
        return;
    }
    static_assert(sizeof(wchar_t) == sizeof(quint32));
    std::wmemset(reinterpret_cast<wchar_t*>(at), std::bit_cast<wchar_t>(colour), count);
}

// `look` as the kept look is written: RGB32 without padding. A window's premultiplied
// image is opaque, and so the same bytes already.
QImage opaque(const QImage& look) {
    QImage image = look.format() == QImage::Format_ARGB32_Premultiplied ? look : look.convertToFormat(kLookFormat);
    return image.bytesPerLine() == qsizetype(image.width()) * 4 ? image : QImage();
}

}  // namespace

bool readKeptLook(const QString& window, qreal ratio, QImage& into) {
    // The kept look is opaque RGB32: as premultiplied ARGB32, the same bytes are the same
    // colours.
    if ((into.format() != kLookFormat && into.format() != QImage::Format_ARGB32_Premultiplied) ||
        into.bytesPerLine() != qsizetype(into.width()) * 4)
        return false;
    const Header header = lookHeader(window, into.size(), ratio);
    const quint64 total = quint64(into.width()) * quint64(into.height());
    // Read into memory first: the file is the user's, and another program may cut it short
    // or rewrite it while it is read.
    const Result<QByteArray> file = readKept(keptLookFile(window, into.size()), total);
    if (!file || file->size() < qsizetype(sizeof header) ||
        (file->size() - qsizetype(sizeof header)) % qsizetype(sizeof(Run)) != 0 ||
        std::memcmp(file->constData(), &header, sizeof header) != 0)
        return false;
    // Every run must fit in what is left of the image, and the runs must fill it.
    auto* pixel = reinterpret_cast<quint32*>(into.bits());
    quint64 filled = 0;
    const char* const runs = file->constData();
    const qsizetype end = file->size();
    for (qsizetype at = sizeof header; at < end; at += sizeof(Run)) {
        Run run;
        std::memcpy(&run, runs + at, sizeof run);
        if (run.count == 0 || run.count > total - filled)
            return false;
        fillPixels(pixel + filled, run.count, run.colour);
        filled += run.count;
    }
    return filled == total;
}

QImage keptLook(const QString& window, QSize pixels, qreal ratio) {
    if (pixels.isEmpty())
        return {};
    QImage look(pixels, kLookFormat);
    return !look.isNull() && readKeptLook(window, ratio, look) ? look : QImage();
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
    const QImage image = opaque(look);
    if (!path.isEmpty() && !image.isNull())
        keep(path, lookHeader(window, look.size(), look.devicePixelRatio()), runsOf(image));
}

void keepLookIfChanged(const QString& window, const QImage& look, qreal ratio) {
    const QString path = keptLookFile(window, look.size());
    const QImage image = opaque(look);
    if (path.isEmpty() || image.isNull())
        return;
    const Header header = lookHeader(window, look.size(), ratio);
    const QByteArray runs = runsOf(image);
    const Result<QByteArray> kept = readKept(path, quint64(image.width()) * quint64(image.height()));
    const bool same = kept && kept->size() == qsizetype(sizeof header) + runs.size() &&
                      std::memcmp(kept->constData(), &header, sizeof header) == 0 &&
                      std::memcmp(kept->constData() + sizeof header, runs.constData(), size_t(runs.size())) == 0;
    if (!same)
        keep(path, header, runs);
}

void removeStrayKeptDrawings() {
    const QString dir = platform::AppPaths::cacheDir();
    if (dir.isEmpty())
        return;
    // Earlier versions named a write's file as the kept one with a random part after it
    // ("NAME-WxH.drawing.RANDOM").
    static const QRegularExpression earlier(QStringLiteral("^[0-9A-Za-z_]+-[0-9]+x[0-9]+\\.drawing\\.[0-9A-Za-z]+$"));
    for (const QString& folder : {QStringLiteral("pictures"), QStringLiteral("looks")}) {
        const QString path = dir + QLatin1Char('/') + folder;
        const QByteArray name = QFile::encodeName(path);
        struct stat info {};
        if (::lstat(name.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
            continue;
        if ((info.st_mode & 077) != 0)
            ::chmod(name.constData(), 0700);
        platform::removeStrayTemporaries(path, {QStringLiteral("*.drawing")});
        platform::removeOldFiles(path, earlier);
    }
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

namespace {

QByteArray pictureFile(const QString& source) {
    QFile file(source);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

Header pictureHeader(const QByteArray& svg, QSize pixels) {
    return headerOf(QCryptographicHash::hash(svg, QCryptographicHash::Sha256), pixels);
}

// Calls `each` with every run of the kept drawing `file`.
template <typename Each>
void forEachRun(const QByteArray& file, Each each) {
    const char* const runs = file.constData();
    const qsizetype end = file.size();
    for (qsizetype at = sizeof(Header); at < end; at += sizeof(Run)) {
        Run run;
        std::memcpy(&run, runs + at, sizeof run);
        each(run);
    }
}

// Whether the runs after the header of `file` fill an image of `pixels` exactly: none empty,
// none beyond the image's end, none missing.
bool runsFill(const QByteArray& file, QSize pixels) {
    const qint64 bytes = file.size() - qint64(sizeof(Header));
    const quint64 total = quint64(pixels.width()) * quint64(pixels.height());
    if (bytes <= 0 || bytes % qint64(sizeof(Run)) != 0 || quint64(bytes) / sizeof(Run) > total)
        return false;
    quint64 filled = 0;
    bool whole = true;
    forEachRun(file, [&](const Run& run) {
        whole = whole && run.count > 0 && run.count <= total - filled;
        if (whole)
            filled += run.count;
    });
    return whole && filled == total;
}

// The drawings of pictures built into the program read lately, the files read and checked,
// the latest last. Such a picture cannot change while the program runs, so a window opened
// again draws its picture without reading the picture to compare it, nor reading and
// checking the runs again. They hold no more than kRecentDrawingBytes between them.
struct RecentDrawing {
    QString file;
    QByteArray runs;  // the file as read and checked
};

QList<RecentDrawing>& recentDrawings() {
    static QList<RecentDrawing> recent;
    return recent;
}

bool isBuiltIn(const QString& source) { return source.startsWith(QLatin1String(":/")); }

// The kept file of the drawing of `source` at `pixels` (its path `path`) as read and checked:
// a copy of the program's own, or nothing when none is kept for the picture as it is now and
// that size, or the file does not read whole.
QByteArray readKeptDrawing(const QString& source, QSize pixels, const QString& path) {
    QList<RecentDrawing>& recent = recentDrawings();
    if (isBuiltIn(source)) {
        const auto found = std::find_if(recent.begin(), recent.end(),
                                        [&path](const RecentDrawing& r) { return r.file == path; });
        if (found != recent.end()) {
            std::rotate(found, found + 1, recent.end());
            return recent.last().runs;
        }
    }
    const Result<QByteArray> file = readKept(path, quint64(pixels.width()) * quint64(pixels.height()));
    const Header expected = pictureHeader(pictureFile(source), pixels);
    if (!file || file->size() < qsizetype(sizeof expected) ||
        std::memcmp(file->constData(), &expected, sizeof expected) != 0 || !runsFill(*file, pixels))
        return {};
    if (isBuiltIn(source) && file->size() <= kRecentDrawingBytes) {
        recent.append({path, *file});
        qint64 held = 0;
        for (const RecentDrawing& r : std::as_const(recent))
            held += r.runs.size();
        while (held > kRecentDrawingBytes)
            held -= recent.takeFirst().runs.size();
    }
    return *file;
}

}  // namespace

QImage keptDrawing(const QString& source, QSize pixels) {
    const QString path = keptDrawingFile(source, pixels);
    if (path.isEmpty() || pixels.isEmpty())
        return {};
    const QByteArray runs = readKeptDrawing(source, pixels, path);
    if (runs.isEmpty())
        return {};
    QImage image(pixels, kFormat);
    if (image.isNull())
        return {};
    // A line of 32-bit pixels has no padding.
    auto* pixel = reinterpret_cast<quint32*>(image.bits());
    forEachRun(runs, [&pixel](const Run& run) {
        fillPixels(pixel, run.count, run.colour);
        pixel += run.count;
    });
    return image;
}

QImage drawPicture(const QString& source, QSize pixels) {
    QImage kept = keptDrawing(source, pixels);
    return kept.isNull() ? drawPictureAnew(source, pixels) : kept;
}

QImage drawPictureAnew(const QString& source, QSize pixels) {
    const QByteArray svg = pictureFile(source);
    const QString path = keptDrawingFile(source, pixels);
    QImage drawn(pixels, kFormat);
    drawn.fill(Qt::transparent);
    QSvgRenderer renderer(svg);
    renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
    QPainter painter(&drawn);
    renderer.render(&painter);
    painter.end();
    // Written once the window has painted: the user sees the picture first.
    if (!path.isEmpty() && QCoreApplication::instance())
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [path, header = pictureHeader(svg, pixels), drawn] { keep(path, header, runsOf(drawn)); },
            Qt::QueuedConnection);
    return drawn;
}

}  // namespace velmora::page

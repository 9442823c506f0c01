#include "page/kept_drawings.h"

#include "platform/app_paths.h"
#include "platform/files.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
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
// that a run may be transparent or partly so, after a header and before a seal (see
// sealed()). Files of earlier kinds (the pixels one by one, runs without a seal, or sealed
// with SHA-256) read as none and are drawn and kept anew.
constexpr char kMagic[8] = {'V', 'L', 'M', 'D', 'R', 'W', '4', '\n'};
constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;

// What a kept drawing starts with: which picture, at which size, drawn how.
struct Header {
    char magic[8];
    quint32 width;
    quint32 height;
    quint32 format;
    char hash[32];  // the picture file's digest (digestOf())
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

// The hash the kept files are checked with: BLAKE2b of 256 bits. It tells a changed byte as
// SHA-256 does, and Qt computes it four times as fast (0.4 ms for 256 KiB here against 1.6),
// which a user waits for at every opening of a page whose picture is read back.
QByteArray digestOf(QByteArrayView bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Blake2b_256); }

// A kept file ends with the digest of all it holds before it: header and runs. A run whose
// colour another program changed, or a well-formed file of another picture written over part
// of it, leaves every count and the header as they were; only a hash of every byte the
// drawing is made from tells such a file from the one written.
constexpr qsizetype kSealBytes = 32;

// A kept file of `header` and `body`, sealed.
QByteArray sealed(const Header& header, QByteArrayView body) {
    QByteArray file;
    file.reserve(qsizetype(sizeof header) + body.size() + kSealBytes);
    file.append(reinterpret_cast<const char*>(&header), sizeof header);
    file.append(body);
    file.append(digestOf(file));
    return file;
}

// The part of a kept drawing's file name that names its picture.
QString pictureKey(const QString& source) {
    return QString::fromLatin1(QCryptographicHash::hash(source.toUtf8(), QCryptographicHash::Sha1).toHex());
}

// The look last read and checked, held until its window has made its controls: a window
// paints its look several times before then (a show, a resize, an expose), and each paint
// draws from this one checked copy rather than from a file that another program may have
// changed since.
struct HeldLook {
    QString path;
    Header header{};
    QByteArray file;  // checked for `header`
};

HeldLook& heldLook() {
    static HeldLook held;
    return held;
}

// Keeps `file` (sealed()) as `path`, the user's only: written to a file of its own in the
// same folder, then renamed over the old one (or a link in its place), so that a reader finds
// the old drawing or the new one whole. Of the drawings of the same picture, the
// kKeptSizesOfAPicture newest stay.
void keep(const QString& path, const QByteArray& file) {
    // What is kept now is no longer the look held as last read.
    if (heldLook().path == path)
        heldLook() = {};
    if (!platform::makePrivateFolders(QFileInfo(path).path()))
        return;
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
constexpr char kLookMagic[8] = {'V', 'L', 'M', 'L', 'O', 'O', 'K', '2'};

struct Run {
    quint32 count;
    quint32 colour;
};

// The kept file `path` of a drawing of `pixels` pixels, read into memory: no larger than its
// header, a run for each pixel and its seal. What the program draws from is this copy, checked once:
// the cache folder is the user's, and another program (a cache cleaner, a sync tool) may cut
// a file short or rewrite it in place at any time, which would reach a drawing read from the
// file itself.
Result<QByteArray> readKept(const QString& path, quint64 pixels) {
    return platform::readRegularFile(path, qint64(sizeof(Header) + sizeof(Run) * pixels + kSealBytes));
}

// Calls `each` with every run of `runs`.
template <typename Each>
void forEachRun(QByteArrayView runs, Each each) {
    for (qsizetype at = 0; at + qsizetype(sizeof(Run)) <= runs.size(); at += sizeof(Run)) {
        Run run;
        std::memcpy(&run, runs.data() + at, sizeof run);
        each(run);
    }
}

// The runs of the kept file `file` as read, when it is whole and as it was written for
// `header`: the header that, runs that fill an image of `pixels` exactly (none empty, none
// beyond the image's end, none missing), and the seal of both. Empty otherwise.
QByteArrayView checkedRuns(const QByteArray& file, const Header& header, QSize pixels) {
    const qsizetype bytes = file.size() - qsizetype(sizeof header) - kSealBytes;
    const quint64 total = quint64(pixels.width()) * quint64(pixels.height());
    if (bytes <= 0 || bytes % qsizetype(sizeof(Run)) != 0 || quint64(bytes) / sizeof(Run) > total ||
        std::memcmp(file.constData(), &header, sizeof header) != 0)
        return {};
    const QByteArrayView runs(file.constData() + sizeof header, bytes);
    quint64 filled = 0;
    bool whole = true;
    forEachRun(runs, [&](const Run& run) {
        whole = whole && run.count > 0 && run.count <= total - filled;
        if (whole)
            filled += run.count;
    });
    const QByteArrayView written(file.constData(), file.size() - kSealBytes);
    if (!whole || filled != total || digestOf(written) != QByteArrayView(file).last(kSealBytes))
        return {};
    return runs;
}

Header lookHeader(const QString& window, QSize pixels, qreal ratio) {
    const QString what = QStringLiteral("look of %1 at ratio %2").arg(window).arg(ratio);
    Header header = headerOf(digestOf(what.toUtf8()), pixels, kLookFormat);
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
    const QString path = keptLookFile(window, into.size());
    HeldLook& held = heldLook();
    QByteArrayView runs;
    if (!path.isEmpty() && held.path == path && std::memcmp(&held.header, &header, sizeof header) == 0) {
        runs = QByteArrayView(held.file).sliced(sizeof header,
                                                held.file.size() - qsizetype(sizeof header) - kSealBytes);
    } else {
        // Read into memory first: the file is the user's, and another program may cut it
        // short or rewrite it while it is read.
        const quint64 total = quint64(into.width()) * quint64(into.height());
        Result<QByteArray> file = readKept(path, total);
        if (!file)
            return false;
        held = {path, header, std::move(*file)};
        runs = checkedRuns(held.file, header, into.size());
        if (runs.isEmpty()) {
            held = {};
            return false;
        }
    }
    auto* pixel = reinterpret_cast<quint32*>(into.bits());
    forEachRun(runs, [&pixel](const Run& run) {
        fillPixels(pixel, run.count, run.colour);
        pixel += run.count;
    });
    return true;
}

QImage keptLook(const QString& window, QSize pixels, qreal ratio) {
    if (pixels.isEmpty())
        return {};
    QImage look(pixels, kLookFormat);
    return !look.isNull() && readKeptLook(window, ratio, look) ? look : QImage();
}

void releaseKeptLook() { heldLook() = {}; }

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
        keep(path, sealed(lookHeader(window, look.size(), look.devicePixelRatio()), runsOf(image)));
}

void keepLookIfChanged(const QString& window, const QImage& look, qreal ratio) {
    const QString path = keptLookFile(window, look.size());
    const QImage image = opaque(look);
    if (path.isEmpty() || image.isNull())
        return;
    // The whole file compared, seal included: a look kept with a wrong seal is kept anew.
    const QByteArray file = sealed(lookHeader(window, look.size(), ratio), runsOf(image));
    const Result<QByteArray> kept = readKept(path, quint64(image.width()) * quint64(image.height()));
    if (!kept || *kept != file)
        keep(path, file);
}

void removeStrayKeptDrawings() {
    const QString dir = platform::AppPaths::cacheDir();
    if (dir.isEmpty())
        return;
    // Earlier versions named a write's file as the kept one with a random part after it
    // ("NAME-WxH.drawing.RANDOM").
    static const QRegularExpression earlier(QStringLiteral("^[0-9A-Za-z_]+-[0-9]+x[0-9]+\\.drawing\\.[0-9A-Za-z]+$"));
    for (const QString& folder : {QString(), QStringLiteral("/pictures"), QStringLiteral("/looks")}) {
        const QString path = dir + folder;
        const QByteArray name = QFile::encodeName(path);
        struct stat info {};
        if (::lstat(name.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
            continue;
        if ((info.st_mode & 077) != 0)
            ::chmod(name.constData(), 0700);
        // The cache folder itself holds no drawings, and files of others may be there.
        if (folder.isEmpty())
            continue;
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

Header pictureHeader(const QByteArray& svg, QSize pixels) { return headerOf(digestOf(svg), pixels); }

bool isBuiltIn(const QString& source) { return source.startsWith(QLatin1String(":/")); }

// The header a kept drawing of `source` at `pixels` has. The program's own pictures cannot
// change while it runs: each is read and hashed once, not at every drawing read back.
Header pictureHeaderOf(const QString& source, QSize pixels) {
    if (!isBuiltIn(source))
        return pictureHeader(pictureFile(source), pixels);
    static QHash<QString, QByteArray> digests;
    auto found = digests.constFind(source);
    if (found == digests.constEnd())
        found = digests.insert(source, digestOf(pictureFile(source)));
    return headerOf(*found, pixels);
}

// The drawings pictures paint, decoded, the latest painted last. One that a picture shows is
// shared with it and costs nothing besides; of the others, those painted longest ago go once
// they hold more than kHeldDrawingBytes between them, and one larger than that at once.
struct Held {
    QString key;
    QPixmap drawing;
    qint64 bytes = 0;
};

QList<Held>& held() {
    static QList<Held> drawings;
    return drawings;
}

qint64 unshownBytes() {
    qint64 bytes = 0;
    for (const Held& h : std::as_const(held()))
        bytes += h.drawing.isDetached() ? h.bytes : 0;
    return bytes;
}

// Of the drawings no picture shows, those painted longest ago go first; but one larger than
// the bound alone goes at once, before any of the others: kept last, it would push out every
// small picture of the pages a user goes through again, and still go itself at the next
// drawing let go.
void keepWithinBound() {
    QList<Held>& drawings = held();
    drawings.removeIf([](const Held& h) { return h.drawing.isDetached() && h.bytes > kHeldDrawingBytes; });
    qint64 unshown = unshownBytes();
    for (qsizetype i = 0; i < drawings.size() && unshown > kHeldDrawingBytes;) {
        if (drawings[i].drawing.isDetached()) {
            unshown -= drawings[i].bytes;
            drawings.removeAt(i);
        } else {
            ++i;
        }
    }
}

}  // namespace

QImage keptDrawing(const QString& source, QSize pixels) {
    const QString path = keptDrawingFile(source, pixels);
    if (path.isEmpty() || pixels.isEmpty())
        return {};
    const Result<QByteArray> file = readKept(path, quint64(pixels.width()) * quint64(pixels.height()));
    if (!file)
        return {};
    const QByteArrayView runs = checkedRuns(*file, pictureHeaderOf(source, pixels), pixels);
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
            [path, header = pictureHeader(svg, pixels), drawn] { keep(path, sealed(header, runsOf(drawn))); },
            Qt::QueuedConnection);
    return drawn;
}

QPixmap heldDrawing(const QString& source, QSize pixels, qreal ratio) {
    if (pixels.isEmpty())
        return {};
    // The program's own pictures cannot change while it runs; a picture file may, and is
    // held by what it holds. The cache folder is part of the key: a drawing read from one
    // folder is not another's.
    const QString picture = isBuiltIn(source) ? source
                                              : source + QLatin1Char('#') +
                                                    QString::fromLatin1(digestOf(pictureFile(source)).toHex());
    const QString key = QStringLiteral("%1@%2x%3@%4@%5")
                            .arg(picture)
                            .arg(pixels.width())
                            .arg(pixels.height())
                            .arg(ratio)
                            .arg(platform::AppPaths::cacheDir());
    QList<Held>& drawings = held();
    const auto found = std::find_if(drawings.begin(), drawings.end(), [&key](const Held& h) { return h.key == key; });
    if (found != drawings.end()) {
        std::rotate(found, found + 1, drawings.end());
        return drawings.last().drawing;
    }
    QPixmap drawing = QPixmap::fromImage(drawPicture(source, pixels), Qt::NoFormatConversion);
    // Set once, before it is shared: set on a shared pixmap it would copy the whole drawing.
    drawing.setDevicePixelRatio(ratio);
    drawings.append({key, drawing, qint64(drawing.width()) * drawing.height() * std::max(1, drawing.depth() / 8)});
    keepWithinBound();  // the new one is shown
    return drawing;
}

void releaseDrawing(QPixmap& drawing) {
    drawing = QPixmap();
    keepWithinBound();
}

qint64 heldDrawingBytes() { return unshownBytes(); }

}  // namespace velmora::page

#include "description/descriptions.h"

#include "description/json_content.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QResource>
#include <QSet>

namespace velmora::description {

namespace {

// A folder of compiled-in files, asked for what it holds.
class ResourceFolder : public QResource {
public:
    explicit ResourceFolder(const QString& path) : QResource(path) {}
    using QResource::children;
};

// Every file under `dir`, walked folder by folder.
QStringList walk(const QString& dir) {
    QStringList files;
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    return files;
}

// Every description file (.json) under `dir`, and maybe other files. The build lists the
// descriptions of the compiled-in content in "files.index" of its folder, one path below
// the folder a line: the program reads that list at every start, which costs less than
// walking the compiled-in folders. What else lies in the folder was compiled in apart (the
// tests' windows) and is walked; so is a folder of the source tree.
QStringList filesUnder(const QString& dir) {
    QFile index(dir + QStringLiteral("/files.index"));
    if (!dir.startsWith(QLatin1Char(':')) || !index.open(QIODevice::ReadOnly))
        return walk(dir);
    QStringList files;
    QSet<QString> listed;  // what of the folder itself the list covers
    for (const QByteArray& line : index.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        const QString path = QString::fromUtf8(line);
        files.append(dir + QLatin1Char('/') + path);
        listed.insert(path.left(path.indexOf(QLatin1Char('/'))));  // the whole path when it has no folder
    }
    for (const QString& entry : ResourceFolder(dir).children()) {
        if (!listed.contains(entry) && entry != QLatin1String("files.index"))
            files += walk(dir + QLatin1Char('/') + entry);
    }
    return files;
}

}  // namespace

Descriptions::Descriptions(DescriptionPlaces places) : places_(std::move(places)) {
    sharedStylesFile_ = places_.contentRoot + "/forms/styles.json";
    if (QFile::exists(sharedStylesFile_)) {
        const Result<QJsonObject> styles = readJsonObject(sharedStylesFile_);
        if (!styles)
            sharedError_ = styles.error();
        else if (styles->size() != 1 || !styles->value("styles").isObject())
            sharedError_ = sharedStylesFile_ + ": the file holds one key, \"styles\", an object of styles";
        else
            sharedStyles_ = styles->value("styles").toObject();
    }
    QStringList dirs{places_.contentRoot + "/forms"};
    dirs += places_.extraFormDirs;
    for (const QString& dir : std::as_const(dirs)) {
        // Read from the names alone: the program lists its descriptions at every start.
        const QString top = QDir::cleanPath(dir);
        const QStringList files = filesUnder(dir.startsWith(QLatin1Char(':')) ? top : dir);
        for (const QString& path : files) {
            if (!path.endsWith(QLatin1String(".json")))
                continue;
            const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
            // Files beside the windows' folders are shared by windows, not windows.
            if (dir == dirs.first() && QDir::cleanPath(path.left(slash)) == top)
                continue;
            if (path.contains(QLatin1String("/layouts/")))
                continue;
            index_.insert(path.mid(slash + 1).chopped(5), path);
        }
    }
}

Descriptions& Descriptions::builtIn() {
    static Descriptions descriptions{DescriptionPlaces{}};
    return descriptions;
}

QStringList Descriptions::names() const {
    QStringList names = index_.keys();
    names.sort();
    return names;
}

QString Descriptions::path(const QString& name) const { return index_.value(name); }

}  // namespace velmora::description

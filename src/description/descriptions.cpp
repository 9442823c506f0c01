#include "description/descriptions.h"

#include "description/json_content.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>

namespace velmora::description {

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
        QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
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

#include "description/content_check.h"

#include "description/canonical_json.h"
#include "description/formatter.h"
#include "description/json_content.h"
#include "description/reader.h"
#include "description/texts.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace velmora::description {

namespace {

// A description lies under a "forms" folder; every other JSON file of content/ is data.
bool underForms(const QString& file) { return QFileInfo(file).absoluteFilePath().contains(QLatin1String("/forms/")); }

// A window's long texts, beside its description.
bool isTextFile(const QString& file) { return underForms(file) && file.endsWith(QLatin1String(".txt")); }

}  // namespace

Result<QByteArray> canonicalContent(const Descriptions& descriptions, const QString& file, const QByteArray& content) {
    if (isTextFile(file)) {
        // Texts belong to a window: a file of them without its description sets nothing.
        const QString description = WindowTexts::descriptionBeside(file);
        const QString described = descriptions.path(QFileInfo(file).completeBaseName());
        if (described.isEmpty() || QFileInfo(described).absoluteFilePath() != QFileInfo(description).absoluteFilePath())
            return Failure{QStringLiteral("%1: a text file without its description %2").arg(file, description)};
        return WindowTexts::format(content, file);
    }
    // Files beside the windows' folders (shared styles, the list of windows not built
    // yet) are shared data in the layout of a description.
    const bool shared = QFileInfo(file).absolutePath() ==
                        QFileInfo(descriptions.places().contentRoot + "/forms").absoluteFilePath();
    if (underForms(file) && !shared)
        return formatDescription(descriptions, content, file);
    const Result<QJsonObject> parsed = parseJsonObject(content, file);
    if (!parsed)
        return Failure{parsed.error()};
    return underForms(file) ? canonicalDescription(*parsed) : canonicalData(*parsed);
}

QStringList contentFiles(const Descriptions& descriptions) {
    QStringList files;
    for (const QString& dir : QStringList{descriptions.places().contentRoot} + descriptions.places().extraFormDirs) {
        QDirIterator it(dir, {"*.json", "*.txt"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            if (file.contains(QLatin1String("/program_folder/")))
                continue;
            if (file.endsWith(QLatin1String(".json")) || isTextFile(file))
                files.append(file);
        }
    }
    files.sort();
    return files;
}

QStringList checkContent(const Descriptions& descriptions, const QStringList& files) {
    QStringList problems;
    for (const QString& file : files) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) {
            problems.append(QStringLiteral("%1: cannot be read: %2").arg(file, f.errorString()));
            continue;
        }
        const QByteArray content = f.readAll();
        const Result<QByteArray> result = canonicalContent(descriptions, file, content);
        if (!result)
            problems.append(result.error());
        else if (*result != content)
            problems.append(
                QStringLiteral("%1: not in canonical form (velmora_forms format %1 rewrites it)").arg(file));
    }
    for (const QString& name : descriptions.names()) {
        const QString path = descriptions.path(name);
        if (!files.contains(path) && !files.contains(WindowTexts::besideDescription(path)))
            continue;
        const Result<ResolvedForm> result = readDescription(descriptions, name);
        // A file that is no JSON was named above already.
        if (!result && !problems.contains(result.error()))
            problems.append(result.error());
    }
    return problems;
}

}  // namespace velmora::description

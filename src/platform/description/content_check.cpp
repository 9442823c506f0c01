/*
 * Finds the content files and reports which are not in canonical form or do not read as a window.
 * contentFiles() gathers the paths, canonicalContent() picks the formatter by where a file lies
 * and what its suffix is, and checkContent() compares the result with the bytes on disk. A second
 * pass then reads the windows those files belong to, since a well-formatted file can still
 * describe a broken window.
 */
#include "platform/description/content_check.h"

#include "platform/description/canonical_json.h"
#include "platform/description/texts.h"
#include "platform/json_content.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace velmora::platform {

namespace {

// A description lies under a "forms" folder; every other JSON file of content/ is data.
bool underForms(const QString& file) { return QFileInfo(file).absoluteFilePath().contains(QLatin1String("/forms/")); }

// A window's long texts, beside its description.
bool isTextFile(const QString& file) { return underForms(file) && file.endsWith(QLatin1String(".txt")); }

}  // namespace

FormatResult canonicalContent(const Descriptions& descriptions, const QString& file, const QByteArray& content) {
    if (isTextFile(file)) {
        // Texts belong to a window: a file of them without its description sets nothing.
        const QString description = WindowTexts::descriptionBeside(file);
        // The description found under this name must be the one beside the text file: for
        // forms/a/main.txt it has to be forms/a/main.json, and a main.json in another folder does
        // not count.
        const QString described = descriptions.path(QFileInfo(file).completeBaseName());
        if (described.isEmpty() || QFileInfo(described).absoluteFilePath() != QFileInfo(description).absoluteFilePath())
            return {std::nullopt, QStringLiteral("%1: a text file without its description %2").arg(file, description)};
        QString error;
        std::optional<QByteArray> text = WindowTexts::format(content, file, &error);
        return {std::move(text), error};
    }
    // Files beside the windows' folders (shared styles, the list of windows not built
    // yet) are shared data in the layout of a description.
    const bool shared = QFileInfo(file).absolutePath() ==
                        QFileInfo(descriptions.places().contentRoot + "/forms").absoluteFilePath();
    // A file directly in contentRoot/forms is shared and handled below; one in a folder under it
    // is a window's description.
    if (underForms(file) && !shared)
        return descriptions.format(content, file);
    const JsonObjectResult parsed = parseJsonObject(content, file);
    if (!parsed.object)
        return {std::nullopt, parsed.error};
    return {underForms(file) ? canonicalDescription(*parsed.object) : canonicalData(*parsed.object), {}};
}

QStringList contentFiles(const Descriptions& descriptions) {
    QStringList files;
    for (const QString& dir : QStringList{descriptions.places().contentRoot} + descriptions.places().extraFormDirs) {
        QDirIterator it(dir, {"*.json", "*.txt"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            // Files in a program_folder are left out of the check altogether.
            if (file.contains(QLatin1String("/program_folder/")))
                continue;
            // The filter above lets every .txt through; those outside a forms folder are no window
            // texts and are dropped.
            if (file.endsWith(QLatin1String(".json")) || isTextFile(file))
                files.append(file);
        }
    }
    // A directory iterator promises no order; sorting keeps the order of the messages the same
    // from run to run.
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
        // Exactly one of the two comes back in use: a text to compare byte for byte, or an error
        // that already names the file.
        const FormatResult result = canonicalContent(descriptions, file, content);
        if (!result.text)
            problems.append(result.error);
        else if (*result.text != content)
            problems.append(
                QStringLiteral("%1: not in canonical form (velmora_forms format %1 rewrites it)").arg(file));
    }
    // Either file of a window is enough to have it read, because a change to its texts can break
    // it as well. Paths are compared as strings, so `files` must spell them as the descriptions
    // do.
    for (const QString& name : descriptions.names()) {
        const QString path = descriptions.path(name);
        if (!files.contains(path) && !files.contains(WindowTexts::besideDescription(path)))
            continue;
        const ReadResult result = descriptions.read(name);
        if (!result.form)
            problems.append(result.error);
    }
    return problems;
}

}  // namespace velmora::platform

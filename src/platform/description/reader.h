#pragma once

#include "platform/description/resolved_form.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora::platform {

// Where descriptions, and the files they name, are found. The program reads the compiled-in
// content (":/"); the tools and the tests may read the source tree instead.
struct DescriptionPlaces {
    // content/ itself: a path written ":/pictures/x.svg" in a description names
    // contentRoot + "/pictures/x.svg".
    QString contentRoot = QStringLiteral(":");
    // Folders searched for window descriptions (NAME.json), besides contentRoot/forms.
    QStringList extraFormDirs;
    // The program folder, for files a description names there; empty: the program's own.
    QString programFolder;
};

struct ReadResult {
    std::optional<ResolvedForm> form;
    QString error;  // names the file, the control and the value when form is empty
};

struct FormatResult {
    std::optional<QByteArray> text;
    QString error;
};

// The window descriptions of content/forms: found once, read with every check, resolved.
class Descriptions {
public:
    explicit Descriptions(DescriptionPlaces places);
    // The compiled-in descriptions the program runs on.
    static Descriptions& builtIn();

    // Names of every described window, sorted.
    QStringList names() const;
    // The file describing window `name`, or empty.
    QString path(const QString& name) const;
    bool has(const QString& name) const { return index_.contains(name); }

    // Reads and resolves the description of window `name`.
    ReadResult read(const QString& name) const;
    // Reads and resolves the description in `file`; the window is named after the file.
    ReadResult readFile(const QString& file) const;
    // Resolves `json` as if it were the content of `file`.
    ReadResult parse(const QByteArray& json, const QString& file) const;

    // `json` in the canonical form of a description: keys in their order, what equals its
    // default left out, one control per line.
    FormatResult format(const QByteArray& json, const QString& file) const;

    const DescriptionPlaces& places() const { return places_; }
    // Windows that actions may name before they are described (content/forms/not_built.json).
    const QSet<QString>& notBuilt() const { return notBuilt_; }

private:
    DescriptionPlaces places_;
    QHash<QString, QString> index_;
    QSet<QString> notBuilt_;
    QString sharedStylesFile_;
    QJsonObject sharedStyles_;
    QString sharedStylesError_;
};

// The resolved description of a compiled-in window, read once and kept. A missing or
// broken description stops the program with its message (the tests read every one).
const ResolvedForm& requireResolvedForm(const QString& name);

}  // namespace velmora::platform

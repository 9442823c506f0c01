#pragma once

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace velmora::description {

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

// The index of the window descriptions of content/forms, found once, with what every
// description shares: the named styles of styles.json and the windows listed as not built
// yet. Reading a description is reader.h's work, writing one canonically formatter.h's.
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

    const DescriptionPlaces& places() const { return places_; }

    // The shared styles of content/forms/styles.json and that file's name.
    const QJsonObject& sharedStyles() const { return sharedStyles_; }
    const QString& sharedStylesFile() const { return sharedStylesFile_; }
    // Why the shared files cannot be used (names the file), or empty: no description reads
    // while they are broken.
    const QString& sharedError() const { return sharedError_; }

private:
    DescriptionPlaces places_;
    QHash<QString, QString> index_;
    QString sharedStylesFile_;
    QJsonObject sharedStyles_;
    QString sharedError_;
};

}  // namespace velmora::description

#pragma once

#include "common/result.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

namespace velmora::description {

// One entry of a window's text file: a header "[name]" or "[name.property]" and the text
// on the lines below it, taken verbatim.
struct TextEntry {
    QString control;
    QString property;  // as the header writes it; empty: the control's main text
    QString value;
    int line = 0;  // of the header, for messages

    QString header() const;
    bool operator==(const TextEntry& other) const {
        return control == other.control && property == other.property && value == other.value;
    }
};

// The long texts of a window, kept as prose in NAME.txt beside its description NAME.json
// (content/forms/README.md, "Texts beside the description"), so that they read and review
// as paragraphs rather than as escaped JSON strings.
class WindowTexts {
public:
    // NAME.txt beside `descriptionFile` (a resource path or a file of the source tree).
    static QString besideDescription(const QString& descriptionFile);
    // The description NAME.json a text file belongs to.
    static QString descriptionBeside(const QString& textFile);

    // The texts of the file beside `descriptionFile`; none when there is no such file.
    static Result<WindowTexts> readBeside(const QString& descriptionFile);

    // The entries of a text file; a failure names the file, the line and the header or
    // text at fault.
    static Result<QList<TextEntry>> parse(const QByteArray& content, const QString& file);
    // The entries in the layout parse() reads back to the same entries; a failure when a
    // text cannot be written so.
    static Result<QByteArray> print(const QList<TextEntry>& entries);
    // `content` rewritten canonically: no blank lines before the first header, one empty
    // line for an empty text, a final line break.
    static Result<QByteArray> format(const QByteArray& content, const QString& file);

    // Lays the texts of control `name` into `properties` (the control with its style laid
    // in). A property also given by the control's own JSON `own`, or given twice here, is
    // an error; so is an unknown property.
    Outcome layInto(const QString& name, const QJsonObject& own, QJsonObject& properties) const;
    // An error for the first entry that names none of the window's controls.
    Outcome checkControls(const QSet<QString>& names) const;

private:
    Failure failure(const TextEntry& entry, const QString& what) const;

    QString file_;
    QString descriptionName_;  // "frmX.json", for messages
    QList<TextEntry> entries_;
};

}  // namespace velmora::description

#pragma once

#include "common/result.h"

#include "tools/bmi.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace velmora::tools {

// The calculator's texts, kept as data in content/tools/bmi_texts.json: its three
// messages, the interpretation of every band for women and men, today's classification
// that stands beside each of them, and the text each information button shows (lines
// joined by line breaks).
class BmiTexts {
public:
    static constexpr const char* kBuiltIn = ":/tools/bmi_texts.json";

    // The texts the program ships; none when they do not read.
    static const BmiTexts& builtIn();
    // Why the texts the program ships do not read (naming the file), or empty. The build
    // checks the file and the tests read it, so this means damaged resources: the
    // calculator does not open then, and the program goes on.
    static QString builtInProblem();
    // The texts in the file at `path`; a failure names file and place when they do not
    // read.
    static Result<BmiTexts> read(const QString& path);

    QString noWeight() const { return noWeight_; }
    QString noHeight() const { return noHeight_; }
    QString noResult() const { return noResult_; }
    QString band(Sex sex, Band band) const;
    // The bands above date from before today's classification, which is the same for men and
    // women; it is shown with each of them.
    QString today() const { return today_; }
    // The sentence that says which of today's classes `figure` (a result as the box shows
    // it) falls in.
    QString classOf(WeightClass weightClass, const QString& figure) const;
    // The buttons with a text, in the order of the file.
    QStringList informationButtons() const { return buttons_; }
    // The text of the information button `button`; empty for any other name.
    QString information(const QString& button) const { return information_.value(button); }

private:
    static const Result<BmiTexts>& readBuiltIn();

    QString noWeight_;
    QString noHeight_;
    QString noResult_;
    std::array<QString, 5> women_;
    std::array<QString, 5> men_;
    QString today_;
    std::array<QString, 4> classes_;
    QStringList buttons_;
    QHash<QString, QString> information_;
};

}  // namespace velmora::tools

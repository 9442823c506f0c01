#pragma once

#include <QLocale>
#include <QString>

#include <optional>

namespace velmora::tools {

// The body-mass index: the weight over the square of the height, in kilograms and metres,
// or in pounds and inches with the factor 704.5 that the calculator has always used.
enum class Units { Metric, Imperial };
enum class Sex { Women, Men };
enum class Band { Underweight, Ideal, SlightlyOverweight, Overweight, Obese };
// Today's classification, the same for men and women.
enum class WeightClass { Underweight, Normal, Overweight, Obese };

// A result box holds this many characters.
inline constexpr int kResultWidth = 5;

// What a calculate button does with the weight and height boxes of its column.
struct Calculation {
    enum class Outcome {
        Result,    // `result` goes into the result box
        NoWeight,  // the weight box is empty: say so, nothing else changes
        NoHeight,  // the height box is empty (a weight is there): say so
    };
    Outcome outcome = Outcome::Result;
    QString result;
};

// The text of `value` as "%.15G" writes it (up to 15 significant digits, exponent form for
// very large and very small values), with the decimal separator of `locale` and no group
// separators. `value` must be finite.
QString generalText(double value, const QLocale& locale);

// A number typed as `locale` writes numbers, blanks around it ignored. A text with a group
// separator does not count ("1,75" in English is not 175), nor does infinity.
std::optional<double> readNumber(const QString& text, const QLocale& locale);

// The result box's text for `weight` and `height` as typed. The index shows as the first
// five characters of its general text, never rounded, blanks added to a shorter one. A
// calculation that fails shows five blanks: a text that is no number, a weight or height of
// zero or less, an index too large or too small for five characters to say (its general
// text in exponent form, or with more than five digits before the decimal separator).
Calculation calculate(Units units, const QString& weight, const QString& height, const QLocale& locale = QLocale());

// The band of the number a result box shows, for `sex`. Each band runs from its lower
// threshold up to, but not including, the next, so a value on a threshold belongs to the
// band above it. Nothing when the box holds no number above zero.
std::optional<Band> interpret(Sex sex, const QString& result, const QLocale& locale = QLocale());

// The class of today's classification the number a result box shows falls in: below 18.5,
// from 18.5, from 25, from 30. A value on a threshold belongs to the class above it, so
// that 24.95, which the classification's "18.5 to 24.9" leaves between two classes, is of
// normal weight. Nothing when the box holds no number above zero.
std::optional<WeightClass> classify(const QString& result, const QLocale& locale = QLocale());

}  // namespace velmora::tools

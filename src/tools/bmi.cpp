#include "tools/bmi.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace velmora::tools {

namespace {

// The calculator's own factor for pounds and inches (the textbook one is 703); its
// interpretations were written against results computed with it.
constexpr double kImperialFactor = 704.5;

// Lower thresholds of ideal weight, slight overweight, overweight and obesity.
constexpr std::array<double, 4> kWomen = {19.1, 25.8, 27.3, 32.3};
constexpr std::array<double, 4> kMen = {20.7, 26.4, 27.8, 31.1};

// Lower thresholds of normal weight, overweight and obesity today.
constexpr std::array<double, 3> kToday = {18.5, 25.0, 30.0};

QString blanks() { return QString(kResultWidth, QLatin1Char(' ')); }

// How many of `thresholds` (rising) the number a result box shows reaches, a value on a
// threshold reaching it: the band or class it falls in. Nothing when the box holds no
// number above zero.
template <std::size_t N>
std::optional<std::size_t> thresholdsReached(const QString& result, const QLocale& locale,
                                             const std::array<double, N>& thresholds) {
    const std::optional<double> value = readNumber(result, locale);
    if (!value || *value <= 0)
        return std::nullopt;
    return std::size_t(std::count_if(thresholds.begin(), thresholds.end(), [&](double t) { return *value >= t; }));
}

}  // namespace

QString generalText(double value, const QLocale& locale) {
    // std::to_chars writes what printf's %.15G writes, but never in the C library's locale,
    // which Qt sets from the environment.
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::general, 15);
    if (error != std::errc())
        return {};
    QString text;
    for (const char* c = buffer.data(); c != end; ++c) {
        switch (*c) {
        case '.': text += locale.decimalPoint(); break;
        case '-': text += locale.negativeSign(); break;
        case '+': text += locale.positiveSign(); break;
        case 'e': text += QLatin1Char('E'); break;
        default: text += QLatin1Char(*c);
        }
    }
    return text;
}

std::optional<double> readNumber(const QString& text, const QLocale& locale) {
    QLocale strict = locale;
    strict.setNumberOptions(strict.numberOptions() | QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = strict.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

Calculation calculate(Units units, const QString& weightText, const QString& heightText, const QLocale& locale) {
    // The boxes are tested as typed: a box of blanks is not empty, it just holds no number.
    if (weightText.isEmpty())
        return {Calculation::Outcome::NoWeight, {}};
    if (heightText.isEmpty())
        return {Calculation::Outcome::NoHeight, {}};
    std::optional<double> weight = readNumber(weightText, locale);
    const std::optional<double> height = readNumber(heightText, locale);
    if (weight && units == Units::Imperial) {
        // The pounds go through their text once more, so the index is that of the weight
        // rounded to 15 significant digits, as the calculator has always shown it.
        const double scaled = *weight * kImperialFactor;
        weight = std::isfinite(scaled) ? readNumber(generalText(scaled, locale), locale) : std::nullopt;
    }
    const Calculation failed{Calculation::Outcome::Result, blanks()};
    if (!weight || !height || *weight <= 0 || *height <= 0)
        return failed;
    const double square = *height * *height;
    if (!std::isfinite(square) || square <= 0)
        return failed;
    const double index = *weight / square;
    if (!std::isfinite(index))
        return failed;
    const QString text = generalText(index, locale);
    // Five characters of "1.5E-06" or "120000000000" would show a wrong number.
    const qsizetype point = text.indexOf(locale.decimalPoint());
    const qsizetype integerDigits = point < 0 ? text.size() : point;
    if (text.isEmpty() || text.contains(QLatin1Char('E')) || integerDigits > kResultWidth)
        return failed;
    return {Calculation::Outcome::Result, text.left(kResultWidth).leftJustified(kResultWidth, QLatin1Char(' '))};
}

std::optional<Band> interpret(Sex sex, const QString& result, const QLocale& locale) {
    const auto reached = thresholdsReached(result, locale, sex == Sex::Women ? kWomen : kMen);
    return reached ? std::optional<Band>(Band(*reached)) : std::nullopt;
}

std::optional<WeightClass> classify(const QString& result, const QLocale& locale) {
    const auto reached = thresholdsReached(result, locale, kToday);
    return reached ? std::optional<WeightClass>(WeightClass(*reached)) : std::nullopt;
}

}  // namespace velmora::tools

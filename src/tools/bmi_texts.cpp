/*
 * Loads the calculator's texts from a JSON file and checks them while loading, so that the lookups
 * can index without checks of their own. `read` fills a fresh object section by section and
 * returns at the first problem. `readBuiltIn` runs it on the embedded resource and keeps the
 * outcome, which `builtIn` and `builtInProblem` share. `band` and `classOf` use enum values as
 * array positions, which holds because `read` stores the texts in enum order.
 */
#include "tools/bmi_texts.h"

#include "description/json_content.h"

#include <QJsonArray>
#include <QJsonObject>

namespace velmora::tools {

namespace {

// The bands as the file names them, in the order of the enum.
const std::array<QString, 5> kBandNames = {"underweight", "ideal", "slightlyOverweight", "overweight", "obese"};

// Today's classes as the file names them, in the order of the enum.
const std::array<QString, 4> kClassNames = {"underweight", "normal", "overweight", "obese"};

// A missing key gives an undefined value, so it fails here just as a number or an empty string
// does.
bool isText(const QJsonValue& value) { return value.isString() && !value.toString().isEmpty(); }

}  // namespace

const Result<BmiTexts>& BmiTexts::readBuiltIn() {
    // Read at the first call and kept, a failure included: a failed read is not tried again.
    static const Result<BmiTexts> texts = read(QString::fromLatin1(kBuiltIn));
    return texts;
}

const BmiTexts& BmiTexts::builtIn() {
    // Stands in after a failed read, so callers still get a valid reference, with every text
    // empty.
    static const BmiTexts none{};
    return readBuiltIn() ? *readBuiltIn() : none;
}

QString BmiTexts::builtInProblem() { return readBuiltIn().error(); }

Result<BmiTexts> BmiTexts::read(const QString& path) {
    const Result<QJsonObject> parsed = description::readJsonObject(path);
    if (!parsed)
        return Failure{parsed.error()};
    // The three-argument `arg` fills all places in one pass, so a "%1" inside `what`, as in the
    // classes message below, stays as written.
    const auto fail = [&](const QString& where, const QString& what) {
        return Failure{QStringLiteral("%1: %2: %3").arg(path, where, what)};
    };
    const QJsonObject& root = *parsed;
    BmiTexts texts;

    const QJsonObject messages = root.value("messages").toObject();
    for (const auto& [key, target] :
         {std::pair{"noWeight", &texts.noWeight_}, {"noHeight", &texts.noHeight_}, {"noResult", &texts.noResult_}}) {
        if (!isText(messages.value(QLatin1String(key))))
            return fail(QStringLiteral("messages"), QStringLiteral("no text for %1").arg(QLatin1String(key)));
        *target = messages.value(QLatin1String(key)).toString();
    }

    // A missing or mistyped list reads as an empty array and is reported as "0 bands, not 5".
    const QJsonArray bands = root.value("bands").toArray();
    if (bands.size() != qsizetype(kBandNames.size()))
        return fail(QStringLiteral("bands"),
                    QStringLiteral("%1 bands, not %2").arg(bands.size()).arg(kBandNames.size()));
    for (qsizetype i = 0; i < bands.size(); ++i) {
        const QJsonObject band = bands.at(i).toObject();
        const QString where = QStringLiteral("bands[%1]").arg(i);
        // The position must match the name because `band` looks texts up by position alone; two
        // swapped entries would otherwise show the wrong interpretation.
        if (band.value("band").toString() != kBandNames.at(i))
            return fail(where, QStringLiteral("the band here is %1").arg(kBandNames.at(i)));
        if (!isText(band.value("women")) || !isText(band.value("men")))
            return fail(where, QStringLiteral("a text for women and one for men"));
        texts.women_.at(i) = band.value("women").toString();
        texts.men_.at(i) = band.value("men").toString();
    }

    if (!isText(root.value("today")))
        return fail(QStringLiteral("today"), QStringLiteral("no text"));
    texts.today_ = root.value("today").toString();

    // Each class says where the user's figure goes, "%1" standing for it.
    const QJsonObject classes = root.value("classes").toObject();
    // Classes are found by name, so their order in the file is free. Four entries with all four
    // names present leave no room for an unknown one.
    if (classes.size() != qsizetype(kClassNames.size()))
        return fail(QStringLiteral("classes"),
                    QStringLiteral("%1 classes, not %2").arg(classes.size()).arg(kClassNames.size()));
    for (std::size_t i = 0; i < kClassNames.size(); ++i) {
        const QJsonValue text = classes.value(kClassNames.at(i));
        // `classOf` fills the marker with the figure; without one, `arg` would leave the figure
        // out.
        if (!isText(text) || text.toString().count(QStringLiteral("%1")) != 1)
            return fail(QStringLiteral("classes"), QStringLiteral("%1: a text that names the figure once, as %2")
                                                       .arg(kClassNames.at(i), QStringLiteral("%1")));
        texts.classes_.at(i) = text.toString();
    }

    const QJsonArray information = root.value("information").toArray();
    for (qsizetype i = 0; i < information.size(); ++i) {
        const QJsonObject entry = information.at(i).toObject();
        const QString where = QStringLiteral("information[%1]").arg(i);
        const QString button = entry.value("button").toString();
        // A second entry would replace the first text in the hash and list its button twice.
        if (button.isEmpty() || texts.information_.contains(button))
            return fail(where, QStringLiteral("no button, or a button named twice: \"%1\"").arg(button));
        QStringList lines;
        for (const QJsonValue& line : entry.value("lines").toArray()) {
            // An empty line is refused too; a blank line in the text has to hold at least a space.
            if (!isText(line))
                return fail(where, QStringLiteral("a line that is no text"));
            lines.append(line.toString());
        }
        if (lines.isEmpty())
            return fail(where, QStringLiteral("no lines"));
        // The hash keeps no order, so the list preserves that of the file.
        texts.buttons_.append(button);
        texts.information_.insert(button, lines.join(QLatin1Char('\n')));
    }
    return texts;
}

// For example, 24.95 reaches only the threshold 18.5, which makes it class 1, Normal, and picks
// the sentence stored under "normal".
QString BmiTexts::classOf(WeightClass weightClass, const QString& figure) const {
    return classes_.at(static_cast<std::size_t>(weightClass)).arg(figure);
}

QString BmiTexts::band(Sex sex, Band band) const {
    const auto index = static_cast<std::size_t>(band);
    return sex == Sex::Women ? women_.at(index) : men_.at(index);
}

}  // namespace velmora::tools

/*
 * Describes the calorie table: its fields, the values each accepts and how typing becomes a stored
 * value. `calorieTableForm` builds the full description around a list of names supplied by the
 * caller, so it does not depend on the embedded list that `calorieNames` loads. `calorieShape`
 * derives its smaller set of fields from that same description, which keeps the rules of both
 * alike.
 */
#include "tools/calorie_table.h"

#include <QFile>

namespace velmora::tools {

namespace fields = platform::forms;
using platform::FieldForm;
using platform::TableForm;
using platform::TableShape;

QStringList readNames(const QByteArray& bytes) {
    QStringList names = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    // A final line break leaves one empty piece after it, which is dropped; an empty file thus
    // gives no names. Other blank lines stay in the list as empty names.
    if (!names.isEmpty() && names.last().isEmpty())
        names.removeLast();
    return names;
}

const QStringList& calorieNames() {
    // Loaded once; if the resource does not open, the list is empty and stays so.
    static const QStringList names = [] {
        QFile file(QStringLiteral(":/tools/calorie_names.txt"));
        return file.open(QIODevice::ReadOnly) ? readNames(file.readAll()) : QStringList();
    }();
    return names;
}

namespace {

// The bounds of the table's values: far above any food's, low enough that a slip of the
// keyboard is not kept.
constexpr qsizetype kTextLength = 50;
constexpr int kCalorieDigits = 4;    // up to 9999
constexpr int kGramDigits = 3;       // up to 999.9 g
constexpr int kMilligramDigits = 5;  // up to 99999 mg

// The first function judges a stored value, the second handles typing, both with the same limit.
// `size` counts UTF-16 units, so a character outside the basic plane counts as two.
FieldForm textField(const QString& name, const QString& form) {
    return FieldForm{name, form, [](const QString& v) { return fields::text(v) && v.size() <= kTextLength; },
                     [](const QString& typed) { return fields::typedText(typed, kTextLength); }};
}

// A field of amounts: the data file writes them as the user's typing is stored.
FieldForm amountField(const QString& name, const QString& form, const QString& unit, int digits, int decimals) {
    // A value passes only if `typedAmount` gives it back unchanged, so one rule serves both
    // checking and typing. The captures are copies because the functions outlive this call.
    return FieldForm{
        name, form,
        [unit, digits, decimals](const QString& v) { return fields::typedAmount(v, unit, digits, decimals) == v; },
        [unit, digits, decimals](const QString& typed) { return fields::typedAmount(typed, unit, digits, decimals); }};
}

}  // namespace

// The limits stand twice, in the wording and in the digit counts: three digits and one decimal are
// the "up to 999.9" of the grams. Change them together. Calories has an empty unit and no
// decimals.
TableForm calorieTableForm(const QStringList& names) {
    const QString grams = QStringLiteral("grams up to 999.9, with at most one decimal, such as 12 g or 0.5 g");
    const QString milligrams = QStringLiteral("milligrams as a whole number up to 99999, such as 120 mg");
    const QString g = QStringLiteral("g");
    const QString mg = QStringLiteral("mg");
    return TableForm{
        QStringLiteral("Calories"),
        {
            textField(QStringLiteral("Name"), QStringLiteral("a name of at most 50 characters")),
            textField(QStringLiteral("Measure"),
                      QStringLiteral("a measure of at most 50 characters, such as 1 oz (28 g)")),
            amountField(QStringLiteral("Calories"), QStringLiteral("a whole number up to 9999, such as 120"), {},
                        kCalorieDigits, 0),
            amountField(QStringLiteral("Carbohydrates"), grams, g, kGramDigits, 1),
            amountField(QStringLiteral("Fat"), grams, g, kGramDigits, 1),
            amountField(QStringLiteral("Cholesterol"), milligrams, mg, kMilligramDigits, 0),
            amountField(QStringLiteral("Protein"), grams, g, kGramDigits, 1),
            amountField(QStringLiteral("Fiber"), grams, g, kGramDigits, 1),
            amountField(QStringLiteral("Sodium"), milligrams, mg, kMilligramDigits, 0),
        },
        names,
    };
}

TableShape calorieShape() {
    const QStringList shown = {QStringLiteral("Name"),     QStringLiteral("Measure"),
                               QStringLiteral("Calories"), QStringLiteral("Carbohydrates"),
                               QStringLiteral("Fat"),      QStringLiteral("Cholesterol"),
                               QStringLiteral("Protein"),  QStringLiteral("Fiber")};
    // Only the fields are taken, so no names are needed.
    QList<FieldForm> forms = calorieTableForm({}).fields;
    // Matching is by exact name: of the nine fields Sodium is not in `shown` and goes, and the
    // other eight keep their order. A field renamed in only one of the two places would drop out
    // here without an error.
    forms.removeIf([&shown](const FieldForm& f) { return !shown.contains(f.name); });
    return TableShape{QStringLiteral("Calories"), shown, forms};
}

}  // namespace velmora::tools

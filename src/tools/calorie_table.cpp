#include "tools/calorie_table.h"

#include <QFile>

namespace velmora::tools {

namespace fields = platform::forms;
using platform::FieldForm;
using platform::TableForm;
using platform::TableShape;

QStringList readNames(const QByteArray& bytes) {
    QStringList names = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    if (!names.isEmpty() && names.last().isEmpty())
        names.removeLast();
    return names;
}

const QStringList& calorieNames() {
    static const QStringList names = [] {
        QFile file(QStringLiteral(":/tools/calorie_names.txt"));
        return file.open(QIODevice::ReadOnly) ? readNames(file.readAll()) : QStringList();
    }();
    return names;
}

TableForm calorieTableForm(const QStringList& names) {
    const QString grams = QStringLiteral("grams (\"12 g\", \"0.5 g\")");
    const QString milligrams = QStringLiteral("milligrams (\"120 mg\")");
    return TableForm{
        QStringLiteral("Calories"),
        {
            FieldForm{QStringLiteral("Name"), QStringLiteral("a name"), fields::text},
            FieldForm{QStringLiteral("Measure"), QStringLiteral("a measure"), fields::text},
            FieldForm{QStringLiteral("Calories"), QStringLiteral("a whole number"), fields::wholeNumber},
            FieldForm{QStringLiteral("Carbohydrates"), grams, fields::grams},
            FieldForm{QStringLiteral("Fat"), grams, fields::grams},
            FieldForm{QStringLiteral("Cholesterol"), milligrams, fields::milligrams},
            FieldForm{QStringLiteral("Protein"), grams, fields::grams},
            FieldForm{QStringLiteral("Fiber"), grams, fields::grams},
            FieldForm{QStringLiteral("Sodium"), milligrams, fields::milligrams},
        },
        names,
    };
}

TableShape calorieShape() {
    return TableShape{
        QStringLiteral("Calories"),
        {QStringLiteral("Name"), QStringLiteral("Measure"), QStringLiteral("Calories"), QStringLiteral("Carbohydrates"),
         QStringLiteral("Fat"), QStringLiteral("Cholesterol"), QStringLiteral("Protein"), QStringLiteral("Fiber")}};
}

}  // namespace velmora::tools

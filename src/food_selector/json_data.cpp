/*
 * Keeps the load failures of the built-in data in one list shared by its callers, and finds keys
 * an object should not have.
 */
#include "food_selector/json_data.h"

namespace velmora::food_selector {

QStringList& builtInDataProblems() {
    static QStringList problems;
    return problems;
}

QString unknownKey(const QJsonObject& object, const QSet<QString>& known) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!known.contains(it.key()))
            return it.key();
    }
    return {};
}

}  // namespace velmora::food_selector

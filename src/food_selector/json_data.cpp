#include "food_selector/json_data.h"

#include "platform/json_content.h"

namespace velmora::food_selector {

std::optional<QJsonObject> readJsonObject(const QString& path, QString* error) {
    platform::JsonObjectResult result = platform::readJsonObject(path);
    if (!result.object)
        *error = result.error;
    return std::move(result.object);
}

QString unknownKey(const QJsonObject& object, const QSet<QString>& known) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!known.contains(it.key()))
            return it.key();
    }
    return {};
}

}  // namespace velmora::food_selector

/*
 * Holds the default properties of windows, fonts and controls, and turns a control that names a
 * style into one flat set of properties. Styles::expand takes the style name off the control and
 * has properties() follow the chain of bases, each link looked up by find(). On the way back
 * layOver puts each style over its base, and finally the control over the result. Failures are
 * reported through the error string, which must not be null.
 */
#include "description/styles.h"

#include "description/canonical_json.h"

#include <QJsonArray>

namespace velmora::description {

// A const at namespace scope is local to its file unless declared extern first, so these three
// tables need the header's declarations to be linked from elsewhere.
const QJsonObject kFormDefaults = {{"caption", ""},
                                   {"background", ""},
                                   {"state", "normal"},
                                   {"fixedSize", false},
                                   {"minMaxButtons", true},
                                   {"minimizeButton", false},
                                   {"position", "design"},
                                   {"load", QJsonArray()},
                                   {"guard", 0},
                                   {"escape", false},
                                   {"onLoad", ""},
                                   {"menu", QJsonArray()},
                                   {"printList", QJsonArray()},
                                   {"controls", QJsonArray()}};
const QJsonObject kFontDefaults = {
    {"name", "Times New Roman"}, {"size", 12}, {"bold", false}, {"italic", false}, {"underline", false}};
const QJsonObject kControlDefaults = {
    {"caption", ""},      {"foreground", ""},      {"background", ""},      {"visible", true},
    {"action", ""},       {"onChange", ""},        {"source", ""},          {"alignment", "left"},
    {"toolTip", ""},      {"accessibleName", ""},  {"borderWidth", 1},      {"borderColour", ""},
    {"text", ""},         {"items", QJsonArray()}, {"multiline", false},    {"readOnly", false},
    {"maxLength", 0},     {"border", true},        {"borderStyle", "none"}, {"shape", "rectangle"},
    {"scrollBars", true}, {"cursor", ""},          {"document", ""},        {"controls", QJsonArray()}};

QJsonObject fontOver(const QJsonObject& over, const QJsonObject& base) {
    QJsonObject f = base;
    for (auto it = over.begin(); it != over.end(); ++it)
        f.insert(it.key(), it.value());
    return f;
}

std::optional<std::pair<QJsonObject, bool>> Styles::find(const QString& name, bool skipOwn) const {
    // An own entry that is not an object counts as absent, and the shared style of that name is
    // used instead. The bool is true for an own style.
    if (!skipOwn && own.value(name).isObject())
        return std::pair{own.value(name).toObject(), true};
    if (shared.value(name).isObject())
        return std::pair{shared.value(name).toObject(), false};
    return std::nullopt;
}

QJsonObject Styles::properties(const QString& name, QString* error, bool skipOwn, int depth) const {
    const auto style = find(name, skipOwn);
    if (!style) {
        *error = QStringLiteral("unknown style \"%1\"").arg(name);
        return {};
    }
    // Depth starts at 0, so a chain may hold 17 styles; a loop ends here instead of recursing
    // without end.
    if (depth > 16) {
        *error = QStringLiteral("style \"%1\" is its own base").arg(name);
        return {};
    }
    QJsonObject props = style->first;
    // Taken out, not just read, so that the key does not end up among the merged properties.
    const QJsonValue base = props.take("style");
    if (base.isUndefined())
        return props;
    if (!base.isString()) {
        *error = QStringLiteral("style \"%1\": key \"style\" must be a string, not %2").arg(name, compactJson(base));
        return {};
    }
    // An own "title" based on "title" would find itself again, so its base is sought among the
    // shared styles only. Once set, this holds for the rest of the chain.
    const bool baseSkipsOwn = skipOwn || (style->second && base.toString() == name);
    QJsonObject merged = properties(base.toString(), error, baseSkipsOwn, depth + 1);
    return layOver(props, merged);
}

QJsonObject Styles::layOver(const QJsonObject& own, QJsonObject base) {
    for (auto it = own.begin(); it != own.end(); ++it) {
        // Own {"size": 14} over {"name": "Arial", "size": 10} gives Arial at 14. If either font is
        // not an object, the own value replaces the base's whole.
        if (it.key() == "font" && it.value().isObject() && base.value("font").isObject())
            base.insert("font", fontOver(it.value().toObject(), base.value("font").toObject()));
        else
            base.insert(it.key(), it.value());
    }
    return base;
}

QJsonObject Styles::expand(const QJsonObject& control, QString* error) const {
    QJsonObject own = control;
    const QJsonValue name = own.take("style");
    if (name.isUndefined())
        return own;
    if (!name.isString()) {
        *error = QStringLiteral("key \"style\" must be a string, not %1").arg(compactJson(name));
        return own;
    }
    return layOver(own, properties(name.toString(), error));
}

}  // namespace velmora::description

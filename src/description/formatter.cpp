#include "description/formatter.h"

#include "description/canonical_json.h"
#include "description/json_content.h"
#include "description/layouts.h"
#include "description/styles.h"

#include <QJsonArray>
#include <QSet>

namespace velmora::description {

namespace {

// `controls` without those named in `names`, with what they hold, at any depth.
QJsonArray withoutControls(const QJsonArray& controls, const QSet<QString>& names) {
    QJsonArray kept;
    for (const QJsonValue& v : controls) {
        QJsonObject c = v.toObject();
        if (names.contains(c.value("name").toString()))
            continue;
        if (c.contains("controls"))
            c.insert("controls", withoutControls(c.value("controls").toArray(), names));
        kept.append(c);
    }
    return kept;
}

// `o` without what equals `inherited`; a font keeps only the parts that differ.
QJsonObject withoutInherited(const QJsonObject& o, const QJsonObject& inherited, const QJsonObject& inheritedFont) {
    QJsonObject result;
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (it.key() == "font" && it.value().isObject()) {
            QJsonObject font;
            const QJsonObject f = it.value().toObject();
            for (auto p = f.begin(); p != f.end(); ++p) {
                if (inheritedFont.value(p.key()) != p.value())
                    font.insert(p.key(), p.value());
            }
            if (!font.isEmpty())
                result.insert("font", font);
        } else if (inherited.value(it.key()) != it.value()) {
            result.insert(it.key(), it.value());
        }
    }
    return result;
}

// Controls without what they inherit from the defaults, their style and the window's font.
// A control that changes one of the window's layout (`layoutControls`) loses only what
// repeats the layout's own keys: a default it states may undo what the layout says.
QJsonArray canonicalControls(const QJsonArray& controls, const QJsonObject& windowFont, const Styles& styles,
                             const QHash<QString, QJsonObject>& layoutControls) {
    QJsonArray result;
    for (const QJsonValue& v : controls) {
        if (!v.isObject()) {
            result.append(v);
            continue;
        }
        const auto fromLayout = layoutControls.constFind(v.toObject().value("name").toString());
        if (fromLayout != layoutControls.constEnd()) {
            QJsonObject c = v.toObject();
            for (auto it = fromLayout->begin(); it != fromLayout->end(); ++it) {
                if (it.key() != "name" && it.key() != "controls" && c.value(it.key()) == it.value())
                    c.remove(it.key());
            }
            if (c.contains("controls"))
                c.insert("controls",
                         canonicalControls(c.value("controls").toArray(), windowFont, styles, layoutControls));
            result.append(c);
            continue;
        }
        QJsonObject inherited = kControlDefaults;
        QJsonObject inheritedFont = windowFont;
        if (v.toObject().value("style").isString()) {
            QString error;
            const QJsonObject style = styles.properties(v.toObject().value("style").toString(), &error);
            inherited = Styles::layOver(style, inherited);
            inheritedFont = fontOver(style.value("font").toObject(), windowFont);
        }
        QJsonObject c = withoutInherited(v.toObject(), inherited, inheritedFont);
        if (c.contains("controls"))
            c.insert("controls", canonicalControls(c.value("controls").toArray(), windowFont, styles, layoutControls));
        result.append(c);
    }
    return result;
}

}  // namespace

Result<QByteArray> formatDescription(const Descriptions& descriptions, const QByteArray& json, const QString& file) {
    const Result<QJsonObject> parsed = parseJsonObject(json, file);
    if (!parsed)
        return Failure{parsed.error()};
    QJsonObject o = *parsed;
    // What the window does not state comes from its layout, if it names one, else from
    // the defaults.
    QJsonObject formDefaults = kFormDefaults;
    QJsonObject fontDefaults = kFontDefaults;
    LayoutInheritance layout;
    if (o.contains("layout")) {
        const Result<QJsonObject> found = readLayout(descriptions.places().contentRoot, o.value("layout").toString(),
                                                     file);
        if (!found)
            return Failure{found.error()};
        // A control the window removes and then adds again under the same name (a button
        // moved out of its frame) is the window's own: it keeps every key it states.
        QSet<QString> removed;
        for (const QJsonValue& name : o.value("remove").toArray())
            removed.insert(name.toString());
        QJsonObject kept = *found;
        kept.insert("controls", withoutControls(kept.value("controls").toArray(), removed));
        layout = layoutInheritance(kept);
        formDefaults = Styles::layOver(layout.windowKeys, formDefaults);
        fontDefaults = fontOver(layout.font, kFontDefaults);
    }
    QJsonObject windowFont = fontDefaults;
    if (o.value("font").isObject())
        windowFont = fontOver(o.value("font").toObject(), fontDefaults);
    const Styles styles{Styles::layOver(o.value("styles").toObject(), layout.styles), descriptions.sharedStyles(),
                        descriptions.sharedStylesFile()};
    o = withoutInherited(o, formDefaults, fontDefaults);
    if (o.value("styles").toObject().isEmpty())
        o.remove("styles");
    if (o.contains("controls"))
        o.insert("controls", canonicalControls(o.value("controls").toArray(), windowFont, styles, layout.controls));
    return canonicalDescription(o);
}

}  // namespace velmora::description

/*
 * Lays a window's description over the layout it names, so that the window states no more than
 * what differs. applyLayout() reads the layout, lets a Merger combine the two and puts the result
 * in the caller's object only when nothing failed. Within the merge removals come first, then
 * additions and changes, each worked on copies of the JSON lists that are stored back at the end.
 * Problems are noted along the way while merging goes on, and are looked at once afterwards.
 * layoutInheritance() takes no window: it sorts a layout's content into what a window would get
 * from it.
 */
#include "description/layouts.h"

#include "description/canonical_json.h"
#include "description/first_error.h"

#include <QFile>
#include <QJsonArray>
#include <QStringList>

namespace velmora::description {

namespace {

// Keys whose values are lists of things named one by one; a window adds to them, or
// replaces the menu as a whole. Every other key a window replaces.
const QStringList kListKeys = {"controls", "styles", "grids", "tables", "menu"};

// Gives an empty string for a value that is no object or whose name is no string, so callers check
// for these where it matters.
QString nameOf(const QJsonValue& v) { return v.toObject().value("name").toString(); }

// `over`'s font parts laid over `base`'s: fonts merge part by part everywhere.
QJsonValue fontValueOver(const QJsonValue& over, const QJsonValue& base) {
    // With an object on both sides the parts are merged: {a: 1, b: 2} under {b: 3} gives {a: 1, b:
    // 3}. Otherwise `over` is taken whole, which also covers a base without any font.
    if (!over.isObject() || !base.isObject())
        return over;
    QJsonObject font = base.toObject();
    const QJsonObject parts = over.toObject();
    for (auto it = parts.begin(); it != parts.end(); ++it)
        font.insert(it.key(), it.value());
    return font;
}

// Flattens the tree into one table by name. A control goes in before its children and insert()
// replaces, so of two controls with one name the later in this order stays. Each stored object
// still holds its own children.
void collectControls(const QJsonArray& list, QHash<QString, QJsonObject>& controls) {
    for (const QJsonValue& v : list) {
        controls.insert(nameOf(v), v.toObject());
        collectControls(v.toObject().value("controls").toArray(), controls);
    }
}

class Merger : public FirstError {
public:
    Merger(QString file, QString layout) : FirstError(std::move(file)), layout_(std::move(layout)) {}

    // `layout` is a copy, so the object read from the file stays as it was. The result is returned
    // even after a failure and may then be half right: ask failed() before using it.
    QJsonObject merge(QJsonObject layout, const QJsonObject& window) {
        QJsonArray controls = layout.value("controls").toArray();
        QJsonArray grids = layout.value("grids").toArray();
        QJsonArray tables = layout.value("tables").toArray();
        // Removal must come before the additions. A window that removes "ok" and also lists a
        // control "ok" then gets a new control, with no key left from the inherited one; in the
        // other order its own would be removed.
        remove(window.value("remove"), controls, grids, tables);
        addControls(controls, window.value("controls").toArray());
        mergeByName(grids, window.value("grids").toArray());
        mergeByName(tables, window.value("tables").toArray());
        for (auto it = window.begin(); it != window.end(); ++it) {
            // "layout" and "remove" are instructions to the merge and must not reach the result;
            // the list keys are handled apart from this loop.
            if (it.key() == "layout" || it.key() == "remove" || kListKeys.contains(it.key()))
                continue;
            layout.insert(it.key(), it.key() == "font" ? fontValueOver(it.value(), layout.value("font")) : it.value());
        }
        // Styles join by name, but a style of the same name is replaced whole, not key by key.
        QJsonObject styles = layout.value("styles").toObject();
        const QJsonObject own = window.value("styles").toObject();
        for (auto it = own.begin(); it != own.end(); ++it)
            styles.insert(it.key(), it.value());
        if (window.contains("menu"))
            layout.insert("menu", window.value("menu"));
        // A top-level collection left empty loses its key altogether, as if neither side had given
        // it.
        const auto set = [&layout](const QString& key, const auto& value) {
            if (value.isEmpty())
                layout.remove(key);
            else
                layout.insert(key, value);
        };
        set("styles", styles);
        set("controls", controls);
        set("grids", grids);
        set("tables", tables);
        return layout;
    }

private:
    // Finds the control named as `entry` in `list`, at any depth, and lays `entry` over it.
    bool overrideIn(QJsonArray& list, const QJsonObject& entry) {
        // Depth first, and the first match ends the search. The control changes where it stands,
        // keeping its parent and its place in the list. Values that are no objects give an empty
        // `c` and are passed over.
        for (qsizetype i = 0; i < list.size(); ++i) {
            QJsonObject c = list[i].toObject();
            if (!c.isEmpty() && nameOf(c) == nameOf(entry)) {
                list[i] = overridden(c, entry);
                return true;
            }
            // value() and toArray() give copies, so a change deep down must be written back at
            // every level on the way up, or it would be lost.
            QJsonArray children = c.value("controls").toArray();
            if (!children.isEmpty() && overrideIn(children, entry)) {
                c.insert("controls", children);
                list[i] = c;
                return true;
            }
        }
        return false;
    }

    // An inherited control with the keys a window gives for it: each replaces the inherited
    // one (a font part by part); its controls join the inherited ones the same way.
    QJsonObject overridden(QJsonObject inherited, const QJsonObject& entry) {
        // Nested entries are looked for only among this control's own descendants: one named as a
        // control elsewhere in the window does not change that one.
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            if (it.key() == "controls") {
                QJsonArray children = inherited.value("controls").toArray();
                addControls(children, it.value().toArray());
                inherited.insert("controls", children);
            } else {
                inherited.insert(it.key(),
                                 it.key() == "font" ? fontValueOver(it.value(), inherited.value("font")) : it.value());
            }
        }
        return inherited;
    }

    // A control named as an inherited one changes it; another is added to `list`. One
    // without a kind or a style of its own can only mean a change.
    void addControls(QJsonArray& list, const QJsonArray& entries) {
        // Entries take effect in order on the growing list, so a later entry can change one added
        // just before it.
        for (const QJsonValue& v : entries) {
            const QJsonObject entry = v.toObject();
            if (!v.isObject() || !entry.value("name").isString()) {
                list.append(v);  // the reader names what is wrong with it
                continue;
            }
            if (overrideIn(list, entry))
                continue;
            // The entry is still appended after the failure; applyLayout() then drops the whole
            // result.
            if (!entry.contains("kind") && !entry.contains("style"))
                fail(QStringLiteral("control \"%1\"").arg(nameOf(entry)),
                     QStringLiteral("layout \"%1\" has no control of this name to change").arg(layout_));
            list.append(entry);
        }
    }

    // Grids and tables are known by their name pattern: a window's entry of the same name
    // changes the inherited one key by key, another is added.
    static void mergeByName(QJsonArray& list, const QJsonArray& entries) {
        // No name is unknown here: what matches nothing is appended, even a value that is no
        // object. A list inside a matching entry is replaced, not joined.
        for (const QJsonValue& v : entries) {
            bool found = false;
            for (qsizetype i = 0; i < list.size() && !found; ++i) {
                if (v.isObject() && nameOf(list[i]) == nameOf(v)) {
                    QJsonObject o = list[i].toObject();
                    const QJsonObject entry = v.toObject();
                    for (auto it = entry.begin(); it != entry.end(); ++it)
                        o.insert(it.key(), it.value());
                    list[i] = o;
                    found = true;
                }
            }
            if (!found)
                list.append(v);
        }
    }

    // Takes out the first match only and returns at once, as the indexes have shifted by then.
    // With `deep` the search goes into child controls; grids and tables are flat. A parent that
    // loses its last child keeps an empty "controls" list.
    static bool removeFrom(QJsonArray& list, const QString& name, bool deep) {
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (nameOf(list[i]) == name) {
                list.removeAt(i);
                return true;
            }
            QJsonObject c = list[i].toObject();
            QJsonArray children = c.value("controls").toArray();
            if (deep && !children.isEmpty() && removeFrom(children, name, deep)) {
                c.insert("controls", children);
                list[i] = c;
                return true;
            }
        }
        return false;
    }

    // "remove": names of inherited controls (with what they hold), grids or tables.
    void remove(const QJsonValue& names, QJsonArray& controls, QJsonArray& grids, QJsonArray& tables) {
        if (names.isUndefined())
            return;
        if (!names.isArray()) {
            fail("window", QStringLiteral("key \"remove\" must be a list of names, not %1").arg(compactJson(names)));
            return;
        }
        for (const QJsonValue& v : names.toArray()) {
            const QString name = v.toString();
            // The chain stops at the first list that has the name, so a control goes before a grid
            // or table named alike. Each name removes one thing: ["a", "a"] fails at the second
            // "a" if only one thing is called that.
            if (!v.isString())
                fail("window", QStringLiteral("key \"remove\": %1 is not a name").arg(compactJson(v)));
            else if (!removeFrom(controls, name, true) && !removeFrom(grids, name, false) &&
                     !removeFrom(tables, name, false))
                fail("window", QStringLiteral("key \"remove\": layout \"%1\" has no control, grid or table \"%2\"")
                                   .arg(layout_, name));
        }
    }

    QString layout_;
};

}  // namespace

QString layoutFile(const QString& contentRoot, const QString& name) {
    return contentRoot + "/forms/layouts/" + name + ".json";
}

// `file` is the window's file and appears only in the message for an unknown layout; errors inside
// the layout name its own path. A name with a slash is refused, so that it cannot point into
// another folder.
Result<QJsonObject> readLayout(const QString& contentRoot, const QString& name, const QString& file) {
    const QString path = layoutFile(contentRoot, name);
    if (name.isEmpty() || name.contains('/') || !QFile::exists(path))
        return Failure{QStringLiteral("%1: window: unknown layout \"%2\" (no file %3)").arg(file, name, path)};
    Result<QJsonObject> layout = readJsonObject(path);
    // Layouts do not build on one another. merge() relies on this: it keeps the layout's keys, so
    // either of these two would end up in the merged description.
    if (layout && (layout->contains("layout") || layout->contains("remove")))
        return Failure{
            QStringLiteral("%1: a layout names no layout and removes nothing: it is what windows change").arg(path)};
    return layout;
}

// Does nothing for a window without a layout. On failure `description` is untouched; on success it
// has neither "layout" nor "remove", so a second call changes nothing.
Outcome applyLayout(QJsonObject& description, const QString& file, const QString& contentRoot) {
    const QJsonValue name = description.value("layout");
    if (name.isUndefined()) {
        if (!description.contains("remove"))
            return {};
        return Failure{QStringLiteral("%1: window: key \"remove\" without a layout to remove from").arg(file)};
    }
    if (!name.isString())
        return Failure{
            QStringLiteral("%1: window: key \"layout\" must be a string, not %2").arg(file, compactJson(name))};
    const Result<QJsonObject> layout = readLayout(contentRoot, name.toString(), file);
    if (!layout)
        return Failure{layout.error()};
    Merger merger(file, name.toString());
    QJsonObject merged = merger.merge(*layout, description);
    // merge() has no failure result of its own, so this check is what keeps a faulty merge from
    // the caller.
    if (merger.failed())
        return Failure{merger.error()};
    description = merged;
    return {};
}

LayoutInheritance layoutInheritance(const QJsonObject& layout) {
    LayoutInheritance inherited;
    // Sorted by how a window overrides each key: the font by parts, the menu and plain keys as a
    // whole, styles and controls by name. Grids and tables are left out.
    for (auto it = layout.begin(); it != layout.end(); ++it) {
        if (it.key() == "font")
            inherited.font = it.value().toObject();
        else if (it.key() == "menu" || !kListKeys.contains(it.key()))
            inherited.windowKeys.insert(it.key(), it.value());
    }
    inherited.styles = layout.value("styles").toObject();
    collectControls(layout.value("controls").toArray(), inherited.controls);
    return inherited;
}

}  // namespace velmora::description

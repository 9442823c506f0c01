/*
 * Reads window descriptions from JSON and turns them into specs, or into one error message.
 * loadFormSpec reads the file and passes its bytes to parseFormSpec, which drives a Reader over
 * the window's keys and, recursively, over its controls. The Reader remembers the first error
 * while its methods go on returning fallback values, so parseFormSpec can read straight through
 * and check for failure once at the end. resolveFormSpec is a separate later step that merges
 * fonts, parses actions and fills in defaults. formSpecPath maps a window name to its resource
 * path.
 */
#include "form_description.h"

#include "design_scaler.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <algorithm>

namespace velmora {

// The tests ask whether a part was given, not what it holds, so an explicit bold of false still
// switches off a bold base. With a base of Arial, 12, bold and a font that gives just size 9, the
// result is Arial, 9, bold.
FontSpec FontSpec::over(const FontSpec& base) const {
    FontSpec f = base;
    if (name) f.name = name;
    if (size) f.size = size;
    if (bold) f.bold = bold;
    if (italic) f.italic = italic;
    if (underline) f.underline = underline;
    return f;
}

namespace {

// These sets decide what onlyKnownKeys accepts. A new key has to be added here as well as read in
// the matching Reader method or in parseFormSpec; otherwise descriptions that use it are rejected.
const QSet<QString> kFormKeys = {"name", "caption", "client", "background", "font", "state", "fixedSize",
                                 "position", "load", "guard", "escape", "onLoad", "menu", "controls"};
const QSet<QString> kControlKeys = {"kind", "name", "rect", "caption", "font", "foreground", "background",
                                    "visible", "action", "source", "alignment", "toolTip", "borderWidth",
                                    "borderColour", "text", "items", "multiline", "readOnly", "border",
                                    "cursor", "document", "onChange", "controls"};
const QSet<QString> kMenuKeys = {"name", "caption", "action"};
const QSet<QString> kFontKeys = {"name", "size", "bold", "italic", "underline"};
const QSet<QString> kKinds = {"label", "button", "frame", "picture", "shape", "line", "text", "list",
                               "combo", "richtext", "scrollbar", "check", "option"};

// Collects the first error and lets parsing stop there.
class Reader {
public:
    explicit Reader(QString file) : file_(std::move(file)) {}
    bool failed() const { return !error_.isEmpty(); }
    QString error() const { return error_; }

    // Later errors are dropped, because they are often consequences of the first. Returns false so
    // that a checking method can report and return in one statement. The three texts are filled in
    // by a single arg call, so a "%1" inside a key or file name is not replaced in turn.
    bool fail(const QString& where, const QString& what) {
        if (error_.isEmpty())
            error_ = QStringLiteral("%1: %2: %3").arg(file_, where, what);
        return false;
    }

    // Stops at the first unknown key. Callers here ignore the result, since the error is already
    // recorded in the Reader.
    bool onlyKnownKeys(const QJsonObject& o, const QSet<QString>& known, const QString& where) {
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (!known.contains(it.key()))
                return fail(where, QStringLiteral("unknown key \"%1\"").arg(it.key()));
        }
        return true;
    }

    // A missing optional key and an empty string both come back as an empty string. The required
    // flag checks presence alone, so a required key with the value "" passes.
    QString string(const QJsonObject& o, const QString& key, const QString& where, bool required = false) {
        const QJsonValue v = o.value(key);
        if (v.isUndefined()) {
            if (required)
                fail(where, QStringLiteral("missing key \"%1\"").arg(key));
            return {};
        }
        if (!v.isString())
            fail(where, QStringLiteral("key \"%1\" must be a string").arg(key));
        return v.toString();
    }

    // Absence gives nullopt, which lets the caller choose the default or, in a font, leave the
    // part to the window's font. A JSON null is not absence: it counts as a value of the wrong
    // type and is an error.
    std::optional<bool> boolean(const QJsonObject& o, const QString& key, const QString& where) {
        const QJsonValue v = o.value(key);
        if (v.isUndefined())
            return std::nullopt;
        if (!v.isBool()) {
            fail(where, QStringLiteral("key \"%1\" must be true or false").arg(key));
            return std::nullopt;
        }
        return v.toBool();
    }

    std::optional<double> number(const QJsonObject& o, const QString& key, const QString& where) {
        const QJsonValue v = o.value(key);
        if (v.isUndefined())
            return std::nullopt;
        if (!v.isDouble()) {
            fail(where, QStringLiteral("key \"%1\" must be a number").arg(key));
            return std::nullopt;
        }
        return v.toDouble();
    }

    // An invalid QColor means the key was not given, and code that applies colours tests for that.
    // Text that is present but cannot be parsed is an error, so a misspelt colour is not mistaken
    // for a missing one.
    QColor colour(const QJsonObject& o, const QString& key, const QString& where) {
        const QString text = string(o, key, where);
        if (text.isEmpty())
            return {};
        const QColor c = parseColour(text);
        if (!c.isValid())
            fail(where, QStringLiteral("key \"%1\" is not a colour: %2").arg(key, text));
        return c;
    }

    // A list of `count` whole numbers.
    QList<int> integers(const QJsonObject& o, const QString& key, int count, const QString& where,
                        bool required) {
        const QJsonValue v = o.value(key);
        if (v.isUndefined()) {
            if (required)
                fail(where, QStringLiteral("missing key \"%1\"").arg(key));
            return {};
        }
        const QJsonArray a = v.toArray();
        QList<int> values;
        for (const QJsonValue& e : a) {
            if (e.isDouble() && e.toDouble() == double(e.toInt()))
                values.append(e.toInt());
        }
        // Both sizes are compared, since skipped entries leave no trace in the values. With a
        // count of 2, [1, 2, "x"] yields two good numbers but has three entries, and is refused.
        if (!v.isArray() || values.size() != count || a.size() != count) {
            fail(where, QStringLiteral("key \"%1\" must be %2 whole numbers").arg(key).arg(count));
            return {};
        }
        return values;
    }

    FontSpec font(const QJsonObject& o, const QString& where) {
        FontSpec f;
        const QJsonValue v = o.value("font");
        if (v.isUndefined())
            return f;
        if (!v.isObject()) {
            fail(where, "key \"font\" must be an object");
            return f;
        }
        const QJsonObject fo = v.toObject();
        const QString at = where + " font";
        onlyKnownKeys(fo, kFontKeys, at);
        // The name is set just when the key exists. Otherwise string() would store an empty name
        // as if it had been given, and over() would lay it over the window's font name.
        if (fo.contains("name"))
            f.name = string(fo, "name", at);
        f.size = number(fo, "size", at);
        f.bold = boolean(fo, "bold", at);
        f.italic = boolean(fo, "italic", at);
        f.underline = boolean(fo, "underline", at);
        return f;
    }

    // Reads the list of a window or of a container control; control() calls back here for nested
    // lists. The set of names is passed by reference through all levels, so a name must be unique
    // in the whole window, not just among its siblings.
    QList<ControlSpec> controls(const QJsonObject& o, const QString& where, QSet<QString>& names) {
        QList<ControlSpec> result;
        const QJsonValue v = o.value("controls");
        if (v.isUndefined())
            return result;
        if (!v.isArray()) {
            fail(where, "key \"controls\" must be a list");
            return result;
        }
        const QJsonArray list = v.toArray();
        // Stops after the first error, including one found in a nested list, as later entries
        // could not change the message.
        for (qsizetype i = 0; i < list.size() && !failed(); ++i) {
            if (!list[i].isObject()) {
                fail(where, QStringLiteral("control %1 must be an object").arg(i + 1));
                break;
            }
            result.append(control(list[i].toObject(), QStringLiteral("control %1").arg(i + 1), names));
        }
        return result;
    }

    ControlSpec control(const QJsonObject& o, const QString& position, QSet<QString>& names) {
        ControlSpec c;
        c.raw = o;
        c.name = string(o, "name", position, true);
        // Errors name the control once its name is known. Before that, they give its position in
        // its own list, counted from 1.
        const QString where = c.name.isEmpty() ? position : QStringLiteral("control \"%1\"").arg(c.name);
        if (!c.name.isEmpty() && names.contains(c.name))
            fail(where, "name used twice");
        names.insert(c.name);
        onlyKnownKeys(o, kControlKeys, where);
        c.kind = string(o, "kind", where, true);
        if (!failed() && !kKinds.contains(c.kind))
            fail(where, QStringLiteral("unknown kind \"%1\"").arg(c.kind));
        const QList<int> r = integers(o, "rect", 4, where, true);
        // An empty list means that integers() has already recorded an error, so the indexing is
        // skipped and the rectangle stays null.
        if (r.size() == 4)
            c.rect = QRect(r[0], r[1], r[2], r[3]);
        c.caption = string(o, "caption", where);
        c.font = font(o, where);
        c.foreground = colour(o, "foreground", where);
        c.background = colour(o, "background", where);
        c.visible = boolean(o, "visible", where).value_or(true);
        c.action = string(o, "action", where);
        c.onChange = string(o, "onChange", where);
        c.source = string(o, "source", where);
        c.alignment = string(o, "alignment", where);
        c.toolTip = string(o, "toolTip", where);
        // The conversion drops any fraction, so 1.9 becomes 1. A zero or negative width is
        // accepted here; ShapeWidget raises it to 1 when it is built.
        c.borderWidth = int(number(o, "borderWidth", where).value_or(1));
        c.borderColour = colour(o, "borderColour", where);
        c.text = string(o, "text", where);
        c.items = strings(o, "items", where);
        c.multiline = boolean(o, "multiline", where).value_or(false);
        c.readOnly = boolean(o, "readOnly", where).value_or(false);
        c.border = boolean(o, "border", where).value_or(true);
        c.cursor = string(o, "cursor", where);
        c.document = string(o, "document", where);
        // Children are read for any kind of control, not just frames.
        c.controls = controls(o, where, names);
        return c;
    }

    QStringList strings(const QJsonObject& o, const QString& key, const QString& where) {
        const QJsonValue v = o.value(key);
        if (v.isUndefined())
            return {};
        QStringList result;
        const QJsonArray a = v.toArray();
        for (const QJsonValue& e : a)
            result.append(e.toString());
        // Entries that are not strings were appended as empty text above, so the list has to be
        // checked as a whole here. An empty list is valid.
        if (!v.isArray() || std::any_of(a.begin(), a.end(), [](const QJsonValue& e) { return !e.isString(); }))
            fail(where, QStringLiteral("key \"%1\" must be a list of strings").arg(key));
        return result;
    }

    QList<MenuSpec> menu(const QJsonObject& o) {
        QList<MenuSpec> result;
        const QJsonValue v = o.value("menu");
        if (v.isUndefined())
            return result;
        if (!v.isArray()) {
            fail("window", "key \"menu\" must be a list");
            return result;
        }
        const QJsonArray list = v.toArray();
        for (qsizetype i = 0; i < list.size(); ++i) {
            // An entry that is not an object turns into an empty one, so it is reported as missing
            // its "name" key.
            const QJsonObject m = list[i].toObject();
            const QString where = QStringLiteral("menu entry %1").arg(i + 1);
            onlyKnownKeys(m, kMenuKeys, where);
            // Braced initialisers are evaluated from left to right, so when both required keys are
            // missing the error names "name".
            result.append({string(m, "name", where, true), string(m, "caption", where, true),
                           string(m, "action", where)});
        }
        return result;
    }

private:
    QString file_;
    QString error_;
};

}  // namespace

// Malformed JSON and a top level that is not an object are refused before the Reader starts. After
// that, the order of the reads decides which of several mistakes is reported.
FormSpecResult parseFormSpec(const QByteArray& json, const QString& file) {
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return {std::nullopt, QStringLiteral("%1: not valid JSON at offset %2: %3")
                                  .arg(file).arg(parseError.offset).arg(parseError.errorString())};
    if (!doc.isObject())
        return {std::nullopt, QStringLiteral("%1: the description must be an object").arg(file)};

    const QJsonObject o = doc.object();
    Reader r(file);
    FormSpec spec;
    spec.file = file;
    spec.raw = o;
    r.onlyKnownKeys(o, kFormKeys, "window");
    spec.name = r.string(o, "name", "window", true);
    spec.caption = r.string(o, "caption", "window");
    const QList<int> client = r.integers(o, "client", 2, "window", true);
    if (client.size() == 2)
        spec.client = QSize(client[0], client[1]);
    spec.background = r.colour(o, "background", "window");
    spec.font = r.font(o, "window");
    const QString state = r.string(o, "state", "window");
    if (!state.isEmpty() && state != "normal" && state != "maximized")
        r.fail("window", "key \"state\" must be \"normal\" or \"maximized\"");
    spec.maximized = state == "maximized";
    spec.fixedSize = r.boolean(o, "fixedSize", "window").value_or(false);
    spec.position = r.string(o, "position", "window");
    // The default is filled in before the check below, so position is never empty in a spec that
    // is returned.
    if (spec.position.isEmpty())
        spec.position = "design";
    if (spec.position != "design" && spec.position != "center")
        r.fail("window", "key \"position\" must be \"design\" or \"center\"");
    spec.load = r.string(o, "load", "window");
    if (!spec.load.isEmpty() && spec.load != "A" && spec.load != "B" && spec.load != "C")
        r.fail("window", "key \"load\" must be \"A\", \"B\" or \"C\"");
    spec.guardMs = int(r.number(o, "guard", "window").value_or(0));
    spec.escape = r.boolean(o, "escape", "window").value_or(false);
    spec.onLoad = r.string(o, "onLoad", "window");
    spec.menu = r.menu(o);
    // Starts empty for each window and does not contain the window's own name, so a control may
    // share it.
    QSet<QString> names;
    spec.controls = r.controls(o, "window", names);
    // The values gathered after an error are fallbacks, so the whole spec is dropped here rather
    // than returned in part.
    if (r.failed())
        return {std::nullopt, r.error()};
    return {std::move(spec), {}};
}

FormSpecResult loadFormSpec(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, QStringLiteral("%1: cannot be read: %2").arg(path, file.errorString())};
    return parseFormSpec(file.readAll(), path);
}

namespace {

// The fallbacks are the initial values of ResolvedFont, so changing a default there changes what a
// font with missing parts resolves to.
ResolvedFont resolveFont(const FontSpec& f) {
    ResolvedFont r;
    r.name = f.name.value_or(r.name);
    r.size = f.size.value_or(r.size);
    r.bold = f.bold.value_or(r.bold);
    r.italic = f.italic.value_or(r.italic);
    r.underline = f.underline.value_or(r.underline);
    return r;
}

// Nested controls are resolved against the window's font too, not that of their container, which
// matches how buildControls picks fonts.
ResolvedControl resolveControl(const ControlSpec& c, const FontSpec& windowFont) {
    ResolvedControl r;
    r.kind = c.kind;
    r.name = c.name;
    r.rect = c.rect;
    r.caption = c.caption;
    r.font = resolveFont(c.font.over(windowFont));
    r.foreground = c.foreground;
    r.background = c.background;
    r.visible = c.visible;
    r.action = Action::parse(c.action);
    r.onChange = Action::parse(c.onChange);
    r.source = c.source;
    // An empty alignment keeps the initial value of ResolvedControl.
    r.alignment = c.alignment.isEmpty() ? r.alignment : c.alignment;
    r.toolTip = c.toolTip;
    r.borderWidth = c.borderWidth;
    r.borderColour = c.borderColour;
    r.text = c.text;
    r.items = c.items;
    r.multiline = c.multiline;
    r.readOnly = c.readOnly;
    r.border = c.border;
    r.cursor = c.cursor;
    r.document = c.document;
    for (const ControlSpec& child : c.controls)
        r.controls.append(resolveControl(child, windowFont));
    return r;
}

}  // namespace

// Expects a spec that parseFormSpec accepted and reports no errors itself. The raw JSON objects
// are not carried over.
ResolvedForm resolveFormSpec(const FormSpec& spec) {
    ResolvedForm r;
    r.file = spec.file;
    r.name = spec.name;
    r.caption = spec.caption;
    r.client = spec.client;
    r.background = spec.background;
    r.font = resolveFont(spec.font);
    r.maximized = spec.maximized;
    r.fixedSize = spec.fixedSize;
    r.position = spec.position;
    // The letters stand for sets of steps: "A" is both corner and placement, in that order, "B"
    // placement alone and "C" corner alone. An empty value leaves the list as ResolvedForm
    // initialises it.
    if (spec.load == "A")
        r.load = {"corner", "placement"};
    else if (spec.load == "B")
        r.load = {"placement"};
    else if (spec.load == "C")
        r.load = {"corner"};
    r.guardMs = spec.guardMs;
    r.escape = spec.escape;
    r.onLoad = Action::parse(spec.onLoad);
    for (const MenuSpec& m : spec.menu)
        r.menu.append({m.name, m.caption, Action::parse(m.action)});
    for (const ControlSpec& c : spec.controls)
        r.controls.append(resolveControl(c, spec.font));
    return r;
}

// The index is built on the first call and kept for the rest of the run, so resources registered
// later are not found. Keys are file names without folder and last extension:
// ":/forms/pages/frmMenu.json" is found as "frmMenu". Base names therefore have to be unique
// across subfolders, because a second insert replaces the first. An unknown name gives an empty
// string, which buildFormNamed tests for.
QString formSpecPath(const QString& name) {
    static const QHash<QString, QString> index = [] {
        QHash<QString, QString> paths;
        QDirIterator it(":/forms", {"*.json"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            paths.insert(QFileInfo(path).completeBaseName(), path);
        }
        return paths;
    }();
    return index.value(name);
}

}  // namespace velmora

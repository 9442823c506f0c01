/*
 * Turns JSON values into bytes whose layout follows from the values and the key order alone, so
 * that checkContent() can compare its result with a file byte for byte. The public functions hand
 * a top-level object to writeTop(), which lays out one key per line and lets a callback choose
 * between nested controls, one element per line, or a single line. These layouts all end in
 * writeCompact(), which recurses through nested values. The writers append to one shared buffer,
 * and sorted keys take their places from the thread's current `order`.
 */
#include "description/canonical_json.h"

#include <QJsonArray>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace velmora::description {

namespace {

// The reading order of every key we write. A key that belongs to several kinds of object
// ("name", "caption", "text") has one place that reads well in all of them.
const QStringList kKeyOrder = {
    // rows of data tables lead with what they are about
    "entry",
    "key",
    "label",
    "heading",
    "replacement",
    "title",
    // control (and style) and window
    "kind",
    "name",
    "style",
    "layout",
    "data",
    "rect",
    "caption",
    "client",
    "font",
    "foreground",
    "background",
    "state",
    "fixedSize",
    "minMaxButtons",
    "minimizeButton",
    "position",
    "load",
    "guard",
    "escape",
    "onLoad",
    "tabOrder",
    "visible",
    "action",
    "onChange",
    "source",
    "alignment",
    "toolTip",
    "accessibleName",
    "borderWidth",
    "borderColour",
    "text",
    "items",
    "multiline",
    "readOnly",
    "maxLength",
    "border",
    "borderStyle",
    "shape",
    "scrollBars",
    "cursor",
    "document",
    "tabStops",
    "scroll",
    "frame",
    "step",
    "smallChange",
    "largeChange",
    // font
    "size",
    "bold",
    "italic",
    "underline",
    // grid and table: where they go and their geometry before what fills them
    "parent",
    "columns",
    "counts",
    "left",
    "top",
    "pitch",
    "rowHeight",
    "cell",
    "span",
    "fill",
    "rowStyles",
    "columnStyles",
    "rows",
    // print list entries: what is printed before the caption, then what follows it
    "prefix",
    "breaks",
    // action
    "verb",
    "target",
    "args",
    // data tables
    "keys",
    "add",
    "remove",
    "counters",
    "entries",
    "lines",
    "lists",
    // lists of things, last
    "menu",
    "printList",
    "styles",
    "grids",
    "tables",
    "controls",
};

// The key order in use: the canonical one unless a caller asks for its own.
thread_local const QStringList* order = &kKeyOrder;

// A key missing from the list gets the list's size, one past the last real index, so it sorts
// behind the known keys.
int rank(const QString& key) {
    const qsizetype i = order->indexOf(key);
    return i < 0 ? int(order->size()) : int(i);
}

QStringList orderedKeys(const QJsonObject& o) {
    QStringList keys = o.keys();
    // Unknown keys share one rank, so the alphabetical comparison settles their order: with
    // "zeta", "name" and "alpha" the result is "name", "alpha", "zeta".
    std::stable_sort(keys.begin(), keys.end(), [](const QString& a, const QString& b) {
        const int ra = rank(a), rb = rank(b);
        return ra != rb ? ra < rb : a < b;
    });
    return keys;
}

void writeString(QByteArray& out, const QString& s) {
    out += '"';
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        switch (u) {
        case u'"': out += "\\\""; break;
        case u'\\': out += "\\\\"; break;
        case u'\n': out += "\\n"; break;
        case u'\r': out += "\\r"; break;
        case u'\t': out += "\\t"; break;
        case u'\b': out += "\\b"; break;
        case u'\f': out += "\\f"; break;
        default:
            if (u < 0x20)
                out += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0')).toLatin1();
            else
                out += QString(c).toUtf8();
        }
    }
    out += '"';
}

// The bound keeps the cast well within qint64 and every whole number below it exact in a double.
// So 3.0 gives "3", 0.5 gives "0.5", and 1e15 already takes the other branch.
void writeNumber(QByteArray& out, double d) {
    if (std::floor(d) == d && std::fabs(d) < 1e15)
        out += QByteArray::number(qint64(d));
    else
        out += QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
}

void writeCompact(QByteArray& out, const QJsonValue& v);

// Writes no braces and takes the keys from the caller, so that writeControls() can hold one member
// back and append it in its own layout. The keys must exist in `o`: a missing one would leave
// nothing after its colon.
void writeMembers(QByteArray& out, const QJsonObject& o, const QStringList& keys) {
    bool first = true;
    for (const QString& key : keys) {
        if (!first)
            out += ", ";
        first = false;
        writeString(out, key);
        out += ": ";
        writeCompact(out, o.value(key));
    }
}

void writeCompact(QByteArray& out, const QJsonValue& v) {
    switch (v.type()) {
    case QJsonValue::Null: out += "null"; break;
    case QJsonValue::Bool: out += v.toBool() ? "true" : "false"; break;
    case QJsonValue::Double: writeNumber(out, v.toDouble()); break;
    case QJsonValue::String: writeString(out, v.toString()); break;
    case QJsonValue::Array: {
        out += '[';
        const QJsonArray a = v.toArray();
        for (qsizetype i = 0; i < a.size(); ++i) {
            if (i > 0)
                out += ", ";
            writeCompact(out, a[i]);
        }
        out += ']';
        break;
    }
    case QJsonValue::Object: {
        out += '{';
        const QJsonObject o = v.toObject();
        writeMembers(out, o, orderedKeys(o));
        out += '}';
        break;
    }
    // An undefined value has no JSON form and adds nothing to the output.
    case QJsonValue::Undefined: break;
    }
}

QByteArray indent(int level) { return QByteArray(2 * level, ' '); }

// Controls one per line; a control with controls of its own opens a list that its
// children fill, one level deeper.
void writeControls(QByteArray& out, const QJsonArray& controls, int level) {
    out += '[';
    if (controls.isEmpty()) {
        out += ']';
        return;
    }
    out += '\n';
    for (qsizetype i = 0; i < controls.size(); ++i) {
        out += indent(level + 1);
        const QJsonObject c = controls[i].toObject();
        const QJsonArray children = c.value("controls").toArray();
        // An entry that is no object, or whose "controls" is absent, empty or not an array, is
        // written whole from the original value, so nothing of it is lost.
        if (!controls[i].isObject() || children.isEmpty()) {
            writeCompact(out, controls[i]);
        } else {
            QStringList keys = orderedKeys(c);
            // The children are taken out of the sorted keys and written last, behind even unknown
            // keys and whatever the key order in use says.
            keys.removeAll("controls");
            out += '{';
            writeMembers(out, c, keys);
            out += keys.isEmpty() ? "\"controls\": " : ", \"controls\": ";
            // At level 1 a control starts after 4 blanks; its children, written at level 2, start
            // after 6, and their closing bracket returns to 4.
            writeControls(out, children, level + 1);
            out += '}';
        }
        out += i + 1 < controls.size() ? ",\n" : "\n";
    }
    out += indent(level) + ']';
}

// A list or an object with one element per line.
void writeLines(QByteArray& out, const QJsonValue& v, int level) {
    if (v.isArray()) {
        const QJsonArray a = v.toArray();
        if (a.isEmpty()) {
            out += "[]";
            return;
        }
        out += "[\n";
        for (qsizetype i = 0; i < a.size(); ++i) {
            out += indent(level + 1);
            writeCompact(out, a[i]);
            out += i + 1 < a.size() ? ",\n" : "\n";
        }
        out += indent(level) + ']';
        return;
    }
    // Callers pass only arrays or objects; another type would turn into an empty object here and
    // lose its value.
    const QJsonObject o = v.toObject();
    if (o.isEmpty()) {
        out += "{}";
        return;
    }
    out += "{\n";
    // These keys are names chosen by the content, such as style names, so they stay in the
    // alphabetical order of keys(). Ranking them would move a style that happens to be called
    // "font". The members inside each value are still ranked by writeCompact().
    const QStringList keys = o.keys();
    for (qsizetype i = 0; i < keys.size(); ++i) {
        out += indent(level + 1);
        writeString(out, keys[i]);
        out += ": ";
        writeCompact(out, o.value(keys[i]));
        out += i + 1 < keys.size() ? ",\n" : "\n";
    }
    out += indent(level) + '}';
}

// The callback gets the key as well as the value, so the layout can depend on either. It writes at
// level 1, since the keys stand one indent deep.
template <typename WriteValue>
QByteArray writeTop(const QJsonObject& o, WriteValue writeValue) {
    QByteArray out = "{\n";
    const QStringList keys = orderedKeys(o);
    for (qsizetype i = 0; i < keys.size(); ++i) {
        out += indent(1);
        writeString(out, keys[i]);
        out += ": ";
        writeValue(out, keys[i], o.value(keys[i]));
        out += i + 1 < keys.size() ? ",\n" : "\n";
    }
    out += "}\n";
    return out;
}

}  // namespace

QByteArray compactJson(const QJsonValue& value) {
    QByteArray out;
    writeCompact(out, value);
    return out;
}

// Lends `keyOrder` to rank() through the thread's pointer for the length of the call, then puts
// the previous order back, so later calls on this thread are unaffected.
QByteArray canonicalDescription(const QJsonObject& description, const QStringList& keyOrder) {
    const QStringList* previous = order;
    order = &keyOrder;
    QByteArray out = canonicalDescription(description);
    order = previous;
    return out;
}

// Each special layout also requires the expected type; a "menu" that is no array falls through to
// one line with its value intact. Only top-level keys are matched here.
QByteArray canonicalDescription(const QJsonObject& description) {
    return writeTop(description, [](QByteArray& out, const QString& key, const QJsonValue& v) {
        if (key == "controls" && v.isArray())
            writeControls(out, v.toArray(), 1);
        else if ((key == "menu" || key == "printList" || key == "grids" || key == "tables" || key == "windows") &&
                 v.isArray())
            writeLines(out, v, 1);
        else if (key == "styles" && v.isObject())
            writeLines(out, v, 1);
        else
            writeCompact(out, v);
    });
}

QByteArray canonicalData(const QJsonObject& data) {
    return writeTop(data, [](QByteArray& out, const QString&, const QJsonValue& v) {
        if (v.isArray())
            writeLines(out, v, 1);
        else
            writeCompact(out, v);
    });
}

}  // namespace velmora::description

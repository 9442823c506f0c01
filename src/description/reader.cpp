#include "description/reader.h"

#include "description/canonical_json.h"
#include "description/colour.h"
#include "description/first_error.h"
#include "description/grids.h"
#include "description/json_content.h"
#include "description/layouts.h"
#include "description/styles.h"
#include "description/texts.h"
#include "description/topic_document_store.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

#include <algorithm>
#include <map>

namespace velmora::description {

namespace {

const QStringList kFormKeys = {"caption",   "client",         "background", "font",   "state",
                               "fixedSize", "minimizeButton", "position",   "load",   "guard",
                               "escape",    "onLoad",         "menu",       "styles", "controls"};
const QStringList kControlKeys = {
    "kind",      "name",     "style",  "rect",        "caption", "font",        "foreground",   "background", "visible",
    "action",    "onChange", "source", "alignment",   "toolTip", "borderWidth", "borderColour", "text",       "items",
    "multiline", "readOnly", "border", "borderStyle", "scroll",  "cursor",      "document",     "controls"};
// What a style may set: any property of a control but its name and its controls.
const QStringList kStyleKeys = {"kind",       "style",       "rect",         "caption",  "font",   "foreground",
                                "background", "visible",     "action",       "onChange", "source", "alignment",
                                "toolTip",    "borderWidth", "borderColour", "text",     "items",  "multiline",
                                "readOnly",   "border",      "borderStyle",  "scroll",   "cursor", "document"};
const QSet<QString> kMenuKeys = {"name", "caption", "action"};
const QSet<QString> kFontKeys = {"name", "size", "bold", "italic", "underline"};
const QSet<QString> kKinds = {"label", "button", "frame",    "picture",   "shape", "line",   "text",
                              "list",  "combo",  "richtext", "scrollbar", "check", "option", "datacontrol"};
const QStringList kLoadSteps = {"corner", "placement"};

// Collects the first error; reading stops being useful after it.
class Reader : public FirstError {
public:
    Reader(const Descriptions& descriptions, Styles styles, QString file, WindowTexts texts)
        : FirstError(std::move(file)),
          descriptions_(descriptions),
          styles_(std::move(styles)),
          texts_(std::move(texts)) {}

    bool boolean(const QJsonObject& o, const QString& key, const QString& where, bool fallback) {
        const QJsonValue v = o.value(key);
        if (v.isUndefined())
            return fallback;
        if (!v.isBool())
            fail(where, QStringLiteral("key \"%1\" must be true or false, not %2").arg(key, compactJson(v)));
        return v.toBool();
    }

    double number(const QJsonObject& o, const QString& key, const QString& where, double fallback) {
        const QJsonValue v = o.value(key);
        if (v.isUndefined())
            return fallback;
        if (!v.isDouble())
            fail(where, QStringLiteral("key \"%1\" must be a number, not %2").arg(key, compactJson(v)));
        return v.toDouble();
    }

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
    QList<int> integers(const QJsonObject& o, const QString& key, int count, const QString& where) {
        const QJsonValue v = o.value(key);
        if (v.isUndefined()) {
            fail(where, QStringLiteral("missing key \"%1\"").arg(key));
            return {};
        }
        const QJsonArray a = v.toArray();
        QList<int> values;
        for (const QJsonValue& e : a) {
            if (e.isDouble() && e.toDouble() == double(e.toInt()))
                values.append(e.toInt());
        }
        if (!v.isArray() || values.size() != count || a.size() != count) {
            fail(where,
                 QStringLiteral("key \"%1\" must be %2 whole numbers, not %3").arg(key).arg(count).arg(compactJson(v)));
            return {};
        }
        return values;
    }

    QStringList strings(const QJsonObject& o, const QString& key, const QString& where) {
        const QJsonValue v = o.value(key);
        if (v.isUndefined())
            return {};
        QStringList result;
        const QJsonArray a = v.toArray();
        for (const QJsonValue& e : a)
            result.append(e.toString());
        if (!v.isArray() || std::any_of(a.begin(), a.end(), [](const QJsonValue& e) { return !e.isString(); }))
            fail(where, QStringLiteral("key \"%1\" must be a list of strings, not %2").arg(key, compactJson(v)));
        return result;
    }

    // The font parts `o` gives, checked.
    QJsonObject fontParts(const QJsonObject& o, const QString& where) {
        const QJsonValue v = o.value("font");
        if (v.isUndefined())
            return {};
        if (!v.isObject()) {
            fail(where, QStringLiteral("key \"font\" must be an object, not %1").arg(compactJson(v)));
            return {};
        }
        const QJsonObject f = v.toObject();
        const QString at = where + " font";
        for (auto it = f.begin(); it != f.end(); ++it) {
            if (!kFontKeys.contains(it.key()))
                fail(at, QStringLiteral("unknown key \"%1\"").arg(it.key()));
        }
        string(f, "name", at);
        number(f, "size", at, 0);
        for (const char* key : {"bold", "italic", "underline"})
            boolean(f, key, at, false);
        return f;
    }

    ResolvedFont font(const QJsonObject& f) {
        ResolvedFont r;
        r.name = f.value("name").toString(r.name);
        r.size = f.value("size").toDouble(r.size);
        r.bold = f.value("bold").toBool(r.bold);
        r.italic = f.value("italic").toBool(r.italic);
        r.underline = f.value("underline").toBool(r.underline);
        return r;
    }

    Action action(const QJsonObject& o, const QString& key, const QString& where) {
        const Action a = Action::parse(string(o, key, where));
        if (!a.isEmpty())
            actions_.append({where, key, a});
        return a;
    }

    // A resource a description names (":/pictures/x.svg") exists in the content.
    void resource(const QJsonObject& o, const QString& key, const QString& where) {
        const QString path = string(o, key, where);
        if (path.isEmpty() || failed())
            return;
        if (!path.startsWith(QLatin1String(":/")) || !QFile::exists(descriptions_.places().contentRoot + path.mid(1)))
            fail(where, QStringLiteral("key \"%1\": no resource %2").arg(key, path));
    }

    // A label's border: "none" (the default) or "single", a thin line around the label.
    QString borderStyle(const QJsonObject& o, const QString& where) {
        const QString style = string(o, "borderStyle", where);
        if (style.isEmpty())
            return QStringLiteral("none");
        if (style != QLatin1String("none") && style != QLatin1String("single"))
            fail(where, QStringLiteral("key \"borderStyle\" must be \"none\" or \"single\", not \"%1\"").arg(style));
        return style;
    }

    // What a scroll bar moves: {"frame", "step", "smallChange", "largeChange"}, all required,
    // the numbers whole and at least 1. The frame is checked once every control is known.
    ResolvedScroll scroll(const QJsonObject& o, const QString& where) {
        ResolvedScroll result;
        const QJsonValue v = o.value("scroll");
        if (v.isUndefined())
            return result;
        const QString at = where + " scroll";
        if (!v.isObject()) {
            fail(where, QStringLiteral("key \"scroll\" must be an object, not %1").arg(compactJson(v)));
            return result;
        }
        const QJsonObject s = v.toObject();
        onlyKnownKeys(s, {"frame", "step", "smallChange", "largeChange"}, at);
        result.frame = string(s, "frame", at, true);
        for (const auto& [key, field] : {std::pair{"step", &result.step},
                                         {"smallChange", &result.smallChange},
                                         {"largeChange", &result.largeChange}}) {
            const QJsonValue n = s.value(key);
            if (!n.isDouble() || n.toDouble() != double(n.toInt()) || n.toInt() < 1)
                fail(at, QStringLiteral("key \"%1\" must be a whole number of at least 1, not %2")
                             .arg(key, n.isUndefined() ? QStringLiteral("nothing") : QString(compactJson(n))));
            *field = n.toInt();
        }
        if (!result.frame.isEmpty())
            scrolls_.append({where, result.frame});
        return result;
    }

    // Every scroll bar moves a frame of this window.
    void checkScrolls(const QSet<QString>& controls) {
        for (const auto& [where, frame] : std::as_const(scrolls_)) {
            if (!controls.contains(frame))
                fail(where, QStringLiteral("key \"scroll\": no control %1 in this window").arg(frame));
        }
    }

    // Every action's verb is known, has its words, and names what exists: a window that is
    // described or listed as not built yet, a control of this window, a program-folder file.
    // Steps ("show A B hide C closeWindow W open X"): every step word is followed by at least
    // one name, so a step never acts on nothing. "show" and "hide" name controls of this
    // window; "closeWindow" names other windows ("close" closes this one); "open" names one.
    bool checkSteps(const QString& where, const Action& a, const QString& value, const QSet<QString>& controls,
                    const QString& self) {
        QStringList words = QStringList{a.verb, a.target} + a.args;
        words.removeAll(QString());
        QString step;
        int named = 0;
        const auto namesNothing = [&] {
            const bool windows = step == QLatin1String("closeWindow") || step == QLatin1String("open");
            return fail(where,
                        QStringLiteral("%1: \"%2\" names no %3").arg(value, step, windows ? "window" : "control"));
        };
        for (const QString& word : std::as_const(words)) {
            if (Action::isStepWord(word)) {
                if (!step.isEmpty() && named == 0)
                    return namesNothing();
                step = word;
                named = 0;
                continue;
            }
            ++named;
            if (step == QLatin1String("show") || step == QLatin1String("hide")) {
                if (!controls.contains(word))
                    return fail(where, QStringLiteral("%1: no control %2 in this window").arg(value, word));
            } else if (step == QLatin1String("open") && named > 1) {
                return fail(where,
                            QStringLiteral("%1: \"open\" names one window; %2 is one too many").arg(value, word));
            } else if (step == QLatin1String("closeWindow") && word == self) {
                return fail(where,
                            QStringLiteral("%1: \"closeWindow\" names this window; \"close\" closes it").arg(value));
            } else if (!knownWindow(word)) {
                return fail(where, QStringLiteral("%1: no window %2 (neither described nor listed in not_built.json)")
                                       .arg(value, word));
            }
        }
        return named > 0 || namesNothing();
    }

    bool knownWindow(const QString& name) const { return descriptions_.known(name); }

    // "showDocument STORE ITEM VIEWER COVER" and "printDocument VIEWER [hideBefore|hideAfter
    // COVER]": the viewer is a rich-text box of this window, the cover a control of it, and
    // the store has the item.
    void checkTopicDocumentAction(const QString& where, const Action& a, const QString& value) {
        const QStringList words = QStringList{a.target} + a.args;
        const bool show = a.kind == Action::Kind::ShowDocument;
        if (show ? words.size() != 4 : words.size() != 1 && words.size() != 3) {
            fail(where, QStringLiteral("%1: \"%2\" takes %3 word(s), not %4")
                            .arg(value, a.verb, show ? QStringLiteral("4") : QStringLiteral("1 or 3"))
                            .arg(words.size()));
            return;
        }
        const QString& viewer = words[show ? 2 : 0];
        if (kinds_.value(viewer) != QLatin1String("richtext"))
            fail(where, QStringLiteral("%1: no rich-text box %2 in this window").arg(value, viewer));
        if (words.size() > 2 && !kinds_.contains(words.last()))
            fail(where, QStringLiteral("%1: no control %2 in this window").arg(value, words.last()));
        if (!show && words.size() == 3 && words[1] != QLatin1String("hideBefore") &&
            words[1] != QLatin1String("hideAfter"))
            fail(where, QStringLiteral("%1: \"%2\" is neither \"hideBefore\" nor \"hideAfter\"").arg(value, words[1]));
        if (show &&
            !QFile::exists(TopicDocumentStore::itemFile(descriptions_.places().contentRoot, words[0], words[1])))
            fail(where, QStringLiteral("%1: no item %2 in the document store %3").arg(value, words[1], words[0]));
    }

    void checkActions(const QSet<QString>& controls, const QString& self) {
        for (const PendingAction& p : std::as_const(actions_)) {
            const Action& a = p.action;
            const QString value = QStringLiteral("key \"%1\" (\"%2\")").arg(p.key, a.text());
            const auto words = [&](int count) {
                const int given = (a.target.isEmpty() ? 0 : 1) + int(a.args.size());
                if (given != count)
                    fail(
                        p.where,
                        QStringLiteral("%1: \"%2\" takes %3 word(s), not %4").arg(value, a.verb).arg(count).arg(given));
                return given == count;
            };
            const auto window = [&](const QString& name) {
                if (!descriptions_.known(name))
                    fail(p.where, QStringLiteral("%1: no window %2 (neither described nor listed in not_built.json)")
                                      .arg(value, name));
            };
            switch (a.kind) {
            case Action::Kind::Open:
            case Action::Kind::Next:
            case Action::Kind::CloseThenOpen:
                if (words(1))
                    window(a.target);
                break;
            case Action::Kind::Close:
            case Action::Kind::MoveToCorner:
            case Action::Kind::PrintForm: words(0); break;
            case Action::Kind::Steps: checkSteps(p.where, a, value, controls, self); break;
            case Action::Kind::ShowDocument:
            case Action::Kind::PrintDocument: checkTopicDocumentAction(p.where, a, value); break;
            case Action::Kind::Code:
                // The window's class handles it; a target, if any, is a window it opens.
                if (!a.target.isEmpty() && words(1))
                    window(a.target);
                break;
            case Action::Kind::Document: {
                if (!words(2))
                    break;
                if (!controls.contains(a.target))
                    fail(p.where, QStringLiteral("%1: no control %2 in this window").arg(value, a.target));
                const QString folder = descriptions_.places().programFolder;
                if (!folder.isEmpty() && !QFile::exists(folder + "/" + a.args.first()))
                    fail(p.where, QStringLiteral("%1: no file %2 in the program folder").arg(value, a.args.first()));
                break;
            }
            case Action::Kind::None:
            case Action::Kind::Unknown:
                fail(p.where, QStringLiteral("%1: unknown verb \"%2\"").arg(value, a.verb));
                break;
            }
        }
    }

    ResolvedForm window(const QJsonObject& o, const QString& name) {
        ResolvedForm form;
        form.file = file();
        form.name = name;
        const QString where = QStringLiteral("window");
        onlyKnownKeys(o, kFormKeys, where);
        form.caption = string(o, "caption", where);
        const QList<int> client = integers(o, "client", 2, where);
        if (client.size() == 2)
            form.client = QSize(client[0], client[1]);
        form.background = colour(o, "background", where);
        windowFont_ = fontOver(fontParts(o, where), kFontDefaults);
        form.font = font(windowFont_);
        const QString state = string(o, "state", where);
        if (!state.isEmpty() && state != "normal" && state != "maximized")
            fail(where, QStringLiteral("key \"state\" must be \"normal\" or \"maximized\", not \"%1\"").arg(state));
        form.maximized = state == "maximized";
        form.fixedSize = boolean(o, "fixedSize", where, false);
        form.minimizeButton = boolean(o, "minimizeButton", where, false);
        form.position = string(o, "position", where);
        if (form.position.isEmpty())
            form.position = "design";
        if (form.position != "design" && form.position != "center")
            fail(where,
                 QStringLiteral("key \"position\" must be \"design\" or \"center\", not \"%1\"").arg(form.position));
        const QJsonValue load = o.value("load");
        form.load = strings(o, "load", where);
        for (const QString& step : std::as_const(form.load)) {
            if (!kLoadSteps.contains(step))
                fail(where, QStringLiteral("key \"load\" must be a list of steps \"corner\", \"placement\"; "
                                           "\"%1\" is none")
                                .arg(step));
        }
        if (!load.isUndefined() && !load.isArray())
            fail(where, QStringLiteral("key \"load\" must be a list of steps, not %1").arg(compactJson(load)));
        form.guardMs = int(number(o, "guard", where, 0));
        form.escape = boolean(o, "escape", where, false);
        form.onLoad = action(o, "onLoad", where);
        form.menu = menu(o);
        const QJsonValue styles = o.value("styles");
        if (!styles.isUndefined() && !styles.isObject())
            fail(where, QStringLiteral("key \"styles\" must be an object, not %1").arg(compactJson(styles)));
        styles_.own = styles.toObject();
        QSet<QString> names;
        form.controls = controls(o, where, names);
        checkActions(names, name);
        checkScrolls(names);
        failWith(texts_.checkControls(names).error());
        checkStyles(styles_.own, QString());
        checkStyles(styles_.shared, styles_.sharedFile);
        return form;
    }

    // Every style sets only what a control has, each with a value of its type.
    void checkStyles(const QJsonObject& styles, const QString& file) {
        const QString prefix = file.isEmpty() ? QString() : file + ": ";
        for (auto it = styles.begin(); it != styles.end() && !failed(); ++it) {
            const QString where = prefix + QStringLiteral("style \"%1\"").arg(it.key());
            if (!it.value().isObject()) {
                fail(where, QStringLiteral("must be an object, not %1").arg(compactJson(it.value())));
                continue;
            }
            QString error;
            const QJsonObject props = styles_.properties(it.key(), &error, file.isEmpty() ? false : true);
            if (!error.isEmpty())
                fail(where, error);
            onlyKnownKeys(it.value().toObject(), kStyleKeys, where);
            ResolvedControl unused;
            properties(props, where, unused);
        }
    }

    QList<ResolvedMenuEntry> menu(const QJsonObject& o) {
        QList<ResolvedMenuEntry> result;
        const QJsonValue v = o.value("menu");
        if (v.isUndefined())
            return result;
        if (!v.isArray()) {
            fail("window", "key \"menu\" must be a list");
            return result;
        }
        const QJsonArray list = v.toArray();
        for (qsizetype i = 0; i < list.size(); ++i) {
            const QJsonObject m = list[i].toObject();
            const QString where = QStringLiteral("menu entry %1").arg(i + 1);
            for (auto it = m.begin(); it != m.end(); ++it) {
                if (!kMenuKeys.contains(it.key()))
                    fail(where, QStringLiteral("unknown key \"%1\"").arg(it.key()));
            }
            result.append(
                {string(m, "name", where, true), string(m, "caption", where, true), action(m, "action", where)});
        }
        return result;
    }

    QList<ResolvedControl> controls(const QJsonObject& o, const QString& where, QSet<QString>& names) {
        QList<ResolvedControl> result;
        const QJsonValue v = o.value("controls");
        if (v.isUndefined())
            return result;
        if (!v.isArray()) {
            fail(where, "key \"controls\" must be a list");
            return result;
        }
        const QJsonArray list = v.toArray();
        for (qsizetype i = 0; i < list.size() && !failed(); ++i) {
            if (!list[i].isObject()) {
                fail(where, QStringLiteral("control %1 must be an object").arg(i + 1));
                break;
            }
            result.append(control(list[i].toObject(), QStringLiteral("control %1").arg(i + 1), names));
        }
        return result;
    }

    ResolvedControl control(const QJsonObject& own, const QString& position, QSet<QString>& names) {
        ResolvedControl c;
        c.name = string(own, "name", position, true);
        const QString where = c.name.isEmpty() ? position : QStringLiteral("control \"%1\"").arg(c.name);
        if (!c.name.isEmpty() && names.contains(c.name))
            fail(where, "name used twice");
        names.insert(c.name);
        onlyKnownKeys(own, kControlKeys, where);
        QString styleError;
        QJsonObject o = styles_.expand(own, &styleError);
        if (!styleError.isEmpty())
            fail(where, styleError);
        failWith(texts_.layInto(c.name, own, o).error());
        if (own.contains("style") && !failed()) {
            // A style's value of the wrong type is named with the control that uses it.
            ResolvedControl unused;
            properties(o, QStringLiteral("%1 (style \"%2\")").arg(where, own.value("style").toString()), unused);
        }
        c.kind = string(o, "kind", where, true);
        if (!failed() && !kKinds.contains(c.kind))
            fail(where, QStringLiteral("unknown kind \"%1\"").arg(c.kind));
        kinds_.insert(c.name, c.kind);
        if (!o.contains("rect"))
            fail(where, "missing key \"rect\"");
        properties(o, where, c);
        c.controls = controls(o, where, names);
        return c;
    }

    // The properties a control may leave to its defaults, read from `o` into `c`.
    void properties(const QJsonObject& o, const QString& where, ResolvedControl& c) {
        if (o.contains("rect")) {
            const QList<int> r = integers(o, "rect", 4, where);
            if (r.size() == 4)
                c.rect = QRect(r[0], r[1], r[2], r[3]);
        }
        c.caption = string(o, "caption", where);
        c.font = font(fontOver(fontParts(o, where), windowFont_));
        c.foreground = colour(o, "foreground", where);
        c.background = colour(o, "background", where);
        c.visible = boolean(o, "visible", where, true);
        c.action = action(o, "action", where);
        c.onChange = action(o, "onChange", where);
        c.source = string(o, "source", where);
        resource(o, "source", where);
        const QString alignment = string(o, "alignment", where);
        if (!alignment.isEmpty())
            c.alignment = alignment;
        c.toolTip = string(o, "toolTip", where);
        c.borderWidth = int(number(o, "borderWidth", where, 1));
        c.borderColour = colour(o, "borderColour", where);
        c.text = string(o, "text", where);
        c.items = strings(o, "items", where);
        c.multiline = boolean(o, "multiline", where, false);
        c.readOnly = boolean(o, "readOnly", where, false);
        c.border = boolean(o, "border", where, true);
        c.borderStyle = borderStyle(o, where);
        c.scroll = scroll(o, where);
        c.cursor = string(o, "cursor", where);
        c.document = string(o, "document", where);
        resource(o, "document", where);
    }

private:
    const Descriptions& descriptions_;
    Styles styles_;
    WindowTexts texts_;  // the long texts kept beside the description
    struct PendingAction {
        QString where;
        QString key;
        Action action;
    };
    QList<PendingAction> actions_;                // checked once every control of the window is known
    QList<std::pair<QString, QString>> scrolls_;  // where, frame: checked the same way
    QHash<QString, QString> kinds_;               // the kind of every control by name
    QJsonObject windowFont_;
};

}  // namespace

Result<ResolvedForm> readDescription(const Descriptions& descriptions, const QString& name) {
    const QString file = descriptions.path(name);
    if (file.isEmpty())
        return Failure{QStringLiteral("no description for window %1").arg(name)};
    return readDescriptionFile(descriptions, file);
}

Result<ResolvedForm> readDescriptionFile(const Descriptions& descriptions, const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return Failure{QStringLiteral("%1: cannot be read: %2").arg(file, f.errorString())};
    return parseDescription(descriptions, f.readAll(), file);
}

Result<ResolvedForm> parseDescription(const Descriptions& descriptions, const QByteArray& json, const QString& file) {
    const Result<QJsonObject> parsed = parseJsonObject(json, file);
    if (!parsed)
        return Failure{parsed.error()};
    if (!descriptions.sharedError().isEmpty())
        return Failure{descriptions.sharedError()};
    // A shared layout and generated cells make one description written in full.
    QJsonObject description = *parsed;
    const QString& contentRoot = descriptions.places().contentRoot;
    if (const Outcome laid = applyLayout(description, file, contentRoot); !laid)
        return Failure{laid.error()};
    if (const Outcome generated = generateControls(description, file, contentRoot); !generated)
        return Failure{generated.error()};
    Result<WindowTexts> texts = WindowTexts::readBeside(file);
    if (!texts)
        return Failure{texts.error()};
    Reader reader(descriptions, Styles{{}, descriptions.sharedStyles(), descriptions.sharedStylesFile()}, file,
                  std::move(*texts));
    ResolvedForm form = reader.window(description, QFileInfo(file).completeBaseName());
    if (reader.failed())
        return Failure{reader.error()};
    return form;
}

const Result<ResolvedForm>& builtInForm(const QString& name) {
    static std::map<QString, Result<ResolvedForm>> cache;
    auto found = cache.find(name);
    if (found == cache.end())
        found = cache.emplace(name, readDescription(Descriptions::builtIn(), name)).first;
    return found->second;
}

}  // namespace velmora::description

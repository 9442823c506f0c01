#include "description/reader.h"

#include "common/maker.h"
#include "description/canonical_json.h"
#include "description/colour.h"
#include "description/data_fields.h"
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
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <map>
#include <optional>

namespace velmora::description {

namespace {

const QStringList kFormKeys = {"caption",   "client",        "background",     "font",     "state",
                               "fixedSize", "minMaxButtons", "minimizeButton", "position", "load",
                               "guard",     "escape",        "onLoad",         "tabOrder", "menu",
                               "printList", "data",          "styles",         "controls"};
const QStringList kControlKeys = {
    "kind",         "name",       "style",    "rect",      "caption",   "font",      "foreground",     "background",
    "visible",      "action",     "onChange", "source",    "alignment", "toolTip",   "accessibleName", "borderWidth",
    "borderColour", "text",       "items",    "multiline", "readOnly",  "maxLength", "border",         "borderStyle",
    "shape",        "scrollBars", "scroll",   "cursor",    "document",  "tabStops",  "table",          "controls"};
// What a style may set: any property of a control but its name and its controls.
const QStringList kStyleKeys = {
    "kind",       "style",    "rect",      "caption",   "font",      "foreground",     "background",  "visible",
    "action",     "onChange", "source",    "alignment", "toolTip",   "accessibleName", "borderWidth", "borderColour",
    "text",       "items",    "multiline", "readOnly",  "maxLength", "border",         "borderStyle", "shape",
    "scrollBars", "scroll",   "cursor",    "document",  "tabStops"};
const QSet<QString> kMenuKeys = {"name", "caption", "action"};
const QSet<QString> kFontKeys = {"name", "size", "bold", "italic", "underline"};
const QSet<QString> kKinds = {"label", "button", "frame",    "picture",   "shape", "line",   "text",
                              "list",  "combo",  "richtext", "scrollbar", "check", "option", "datacontrol"};
const QStringList kLoadSteps = {"corner", "placement"};
// The kinds of control the keyboard focus can rest on.
const QSet<QString> kFocusKinds = {"text", "button", "list", "combo", "richtext", "scrollbar", "check", "option"};
const QStringList kShapes = {"rectangle", "rounded", "oval"};
const QStringList kCursors = {"hand", "link"};
const QSet<QString> kPrintItemKeys = {"label", "prefix", "breaks"};

Result<QByteArray> readFile(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return Failure{QStringLiteral("%1: cannot be read: %2").arg(file, f.errorString())};
    return f.readAll();
}

// The windows a description's "next" actions lead to, as written in its file.
QStringList nextTargets(const QByteArray& json) {
    static const QRegularExpression next(QStringLiteral("\"action\": \"next ([A-Za-z0-9_]+)\""));
    QStringList targets;
    for (const QRegularExpressionMatch& m : next.globalMatch(QString::fromUtf8(json)))
        targets.append(m.captured(1));
    return targets;
}

// The windows whose descriptions are being read, innermost last: reading one may read
// another (a box it fills), which must not read the first again.
QStringList& windowsBeingRead() {
    static QStringList reading;
    return reading;
}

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

    // A text that must be one of `allowed` when it is given.
    QString oneOf(const QJsonObject& o, const QString& key, const QStringList& allowed, const QString& where) {
        const QString value = string(o, key, where);
        if (!value.isEmpty() && !allowed.contains(value))
            fail(where, QStringLiteral("key \"%1\" must be one of \"%2\", not \"%3\"")
                            .arg(key, allowed.join(QStringLiteral("\", \"")), value));
        return value;
    }

    // The window's data file (key "data"), whose fields its texts may name.
    void readData(const QJsonObject& o, const QString& where) {
        const QString file = string(o, "data", where);
        if (file.isEmpty() || failed())
            return;
        Result<DataFields> read = DataFields::read(descriptions_.places().contentRoot, file);
        if (!read)
            fail(where, QStringLiteral("key \"data\": %1").arg(read.error()));
        else
            data_ = std::move(*read);
    }

    // `text` (of the key `key`) with the data fields it names filled in.
    QString filled(const QString& text, const QString& key, const QString& where) {
        const Result<QString> result = data_.fill(text);
        if (!result) {
            fail(where, QStringLiteral("key \"%1\": %2").arg(key, result.error()));
            return text;
        }
        return *result;
    }

    // The texts and actions of `o` with the data fields they name filled in.
    void fillData(QJsonObject& o, const QString& where) {
        for (const char* key : {"caption", "text", "toolTip", "action", "onChange"}) {
            const QJsonValue v = o.value(key);
            if (v.isString())
                o.insert(key, filled(v.toString(), key, where));
        }
        if (o.value("items").isArray()) {
            QJsonArray items = o.value("items").toArray();
            for (qsizetype i = 0; i < items.size(); ++i) {
                if (items[i].isString())
                    items[i] = filled(items[i].toString(), "items", where);
            }
            o.insert("items", items);
        }
    }

    // The print list: entries {"label", "prefix", "breaks"}, the label "NAME" of this page or
    // "frmX.NAME" of another page of its series; breaks from 0 to 3, 1 when not written, none
    // after the last entry. What the labels are is checked once every control is known.
    QList<PrintItem> printList(const QJsonObject& o) {
        QList<PrintItem> items;
        const QJsonValue v = o.value("printList");
        if (v.isUndefined())
            return items;
        if (!v.isArray() || v.toArray().isEmpty()) {
            fail("window", "key \"printList\" must be a list of entries");
            return items;
        }
        const QJsonArray list = v.toArray();
        for (qsizetype i = 0; i < list.size(); ++i) {
            const QString where = QStringLiteral("print list entry %1").arg(i + 1);
            if (!list[i].isObject()) {
                fail(where, QStringLiteral("must be an object, not %1").arg(compactJson(list[i])));
                break;
            }
            const QJsonObject e = list[i].toObject();
            for (auto it = e.begin(); it != e.end(); ++it) {
                if (!kPrintItemKeys.contains(it.key()))
                    fail(where, QStringLiteral("unknown key \"%1\"").arg(it.key()));
            }
            PrintItem item;
            const QString label = string(e, "label", where, true);
            const qsizetype dot = label.indexOf(QLatin1Char('.'));
            item.window = dot < 0 ? QString() : label.left(dot);
            item.label = dot < 0 ? label : label.mid(dot + 1);
            item.prefix = string(e, "prefix", where);
            const bool last = i + 1 == list.size();
            const QJsonValue breaks = e.value("breaks");
            if (last && !breaks.isUndefined())
                fail(where, "the last entry is followed by nothing: no key \"breaks\"");
            else if (!breaks.isUndefined() && (!breaks.isDouble() || breaks.toDouble() != double(breaks.toInt()) ||
                                               breaks.toInt() < 0 || breaks.toInt() > 3))
                fail(where, QStringLiteral("key \"breaks\" must be a whole number from 0 to 3, not %1")
                                .arg(compactJson(breaks)));
            item.breaks = last ? 0 : breaks.toInt(1);
            items.append(item);
        }
        printList_ = items;
        return items;
    }

    // Every entry names a label that is no link: of this window, or of another page of this
    // window's series (the pages that its "next" buttons lead to, and theirs in turn).
    void checkPrintList(const QString& self) {
        if (printList_.isEmpty())
            return;
        QSet<QString> series;
        for (qsizetype i = 0; i < printList_.size() && !failed(); ++i) {
            const PrintItem& item = printList_.at(i);
            const QString where = QStringLiteral("print list entry %1").arg(i + 1);
            const QString named = item.window.isEmpty() ? item.label : item.window + "." + item.label;
            if (item.window.isEmpty() || item.window == self) {
                if (kinds_.value(item.label) != QLatin1String("label"))
                    fail(where, QStringLiteral("\"%1\": no label %1 in this window").arg(named));
                else if (clickable_.value(item.label))
                    fail(where, QStringLiteral("\"%1\" is a link, which is not printed").arg(named));
                continue;
            }
            if (series.isEmpty())
                series = seriesOf(self);
            if (!series.contains(item.window)) {
                fail(where, QStringLiteral("\"%1\": %2 is no page of this window's series").arg(named, item.window));
                continue;
            }
            // The compiled-in descriptions may be kept from before; another set is read afresh.
            const bool builtIn = &descriptions_ == &Descriptions::builtIn();
            const Result<ResolvedForm> other = builtIn ? builtInForm(item.window).result()
                                                       : readDescription(descriptions_, item.window);
            const ResolvedControl* label = other ? findControl(other->controls, item.label) : nullptr;
            if (!label || label->kind != QLatin1String("label"))
                fail(where, QStringLiteral("\"%1\": no label %2 in %3").arg(named, item.label, item.window));
            else if (!label->action.isEmpty())
                fail(where, QStringLiteral("\"%1\" is a link, which is not printed").arg(named));
        }
    }

    // The pages joined to `self` by "next" actions, either way round.
    QSet<QString> seriesOf(const QString& self) const {
        QSet<QString> series{self};
        QStringList todo;
        for (const PendingAction& p : actions_) {
            if (p.action.kind == Action::Kind::Next)
                todo.append(p.action.target);
        }
        while (!todo.isEmpty()) {
            const QString page = todo.takeFirst();
            if (series.contains(page) || !descriptions_.has(page))
                continue;
            series.insert(page);
            const Result<QByteArray> json = readFile(descriptions_.path(page));
            for (const QString& target : nextTargets(json ? *json : QByteArray()))
                todo.append(target);
        }
        return series;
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

    // The most characters a one-line text box takes: a whole number of at least 1; 0, the
    // default, sets no limit.
    int maxLength(const QJsonObject& o, const QString& where) {
        const QJsonValue v = o.value("maxLength");
        if (v.isUndefined())
            return 0;
        if (!v.isDouble() || v.toDouble() != double(v.toInt()) || v.toInt() < 1) {
            fail(where,
                 QStringLiteral("key \"maxLength\" must be a whole number of at least 1, not %1").arg(compactJson(v)));
            return 0;
        }
        return v.toInt();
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

    // The tab order names each control once, and only controls of this window that can take
    // the focus.
    void checkTabOrder(const QStringList& order, const QSet<QString>& controls) {
        QSet<QString> seen;
        for (const QString& name : order) {
            const QString where = QStringLiteral("key \"tabOrder\"");
            if (!controls.contains(name))
                fail("window", QStringLiteral("%1: no control %2 in this window").arg(where, name));
            else if (!kFocusKinds.contains(kinds_.value(name)))
                fail("window",
                     QStringLiteral("%1: %2 is a %3, which takes no focus").arg(where, name, kinds_.value(name)));
            else if (seen.contains(name))
                fail("window", QStringLiteral("%1: %2 is named twice").arg(where, name));
            seen.insert(name);
        }
    }

    // Every action's verb is known, has its words, and names what exists: a window that is
    // described or listed as not built yet, a control of this window, a program-folder file.
    // Steps ("show A B hide C closeWindow W open X"): every step word is followed by at least
    // one name, so a step never acts on nothing. "show" and "hide" name controls of this
    // window; "closeWindow" names other windows ("close" closes this one); "open" names one.
    // "showDocument S I B" takes a store, its item and a rich-text box (of this window or
    // "W.B" of another); "close" takes no name and comes last.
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
        QStringList document;  // the words of a "showDocument" step
        const auto checkDocument = [&] {
            if (document.size() != 3)
                return fail(where, QStringLiteral("%1: the step \"showDocument\" takes a store, an item and a box, "
                                                  "not %2 word(s)")
                                       .arg(value)
                                       .arg(document.size()));
            return checkStoreItem(where, value, document[0], document[1]) &&
                   checkDocumentBox(where, value, document[2], self);
        };
        for (const QString& word : std::as_const(words)) {
            if (step == QLatin1String("close"))
                return fail(where, QStringLiteral("%1: \"close\" is the last step and names nothing; \"%2\" follows it")
                                       .arg(value, word));
            if (Action::isStepWord(word)) {
                if (step == QLatin1String("showDocument") && !checkDocument())
                    return false;
                if (!step.isEmpty() && step != QLatin1String("showDocument") && named == 0)
                    return namesNothing();
                step = word;
                named = 0;
                document.clear();
                continue;
            }
            ++named;
            if (step == QLatin1String("showDocument")) {
                document.append(word);
            } else if (step == QLatin1String("show") || step == QLatin1String("hide")) {
                if (!controls.contains(word))
                    return fail(where, QStringLiteral("%1: no control %2 in this window").arg(value, word));
            } else if (step == QLatin1String("open") && named > 1) {
                return fail(where,
                            QStringLiteral("%1: \"open\" names one window; %2 is one too many").arg(value, word));
            } else if (step == QLatin1String("closeWindow") && word == self) {
                return fail(where,
                            QStringLiteral("%1: \"closeWindow\" names this window; \"close\" closes it").arg(value));
            } else if (!descriptions_.has(word)) {
                return fail(where, QStringLiteral("%1: no window %2").arg(value, word));
            }
        }
        if (step == QLatin1String("showDocument"))
            return checkDocument();
        return step == QLatin1String("close") || named > 0 || namesNothing();
    }

    // The store has the item (the file content/documents/stores/STORE/ITEM.rtf).
    bool checkStoreItem(const QString& where, const QString& value, const QString& store, const QString& item) {
        if (QFile::exists(TopicDocumentStore::itemFile(descriptions_.places().contentRoot, store, item)))
            return true;
        return fail(where, QStringLiteral("%1: no item %2 in the document store %3").arg(value, item, store));
    }

    // A box a document goes to: a rich-text box of this window, or "W.B", the rich-text box B
    // of the described window W. W's description is read for it, unless W is being read
    // already (two windows that fill each other's boxes): each is checked when read itself.
    bool checkDocumentBox(const QString& where, const QString& value, const QString& box, const QString& self) {
        const auto [window, name] = Action::splitBox(box);
        if (window.isEmpty() || window == self) {
            if (kinds_.value(name) == QLatin1String("richtext"))
                return true;
            return fail(where, QStringLiteral("%1: no rich-text box %2 in this window").arg(value, name));
        }
        if (!descriptions_.has(window))
            return fail(where,
                        QStringLiteral("%1: no described window %2 to hold the box %3").arg(value, window, name));
        if (windowsBeingRead().contains(window))
            return true;
        const Result<ResolvedForm> other = readDescription(descriptions_, window);
        if (!other)
            return fail(where, QStringLiteral("%1: the window %2 does not read: %3").arg(value, window, other.error()));
        const ResolvedControl* found = findControl(other->controls, name);
        if (!found || found->kind != QLatin1String("richtext"))
            return fail(where, QStringLiteral("%1: no rich-text box %2 in the window %3").arg(value, name, window));
        return true;
    }

    // "showDocument STORE ITEM VIEWER COVER" and "printDocument VIEWER [hideBefore|hideAfter
    // COVER]": the viewer is a rich-text box of this window (showDocument's may be "W.B", a
    // box of another window), the cover a control of this window, and the store has the item.
    void checkTopicDocumentAction(const QString& where, const Action& a, const QString& value, const QString& self) {
        const QStringList words = QStringList{a.target} + a.args;
        const bool show = a.kind == Action::Kind::ShowDocument;
        if (show ? words.size() != 4 : words.size() != 1 && words.size() != 3) {
            fail(where, QStringLiteral("%1: \"%2\" takes %3 word(s), not %4")
                            .arg(value, a.verb, show ? QStringLiteral("4") : QStringLiteral("1 or 3"))
                            .arg(words.size()));
            return;
        }
        const QString& viewer = words[show ? 2 : 0];
        if (show)
            checkDocumentBox(where, value, viewer, self);
        else if (kinds_.value(viewer) != QLatin1String("richtext"))
            fail(where, QStringLiteral("%1: no rich-text box %2 in this window").arg(value, viewer));
        if (words.size() > 2 && !kinds_.contains(words.last()))
            fail(where, QStringLiteral("%1: no control %2 in this window").arg(value, words.last()));
        if (!show && words.size() == 3 && words[1] != QLatin1String("hideBefore") &&
            words[1] != QLatin1String("hideAfter"))
            fail(where, QStringLiteral("%1: \"%2\" is neither \"hideBefore\" nor \"hideAfter\"").arg(value, words[1]));
        if (show)
            checkStoreItem(where, value, words[0], words[1]);
    }

    // "web full N [PATH]", "web www N [PATH]", "web mail M": N is a site of the maker, PATH
    // a path on it ("/..."; left out, the bare host), M one of the maker's mailboxes. The
    // address is built from the maker's configuration, so no window writes a host itself.
    void checkWebAction(const QString& where, const Action& a, const QString& value) {
        if (a.target == QLatin1String("mail")) {
            if (a.args.size() != 1)
                fail(where, QStringLiteral("%1: \"web mail\" takes one mailbox, not %2").arg(value).arg(a.args.size()));
            else if (!maker::mailboxNamed(a.args.first().toStdString()))
                fail(where, QStringLiteral("%1: the maker has no mailbox %2").arg(value, a.args.first()));
            return;
        }
        if (a.target != QLatin1String("full") && a.target != QLatin1String("www")) {
            fail(where,
                 QStringLiteral("%1: \"web\" takes \"full\", \"www\" or \"mail\", not \"%2\"").arg(value, a.target));
            return;
        }
        if (a.args.isEmpty() || a.args.size() > 2) {
            fail(where,
                 QStringLiteral("%1: \"web %2\" takes a site and a path (or a site alone)").arg(value, a.target));
            return;
        }
        const QString& site = a.args.first();
        const bool digits = !site.isEmpty() &&
                            std::all_of(site.begin(), site.end(), [](QChar c) { return c.isDigit(); });
        if (!digits || !maker::isSite(site.toInt()))
            fail(where, QStringLiteral("%1: the maker has no site %2 (sites 1 to %3)")
                            .arg(value, site)
                            .arg(maker::kSites.size()));
        if (a.args.size() == 2 && !a.args[1].startsWith(QLatin1Char('/')))
            fail(where, QStringLiteral("%1: the path %2 does not begin with \"/\"").arg(value, a.args[1]));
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
                if (!descriptions_.has(name))
                    fail(p.where, QStringLiteral("%1: no window %2").arg(value, name));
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
            case Action::Kind::PrintDocument: checkTopicDocumentAction(p.where, a, value, self); break;
            case Action::Kind::Message:
                // The words after the verb are the message; a message says something.
                if (a.target.isEmpty())
                    fail(p.where, QStringLiteral("%1: \"message\" says nothing").arg(value));
                break;
            case Action::Kind::Print:
                if (words(0) && printList_.isEmpty())
                    fail(p.where, QStringLiteral("%1: the window has no print list").arg(value));
                break;
            case Action::Kind::Web: checkWebAction(p.where, a, value); break;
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

    ResolvedForm window(const QJsonObject& o, const QString& name, DescriptionPart part) {
        ResolvedForm form;
        form.file = file();
        form.name = name;
        const QString where = QStringLiteral("window");
        onlyKnownKeys(o, kFormKeys, where);
        readData(o, where);
        form.caption = filled(string(o, "caption", where), "caption", where);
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
        form.minMaxButtons = boolean(o, "minMaxButtons", where, true);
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
        form.tabOrder = strings(o, "tabOrder", where);
        form.menu = menu(o);
        if (part == DescriptionPart::Window)
            return form;
        form.printList = printList(o);
        const QJsonValue styles = o.value("styles");
        if (!styles.isUndefined() && !styles.isObject())
            fail(where, QStringLiteral("key \"styles\" must be an object, not %1").arg(compactJson(styles)));
        styles_.own = styles.toObject();
        QSet<QString> names;
        form.controls = controls(o, where, names);
        checkPrintList(name);
        checkActions(names, name);
        checkScrolls(names);
        checkTabOrder(form.tabOrder, names);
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
            QJsonObject entry = m;
            fillData(entry, where);
            result.append({string(entry, "name", where, true), string(entry, "caption", where, true),
                           action(entry, "action", where)});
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
        fillData(o, where);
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
        if (c.maxLength > 0 && (c.kind != QLatin1String("text") || c.multiline))
            fail(where, "key \"maxLength\" belongs to a one-line text box");
        if (o.contains("tabStops") && c.kind != QLatin1String("list") && !failed())
            fail(where, QStringLiteral("key \"tabStops\" is for lists, not for a %1").arg(c.kind));
        if (o.contains("table") && c.kind != QLatin1String("label") && !failed())
            fail(where, QStringLiteral("key \"table\" is for labels, not for a %1").arg(c.kind));
        clickable_.insert(c.name, !c.action.isEmpty());
        captions_.insert(c.name, c.caption);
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
        c.accessibleName = string(o, "accessibleName", where);
        c.borderWidth = int(number(o, "borderWidth", where, 1));
        c.borderColour = colour(o, "borderColour", where);
        c.text = string(o, "text", where);
        c.items = strings(o, "items", where);
        c.multiline = boolean(o, "multiline", where, false);
        c.readOnly = boolean(o, "readOnly", where, false);
        c.maxLength = maxLength(o, where);
        c.border = boolean(o, "border", where, true);
        c.borderStyle = borderStyle(o, where);
        c.scroll = scroll(o, where);
        c.cursor = oneOf(o, "cursor", kCursors, where);
        c.shape = oneOf(o, "shape", kShapes, where);
        if (c.shape.isEmpty())
            c.shape = QStringLiteral("rectangle");
        c.scrollBars = boolean(o, "scrollBars", where, true);
        c.document = string(o, "document", where);
        resource(o, "document", where);
        c.tabStops = tabStops(o, where);
        c.table = string(o, "table", where);
    }

    // The distance between a list's tab stops, twips of the design: a whole number of at
    // least 1; 0 when not written.
    int tabStops(const QJsonObject& o, const QString& where) {
        const QJsonValue v = o.value("tabStops");
        if (v.isUndefined())
            return 0;
        if (!v.isDouble() || v.toDouble() != double(v.toInt()) || v.toInt() < 1) {
            fail(where,
                 QStringLiteral("key \"tabStops\" must be a whole number of at least 1, not %1").arg(compactJson(v)));
            return 0;
        }
        return v.toInt();
    }

private:
    const Descriptions& descriptions_;
    Styles styles_;
    WindowTexts texts_;  // the long texts kept beside the description
    DataFields data_;    // the data file whose fields the texts name
    struct PendingAction {
        QString where;
        QString key;
        Action action;
    };
    QList<PendingAction> actions_;                // checked once every control of the window is known
    QList<std::pair<QString, QString>> scrolls_;  // where, frame: checked the same way
    QHash<QString, QString> kinds_;               // the kind of every control by name
    QHash<QString, bool> clickable_;              // whether a control has an action, by name
    QHash<QString, QString> captions_;            // every control's caption, by name
    QList<PrintItem> printList_;
    QJsonObject windowFont_;
};

}  // namespace

Result<ResolvedForm> readDescription(const Descriptions& descriptions, const QString& name, DescriptionPart part) {
    const QString file = descriptions.path(name);
    if (file.isEmpty())
        return Failure{QStringLiteral("no description for window %1").arg(name)};
    return readDescriptionFile(descriptions, file, part);
}

Result<ResolvedForm> readDescriptionFile(const Descriptions& descriptions, const QString& file, DescriptionPart part) {
    const Result<QByteArray> json = readFile(file);
    if (!json)
        return Failure{json.error()};
    return parseDescription(descriptions, *json, file, part);
}

Result<ResolvedForm> parseDescription(const Descriptions& descriptions, const QByteArray& json, const QString& file,
                                      DescriptionPart part) {
    // The window part needs none of the controls, most of a description's text: a window
    // shown before its controls are made is shown that much sooner.
    const Result<QJsonObject> parsed = parseJsonObject(
        part == DescriptionPart::Window ? withOuterValue(json, "controls", "[]") : json, file);
    if (!parsed)
        return Failure{parsed.error()};
    if (!descriptions.sharedError().isEmpty())
        return Failure{descriptions.sharedError()};
    // A shared layout and generated cells make one description written in full.
    QJsonObject description = *parsed;
    const QString& contentRoot = descriptions.places().contentRoot;
    if (const Outcome laid = applyLayout(description, file, contentRoot); !laid)
        return Failure{laid.error()};
    if (part == DescriptionPart::Whole) {
        if (const Outcome generated = generateControls(description, file, contentRoot); !generated)
            return Failure{generated.error()};
    } else {
        // Grids and tables only make controls.
        description.remove(QStringLiteral("grids"));
        description.remove(QStringLiteral("tables"));
    }
    Result<WindowTexts> texts = WindowTexts::readBeside(file);
    if (!texts)
        return Failure{texts.error()};
    Reader reader(descriptions, Styles{{}, descriptions.sharedStyles(), descriptions.sharedStylesFile()}, file,
                  std::move(*texts));
    const QString name = QFileInfo(file).completeBaseName();
    windowsBeingRead().append(name);
    ResolvedForm form = reader.window(description, name, part);
    windowsBeingRead().removeLast();
    if (reader.failed())
        return Failure{reader.error()};
    return form;
}

QString printTextOf(const ResolvedForm& form) {
    QStringList captions;
    for (const PrintItem& item : form.printList) {
        const ResolvedForm* from = &form;
        std::optional<BuiltInForm> other;  // held while its caption is read
        if (!item.window.isEmpty()) {
            other = builtInForm(item.window);
            from = *other ? &**other : nullptr;
        }
        const ResolvedControl* label = from ? findControl(from->controls, item.label) : nullptr;
        captions.append(label ? label->caption : QString());
    }
    return composePrintText(form.printList, captions);
}

namespace {

// The compiled-in descriptions read so far in this run. Each is read once: a user who goes
// from page to page opens many windows before coming back to one, and reading a description
// again (its layout, styles and generated cells resolved anew) cost more than a millisecond of
// every opening, a fifth of what the window cost above a blank one. All of them together
// take a few MiB.
std::map<QString, std::shared_ptr<const Result<ResolvedForm>>>& keptForms() {
    static std::map<QString, std::shared_ptr<const Result<ResolvedForm>>> kept;
    return kept;
}

}  // namespace

BuiltInForm builtInForm(const QString& name) {
    auto& kept = keptForms();
    if (const auto found = kept.find(name); found != kept.end())
        return BuiltInForm(found->second);
    // Reading may ask for other descriptions (the labels a print list names) before it
    // answers; only then is this one entered.
    auto form = std::make_shared<const Result<ResolvedForm>>(readDescription(Descriptions::builtIn(), name));
    kept.insert_or_assign(name, form);
    return BuiltInForm(std::move(form));
}

BuiltInForm builtInWindow(const QString& name) {
    return BuiltInForm(std::make_shared<const Result<ResolvedForm>>(
        readDescription(Descriptions::builtIn(), name, DescriptionPart::Window)));
}

QStringList keptBuiltInForms() {
    QStringList names;
    for (const auto& entry : keptForms())
        names.append(entry.first);
    return names;  // the map keeps them sorted
}

QString builtInCaption(const QString& name) {
    const BuiltInForm form = builtInForm(name);
    return form ? form->caption : QString();
}

}  // namespace velmora::description

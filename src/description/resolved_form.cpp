/*
 * Turns action texts into Action values and back, and writes a resolved window description as JSON
 * text with its keys in a fixed order. Parsing rests on two word tables: one picks the kind of an
 * action from its first word, the other tells which words begin a step. Writing starts in
 * printResolved and goes down through control, which calls itself for nested controls, while small
 * helpers shape colours, rectangles, fonts and actions. Two separate helpers find a control by
 * name in the nested lists and join print items with their captions. Calls share nothing but
 * constant tables.
 */
#include "description/resolved_form.h"

#include "description/canonical_json.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>

#include <optional>

namespace velmora::description {

namespace {

// "show", "hide" and "closeWindow" map to Steps because a text that starts with one is a step list
// even when it holds a single step. "open", "close" and "showDocument" are step words too, but as
// a first word they keep a kind of their own.
const QHash<QString, Action::Kind>& kinds() {
    static const QHash<QString, Action::Kind> kinds = {
        {"open", Action::Kind::Open},
        {"next", Action::Kind::Next},
        {"closeThenOpen", Action::Kind::CloseThenOpen},
        {"close", Action::Kind::Close},
        {"moveToCorner", Action::Kind::MoveToCorner},
        {"printForm", Action::Kind::PrintForm},
        {"document", Action::Kind::Document},
        {"show", Action::Kind::Steps},
        {"hide", Action::Kind::Steps},
        {"closeWindow", Action::Kind::Steps},
        {"showDocument", Action::Kind::ShowDocument},
        {"printDocument", Action::Kind::PrintDocument},
        {"code", Action::Kind::Code},
        {"message", Action::Kind::Message},
        {"print", Action::Kind::Print},
        {"web", Action::Kind::Web},
    };
    return kinds;
}

// A word that maps to Kind::Steps in kinds() must be here as well, or parse would find no step for
// the names that follow it.
const QHash<QString, Action::Step::Does>& stepWords() {
    static const QHash<QString, Action::Step::Does> words = {{"show", Action::Step::Does::Show},
                                                             {"hide", Action::Step::Does::Hide},
                                                             {"closeWindow", Action::Step::Does::CloseWindow},
                                                             {"open", Action::Step::Does::Open},
                                                             {"showDocument", Action::Step::Does::ShowDocument},
                                                             {"close", Action::Step::Does::Close}};
    return words;
}

}  // namespace

// The words are kept twice for a step list: as steps, and as verb, target and args like any other
// action. "open A hide B C" becomes Steps because its third word is a step word; its steps are
// Open A, Hide B and Hide C, while verb is "open", target "A" and args "hide", "B", "C".
Action Action::parse(const QString& text) {
    QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    Action a;
    // An empty text, or one of spaces alone, gives an Action with its default values.
    if (words.isEmpty())
        return a;
    // A first word that is not in the table gives Unknown, and the words are still kept below, so
    // the text can be shown again.
    a.kind = kinds().value(words.first(), Kind::Unknown);
    // "open X" followed by another step is a list of steps, the first of which opens X.
    if (a.kind == Kind::Open && words.size() > 2 && isStepWord(words[2]))
        a.kind = Kind::Steps;
    if (a.kind == Kind::Steps) {
        // Each name after a step word takes that step; the description check refuses a step
        // word without a name. The words after "showDocument" (store, item, box) make one
        // step, and "close" is a step of its own: words after it are kept with it, for the
        // check to refuse.
        std::optional<Step::Does> does;
        // The step word holds until the next one, so one word can serve several names. The table
        // is asked first, so a name spelled like a step word is taken as a step and not as a name.
        for (const QString& word : std::as_const(words)) {
            if (const auto found = stepWords().constFind(word); found != stepWords().constEnd()) {
                does = *found;
                // These two steps are added at once, before their words are seen. That is why
                // last() below has a step to add to, and why a "close" with nothing after it still
                // counts.
                if (*does == Step::Does::ShowDocument || *does == Step::Does::Close)
                    a.steps.append({*does, {}, {}});
            } else if (does == Step::Does::ShowDocument || does == Step::Does::Close) {
                a.steps.last().args.append(word);
            } else if (does) {
                a.steps.append({*does, word, {}});
            }
        }
    }
    // Taken off only after the loop, which needs the first word to know the first step.
    a.verb = words.takeFirst();
    if (!words.isEmpty())
        a.target = words.takeFirst();
    a.args = words;
    return a;
}

bool Action::isStepWord(const QString& word) { return stepWords().contains(word); }

// Splits at the first dot: "A.b.c" gives "A" and "b.c". Without a dot the first part is empty and
// the second is the whole text.
std::pair<QString, QString> Action::splitBox(const QString& box) {
    const qsizetype dot = box.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return {QString(), box};
    return {box.left(dot), box.mid(dot + 1)};
}

// Words are joined by single spaces, so extra spaces in the parsed text are not restored. An empty
// target is left out, as it would add a space of its own.
QString Action::text() const {
    QStringList words{verb};
    if (!target.isEmpty())
        words.append(target);
    words.append(args);
    return isEmpty() ? QString() : words.join(QLatin1Char(' '));
}

namespace {

// The order of the resolved view's keys. The recorded views of every window
// (tests/description/data/resolved) are written in it, so it never changes; a key added
// later takes its place without moving the others.
const QStringList kResolvedOrder = {
    "kind",           "name",           "caption",     "client",    "background", "font",     "state",     "fixedSize",
    "minMaxButtons",  "minimizeButton", "position",    "load",      "guard",      "escape",   "onLoad",    "tabOrder",
    "rect",           "foreground",     "visible",     "action",    "onChange",   "source",   "alignment", "toolTip",
    "borderWidth",    "borderColour",   "text",        "items",     "multiline",  "readOnly", "maxLength", "border",
    "borderStyle",    "shape",          "scrollBars",  "cursor",    "document",   "tabStops", "scroll",    "frame",
    "step",           "smallChange",    "largeChange", "size",      "bold",       "italic",   "underline", "verb",
    "target",         "args",           "menu",        "printList", "window",     "label",    "prefix",    "breaks",
    "accessibleName", "table",          "controls"};

// An invalid colour is written as an empty string. The name has the form #rrggbb, so transparency
// does not show.
QJsonValue colour(const QColor& c) { return c.isValid() ? c.name() : QString(); }

QJsonValue rect(const QRect& r) { return QJsonArray{r.x(), r.y(), r.width(), r.height()}; }

QJsonValue font(const ResolvedFont& f) {
    return QJsonObject{
        {"name", f.name}, {"size", f.size}, {"bold", f.bold}, {"italic", f.italic}, {"underline", f.underline}};
}

// An empty action is written as null, so its key stays in the view. Kind and steps are not
// written, since both follow from the words.
QJsonValue action(const Action& a) {
    if (a.isEmpty())
        return QJsonValue::Null;
    return QJsonObject{{"verb", a.verb}, {"target", a.target}, {"args", QJsonArray::fromStringList(a.args)}};
}

// Keys added to the format after windows were recorded show only where a control uses
// them, so that every earlier recording stays as it was.
void addLaterKeys(QJsonObject& o, const ResolvedControl& c) {
    if (c.borderStyle != QLatin1String("none"))
        o.insert("borderStyle", c.borderStyle);
    if (c.shape != QLatin1String("rectangle"))
        o.insert("shape", c.shape);
    if (!c.scrollBars)
        o.insert("scrollBars", false);
    // Zero counts as not set, here and for tabStops.
    if (c.maxLength > 0)
        o.insert("maxLength", c.maxLength);
    if (c.tabStops > 0)
        o.insert("tabStops", c.tabStops);
    if (!c.accessibleName.isEmpty())
        o.insert("accessibleName", c.accessibleName);
    if (!c.table.isEmpty())
        o.insert("table", c.table);
    // The frame alone decides: scroll values set without a frame are not written.
    if (!c.scroll.frame.isEmpty())
        o.insert("scroll", QJsonObject{{"frame", c.scroll.frame},
                                       {"step", c.scroll.step},
                                       {"smallChange", c.scroll.smallChange},
                                       {"largeChange", c.scroll.largeChange}});
}

// Children are converted first, to any depth, in list order. The order of the keys here has no
// effect on the output, because QJsonObject does not keep insertion order; kResolvedOrder gives
// it.
QJsonObject control(const ResolvedControl& c) {
    QJsonArray children;
    for (const ResolvedControl& child : c.controls)
        children.append(control(child));
    QJsonObject o{{"kind", c.kind},
                  {"name", c.name},
                  {"rect", rect(c.rect)},
                  {"caption", c.caption},
                  {"font", font(c.font)},
                  {"foreground", colour(c.foreground)},
                  {"background", colour(c.background)},
                  {"visible", c.visible},
                  {"action", action(c.action)},
                  {"onChange", action(c.onChange)},
                  {"source", c.source},
                  {"alignment", c.alignment},
                  {"toolTip", c.toolTip},
                  {"borderWidth", c.borderWidth},
                  {"borderColour", colour(c.borderColour)},
                  {"text", c.text},
                  {"items", QJsonArray::fromStringList(c.items)},
                  {"multiline", c.multiline},
                  {"readOnly", c.readOnly},
                  {"border", c.border},
                  {"cursor", c.cursor},
                  {"document", c.document},
                  {"controls", children}};
    addLaterKeys(o, c);
    return o;
}

}  // namespace

// Searches depth first: a control, then what is inside it, then its next sibling. With duplicate
// names the first found wins. The pointer leads into the given list, so it holds only while that
// list lives unchanged; null means no match.
const ResolvedControl* findControl(const QList<ResolvedControl>& controls, const QString& name) {
    for (const ResolvedControl& c : controls) {
        if (c.name == name)
            return &c;
        if (const ResolvedControl* inside = findControl(c.controls, name))
            return inside;
    }
    return nullptr;
}

QString composePrintText(const QList<PrintItem>& items, const QStringList& captions) {
    const QString lineBreak = QStringLiteral("\r\n");
    QString text;
    for (qsizetype i = 0; i < items.size(); ++i) {
        // The breaks belong to the item before, so those of the last item are never written.
        // Prefixes "A: " and "B: " with captions "x" and "y" and 2 breaks on the first give "A:
        // x", two line breaks, "B: y"; 0 breaks would put both on one line.
        if (i > 0)
            text += lineBreak.repeated(items.at(i - 1).breaks);
        // value() gives an empty caption when there are fewer captions than items, so the prefix
        // still prints.
        text += items.at(i).prefix + captions.value(i);
    }
    return text;
}

QByteArray printResolved(const ResolvedForm& form) {
    QJsonArray menu;
    for (const ResolvedMenuEntry& m : form.menu)
        menu.append(QJsonObject{{"name", m.name}, {"caption", m.caption}, {"action", action(m.action)}});
    QJsonArray controls;
    for (const ResolvedControl& c : form.controls)
        controls.append(control(c));
    // "name" leads a window's keys only here: in a description file the file names it.
    QByteArray out = "{\n  \"name\": " + compactJson(form.name) + ",\n";
    // These keys are written whatever their values, even when empty.
    const QJsonObject o{{"caption", form.caption},
                        {"client", QJsonArray{form.client.width(), form.client.height()}},
                        {"background", colour(form.background)},
                        {"font", font(form.font)},
                        {"state", form.maximized ? "maximized" : "normal"},
                        {"fixedSize", form.fixedSize},
                        {"position", form.position},
                        {"load", QJsonArray::fromStringList(form.load)},
                        {"guard", form.guardMs},
                        {"escape", form.escape},
                        {"onLoad", action(form.onLoad)},
                        {"menu", menu},
                        {"controls", controls}};
    QJsonObject later = o;
    // Keys added to the format after windows were recorded show only where a window uses them.
    if (form.minimizeButton)
        later.insert("minimizeButton", true);
    if (!form.minMaxButtons)
        later.insert("minMaxButtons", false);
    if (!form.tabOrder.isEmpty())
        later.insert("tabOrder", QJsonArray::fromStringList(form.tabOrder));
    if (!form.printList.isEmpty()) {
        QJsonArray items;
        for (const PrintItem& item : form.printList)
            items.append(QJsonObject{
                {"window", item.window}, {"label", item.label}, {"prefix", item.prefix}, {"breaks", item.breaks}});
        later.insert("printList", items);
    }
    // The opening brace and its line break are already in out, ahead of the name, so the first two
    // characters of the canonical text are dropped. This relies on that text starting with exactly
    // those two.
    out += canonicalDescription(later, kResolvedOrder).mid(2);
    return out;
}

}  // namespace velmora::description

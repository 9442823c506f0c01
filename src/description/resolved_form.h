#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

namespace velmora::description {

// A font with every part decided: what a control is drawn with.
struct ResolvedFont {
    QString name = QStringLiteral("Times New Roman");
    double size = 12.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const ResolvedFont&) const = default;
};

// What a click, a change or a load does: parsed once, when its description is read, into
// what it does and the windows or controls it names. The action language is documented in
// content/forms/README.md.
struct Action {
    enum class Kind {
        None,           // no action
        Open,           // open `target`; this page stays
        Next,           // open `target`, then close this page
        CloseThenOpen,  // close this page, then open `target`
        Close,          // close this page
        MoveToCorner,   // move this page to the screen's top-left corner
        PrintForm,      // print the image of this page
        Document,       // show the program-folder file args[0] in the rich-text box `target`
        Steps,          // the steps, in order
        ShowDocument,   // item args[0] of the store `target` in the box args[1], then hide args[2]
        PrintDocument,  // hand the document in the box `target` to the print preview
        Code,           // the window's class handles it; `target` is a window it opens, if any
        Unknown,        // a verb the language does not have (a description that says so is refused)
    };

    // One step of a Steps action.
    struct Step {
        enum class Does { Show, Hide, CloseWindow, Open };
        Does does;
        QString name;  // the control or window it acts on
        bool operator==(const Step&) const = default;
    };

    Kind kind = Kind::None;
    QString verb;  // the first word, as written
    QString target;
    QStringList args;
    QList<Step> steps;  // of Kind::Steps

    bool isEmpty() const { return kind == Kind::None; }
    // Words separated by single blanks, as a description writes them.
    static Action parse(const QString& text);
    // Whether `word` begins a step: "show", "hide", "closeWindow", "open".
    static bool isStepWord(const QString& word);
    QString text() const;
    bool operator==(const Action&) const = default;
};

// A scroll bar that moves a frame taller than its container: `step` twips per unit of its
// value, keys and clicks by the small and large change. The range is not written: it
// follows from the heights of the frame and its container.
struct ResolvedScroll {
    QString frame;  // empty: the scroll bar moves nothing
    int step = 0;
    int smallChange = 0;
    int largeChange = 0;

    bool operator==(const ResolvedScroll&) const = default;
};

// One control with every property explicit; what the builder turns into a widget.
struct ResolvedControl {
    QString kind;
    QString name;
    QRect rect;  // twips, relative to the container
    QString caption;
    ResolvedFont font;
    QColor foreground;  // invalid: the container's
    QColor background;  // invalid: the container's
    bool visible = true;
    Action action;
    Action onChange;
    QString source;
    QString alignment = QStringLiteral("left");
    QString toolTip;
    int borderWidth = 1;
    QColor borderColour;
    QString text;
    QStringList items;
    bool multiline = false;
    bool readOnly = false;
    bool border = true;
    QString borderStyle = QStringLiteral("none");  // of a label: "none" or "single"
    ResolvedScroll scroll;                         // of a scroll bar
    QString cursor;
    QString document;
    QList<ResolvedControl> controls;
};

struct ResolvedMenuEntry {
    QString name;
    QString caption;
    Action action;
};

// A window description with every default applied, layouts, styles, texts and grids
// already laid in: all that building the window needs.
struct ResolvedForm {
    QString file;  // where it came from, for messages
    QString name;
    QString caption;
    QSize client;  // twips
    QColor background;
    ResolvedFont font;
    bool maximized = false;
    bool fixedSize = false;
    bool minimizeButton = false;                  // a fixed-size window offers a minimize button too
    QString position = QStringLiteral("design");  // or "center"
    QStringList load;                             // steps run while loading: "corner", "placement"
    int guardMs = 0;                              // resize guard delay; 0: no guard
    bool escape = false;
    Action onLoad;
    QList<ResolvedMenuEntry> menu;
    QList<ResolvedControl> controls;
};

// The resolved description as JSON in one fixed layout: the same form always prints the
// same bytes, so two prints compare line by line.
QByteArray printResolved(const ResolvedForm& form);

}  // namespace velmora::description

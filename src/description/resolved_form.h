#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <utility>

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
        Message,        // a plain message box saying the rest of the words
        Print,          // the page's print list composed and handed to the print preview
        Web,            // an address of the maker: form `target` (full, www, mail), then site and path or mailbox
        Unknown,        // a verb the language does not have (a description that says so is refused)
    };

    // One step of a Steps action.
    struct Step {
        // ShowDocument puts a stored document into a rich-text box, of this window or of
        // another ("frmOther.rtfBox"); Close closes this page, as the last step.
        enum class Does { Show, Hide, CloseWindow, Open, ShowDocument, Close };
        Does does;
        QString name;      // the control or window it acts on; empty for ShowDocument and Close
        QStringList args;  // of ShowDocument: the store, the item and the box; of Close: none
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
    // Whether `word` begins a step: "show", "hide", "closeWindow", "open", "showDocument",
    // "close".
    static bool isStepWord(const QString& word);
    // The window and the box a document goes to: "frmOther.rtfBox" names a box of another
    // window, a box alone one of this window (the window then empty).
    static std::pair<QString, QString> splitBox(const QString& box);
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
    QString accessibleName;  // what a screen reader calls it; empty: derived from what it shows
    int borderWidth = 1;
    QColor borderColour;
    QString text;
    QStringList items;
    bool multiline = false;
    bool readOnly = false;
    int maxLength = 0;  // of a one-line text box: the most characters it takes; 0: no limit
    bool border = true;
    QString borderStyle = QStringLiteral("none");  // of a label: "none" or "single"
    QString shape = QStringLiteral("rectangle");   // of a shape: "rectangle", "rounded", "oval"
    bool scrollBars = true;                        // of a multi-line text box
    ResolvedScroll scroll;                         // of a scroll bar
    QString cursor;
    QString document;
    int tabStops = 0;  // of a list: twips of the design between tab stops; 0: the toolkit's own
    QString table;     // of a label: the table it is a cell of, drawn with its other cells; empty: none
    QList<ResolvedControl> controls;
};

// One entry of a page's print list: the label whose caption is printed (`window` empty: of
// this page; else of that page of the same series), the text put before it, and the line
// breaks that follow it (none after the last entry).
struct PrintItem {
    QString window;
    QString label;
    QString prefix;
    int breaks = 1;
    bool operator==(const PrintItem&) const = default;
};

// The text a print list gives: each entry's prefix and caption (`captions`, one per entry),
// each but the last followed by its line breaks as CR LF; nothing after the last caption.
QString composePrintText(const QList<PrintItem>& items, const QStringList& captions);

struct ResolvedMenuEntry {
    QString name;
    QString caption;
    Action action;
};

// The control `name` among `controls` and the controls they hold, or nullptr.
const ResolvedControl* findControl(const QList<ResolvedControl>& controls, const QString& name);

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
    bool minMaxButtons = true;                    // of a window that is not of fixed size
    bool minimizeButton = false;                  // a fixed-size window offers a minimize button too
    QString position = QStringLiteral("design");  // or "center"
    QStringList load;                             // steps run while loading: "corner", "placement"
    int guardMs = 0;                              // resize guard delay; 0: no guard
    bool escape = false;
    Action onLoad;
    // The controls the Tab key visits first, in this order; the other controls that take
    // the focus follow in the order of the description. Empty: the description's order.
    QStringList tabOrder;
    QList<ResolvedMenuEntry> menu;
    QList<PrintItem> printList;
    QList<ResolvedControl> controls;
};

// The resolved description as JSON in one fixed layout: the same form always prints the
// same bytes, so two prints compare line by line.
QByteArray printResolved(const ResolvedForm& form);

}  // namespace velmora::description

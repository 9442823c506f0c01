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

// What a click, a change or a load does: a verb, the window or control it acts on, and
// the rest of its words. "code" means the window's class handles it.
struct Action {
    QString verb;
    QString target;
    QStringList args;

    bool isEmpty() const { return verb.isEmpty(); }
    // Words separated by single blanks, as a description writes them.
    static Action parse(const QString& text);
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

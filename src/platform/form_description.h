#pragma once

#include <QColor>
#include <QJsonObject>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include "description/resolved_form.h"

#include <optional>

namespace velmora {

// A font as a description gives it: every part is optional and falls back to the
// window's font.
struct FontSpec {
    std::optional<QString> name;
    std::optional<double> size;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;

    // This font's parts laid over `base`.
    FontSpec over(const FontSpec& base) const;
};

// One control of a window description.
struct ControlSpec {
    QString kind;   // label, button, frame, picture, shape, line, ...
    QString name;   // object name, as code and tests know it
    QRect rect;     // twips: left, top, width, height, relative to the container
    QString caption;
    FontSpec font;
    QColor foreground;
    QColor background;
    bool visible = true;
    QString action;  // what a click does, for the window to interpret
    QString onChange;  // what a change of a text box's content does
    QString source;  // picture resource
    QString alignment;
    QString toolTip;
    int borderWidth = 1;
    QColor borderColour;
    QString text;         // initial text of a text box
    QStringList items;    // lines of a list box or combo box
    bool multiline = false;
    bool readOnly = false;
    bool border = true;   // frames and text boxes
    QString cursor;       // "hand" for link labels
    QString document;     // rich-text box: RTF resource shown at start
    QList<ControlSpec> controls;  // children of a frame
    QJsonObject raw;              // the whole entry, for kind-specific keys
};

// An entry of a window's menu bar: a click runs its action.
struct MenuSpec {
    QString name;
    QString caption;
    QString action;
};

// A window description: what a window shows, read from a JSON file in content/.
struct FormSpec {
    QString file;     // where it came from, for messages
    QString name;     // frmSomething
    QString caption;
    QSize client;     // design client area, twips
    QColor background;
    FontSpec font;
    bool maximized = false;   // designed window state
    bool fixedSize = false;   // no resizing, no maximize and minimize buttons
    QString position;         // "design" (top-left corner) or "center"
    QString load;             // how a page places itself while loading: "A", "B", "C" or empty
    int guardMs = 0;          // resize guard delay; 0: no guard
    bool escape = false;      // Escape ends the program
    QString onLoad;           // an action run once when the window loads
    QList<MenuSpec> menu;
    QList<ControlSpec> controls;
    QJsonObject raw;
};

struct FormSpecResult {
    std::optional<FormSpec> spec;
    QString error;  // names the file and the key when spec is empty
};

// Parses a description. Unknown keys, missing required keys and values of the wrong
// type are errors, so a typo never yields a half-built window.
FormSpecResult parseFormSpec(const QByteArray& json, const QString& file);
// Reads and parses a description file (a resource path such as ":/forms/frmMenu.json").
FormSpecResult loadFormSpec(const QString& path);

// `spec` with every default applied.
ResolvedForm resolveFormSpec(const FormSpec& spec);

// The resource path of the description of window `name` (searched once under
// ":/forms"), or empty.
QString formSpecPath(const QString& name);

}  // namespace velmora

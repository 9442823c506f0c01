#pragma once

#include "description/json_content.h"

#include <QHash>
#include <QJsonObject>
#include <QString>

namespace velmora::description {

// Families of pages (thirty-three lists of food sources, the allowance tables) share all but
// a few controls. A description names the family's layout, content/forms/layouts/NAME.json,
// and states only what differs: window keys it overrides, controls it adds, inherited
// controls it changes (by name: its keys replace theirs) or removes ("remove": [names]).

// content/forms/layouts/NAME.json below `contentRoot`.
QString layoutFile(const QString& contentRoot, const QString& name);

// The layout `name`, as the description in `file` names it.
Result<QJsonObject> readLayout(const QString& contentRoot, const QString& name, const QString& file);

// `description` laid over the layout it names, if it names one: one description as if
// written in full. A failure names the file, the control and the value.
Outcome applyLayout(QJsonObject& description, const QString& file, const QString& contentRoot);

// What a description inherits from its layout, so that writing it in its canonical form
// leaves out what the layout already says, and only that.
struct LayoutInheritance {
    QJsonObject windowKeys;                // the layout's window keys, its menu among them
    QJsonObject font;                      // the layout's font parts
    QJsonObject styles;                    // the layout's own styles
    QHash<QString, QJsonObject> controls;  // every control of the layout by name, as written
};
LayoutInheritance layoutInheritance(const QJsonObject& layout);

}  // namespace velmora::description

#include "page/spoken_names.h"

#include "description/reader.h"

#include <QGroupBox>
#include <QLabel>

namespace velmora::page {

using description::ResolvedControl;

namespace {

// The window a click opens: the one an open, next or code action names, or the last one a
// list of steps opens; empty when it opens none.
QString windowOpenedBy(const description::Action& action) {
    using Kind = description::Action::Kind;
    if (action.kind == Kind::Steps) {
        for (auto step = action.steps.crbegin(); step != action.steps.crend(); ++step) {
            if (step->does == description::Action::Step::Does::Open)
                return step->name;
        }
        return {};
    }
    const bool opens = action.kind == Kind::Open || action.kind == Kind::Next || action.kind == Kind::CloseThenOpen ||
                       action.kind == Kind::Code;
    return opens ? action.target : QString();
}

QString withoutColon(const QString& caption) {
    QString text = caption.simplified();
    while (text.endsWith(QLatin1Char(':')))
        text = text.chopped(1).trimmed();
    return text;
}

// The label a user reads a box by: the nearest label to its left on its row, else the
// nearest label just above it; nullptr when none stands there.
const ResolvedControl* captionLabel(const ResolvedControl& box, const QList<ResolvedControl>& siblings) {
    // Twips: how far a caption may stand from its box, and how far it may reach into it.
    constexpr int kLeftGap = 600, kAboveGap = 300, kOverlap = 60;
    const QRect r = box.rect;
    for (const bool above : {false, true}) {
        const ResolvedControl* best = nullptr;
        int bestGap = 0;
        for (const ResolvedControl& c : siblings) {
            if (c.kind != QLatin1String("label") || !c.visible || !c.action.isEmpty() ||
                withoutColon(c.caption).isEmpty())
                continue;
            const QRect l = c.rect;
            const int gap = above ? r.top() - (l.top() + l.height()) : r.left() - (l.left() + l.width());
            const bool beside = above ? l.left() < r.left() + r.width() && l.left() + l.width() > r.left()
                                      : l.top() < r.top() + r.height() && l.top() + l.height() > r.top();
            if (beside && gap >= -kOverlap && gap <= (above ? kAboveGap : kLeftGap) && (!best || gap < bestGap)) {
                best = &c;
                bestGap = gap;
            }
        }
        if (best)
            return best;
    }
    return nullptr;
}

// The caption a box is named by: its label (captionLabel), else the title of the frame it
// stands in, else the window's caption (a box that fills its window, or lies under what does).
QString captionBeside(const ResolvedControl& box, const QList<ResolvedControl>& siblings, const QWidget* parent) {
    if (const ResolvedControl* label = captionLabel(box, siblings))
        return withoutColon(label->caption);
    if (const auto* frame = qobject_cast<const QGroupBox*>(parent); frame && !frame->title().isEmpty())
        return withoutColon(frame->title());
    return parent->window()->windowTitle().remove(QChar(0x200B));
}

}  // namespace

QString spokenName(const ResolvedControl& c, const QList<ResolvedControl>& siblings, const QWidget* parent) {
    if (!c.accessibleName.isEmpty())
        return c.accessibleName;
    if (!c.action.isEmpty() && c.caption == QLatin1String("<"))
        return QStringLiteral("Previous page");
    if (!c.action.isEmpty() && c.caption == QLatin1String(">"))
        return QStringLiteral("Next page");
    if (c.kind == QLatin1String("text") || c.kind == QLatin1String("richtext") || c.kind == QLatin1String("list") ||
        c.kind == QLatin1String("combo"))
        return captionBeside(c, siblings, parent);
    if (!c.caption.isEmpty() || c.action.isEmpty())
        return {};
    if (const QString target = windowOpenedBy(c.action); !target.isEmpty()) {
        if (const QString caption = description::builtInCaption(target); !caption.isEmpty())
            return caption;
    }
    return c.toolTip;
}

void relateCaptions(const QList<ResolvedControl>& controls, QWidget* parent) {
    for (const ResolvedControl& c : controls) {
        const ResolvedControl* label = c.kind == QLatin1String("combo") ? captionLabel(c, controls) : nullptr;
        // A caption with '&' would make a keyboard shortcut of its buddy.
        if (label && !label->caption.contains(QLatin1Char('&'))) {
            if (auto* caption = parent->findChild<QLabel*>(label->name, Qt::FindDirectChildrenOnly))
                caption->setBuddy(parent->findChild<QWidget*>(c.name, Qt::FindDirectChildrenOnly));
        }
    }
}

}  // namespace velmora::page

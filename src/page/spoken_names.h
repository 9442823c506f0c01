#pragma once

#include "description/resolved_form.h"

#include <QList>
#include <QString>

class QWidget;

namespace velmora::page {

// What a screen reader calls the control `c`, built in `parent` among `siblings`, where the
// toolkit's own name (its caption) says nothing a listener understands; empty to leave that
// name. A name the description gives wins; an arrow ("<", ">") is named for what it does; a
// box, list or drop-down list by the caption beside it (a label left of it on its row or
// just above it, else its frame's title, else the window's caption); a control that shows a
// picture and no words by the caption of the window it opens, else by its tool tip.
QString spokenName(const description::ResolvedControl& c, const QList<description::ResolvedControl>& siblings,
                   const QWidget* parent);

// A drop-down list's own name is its chosen line: a screen reader names it by the label
// related to it. Relates each drop-down list of `controls`, built in `parent`, to the label
// beside it.
void relateCaptions(const QList<description::ResolvedControl>& controls, QWidget* parent);

}  // namespace velmora::page

#pragma once

#include "support/window_driver.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <span>

namespace velmora::test {

// How a topic page opens from the main menu: the button that shows the menu's frame, then
// the page's own button in it.
struct MenuEntry {
    const char* page;
    const char* frameButton;
    const char* button;
    const char* caption = nullptr;  // the menu button's, where a suite checks it
};

// The entry of `menu` for `page`; a page missing from the table ends the run.
const MenuEntry& menuEntry(std::span<const MenuEntry> menu, const QString& page);

// The captions of the buttons a user sees on `window`, left to right.
QStringList shownButtonsLeftToRight(QWidget* window);
// The captions of the buttons a user sees on `window`, read top to bottom, then left to right.
QStringList shownButtonsInReadingOrder(QWidget* window);

// The paragraphs of the program's sources document, one a line; none when it does not read.
QStringList sourcesDocumentLines();
// Whether a line of `sources` lists the work `work`: its title (the first part, followed
// by a full stop; an empty title is not looked for) and every other part alike.
bool listsWork(const QStringList& sources, const QStringList& work);

// Walks a series of pages from `start`: presses presses[i] on the page open then, which
// opens pages[i] (empty: the press closes the last page). Checks after each press that
// exactly that page of the series is open beside the menu, shown and fresh (not a window
// kept from before), and that every page left is gone.
void walkTheSeries(WindowDriver& driver, platform::Form* start, const QStringList& presses, const QStringList& pages);

// Presses `control` of the page `form` (named `page`) and checks that it opens `target`
// and only then closes its own page: the menu and `target` are open, and shown.
void checkItTurnsThePage(WindowDriver& driver, QPointer<platform::Form> form, const QString& page,
                         const QString& control, const QString& target);
// Presses `control` of the page `form` (named `page`) and checks that it closes its page
// alone, leaving the menu.
void checkItClosesThePage(WindowDriver& driver, QPointer<platform::Form> form, const QString& page,
                          const QString& control);
// Presses `control` of the page `form` (named `page`) and checks that it opens `target`
// beside it and brings it forward; pressed again, it brings the same window forward.
void checkItOpensBeside(WindowDriver& driver, QPointer<platform::Form> form, const QString& page,
                        const QString& control, const QString& target);

}  // namespace velmora::test

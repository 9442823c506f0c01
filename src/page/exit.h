#pragma once

namespace velmora::page {

// Ends the program in order: every window other than the menu closes, one by one in
// the order in which it was loaded (each running its own unload step), then the menu,
// then the event loop ends. Used by the menu's close box, Escape and "Remove Program".
void endProgramInOrder();

// endProgramInOrder() when nobody may be there to answer: the system or the terminal asked
// the program to end (at logout, or with the terminal gone). No window asks or tells
// anything on the way; what cannot be kept is said on standard error. A box that stands
// open is closed as its Cancel would close it, and the windows close once the call that
// opened it has returned.
void endProgramUnattended();
// Whether the program is ending so (endProgramUnattended()), for a window that would ask
// or tell something as it closes, or whose box the end closed.
bool endingUnattended();

}  // namespace velmora::page

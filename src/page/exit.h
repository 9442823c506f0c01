#pragma once

namespace velmora::page {

// Ends the program in order: every window other than the menu closes, one by one in
// the order in which it was loaded (each running its own unload step), then the menu,
// then the event loop ends. Used by the menu's close box, Escape and "Remove Program".
void endProgramInOrder();

}  // namespace velmora::page

#pragma once

namespace velmora::platform {
class Form;
}

namespace velmora {

// Registers every window of the program: the classes of each part first, then a generic
// page for every description that no class claims.
void registerAllWindows();

// Readies a run of the program, before its first window: what copies that no longer run
// left in the private runtime folder goes, and the signals that ask the program to end
// (SIGTERM, SIGHUP, SIGINT) end it through the orderly exit of closing the main menu.
// This copy's runtime folder goes when the program exits, however it exits short of a
// crash or a kill.
void beginRun();

// Opens the main menu, the program's first window: it paints the look it had when the
// program last showed it at its size before it makes its controls, so that it is on the
// screen before the fonts are read. Nullptr when it cannot be opened.
platform::Form* openMainMenu();

}  // namespace velmora

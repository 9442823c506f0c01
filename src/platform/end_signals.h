#pragma once

#include <functional>

namespace velmora::platform {

// Makes the signals by which the system or the user asks the program to end (SIGTERM at
// logout or shutdown, SIGHUP when its terminal goes, SIGINT for Ctrl+C) end it as closing
// its main window does: `orderlyExit` runs from the event loop, so what is typed is kept
// and what must not outlast the program goes. A second such signal, while the first is
// being handled, ends the program at once, as the signal would without this. A signal
// that was ignored when the program started (SIGHUP under nohup) stays ignored.
void endInOrderOnSignals(std::function<void()> orderlyExit);

}  // namespace velmora::platform

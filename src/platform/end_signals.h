#pragma once

#include <functional>

namespace velmora::platform {

// Makes the signals by which the system or the user asks the program to end (SIGTERM at
// logout or shutdown, SIGHUP when its terminal goes, SIGINT for Ctrl+C) end it as closing
// its main window does: `orderlyExit` runs from the event loop, so what is typed is kept
// and what must not outlast the program goes. It runs once: such signals that come while
// it runs (at logout the session's SIGTERM and the terminal's SIGHUP come a few
// milliseconds apart) leave it to its end. Only Ctrl+C pressed again, at least
// kForcedEndAfterMs after the first, ends the program at once, as a person asks who finds
// its end hanging; even then the files of its private runtime folder go first. A signal
// that was ignored when the program started (SIGHUP under nohup) stays ignored.
void endInOrderOnSignals(std::function<void()> orderlyExit);

// How long after a first Ctrl+C a second one ends the program at once.
inline constexpr int kForcedEndAfterMs = 1000;

// Makes a write into a pipe whose reader has gone (standard error led into `tee` or a log
// viewer that was closed) fail as any failed write does, rather than end the program by
// SIGPIPE: a desktop program outlives its log's reader. The programs it starts get the
// signal's usual action back (Qt gives it back in their process).
void outliveClosedPipes();

}  // namespace velmora::platform

#pragma once

namespace velmora::test {

// How long a test waits for an event that must come (a window on the screen, a window
// made active, a file a child process writes, a process that ends): long enough for a
// machine under any load, as the wait ends as soon as the event comes. Never a measure of
// speed; what happens after a delay of the program is checked on a ManualClock instead.
inline constexpr int kEventsComeWithin = 60000;

}  // namespace velmora::test

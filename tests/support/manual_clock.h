#pragma once

#include "platform/clock.h"

#include <QtGlobal>

#include <memory>

namespace velmora::test {

// A clock that stands still until the test moves it: a delay of the program runs out
// exactly when advance() passes its time, and never on its own, however long the test
// takes. Installs itself on construction and restores the system's clock when it goes.
class ManualClock : public platform::Clock {
public:
    ManualClock();
    ~ManualClock() override;
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    std::unique_ptr<platform::ClockTimer> makeTimer(std::function<void()> elapsed) override;

    // Moves the time on by `ms`. Each timer whose time comes on the way runs out at that
    // time, in the order of their times (those started at once in the order they were
    // started), and a timer that one of them starts runs out too when its time comes
    // before the end.
    void advance(qint64 ms);
    // Moves the time on until no timer runs, as far as the last of them (and those they
    // start) needs; false when timers still run after `limitMs`, as a timer that keeps
    // starting itself does.
    bool runAll(qint64 limitMs = 60000);
    // Milliseconds since the clock was made.
    qint64 now() const;
    // The timers that run.
    int running() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace velmora::test

#pragma once

#include <QObject>

#include <functional>
#include <memory>

namespace velmora::platform {

// One timer on a clock: once started, it calls back a single time when its interval has
// passed, unless it is stopped or started again before.
class ClockTimer {
public:
    virtual ~ClockTimer() = default;
    // From now; a timer that runs starts again from now.
    virtual void start(int intervalMs) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    // The milliseconds left, 0 when it is due; -1 when it does not run.
    virtual int remainingTime() const = 0;
};

// Where the program's delays take their time from. The program runs on the system's clock;
// tests install a clock of their own that moves only when they move it, so that what
// happens after a delay can be checked exactly however busy the machine is.
class Clock {
public:
    virtual ~Clock() = default;
    // A timer that calls `elapsed` from the event loop (or from whatever moves the clock)
    // each time it runs out. The timer may outlive the clock.
    virtual std::unique_ptr<ClockTimer> makeTimer(std::function<void()> elapsed) = 0;
};

// The clock in force (the system's unless a test installed its own).
Clock& clock();
// Installs `replacement` (not owned); nullptr restores the system's clock. Delays keep the
// clock that was in force when they were made.
void setClock(Clock* replacement);

// A single-shot delay that starts again from the beginning when it is started while it
// runs: what waits for a pause in a series of events. It never runs out early.
class Delay : public QObject {
    Q_OBJECT
public:
    Delay(int intervalMs, QObject* parent);
    ~Delay() override;

    int interval() const { return interval_; }
    bool isActive() const;
    // The milliseconds left; -1 when it does not run.
    int remainingTime() const;

public slots:
    void start();
    void stop();

signals:
    void timeout();

private:
    int interval_;
    std::unique_ptr<ClockTimer> timer_;
};

}  // namespace velmora::platform

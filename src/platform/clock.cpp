/*
 * Delays forward every call to a timer obtained once, at construction, from the clock in force at
 * that moment. By default that timer wraps a QTimer, so it needs a running event loop to fire.
 */
#include "platform/clock.h"

#include <QTimer>

namespace velmora::platform {

namespace {

class SystemTimer : public ClockTimer {
public:
    explicit SystemTimer(std::function<void()> elapsed) {
        timer_.setSingleShot(true);
        // A coarse timer may run out up to a twentieth early; a delay must not.
        timer_.setTimerType(Qt::PreciseTimer);
        // The connection ends when timer_ is destroyed, so `elapsed` cannot be called after this
        // object is gone.
        QObject::connect(&timer_, &QTimer::timeout, std::move(elapsed));
    }
    void start(int intervalMs) override { timer_.start(intervalMs); }
    void stop() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }
    int remainingTime() const override { return timer_.remainingTime(); }

private:
    QTimer timer_;
};

class SystemClock : public Clock {
public:
    std::unique_ptr<ClockTimer> makeTimer(std::function<void()> elapsed) override {
        return std::make_unique<SystemTimer>(std::move(elapsed));
    }
};

Clock* installedClock = nullptr;

}  // namespace

Clock& clock() {
    // Built on the first call, and kept even while a replacement is installed.
    static SystemClock system;
    return installedClock ? *installedClock : system;
}

// The caller must keep `replacement` alive until another call takes it out, as clock()
// dereferences it.
void setClock(Clock* replacement) { installedClock = replacement; }

// The callback may hold a bare `this` because the delay owns the timer.
Delay::Delay(int intervalMs, QObject* parent)
    : QObject(parent), interval_(intervalMs), timer_(clock().makeTimer([this] { emit timeout(); })) {}

Delay::~Delay() = default;

bool Delay::isActive() const { return timer_->isActive(); }

int Delay::remainingTime() const { return timer_->remainingTime(); }

void Delay::start() { timer_->start(interval_); }

void Delay::stop() { timer_->stop(); }

}  // namespace velmora::platform

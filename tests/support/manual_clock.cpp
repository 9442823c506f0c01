#include "support/manual_clock.h"

#include <QList>

#include <algorithm>
#include <limits>

namespace velmora::test {

class ManualTimer;

struct ManualClock::State {
    qint64 now = 0;
    quint64 starts = 0;  // orders the timers that run out at the same time
    QList<ManualTimer*> timers;
};

// Shares the clock's state, so that a timer may outlive the clock: it then never runs out.
class ManualTimer : public platform::ClockTimer {
public:
    ManualTimer(std::shared_ptr<ManualClock::State> state, std::function<void()> elapsed)
        : state_(std::move(state)), elapsed_(std::move(elapsed)) {
        state_->timers.append(this);
    }
    ~ManualTimer() override { state_->timers.removeOne(this); }

    void start(int intervalMs) override {
        due_ = state_->now + std::max(intervalMs, 0);
        order_ = ++state_->starts;
        active_ = true;
    }
    void stop() override { active_ = false; }
    bool isActive() const override { return active_; }
    int remainingTime() const override { return active_ ? int(std::max<qint64>(due_ - state_->now, 0)) : -1; }

    qint64 due() const { return due_; }
    quint64 order() const { return order_; }
    void runOut() {
        active_ = false;
        elapsed_();
    }

private:
    std::shared_ptr<ManualClock::State> state_;
    std::function<void()> elapsed_;
    qint64 due_ = 0;
    quint64 order_ = 0;
    bool active_ = false;
};

namespace {

// The running timer that is due first by `until`, or nullptr.
ManualTimer* nextDue(const ManualClock::State& state, qint64 until) {
    ManualTimer* next = nullptr;
    for (ManualTimer* timer : state.timers) {
        if (!timer->isActive() || timer->due() > until)
            continue;
        if (!next || timer->due() < next->due() || (timer->due() == next->due() && timer->order() < next->order()))
            next = timer;
    }
    return next;
}

}  // namespace

ManualClock::ManualClock() : state_(std::make_shared<State>()) { platform::setClock(this); }

ManualClock::~ManualClock() { platform::setClock(nullptr); }

std::unique_ptr<platform::ClockTimer> ManualClock::makeTimer(std::function<void()> elapsed) {
    return std::make_unique<ManualTimer>(state_, std::move(elapsed));
}

void ManualClock::advance(qint64 ms) {
    const qint64 end = state_->now + std::max<qint64>(ms, 0);
    // One at a time, looked up afresh: what runs out may start, stop or delete timers.
    while (ManualTimer* timer = nextDue(*state_, end)) {
        state_->now = std::max(state_->now, timer->due());
        timer->runOut();
    }
    state_->now = end;
}

bool ManualClock::runAll(qint64 limitMs) {
    const qint64 end = state_->now + limitMs;
    while (ManualTimer* timer = nextDue(*state_, end)) {
        state_->now = std::max(state_->now, timer->due());
        timer->runOut();
    }
    return running() == 0;
}

qint64 ManualClock::now() const { return state_->now; }

int ManualClock::running() const {
    return int(std::count_if(state_->timers.cbegin(), state_->timers.cend(),
                             [](const ManualTimer* timer) { return timer->isActive(); }));
}

}  // namespace velmora::test

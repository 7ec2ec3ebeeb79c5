#pragma once
#include <atomic>
#include <functional>

namespace sys {
class Thread;
}

namespace lobby {

// The GUI thread's pump for its sys::Thread queue (where network results arrive): every
// 50 ms it dispatches pending messages, at most 30 per tick and none started after 50 ms.
// While the queue is empty (no delayed message either) the tick sleeps; the next message
// posted wakes it at the next 50 ms mark of its cadence, so an idle lobby does not wake.
class JingleTimer {
public:
    static constexpr int kIntervalMs = 50;
    static constexpr int kMaxPasses = 30;
    static constexpr double kMaxTickMs = 50.0;

    // Milliseconds of a monotonic clock; tests give their own.
    using Clock = std::function<double()>;

    JingleTimer();
    explicit JingleTimer(Clock clock);
    ~JingleTimer();  // removes the tick; the calling thread's queue must outlive the timer
    JingleTimer(const JingleTimer&) = delete;
    JingleTimer& operator=(const JingleTimer&) = delete;

    // Installs the 50 ms tick on the calling thread's queue, keyed by this object.
    void Install();
    // One tick: dispatches the calling thread's queued messages within the bounds.
    void TickOnce();

private:
    void Tick();
    void WakeFromIdle();  // any thread

    Clock clock;
    sys::Thread* queue = nullptr;
    std::atomic<unsigned> lastTickStart{0};  // kit::msecs() at the start of the last tick
};

}  // namespace lobby

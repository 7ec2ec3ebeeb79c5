#pragma once
#include <functional>

namespace lobby {

// The GUI thread's pump for its sys::Thread queue (where network results arrive): every
// 50 ms it dispatches pending messages, at most 30 per tick and none started after 50 ms.
class JingleTimer {
public:
    static constexpr int kIntervalMs = 50;
    static constexpr int kMaxPasses = 30;
    static constexpr double kMaxTickMs = 50.0;

    // Milliseconds of a monotonic clock; tests give their own.
    using Clock = std::function<double()>;

    JingleTimer();
    explicit JingleTimer(Clock clock);
    ~JingleTimer();  // removes the tick
    JingleTimer(const JingleTimer&) = delete;
    JingleTimer& operator=(const JingleTimer&) = delete;

    // Installs the repeating 50 ms tick, keyed by this object.
    void Install();
    // One tick: dispatches the calling thread's queued messages within the bounds.
    void TickOnce();

private:
    Clock clock;
};

}  // namespace lobby

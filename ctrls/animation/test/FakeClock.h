#pragma once
// A test clock for the kit's time callbacks: time moves only when the test says, and every
// callback runs at the millisecond it is due.
#include "kit/core/TimeCallback.h"

namespace ctrls::test {

class FakeClock {
public:
    explicit FakeClock(kit::dword start = 10000) : now(start), origin(start) {
        kit::SetTimeCallbackClock([this] { return now; });
    }
    ~FakeClock() { kit::SetTimeCallbackClock(nullptr); }
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    // Milliseconds since the clock was made.
    int Elapsed() const { return int(now - origin); }
    kit::dword Now() const { return now; }

    // Moves to `elapsed` ms after the start, running each callback when it falls due.
    void RunTo(int elapsed) {
        kit::dword target = origin + kit::dword(elapsed);
        for (int guard = 0; guard < 100000; ++guard) {
            int d = kit::GetTimeCallbackDelay();
            if (d < 0 || int(target - now) < d) break;
            now += kit::dword(d);
            kit::ProcessTimeCallbacks();
        }
        now = target;
        kit::ProcessTimeCallbacks();
    }
    void Advance(int ms) { RunTo(Elapsed() + ms); }
    // The GUI thread was busy: time passes and nothing runs.
    void Block(int ms) { now += kit::dword(ms); }

private:
    kit::dword now, origin;
};

}  // namespace ctrls::test

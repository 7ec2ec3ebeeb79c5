#pragma once
// Tells a window when the pointer enters and leaves it, its children included, windows of
// other processes embedded in it (a page's host) too: a poll every 100 ms run by its owner.
#include "kit/core/Callback.h"
#include "kit/ctrl/Ctrl.h"

namespace lobby {

template <class T>
class WndMouseMonitor : public T {
public:
    static constexpr int kPollMs = 100;

    ~WndMouseMonitor() override { StopPoll(); }

    kit::Callback WhenMouseEnter;
    kit::Callback WhenMouseInside;
    kit::Callback WhenMouseLeave;

    void StartPoll() { this->KillSetTimeCallback(-kPollMs, [this] { Poll(); }, kPollId); }
    void StopPoll() { this->KillTimeCallback(kPollId); }
    bool IsPolling() const { return this->ExistsTimeCallback(kPollId); }

    // Enter when the pointer came over the window, inside while it stays, leave when it went.
    // Nothing when the pointer cannot be placed.
    void Poll() {
        if (!this->IsOpen()) return;
        int over = kit::PointerOverWindow(*this);
        if (over < 0) return;
        if (over) {
            if (!inside) {
                inside = true;
                WhenMouseEnter();
            } else {
                WhenMouseInside();
            }
            return;
        }
        bool was = inside;
        inside = false;
        if (was) WhenMouseLeave();
    }

    bool IsInside() const { return inside; }

private:
    static constexpr int kPollId = 0x4D4F4E;  // the monitor's own key among the window's callbacks

    bool inside = false;
};

}  // namespace lobby

#pragma once
// How long the user kept working with a window or a field: a run of activity counts from its
// first event to one delay after its last.
#include "kit/core/Null.h"
#include "kit/ctrl/Ctrl.h"

namespace ctrls {

class TimeAccumulator {
public:
    TimeAccumulator() = default;
    TimeAccumulator(const TimeAccumulator&) = delete;
    TimeAccumulator& operator=(const TimeAccumulator&) = delete;
    ~TimeAccumulator();

    // Notes activity now: starts a period when none runs and re-arms its end.
    void Touch();
    // Ends the running period, adding its length (nothing when the tick wrapped meanwhile).
    void EndPeriod();
    void Reset();

    int GetAccumulated() const { return accumulated; }
    bool IsRunning() const { return start != 0; }

    kit::dword start = 0;     // tick of the period's start; 0 while none runs
    int accumulated = 0;      // milliseconds
    int delay = 10000;        // milliseconds after the last activity
};

// Feeds a TimeAccumulator from the user's keys and mouse events on a control.
template <class T>
class TimeAccumulateUserEvent : public T {
public:
    bool Key(kit::dword key, int count) override {
        accumulator.Touch();
        return T::Key(key, count);
    }
    kit::Image MouseEvent(int event, kit::Point p, int zdelta, kit::dword keyflags) override {
        if (event != kit::Ctrl::CURSORIMAGE) accumulator.Touch();
        return T::MouseEvent(event, p, zdelta, keyflags);
    }
    void ChildMouseEvent(kit::Ctrl* child, int event, kit::Point p, int zdelta, kit::dword keyflags) override {
        if (event != kit::Ctrl::CURSORIMAGE) accumulator.Touch();
        T::ChildMouseEvent(child, event, p, zdelta, keyflags);
    }

    TimeAccumulator accumulator;
};

}  // namespace ctrls

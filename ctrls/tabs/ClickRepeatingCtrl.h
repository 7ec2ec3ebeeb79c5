#pragma once
// A button that fires WhenRepeat when pressed and then every interval while held over it.
#include "kit/core/Callback.h"
#include "kit/ctrl/Ctrl.h"

namespace ctrls {

template <class T>
class ClickRepeatingCtrl : public T {
public:
    ~ClickRepeatingCtrl() override { this->KillTimeCallback(kRepeatId); }

    void LeftDown(kit::Point p, kit::dword keyflags) override {
        T::LeftDown(p, keyflags);
        Repeat();
    }
    void LeftUp(kit::Point p, kit::dword keyflags) override {
        T::LeftUp(p, keyflags);
        this->KillTimeCallback(kRepeatId);
    }

    kit::Callback WhenRepeat;
    int interval = 200;   // milliseconds

private:
    static constexpr int kRepeatId = 2;

    void Repeat() {
        if (!kit::GetMouseLeft() || !this->HasMouseDeep()) return;
        this->SetTimeCallback(interval, [this] { Repeat(); }, kRepeatId);
        WhenRepeat();
    }
};

}  // namespace ctrls

#pragma once
// A control that reports a completed click: pressed and released inside it while it held the
// mouse capture.
#include "kit/core/Callback.h"
#include "kit/ctrl/Ctrl.h"

namespace ctrls {

template <class T>
class ClickTrackingCtrl : public T {
public:
    ClickTrackingCtrl() { this->IgnoreMouse(false); }
    ~ClickTrackingCtrl() override {
        if (capturing) this->ReleaseCapture();
    }

    void LeftDown(kit::Point p, kit::dword keyflags) override {
        T::LeftDown(p, keyflags);
        capturing = this->SetCapture();
    }

    void LeftUp(kit::Point p, kit::dword keyflags) override {
        T::LeftUp(p, keyflags);
        bool released = this->ReleaseCapture();
        if (!capturing) return;
        capturing = false;
        // The handler may delete the control: nothing of it is touched afterwards.
        if (released && kit::Rect(this->GetSize()).Contains(p)) WhenClick();
    }

    kit::Callback WhenClick;

protected:
    bool capturing = false;
};

}  // namespace ctrls

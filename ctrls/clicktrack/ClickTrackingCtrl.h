#pragma once
// Adds a click to a control: a press takes the mouse capture, and a release inside the view
// while the control held it fires WhenClick once.
#include "kit/core/Callback.h"
#include "kit/ctrl/Ctrl.h"

namespace ctrls {

template <class T>
class ClickTrackingCtrl : public T {
public:
    ~ClickTrackingCtrl() override {
        if (has_capture) this->ReleaseCapture();
    }

    void LeftDown(kit::Point p, kit::dword keyflags) override {
        has_capture = this->SetCapture();
        T::LeftDown(p, keyflags);
    }

    void LeftUp(kit::Point p, kit::dword keyflags) override {
        bool had = has_capture;
        has_capture = false;
        this->ReleaseCapture();
        kit::Ptr<kit::Ctrl> self(this);
        T::LeftUp(p, keyflags);
        if (self && had && kit::Rect(this->GetSize()).Contains(p)) WhenClick();
    }

    bool HasClickCapture() const { return has_capture; }

    kit::Callback WhenClick;

private:
    bool has_capture = false;
};

}  // namespace ctrls

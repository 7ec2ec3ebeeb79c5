#pragma once
// Tells when the mouse enters and leaves a control or any of its children. While inside it
// checks again every 100 ms, which catches the mouse leaving through a child or a native
// window that reports no leave to the monitor.
#include "kit/ctrl/Ctrl.h"
#include "kit/ctrl/TopWindow.h"

namespace ctrls {

template <class T>
class MouseMonitor : public T {
public:
    ~MouseMonitor() override {
        CheckMouse();
        this->KillTimeCallback(kPollId);
    }

    kit::Image FrameMouseEvent(int event, kit::Point p, int zdelta, kit::dword keyflags) override {
        CheckMouse();
        return T::FrameMouseEvent(event, p, zdelta, keyflags);
    }
    void MouseEnter(kit::Point p, kit::dword keyflags) override {
        if (!inside) CheckMouse();
        T::MouseEnter(p, keyflags);
    }
    void MouseLeave() override {
        CheckMouse();
        T::MouseLeave();
    }
    void ChildFrameMouseEvent(kit::Ctrl* child, int event, kit::Point p, int zdelta, kit::dword keyflags) override {
        CheckOn(event);
        T::ChildFrameMouseEvent(child, event, p, zdelta, keyflags);
    }
    void ChildMouseEvent(kit::Ctrl* child, int event, kit::Point p, int zdelta, kit::dword keyflags) override {
        CheckOn(event);
        T::ChildMouseEvent(child, event, p, zdelta, keyflags);
    }

    virtual void OnMouseLeave() {}
    virtual void OnMouseEnter() {}
    // The kit's control under the mouse is this one or one of its descendants.
    virtual bool IsMouseInside() const { return this->HasMouseDeep(); }

    void CheckMouse() {
        bool now = IsMouseInside();
        if (now == inside) return;
        inside = now;
        const kit::Ctrl* top = this->GetTopCtrl();
        if (!top || !top->IsOpen()) return;
        if (inside) {
            this->SetTimeCallback(-100, [this] { CheckMouse(); }, kPollId);
            OnMouseEnter();
        } else {
            this->KillTimeCallback(kPollId);
            OnMouseLeave();
        }
    }

    bool IsInside() const { return inside; }

protected:
    bool inside = false;

private:
    static constexpr int kPollId = 1;

    void CheckOn(int event) {
        if ((event == kit::Ctrl::MOUSEENTER && !inside) || event == kit::Ctrl::MOUSELEAVE) CheckMouse();
    }
};

}  // namespace ctrls

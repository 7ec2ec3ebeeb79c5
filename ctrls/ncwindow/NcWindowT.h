#pragma once
// The custom-frame window with its four caption buttons (minimise, maximise, restore, close)
// of button type B, kept above every control added later.
#include "ctrls/ncwindow/NcCtrl.h"

namespace ctrls {

template <class B>
class NcWindowT : public NcCtrl<kit::TopWindow> {
public:
    NcWindowT();

    void Paint(kit::Draw& w) override {}
    void LeftDown(kit::Point p, kit::dword keyflags) override;
    void ChildAdded(kit::Ctrl* child) override;
    void Layout() override;

    // A panel whose mouse events act on the frame of the window it sits in: presses on its free
    // areas move the window, double clicks on the caption band maximise it.
    template <class P>
    class ParentCtrl : public P {
    public:
        kit::Image MouseEvent(int event, kit::Point p, int zdelta, kit::dword keyflags) override {
            kit::Ctrl* top = this->GetTopCtrl();
            if (auto* window = dynamic_cast<NcWindowT<B>*>(top)) {
                kit::Point q = p + this->GetScreenView().TopLeft() - window->GetScreenRect().TopLeft();
                return window->MouseEvent(event, q, zdelta, keyflags);
            }
            return P::MouseEvent(event, p, zdelta, keyflags);
        }
    };

    B minbox, maxbox, restorebox, closebox;
    bool maximize_fitted = false;
    bool buttons_on_top = true;

private:
    bool IsCaptionButton(const kit::Ctrl* c) const {
        return c == &minbox || c == &maxbox || c == &restorebox || c == &closebox;
    }
};

}  // namespace ctrls

#pragma once
// A control that owns a native child window (an XEmbed socket) kept over the control's view;
// another process can embed its window into it through the handle.
#include <memory>
#include "kit/core/Color.h"
#include "kit/ctrl/Ctrl.h"

namespace kit {

class HostSocket;

class DHCtrl : public Ctrl {
public:
    DHCtrl();
    ~DHCtrl() override;

    // Creates the child window in the control's top-level window, replacing any earlier one.
    virtual void OpenHWND();
    // Destroys the child window (an embedded window goes with it).
    virtual void CloseHWND();
    // Places the child window over the control; hidden when the control is not visible.
    void SyncHWND();
    // Moves the existing child window into the control's current top-level window, keeping
    // its native window (and whatever is embedded in it) alive. False without one.
    bool ReparentHWND();
    // Forgets the child window without destroying it.
    void NcDestroy();
    Hwnd GetHWND() const override;
    bool HasPlug() const;

    void State(int reason) override;
    // The kit's focus and the embedded window's keyboard go together.
    void GotFocus() override;
    void LostFocus() override;
    HostSocket* GetSocket() const { return socket.get(); }

    enum class ZOrder { Top, NotTop, Bottom };
    // Top and NotTop raise the child window above its sibling child windows, Bottom lowers it
    // below them.
    void SetZOrder(ZOrder z);
    // The colour the child window shows until an embedded window covers it; kept for later
    // child windows too.
    void SetHWNDBackground(Color c);

private:
    std::unique_ptr<HostSocket> socket;
    Ref socket_top;
    Rect last_rect;
    bool last_shown = false;
    Color hwnd_background = Null;
};

}  // namespace kit

#pragma once
// A control pushed by the mouse or its access key: keeps the pressed and push state, fires
// WhenPush on release over it. Looks belong to the derived controls.
#include "kit/ctrl/Ctrl.h"
#include "kit/draw/Font.h"

namespace kit {

class Pusher : public Ctrl {
public:
    Pusher();

    void LeftDown(Point p, dword keyflags) override;
    void LeftUp(Point p, dword keyflags) override;
    void MouseMove(Point p, dword keyflags) override;
    void MouseEnter(Point p, dword keyflags) override;
    void MouseLeave() override;
    bool Key(dword key, int count) override;
    bool HotKey(dword key) override;
    void GotFocus() override { Refresh(); }
    void LostFocus() override;
    void State(int reason) override;
    void CancelMode() override;

    Callback WhenPush;
    Callback WhenRepeat;

    Pusher& SetLabel(const String& text);
    Pusher& SetLabel(const char* text) { return SetLabel(String(text)); }
    String GetLabel() const { return label; }
    Pusher& SetFont(Font f);
    Font GetFont() const { return font; }
    // Pushes as if clicked (access key, Enter on a default button).
    void PseudoPush();
    bool IsPush() const { return push; }
    bool IsKeyPush() const { return keypush; }
    // 0 normal, 1 hot, 2 pressed, 3 disabled.
    int GetVisualState() const;
    int GetAccessKey() const { return accesskey; }

protected:
    virtual void RefreshPush() { Refresh(); }
    virtual void PerformAction();
    void EndPush();

    String label;        // without the access-key marker
    int accesskey = 0;
    Font font;
    bool font_set = false;   // SetFont called: the font wins over the style's
    bool push = false;
    bool keypush = false;
    bool clickfocus = false;
};

}  // namespace kit

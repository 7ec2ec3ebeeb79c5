// The desktop without a display: a 1024x768 screen, a pointer and a clipboard tests set.
#include "kit/host/Desktop.h"
#include "kit/host/headless/HeadlessHost.h"

namespace kit::host {

namespace {

// Shared by SetHeadlessMousePos, which writes it, and the desktop, which only reads it.
Point mouse_pos;
std::uint32_t mouse_flags = 0;

class Headless : public Desktop {
public:
    std::unique_ptr<HostWindow> CreateWindow(HostEvents& events, const HostWindowOptions& options) override {
        return std::make_unique<HeadlessWindow>(events, options);
    }
    Point GetMousePos() override { return mouse_pos; }
    std::uint32_t GetMouseKeyFlags() override { return mouse_flags; }
    Rect GetWorkArea() override { return Rect(0, 0, 1024, 768); }
    Rect GetScreenRect() override { return Rect(0, 0, 1024, 768); }
    int GetDoubleClickTime() override { return 500; }
    bool GetCapsLock() override { return false; }
    bool IsComposited() override { return false; }
    bool IsAnimationEnabled() override { return false; }
    void WriteClipboardText(const String& text) override { clipboard = text; }
    String ReadClipboardText() override { return clipboard; }
    // Answers -1 for a handle that is no headless window, otherwise 1 or 0. A hidden window gives
    // 0, and other windows lying above are not considered.
    int PointerOverWindow(Hwnd top) override {
        HeadlessWindow* w = FindHeadlessWindow(top);
        if (!w) return -1;
        return w->visible && w->rect.Contains(mouse_pos) ? 1 : 0;
    }
    // Acts like a cancelled dialog and leaves the path untouched.
    bool ChooseFile(const FileChooserOptions&, std::string&) override { return false; }

private:
    String clipboard;
};

}  // namespace

// Only stores the values; no window receives a mouse event from this.
void SetHeadlessMousePos(Point p, std::uint32_t keyflags) {
    mouse_pos = p;
    mouse_flags = keyflags;
}

// Built on the first call and shared afterwards, so clipboard text carries over from one test to
// the next within a process.
Desktop& HeadlessDesktop() {
    static Headless desktop;
    return desktop;
}

}  // namespace kit::host

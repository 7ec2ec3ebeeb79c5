#pragma once
// The headless backend: windows without a display, painted into images on request, for tests.
#include <vector>
#include "kit/host/HostWindow.h"

namespace kit::host {

// A headless window, as tests see it.
class HeadlessWindow : public HostWindow {
public:
    explicit HeadlessWindow(HostEvents& events, const HostWindowOptions& options);
    ~HeadlessWindow() override;

    Hwnd GetHwnd() const override { return hwnd; }
    void SetRect(const Rect& screen_rect) override;
    Rect GetRect() const override { return rect; }
    void Show(bool show) override { visible = show; }
    void SetTitle(const String& t) override { title = t; }
    void SetIcon(const Image&) override {}
    void Invalidate(const Rect& r) override { invalid = invalid | r; }
    void Sync() override {}
    void SetTopMost(bool t) override { topmost = t; }
    void Minimize() override;
    void Restore() override;
    bool IsIconified() const override { return iconified; }
    void Activate() override;
    bool IsActive() const override;
    void SetShape(const std::vector<Rect>& rects) override { shape = rects; }
    void SetInputTransparent(bool on) override { input_transparent = on; }
    void SetAlpha(int a) override { alpha = a; }
    void SetCursor(const Image&) override { ++cursor_changes; }
    bool GrabPointer(bool g) override { grabbed = g; return true; }
    bool GrabInput(bool) override { return false; }
    std::unique_ptr<HostSocket> CreateSocket() override;
    void SetLayeredImage(const Image& img) override;
    void EnableInputMethod(bool enable) override { input_method = enable; }
    void SetInputCursor(const Rect& r) override { input_cursor = r; }

    // Replays input as the desktop would deliver it.
    void SendMouse(const HostMouse& m) { events.HostMouseEvent(m); }
    bool SendKey(std::uint32_t key, int count = 1) { return events.HostKey(key, count); }
    void SendCloseRequest() { events.HostCloseRequest(); }
    void SendFocus(bool in);
    // Paints the invalid area (or everything) through the window's tree into an image.
    Image Render(bool everything = true);

    HostEvents& events;
    Hwnd hwnd;
    Rect rect;
    Rect invalid;
    String title;
    bool visible = false;
    bool topmost = false;
    bool iconified = false;
    bool grabbed = false;
    int alpha = 255;
    int cursor_changes = 0;
    std::vector<Rect> shape;
    bool input_transparent = false;
    bool input_method = true;
    Rect input_cursor;
    bool layered = false;
    std::unique_ptr<Image> layered_image;
};

// The headless windows alive now, in opening order.
const std::vector<HeadlessWindow*>& HeadlessWindows();
HeadlessWindow* FindHeadlessWindow(Hwnd h);
void SetHeadlessMousePos(Point p, std::uint32_t keyflags = 0);
// Native child windows: whether one has the keyboard; a click of the embedded window into it.
bool IsHeadlessSocketFocused(HostSocket& s);
void ClickIntoHeadlessSocket(HostSocket& s);

}  // namespace kit::host

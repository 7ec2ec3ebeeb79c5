#pragma once
// All a kit window asks of the desktop, and the narrow way back.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>
#include "kit/core/Color.h"
#include "kit/core/Geom.h"
#include "kit/core/Null.h"
#include "kit/core/String.h"
#include "kit/native/WindowTypes.h"  // Hwnd

namespace kit {

class Draw;
class Image;

// Mouse buttons and modifier bits the host reports with pointer events.
enum HostMouseAction { HOST_MOVE, HOST_DOWN, HOST_UP, HOST_WHEEL, HOST_LEAVE };
enum HostButton { HOST_NOBUTTON = 0, HOST_LEFT = 1, HOST_RIGHT = 2, HOST_MIDDLE = 3 };

struct HostMouse {
    HostMouseAction action = HOST_MOVE;
    HostButton button = HOST_NOBUTTON;
    Point pos;            // window coordinates
    int zdelta = 0;       // +120 away from the user, -120 towards
    std::uint32_t keyflags = 0;  // K_SHIFT | K_CTRL | K_ALT | K_MOUSELEFT ...
    std::uint32_t time = 0;      // milliseconds, for double-click detection
};

// What a host window reports back; implemented by the kit's top-level control.
class HostEvents {
public:
    virtual ~HostEvents() = default;
    virtual void HostPaint(Draw& w, const Rect& clip) = 0;
    virtual void HostMouseEvent(const HostMouse& m) = 0;
    // A kit key code (virtual-key number and flags) or a character; true when it was used.
    virtual bool HostKey(std::uint32_t key, int count) = 0;
    virtual void HostFocus(bool in) = 0;
    // The window's screen rectangle changed (moved, resized or both).
    virtual void HostConfigure(const Rect& screen_rect) = 0;
    // The window manager asked the window to close.
    virtual void HostCloseRequest() = 0;
    // Minimised (iconified) by the desktop or restored from it.
    virtual void HostIconified(bool iconified) = 0;
};

enum class WindowKind { TOP, POPUP };

struct HostWindowOptions {
    WindowKind kind = WindowKind::TOP;
    Rect rect;                    // screen rectangle
    String title;
    bool activate = true;
    bool topmost = false;
    bool tool = false;            // not in the task bar
    Hwnd owner = 0;               // transient-for
    bool visible = true;
    bool decorated = false;       // a frame drawn by the window manager
    bool sizeable = true;
    bool layered = false;         // shows an image with per-pixel alpha instead of the kit's painting
};

// A native child window that another process can embed its window into.
class HostSocket {
public:
    virtual ~HostSocket() = default;
    virtual Hwnd GetHwnd() const = 0;
    // Rectangle inside the top-level window's client area; empty hides it.
    virtual void SetRect(const Rect& r) = 0;
    virtual void Show(bool show) = 0;
    // Moves the socket into another top-level window without destroying its native window.
    virtual bool Reparent(class HostWindow& new_top) = 0;
    // Moves the socket into a hidden holding window, so it outlives the window it was in.
    virtual bool Park() = 0;
    virtual bool HasPlug() const = 0;
    // Gives the keyboard to the embedded window.
    virtual void Focus() = 0;
    // Takes the keyboard back from the embedded window (or from a container over the socket)
    // to the top-level window's own content; nothing when neither has it.
    virtual void Blur() = 0;
    // Runs when the embedded window takes the keyboard by itself (a click into it).
    virtual void SetFocusHandler(std::function<void()> handler) = 0;
    // The colour the socket shows where nothing embedded covers it.
    virtual void SetBackground(Color c) = 0;
    // Puts the socket above or below the other sockets of its top-level window.
    virtual void Restack(bool above) = 0;
};

class HostWindow {
public:
    virtual ~HostWindow() = default;
    virtual Hwnd GetHwnd() const = 0;
    virtual void SetRect(const Rect& screen_rect) = 0;
    virtual Rect GetRect() const = 0;
    virtual void Show(bool show) = 0;
    virtual void SetTitle(const String& title) = 0;
    virtual void SetIcon(const Image& icon) = 0;
    virtual void Invalidate(const Rect& r) = 0;
    // Paints what is invalid now instead of on the next loop pass.
    virtual void Sync() = 0;
    virtual void SetTopMost(bool topmost) = 0;
    virtual void Minimize() = 0;
    virtual void Restore() = 0;
    virtual bool IsIconified() const = 0;
    virtual void Activate() = 0;
    virtual bool IsActive() const = 0;
    // Window shape: the union of rects (window coordinates); an empty list clears it.
    virtual void SetShape(const std::vector<Rect>& rects) = 0;
    // The pointer passes through the window to whatever lies under it; a shape set later
    // keeps it so.
    virtual void SetInputTransparent(bool on) = 0;
    virtual void SetAlpha(int alpha) = 0;
    virtual void SetCursor(const Image& cursor) = 0;
    // Pointer grab for a move or size loop driven by the kit.
    virtual bool GrabPointer(bool grab) = 0;
    // Pointer and keyboard grab of a pop-up (a menu): the process's own windows get their
    // events as usual and every other press comes to this window, so a press outside can close
    // it. A window that does not show yet takes the grab once it does. Whether the grab is held
    // (or will be); false where no desktop can be grabbed.
    virtual bool GrabInput(bool grab) = 0;
    virtual std::unique_ptr<HostSocket> CreateSocket() = 0;
    // Layered windows: the picture shown, alpha and all. Without a compositing manager the
    // window is cut to the pixels of alpha 128 and above.
    virtual void SetLayeredImage(const Image& img) = 0;
    // Keys go through the input method (composition of CJK text) or straight to the controls.
    virtual void EnableInputMethod(bool enable) = 0;
    // Where text is being typed (window coordinates), so the input method places its candidates.
    virtual void SetInputCursor(const Rect& r) = 0;
};

}  // namespace kit

#pragma once
// Test helpers for kit windows on a real X display: pixels read back from the screen, input sent
// with XTEST, and waiting on the kit's loop with an upper bound. Users link kit_ctrl, kit_host, X11
// (with XTEST) and GLib.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <vector>
#include "kit/core/Color.h"
#include "kit/core/Geom.h"
#include "kit/ctrl/Ctrl.h"
#include "kit/host/Host.h"
#include "tests/support/DisplayTest.h"
#include "tests/support/GLibPump.h"
#include "tests/support/XInput.h"
#include "tests/support/XScreen.h"

namespace kit::test {

// Runs the loop until cond holds or timeout_ms passes; answers cond.
inline bool WaitFor(const std::function<bool()>& cond, int timeout_ms = 10000) {
    return testsupport::RunLoopUntil(cond, std::chrono::milliseconds(timeout_ms), [] { Ctrl::ProcessDeferredDeletes(); });
}

// Lets every pending event run, including those the X server sends back in reply.
inline void Settle(Display* dpy) {
    XSync(dpy, False);
    for (int i = 0; i < 3; ++i) {
        testsupport::RunLoopPasses(5, [] { Ctrl::ProcessDeferredDeletes(); });
        Ctrl::ProcessEvents();
    }
}

class XDisplay {
public:
    XDisplay() : dpy(XOpenDisplay(nullptr)) {}
    ~XDisplay() {
        if (dpy) XCloseDisplay(dpy);
    }
    Display* operator*() const { return dpy; }

    // The colour on the screen at p (root coordinates).
    Color ScreenPixel(Point p) const {
        testsupport::XPixels px = testsupport::ReadXScreen(dpy, p.x, p.y, 1, 1);
        if (px.Empty()) return Null;
        std::uint32_t rgb = px.At(0, 0);
        return Color(int(rgb >> 16), int((rgb >> 8) & 0xff), int(rgb & 0xff));
    }

    void MoveMouse(Point p) { testsupport::XMovePointer(dpy, p.x, p.y); }
    void Button(int button, bool down) { testsupport::XButton(dpy, unsigned(button), down); }
    void Click(Point p) { testsupport::XClick(dpy, p.x, p.y); }
    void Key(KeySym sym, bool shift = false) {
        testsupport::XPressKey(dpy, sym, shift ? std::vector<KeySym>{XK_Shift_L} : std::vector<KeySym>{});
    }

private:
    Display* dpy;
};

inline bool Near(Color a, Color b, int tolerance = 8) {
    return !IsNull(a) && std::abs(a.GetR() - b.GetR()) <= tolerance && std::abs(a.GetG() - b.GetG()) <= tolerance &&
           std::abs(a.GetB() - b.GetB()) <= tolerance;
}

}  // namespace kit::test

#pragma once
// Test helpers on a real X display: pixels read back from the screen, input sent with XTEST,
// and waiting on the kit's loop with an upper bound.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <chrono>
#include <cstdlib>
#include <functional>
#include "kit/core/Color.h"
#include "kit/core/Geom.h"
#include "kit/ctrl/Ctrl.h"
#include "kit/host/Host.h"
#include "tests/support/DisplayTest.h"
#include "tests/support/GLibPump.h"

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
        XImage* img = XGetImage(dpy, DefaultRootWindow(dpy), p.x, p.y, 1, 1, AllPlanes, ZPixmap);
        if (!img) return Null;
        unsigned long px = XGetPixel(img, 0, 0);
        XDestroyImage(img);
        return Color(int((px >> 16) & 0xff), int((px >> 8) & 0xff), int(px & 0xff));
    }

    void MoveMouse(Point p) {
        XTestFakeMotionEvent(dpy, DefaultScreen(dpy), p.x, p.y, CurrentTime);
        XFlush(dpy);
    }
    void Button(int button, bool down) {
        XTestFakeButtonEvent(dpy, unsigned(button), down, CurrentTime);
        XFlush(dpy);
    }
    void Click(Point p) {
        MoveMouse(p);
        Button(1, true);
        Button(1, false);
    }
    void Key(KeySym sym, bool shift = false) {
        KeyCode shift_code = XKeysymToKeycode(dpy, XK_Shift_L);
        KeyCode code = XKeysymToKeycode(dpy, sym);
        if (shift) XTestFakeKeyEvent(dpy, shift_code, True, CurrentTime);
        XTestFakeKeyEvent(dpy, code, True, CurrentTime);
        XTestFakeKeyEvent(dpy, code, False, CurrentTime);
        if (shift) XTestFakeKeyEvent(dpy, shift_code, False, CurrentTime);
        XFlush(dpy);
    }

private:
    Display* dpy;
};

inline bool Near(Color a, Color b, int tolerance = 8) {
    return !IsNull(a) && std::abs(a.GetR() - b.GetR()) <= tolerance && std::abs(a.GetG() - b.GetG()) <= tolerance &&
           std::abs(a.GetB() - b.GetB()) <= tolerance;
}

}  // namespace kit::test

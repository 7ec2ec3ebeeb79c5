#pragma once
// A window manager (openbox) and a compositing manager (xcompmgr) for the tests that run beside
// one: started on the test display, ready once they announce themselves, stopped at the end of
// the scope.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <spawn.h>
#include <functional>
#include "tests/kit_window/XDisplay.h"
#include "tests/support/ChildProcess.h"

extern char** environ;

namespace ctrls::test {

class WindowManager {
public:
    WindowManager() {
        char arg0[] = "openbox";
        char* argv[] = {arg0, nullptr};
        if (posix_spawnp(&pid, "openbox", nullptr, nullptr, argv, environ) != 0) pid = 0;
    }
    ~WindowManager() {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        testsupport::WaitChild(pid, 10000);
        // The keyboard focus goes back to following the pointer, as on a server that never had
        // a manager: the one that left may have taken it with its own window.
        if (Display* dpy = XOpenDisplay(nullptr)) {
            XSetInputFocus(dpy, PointerRoot, RevertToPointerRoot, CurrentTime);
            XCloseDisplay(dpy);
        }
    }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // Waits until the manager has finished starting: its check window and the work area are on
    // the root window (a window mapped before that can be lost).
    bool WaitReady(Display* dpy) {
        if (pid <= 0) return false;
        Atom check = XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", False);
        Atom workarea = XInternAtom(dpy, "_NET_WORKAREA", False);
        return kit::test::WaitFor([&] { return HasProperty(dpy, check) && HasProperty(dpy, workarea); });
    }

private:
    static bool HasProperty(Display* dpy, Atom property) {
        Atom type = None;
        int format = 0;
        unsigned long n = 0, rest = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(dpy, DefaultRootWindow(dpy), property, 0, 1, False, AnyPropertyType, &type, &format, &n,
                           &rest, &data);
        if (data) XFree(data);
        return type != None && n > 0;
    }

    pid_t pid = 0;
};

// A compositing manager while it lives; Running() is false where none could start.
class Compositor {
public:
    Compositor() {
        char arg0[] = "xcompmgr";
        char* argv[] = {arg0, nullptr};
        if (posix_spawnp(&pid, "xcompmgr", nullptr, nullptr, argv, environ) != 0) pid = 0;
        running = pid > 0 && kit::test::WaitFor([] { return kit::IsCompositedDesktop(); }, 5000);
    }
    ~Compositor() {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        testsupport::WaitChild(pid, 10000);
        kit::test::WaitFor([] { return !kit::IsCompositedDesktop(); }, 5000);
    }
    Compositor(const Compositor&) = delete;
    Compositor& operator=(const Compositor&) = delete;
    bool Running() const { return running; }

private:
    pid_t pid = 0;
    bool running = false;
};

}  // namespace ctrls::test

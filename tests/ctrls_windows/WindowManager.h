#pragma once
// A window manager (openbox) and a compositing manager (xcompmgr) for the tests that run beside
// one: started on the test display, ready once they announce themselves, stopped at the end of
// the scope.
#include <X11/Xlib.h>
#include <signal.h>
#include <spawn.h>
#include <functional>
#include "tests/support/XDisplay.h"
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

    // Waits until the manager manages new windows: a probe window gets the manager's frame. A
    // window mapped while the manager starts can slip past it for good, so a probe that stays
    // bare for a while gives way to a new one.
    bool WaitReady(Display* dpy) {
        if (pid <= 0) return false;
        ::Window root = DefaultRootWindow(dpy);
        for (int attempt = 0; attempt < 20; ++attempt) {
            ::Window probe = XCreateSimpleWindow(dpy, root, 0, 0, 10, 10, 0, 0, 0);
            XMapWindow(dpy, probe);
            XFlush(dpy);
            bool managed = kit::test::WaitFor([&] { return ParentOf(dpy, probe) != root; }, 500);
            XDestroyWindow(dpy, probe);
            XSync(dpy, False);
            if (managed) return true;
        }
        return false;
    }

private:
    static ::Window ParentOf(Display* dpy, ::Window w) {
        ::Window r = 0, parent = 0, *children = nullptr;
        unsigned n = 0;
        XQueryTree(dpy, w, &r, &parent, &children, &n);
        if (children) XFree(children);
        return parent;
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

// The tray icon docked in a notification area (tests/tray_host) and clicked through XTEST as a
// user would.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "kit/core/TimeCallback.h"
#include "kit/ctrls/Bar.h"
#include "kit/ctrls/MenuPopUp.h"
#include "kit/image/ImageOps.h"
#include "kit/tray/TrayIcon.h"
#include "tests/support/XDisplay.h"
#include <X11/Xatom.h>
#include "tests/support/ChildProcess.h"

using namespace kit;
using namespace kit::test;

namespace {

// The stand-in notification area, started with its output on a pipe.
class TrayHost {
public:
    TrayHost() {
        const char* bin = std::getenv("LOBBY_BINARY_DIR");
        std::string path = std::string(bin ? bin : "build") + "/bin/tray_host";
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        char* argv[] = {path.data(), nullptr};
        if (posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        out = fds[0];
        fcntl(out, F_SETFL, O_NONBLOCK);
    }
    ~TrayHost() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            testsupport::WaitChild(pid);
        }
        if (out >= 0) close(out);
    }
    bool Ready() {
        char buffer[256];
        ssize_t n;
        while (out >= 0 && (n = read(out, buffer, sizeof buffer)) > 0) text.append(buffer, std::size_t(n));
        return text.find("tray ready") != std::string::npos;
    }

private:
    pid_t pid = -1;
    int out = -1;
    std::string text;
};

// Whether a viewable top-level window of the display is of the given _NET_WM_WINDOW_TYPE.
bool AnyViewableOfType(Display* dpy, const char* type) {
    Atom wanted = XInternAtom(dpy, type, False), prop = XInternAtom(dpy, "_NET_WM_WINDOW_TYPE", False);
    Window root, parent, *kids = nullptr;
    unsigned count = 0;
    bool found = false;
    XSync(dpy, False);
    if (!XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &kids, &count)) return false;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(dpy, kids[i], &a) || a.map_state != IsViewable) continue;
        Atom actual;
        int format;
        unsigned long n, after;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(dpy, kids[i], prop, 0, 8, False, XA_ATOM, &actual, &format, &n, &after, &data) ==
                Success && data) {
            auto* atoms = reinterpret_cast<Atom*>(data);
            for (unsigned long k = 0; k < n; ++k) found |= atoms[k] == wanted;
        }
        if (data) XFree(data);
    }
    if (kids) XFree(kids);
    return found;
}

bool Viewable(Display* dpy, Hwnd w) {
    XWindowAttributes a;
    XSync(dpy, False);
    return w && XGetWindowAttributes(dpy, Window(w), &a) && a.map_state == IsViewable;
}

class TrayOnDesktop : public ::testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_DISPLAY();
        ASSERT_TRUE(WaitFor([&] { return host.Ready(); }, 20000)) << "the tray host did not start";
        icon.Icon(CreateImage(Size(16, 16), Color(200, 0, 0))).Tip("the tray tip");
        icon.WhenBar = [&](Bar& bar) {
            ++menus;
            bar.Add("Item", [] {});
        };
        icon.Show();
        ASSERT_TRUE(WaitFor([&] { return icon.GetIconRect(iconRect) && iconRect.Width() > 1 && iconRect.left >= 0; }, 20000)) << "the icon never docked";
    }

    TrayHost host;
    XDisplay x;
    TrayIcon icon;
    Rect iconRect;
    int menus = 0;
};

}  // namespace

// Each right click on the icon opens its menu (never only the icon's tip), and a click anywhere
// outside the open menu closes it, as many times as the user tries.
TEST_F(TrayOnDesktop, RightClickOpensTheMenuAndAClickOutsideClosesIt) {
    Point centre = iconRect.CenterPoint();
    for (int round = 0; round < 3; ++round) {
        x.MoveMouse(centre);
        // The pointer rests on the icon long enough for its tip to come.
        WaitFor([&] { return AnyViewableOfType(*x, "_NET_WM_WINDOW_TYPE_TOOLTIP"); }, 3000);
        bool shown = false, tip_with_menu = false, clicked_outside = false, forced = false;
        dword deadline = 0;
        int opened_before = menus;
        SetTimeCallback(-20, [&] {
            MenuPopUp* m = MenuPopUp::GetOpen();
            if (!m) return;
            if (!deadline) deadline = msecs() + 5000;
            if (!shown && Viewable(*x, m->GetHWND())) shown = true;
            if (!shown) {
                if (int(msecs() - deadline) > 0) m->Dismiss();
                return;
            }
            tip_with_menu |= AnyViewableOfType(*x, "_NET_WM_WINDOW_TYPE_TOOLTIP");
            if (!clicked_outside) {
                clicked_outside = true;
                x.Click(Point(900, 700));
            } else if (int(msecs() - deadline) > 0) {
                forced = true;
                m->Dismiss();
            }
        }, &round);
        x.Button(3, true);
        x.Button(3, false);
        bool closed = WaitFor([&] { return menus > opened_before && !MenuPopUp::GetOpen(); }, 15000);
        KillTimeCallback(&round);
        EXPECT_TRUE(shown) << "round " << round << ": the right click showed no menu";
        EXPECT_FALSE(tip_with_menu) << "round " << round << ": the tip showed over the open menu";
        EXPECT_TRUE(closed && !forced) << "round " << round << ": a click outside left the menu open";
        MenuPopUp* left = MenuPopUp::GetOpen();
        if (left) left->Dismiss();
        WaitFor([] { return !MenuPopUp::GetOpen(); }, 5000);
    }
}

// The tray icon docked in a notification area (tests/tray_host) and clicked through XTEST as a
// user would.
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
#include "tests/support/TrayHost.h"

using namespace kit;
using namespace kit::test;

namespace {

using testsupport::TrayHost;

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
        // Windows that are unmapped, or gone since the tree was queried, are skipped.
        if (!XGetWindowAttributes(dpy, kids[i], &a) || a.map_state != IsViewable) continue;
        Atom actual;
        int format;
        unsigned long n, after;
        unsigned char* data = nullptr;
        // Reads at most eight atoms of the type list. Xlib returns 32-bit format items as an array
        // of longs, which is why the data can be walked as Atom.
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
    // The sync makes the server handle this connection's earlier requests before the map state is
    // asked for.
    XSync(dpy, False);
    return w && XGetWindowAttributes(dpy, Window(w), &a) && a.map_state == IsViewable;
}

// Brings up the tray host, then shows an icon whose menu counts how often it is built, and waits
// until the icon has a usable place on screen for the pointer to aim at.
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

    // Members are destroyed in reverse order, so the icon leaves the tray while the host is still
    // running.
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
        // The checks run from a timer every 20 ms so that they go on while the menu is open. Each
        // tick first waits for the menu to become viewable, then watches for the tip, clicks
        // outside once, and dismisses the menu itself if 5 seconds pass.
        SetTimeCallback(-20, [&] {
            MenuPopUp* m = MenuPopUp::GetOpen();
            if (!m) return;
            // Zero means not set yet: the 5 seconds count from the first tick that finds a menu,
            // not from the right click.
            if (!deadline) deadline = msecs() + 5000;
            if (!shown && Viewable(*x, m->GetHWND())) shown = true;
            if (!shown) {
                // The signed difference keeps the comparison right when the millisecond counter
                // wraps round.
                if (int(msecs() - deadline) > 0) m->Dismiss();
                return;
            }
            tip_with_menu |= AnyViewableOfType(*x, "_NET_WM_WINDOW_TYPE_TOOLTIP");
            if (!clicked_outside) {
                clicked_outside = true;
                x.Click(Point(900, 700));
            } else if (int(msecs() - deadline) > 0) {
                // Recorded so that a menu closed by this fallback is not mistaken for one closed
                // by the outside click.
                forced = true;
                m->Dismiss();
            }
        }, &round);
        x.Button(3, true);
        x.Button(3, false);
        // No menu is open before the right click takes effect either, so the count must have risen
        // before its absence means closed.
        bool closed = WaitFor([&] { return menus > opened_before && !MenuPopUp::GetOpen(); }, 15000);
        // The callback refers to this round's locals and must be gone before they are.
        KillTimeCallback(&round);
        EXPECT_TRUE(shown) << "round " << round << ": the right click showed no menu";
        EXPECT_FALSE(tip_with_menu) << "round " << round << ": the tip showed over the open menu";
        EXPECT_TRUE(closed && !forced) << "round " << round << ": a click outside left the menu open";
        // A menu left over from a failed round would spoil the next one.
        MenuPopUp* left = MenuPopUp::GetOpen();
        if (left) left->Dismiss();
        WaitFor([] { return !MenuPopUp::GetOpen(); }, 5000);
    }
}

#pragma once
// The main window on a real X display with real tlbrowser hosts showing the site simulator's
// demo games: the window, a recording client whose sign-on links go through the simulator's
// transfer page, and helpers to find windows and drive the pointer.
#include <memory>
#include <string>

#include "lobby/browser/Browser.h"
#include "lobby/mainwindow/DndSnapshotWnd.h"
#include "lobby/mainwindow/MainWindow.h"
#include "lobby/mainwindow/test/FakeClient.h"
#include "lobby/store/DataManager.h"
#include "skin/builtin/SkinLoading.h"
#include "tests/browser_link/LinkHarness.h"
// After the simulator's fixture: Xlib's macros would rename its members.
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

namespace mainwindow_test {

using kit::test::WaitFor;
using lobby::Browser;
using lobby::MainWindow;

constexpr int kPageMs = 60000;
inline const char kGameA[] = "http://g.site.test/101/";
inline const char kGameB[] = "http://g.site.test/105/";
inline const char kGameC[] = "http://dragon.game.site.test/";

// Whether w lies (at any depth) inside ancestor.
inline bool IsInside(Display* dpy, ::Window w, ::Window ancestor) {
    for (int depth = 0; w && depth < 64; ++depth) {
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned n = 0;
        if (!XQueryTree(dpy, w, &root, &parent, &children, &n)) return false;
        if (children) XFree(children);
        if (parent == ancestor) return true;
        if (parent == root) return false;
        w = parent;
    }
    return false;
}

// Rectangles of a window's input shape; -1 when the server cannot tell.
inline int InputShapeRects(Display* dpy, ::Window w) {
    int count = 0, ordering = 0;
    XRectangle* rects = XShapeGetRectangles(dpy, w, ShapeInput, &count, &ordering);
    if (rects) XFree(rects);
    return rects || count == 0 ? count : -1;
}

// Page requests of the simulator for host + path.
inline int PageLoads(const std::string& address) {
    std::string rest = address.substr(7);
    std::string host = rest.substr(0, rest.find('/')), path = rest.substr(rest.find('/'));
    int n = 0;
    for (const auto& r : browser_link::Environment::Get().site.Requests(path)) n += r.host == host;
    return n;
}

class Session {
public:
    Session() {
        skin::InitSkinSystem();
        skin::LoadDefaultSkin();
        client.transfer = [](const std::string& url) {
            return "http://passport.site.test/transfer.do?origURL=" + url;
        };
        store.userName = "alice";
        window = std::make_unique<MainWindow>(&client);
        window->AttachStore(&store);
        window->OpenMain();
    }
    ~Session() {
        window.reset();
        kit::Ctrl::ProcessDeferredDeletes();
    }

    // Opens the games and waits until each tab shows its page.
    bool OpenGames(std::initializer_list<const char*> games) {
        for (const char* g : games) window->OpenSitePage(g, "", false);
        return WaitFor([&] {
            int shown = 0;
            for (int i = 0; i < window->GetTabs().GetCount(); ++i)
                shown += !window->GetTabBrowser(i)->currentUrl.IsEmpty() && window->GetTabBrowser(i)->page.GetHostHwnd();
            return shown == int(games.size());
        }, kPageMs);
    }
    Browser& Tab(int i) { return *window->GetTabBrowser(i); }
    kit::Point HeaderCentre(int i) { return window->GetTabs().GetTab(i).GetScreenRect().CenterPoint(); }

    // Presses on from, moves in steps to to, releases there.
    void Drag(kit::test::XDisplay& x, kit::Point from, kit::Point to) {
        x.MoveMouse(from);
        kit::test::Settle(*x);
        x.Button(1, true);
        kit::test::Settle(*x);
        for (int step = 1; step <= 8; ++step) {
            x.MoveMouse(kit::Point(from.x + (to.x - from.x) * step / 8, from.y + (to.y - from.y) * step / 8));
            kit::test::Settle(*x);
        }
        x.Button(1, false);
        kit::test::Settle(*x);
    }

    lobby::test::FakeClient client;
    lobby::DataManager store{"alice"};
    std::unique_ptr<MainWindow> window;
};

}  // namespace mainwindow_test

/*
 * Exercises windows end to end on an X display: input is sent as a user would give it, and results
 * are read from screen pixels and from the controls' state. Where a call blocks, as the modal loop
 * and the move loop do, repeating timers act from inside it. The embedding test also starts a
 * second process, whose window lives in a DHCtrl and whose printed lines tell which input reached
 * it. Positions are fixed numbers worked out from the window rectangles, so moving a window means
 * adjusting its points too.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <string>
#include "kit/core/TimeCallback.h"
#include "kit/ctrl/DHCtrl.h"
#include "kit/draw/Draw.h"
#include "tests/kit_window/ExampleWindow.h"
#include "tests/support/XDisplay.h"

// Handed to posix_spawn, so that the plug process gets the same environment, DISPLAY included.
extern char** environ;

namespace kit {
namespace {

using test::Near;
using test::WaitFor;

TEST(KitWindow, ExampleWindowPaintsTakesInputAndCloses) {
    SKIP_WITHOUT_DISPLAY();
    test::XDisplay x;
    ExampleWindow win;
    win.Open();
    ASSERT_TRUE(win.IsOpen());
    Rect r = win.GetScreenRect();
    // The panel starts at (10, 10) in the window, so this is (30, 30) within it, clear of the row
    // of typed blocks near its top.
    Point in_panel = r.TopLeft() + Point(40, 40);
    ASSERT_TRUE(WaitFor([&] { return Near(x.ScreenPixel(in_panel), Color(0, 0, 200)); }))
        << "the panel never showed on the screen";

    x.Click(in_panel);
    ASSERT_TRUE(WaitFor([&] { return win.panel.clicks == 1; }));
    EXPECT_TRUE(WaitFor([&] { return Near(x.ScreenPixel(in_panel), Color(0, 200, 0)); }));

    // Keys go to the window with the focus; typing before this holds could lose the first letter.
    ASSERT_TRUE(WaitFor([&] { return win.IsForeground(); }));
    x.Key(XK_h);
    x.Key(XK_i, true);
    ASSERT_TRUE(WaitFor([&] { return win.typed == "hI"; })) << win.typed;
    // The first block covers 4 to 10 within the panel in both directions, so (5, 5) there hits it.
    EXPECT_TRUE(WaitFor([&] { return Near(x.ScreenPixel(r.TopLeft() + Point(10 + 5, 10 + 5)), White()); }));

    x.Click(win.close.GetScreenRect().CenterPoint());
    EXPECT_TRUE(WaitFor([&] { return !win.IsOpen(); }));
}

TEST(KitWindow, ModalLoopRunsUntilAButtonBreaksIt) {
    SKIP_WITHOUT_DISPLAY();
    test::XDisplay x;
    TopWindow dlg;
    dlg.FrameLess().SetRect(300, 200, 120, 80);
    ExampleWindow::Panel ok;
    dlg << ok.SizePos();
    // Starts at a value that neither the click (IDOK) nor the time limit (-2) gives. Its address
    // also names the time limit's timer.
    int result = -1;
    bool clicked = false;
    // Click once the dialog shows; the click's handler breaks the loop.
    kit::SetTimeCallback(-20, [&] {
        // The timer repeats, so the flag keeps it to a single click. The pixel test below waits
        // for the dialog to be painted, not just open; (360, 240) is its centre.
        if (clicked || !dlg.IsOpen()) return;
        if (!Near(x.ScreenPixel(Point(360, 240)), Color(0, 0, 200))) return;
        clicked = true;
        x.Click(Point(360, 240));
    }, &dlg);
    kit::SetTimeCallback(15000, [&] { dlg.Break(-2); }, &result);  // bound: never hang the suite
    ok.WhenAction = [] {};
    // Lies over the whole panel and takes the click in its place. It paints nothing itself, so the
    // panel's blue stays visible for the timer to find.
    struct Breaker : Ctrl {
        TopWindow* dlg;
        void LeftDown(Point, dword) override { dlg->Break(IDOK); }
    } breaker;
    breaker.dlg = &dlg;
    ok << breaker.SizePos();
    breaker.IgnoreMouse(false);
    // Stays in here until one of the Break calls, whose argument it returns. Both timers must be
    // set before this line.
    result = dlg.Run();
    kit::KillTimeCallback(&dlg);
    kit::KillTimeCallback(&result);
    EXPECT_EQ(result, IDOK);
    dlg.Close();
}

TEST(KitWindow, KitMovesFramelessWindowWithoutAWindowManager) {
    SKIP_WITHOUT_DISPLAY();
    test::XDisplay x;
    TopWindow win;
    win.FrameLess().SetRect(50, 50, 100, 100);
    struct Grip : ExampleWindow::Panel {
        // The move starts from within the press handler, with the button still held down. The cast
        // relies on the grip being a child of a TopWindow.
        void LeftDown(Point, dword) override { static_cast<TopWindow*>(GetTopCtrl())->SysCommand(0xF009); }
    } grip;
    win << grip.SizePos();
    win.Open();
    ASSERT_TRUE(WaitFor([&] { return Near(x.ScreenPixel(Point(100, 100)), Color(0, 0, 200)); }));
    x.MoveMouse(Point(100, 100));
    x.Button(1, true);
    bool released = false;
    // Drag from inside the loop the press starts; release ends it.
    kit::SetTimeCallback(-20, [&] {
        if (released || !win.InMoveSizeLoop()) return;
        // From the press at (100, 100) this is a drag by (60, 30), which takes the window from
        // (50, 50) to (110, 80).
        x.MoveMouse(Point(160, 130));
        // Lets go just when the window has arrived; an earlier release would end the loop with the
        // window short of its goal.
        if (win.GetRect().TopLeft() == Point(110, 80)) {
            x.Button(1, false);
            released = true;
        }
    }, &win);
    EXPECT_TRUE(WaitFor([&] { return released && !win.InMoveSizeLoop(); }));
    kit::KillTimeCallback(&win);
    EXPECT_EQ(win.GetRect(), RectC(110, 80, 100, 100));
    // (200, 170) lies in the new place but outside the old one, which ended at 150, so blue here
    // proves that the picture moved along.
    EXPECT_TRUE(WaitFor([&] { return Near(x.ScreenPixel(Point(200, 170)), Color(0, 0, 200)); }));
    win.Close();
}

// Another process embeds its window into a DHCtrl; the control then moves to a second window.
TEST(KitWindow, EmbeddedWindowSurvivesMoveToAnotherTopWindow) {
    SKIP_WITHOUT_DISPLAY();
    test::XDisplay x;
    TopWindow one, two;
    one.FrameLess().SetRect(0, 300, 200, 150);
    two.FrameLess().SetRect(400, 300, 200, 150);
    // On the first opening there is no native window yet and the base class creates one. When the
    // control opens again under another top window, the existing one is moved there, which keeps
    // the embedded client alive.
    struct Keeper : DHCtrl {
        void OpenHWND() override {
            if (GetHWND() && ReparentHWND()) return;
            DHCtrl::OpenHWND();
        }
    } dh;
    one << dh.LeftPos(20, 100).TopPos(20, 80);
    one.Open();
    two.Open();
    ASSERT_NE(dh.GetHWND(), 0u);
    // Kept to show after the move that it is still the same native window, not a new one.
    Hwnd socket = dh.GetHWND();

    // The build's bin/ folder: from CTest's environment, else beside this program's tests/.
    std::string bin_dir;
    if (const char* b = std::getenv("LOBBY_BINARY_DIR")) {
        bin_dir = std::string(b) + "/bin";
    } else {
        char self[4096] = {};
        // readlink adds no terminating zero and returns -1 on failure, so the string is built from
        // the returned length.
        ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
        std::string path(self, n > 0 ? size_t(n) : 0);
        // A program at /b/tests/x gives /b/bin.
        bin_dir = path.substr(0, path.rfind("/tests/")) + "/bin";
    }
    std::string plug = bin_dir + "/kit_test_plug";
    std::string id = std::to_string(socket);
    char* argv[] = {plug.data(), id.data(), nullptr};
    int out[2];
    // Close-on-exec keeps both pipe ends out of the plug; the copy that dup2 makes as its standard
    // output stays open.
    ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, plug.c_str(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    // Without this, read would block while the plug is silent and the polling in WaitFor would
    // stall.
    fcntl(out[0], F_SETFL, O_NONBLOCK);
    std::string reported;  // what the plug printed so far
    // Drains what has arrived and searches everything heard so far, so a word that came early or
    // in two pieces is still found.
    auto heard = [&](const char* what) {
        char buf[256];
        ssize_t n;
        while ((n = read(out[0], buf, sizeof buf)) > 0) reported.append(buf, size_t(n));
        return reported.find(what) != std::string::npos;
    };
    // The call that first sees the plug ended also reaps it; a later one returns -1, which counts
    // as not alive as well.
    auto alive = [&] { return waitpid(pid, nullptr, WNOHANG) == 0; };

    ASSERT_TRUE(WaitFor([&] { return dh.HasPlug(); })) << "the plug never embedded";
    EXPECT_TRUE(WaitFor([&] { return Near(x.ScreenPixel(Point(0 + 60, 300 + 60)), Color(255, 0, 0)); }));

    one.RemoveChild(&dh);
    two << dh;
    // An equal handle means the window was moved, not destroyed and created anew.
    EXPECT_EQ(dh.GetHWND(), socket);
    EXPECT_TRUE(WaitFor([&] { return Near(x.ScreenPixel(Point(400 + 60, 300 + 60)), Color(255, 0, 0)); }))
        << "the embedded window did not follow";
    test::Settle(*x);
    EXPECT_TRUE(alive());
    EXPECT_TRUE(dh.HasPlug());

    // Restacking keeps the embedded window in place.
    dh.SetZOrder(DHCtrl::ZOrder::Top);
    test::Settle(*x);
    EXPECT_TRUE(alive());
    EXPECT_TRUE(dh.HasPlug());
    EXPECT_TRUE(WaitFor([&] { return Near(x.ScreenPixel(Point(400 + 60, 300 + 60)), Color(255, 0, 0)); }));

    // Pointer and keys reach the embedded window in its new place.
    Ctrl other;
    // Takes the focus away from the embedded control first, so that finding it there after the
    // click proves that the click brought it. It starts at x 150, beside the control, which ends
    // at 120.
    two << other.SetRect(150, 0, 50, 50);
    other.SetFocus();
    x.Click(Point(400 + 60, 300 + 60));
    EXPECT_TRUE(WaitFor([&] { return heard("press"); })) << reported;
    EXPECT_TRUE(WaitFor([&] { return dh.HasFocus(); }));  // the kit's focus follows the click
    x.Key(XK_q);
    // 113 is the keysym of a lower-case q.
    EXPECT_TRUE(WaitFor([&] { return heard("key 113"); })) << reported;

    // Closing the first window must not take the embedded window along.
    one.Close();
    test::Settle(*x);
    EXPECT_TRUE(alive());
    EXPECT_TRUE(dh.HasPlug());

    dh.CloseHWND();  // destroying the socket ends the plug
    bool ended = WaitFor([&] { return !alive(); });
    // A plug that doesn't end by itself is killed and reaped, so a failing test leaves no process
    // behind.
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    EXPECT_TRUE(ended);
    close(out[0]);
    two.Close();
}

// A child window shows its background colour, set before or after it opens, while nothing
// is embedded in it.
TEST(KitWindow, ChildWindowShowsItsBackground) {
    SKIP_WITHOUT_DISPLAY();
    test::XDisplay x;
    TopWindow win;
    win.FrameLess().SetRect(600, 100, 200, 150);
    DHCtrl red, blue;
    red.SetHWNDBackground(Color(255, 0, 0));
    win << red.LeftPos(10, 80).TopPos(10, 100) << blue.LeftPos(110, 80).TopPos(10, 100);
    win.Open();
    ASSERT_NE(red.GetHWND(), 0u);
    // The window is already open here, so this covers the late setting; red got its colour before.
    blue.SetHWNDBackground(Color(0, 0, 255));
    EXPECT_TRUE(WaitFor([&] { return Near(x.ScreenPixel(Point(600 + 50, 100 + 50)), Color(255, 0, 0)); }));
    EXPECT_TRUE(WaitFor([&] { return Near(x.ScreenPixel(Point(600 + 150, 100 + 50)), Color(0, 0, 255)); }));
    win.Close();
}

// Raising and lowering overlapping child windows swaps which one is seen where they overlap;
// each keeps its place.
TEST(KitWindow, ChildWindowsRestack) {
    SKIP_WITHOUT_DISPLAY();
    test::XDisplay x;
    TopWindow win;
    win.FrameLess().SetRect(600, 100, 200, 150);
    DHCtrl red, blue;
    red.SetHWNDBackground(Color(255, 0, 0));
    blue.SetHWNDBackground(Color(0, 0, 255));
    win << red.LeftPos(10, 100).TopPos(10, 100) << blue.LeftPos(60, 100).TopPos(40, 100);
    win.Open();
    // Red covers (610, 110) to (710, 210) and blue (660, 140) to (760, 240). They share (660, 140)
    // to (710, 210), which holds the overlap point (680, 180).
    Point only_red(600 + 20, 100 + 20), only_blue(600 + 150, 100 + 130), overlap(600 + 80, 100 + 80);
    struct Step {
        DHCtrl* ctrl;
        DHCtrl::ZOrder z;
        Color seen;
    } steps[] = {
        {&red, DHCtrl::ZOrder::Top, Color(255, 0, 0)},
        {&red, DHCtrl::ZOrder::Bottom, Color(0, 0, 255)},
        {&blue, DHCtrl::ZOrder::Bottom, Color(255, 0, 0)},
        {&blue, DHCtrl::ZOrder::NotTop, Color(0, 0, 255)},
    };
    // The steps build on each other: with blue at the bottom after the third, NotTop in the fourth
    // brings it back above red. The seen colour changes from step to step, so a call without
    // effect shows up.
    for (const Step& s : steps) {
        s.ctrl->SetZOrder(s.z);
        EXPECT_TRUE(WaitFor([&] {
            return Near(x.ScreenPixel(overlap), s.seen) && Near(x.ScreenPixel(only_red), Color(255, 0, 0)) &&
                   Near(x.ScreenPixel(only_blue), Color(0, 0, 255));
        })) << int(s.z);
    }
    win.Close();
}

TEST(KitWindow, APointerTransparentWindowLetsClicksThroughAndTheScreenCanBeRead) {
    SKIP_WITHOUT_DISPLAY();
    test::XDisplay x;
    TopWindow below, over;
    ExampleWindow::Panel panel;
    below.FrameLess().SetRect(100, 600, 200, 100);
    below << panel.SizePos();
    below.Open();
    over.FrameLess().SetRect(150, 620, 100, 60);
    // Opened hidden, so that the host window exists and can be made transparent to the pointer
    // before it is first shown.
    over.Hide();
    over.Open();
    over.GetHostWindow()->SetInputTransparent(true);
    over.Show();  // showing must keep it so
    // Inside both windows: the upper one covers (150, 620) to (250, 680). The pixels read at (110,
    // 610) lie outside it and show the lower one.
    Point p(200, 650);
    ASSERT_TRUE(WaitFor([&] { return Near(x.ScreenPixel(Point(110, 610)), Color(0, 0, 200)); }));
    EXPECT_TRUE(Near(ToColor(CaptureScreen(RectC(110, 610, 1, 1))[0][0]), Color(0, 0, 200))) << "red and blue in place";
    x.Click(p);
    EXPECT_TRUE(WaitFor([&] { return panel.clicks == 1; })) << "the click stopped at the window above";

    // CaptureScreen takes a single picture, so the green has to be on the screen before the call.
    ASSERT_TRUE(WaitFor([&] { return Near(x.ScreenPixel(Point(110, 610)), Color(0, 200, 0)); }));
    Image shot = CaptureScreen(RectC(100, 600, 20, 20));
    ASSERT_EQ(shot.GetSize(), Size(20, 20));
    EXPECT_TRUE(Near(ToColor(shot[10][10]), Color(0, 200, 0)));
    Image off = CaptureScreen(RectC(-10, -10, 5, 5));
    EXPECT_EQ(ToColor(off[0][0]), White()) << "outside the screen reads white";
    // The window's rectangle must give the same work area as the call without one.
    EXPECT_EQ(GetWorkArea(RectC(100, 600, 200, 100)), GetWorkArea());
    over.Close();
    below.Close();
}

}  // namespace
}  // namespace kit

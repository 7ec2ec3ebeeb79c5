#include "kit/ctrl/TopWindow.h"
#include <gtest/gtest.h>
#include "kit/core/TimeCallback.h"
#include "kit/ctrl/DHCtrl.h"
#include <glib.h>
#include <unistd.h>
#include "kit/ctrl/test/Headless.h"
#include "kit/native/WindowMessage.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GLibPump.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace kit {
namespace {

TEST(TopWindowModal, RunReturnsTheBreakCode) {
    test::UseHeadless();
    TopWindow dlg;
    dlg.SetRect(0, 0, 100, 50);
    PostCallback([&] { dlg.Break(IDOK); });
    EXPECT_EQ(dlg.Run(), IDOK);
    EXPECT_TRUE(dlg.IsOpen());  // Run leaves the window open; Execute closes it
    PostCallback([&] { dlg.Close(); });
    EXPECT_EQ(dlg.Execute(), IDCANCEL);
    EXPECT_FALSE(dlg.IsOpen());
}

TEST(TopWindowModal, NestedLoopsBreakInnermostFirst) {
    test::UseHeadless();
    TopWindow outer, inner;
    outer.SetRect(0, 0, 100, 50);
    inner.SetRect(0, 0, 50, 50);
    int inner_code = 0;
    PostCallback([&] {
        PostCallback([&] { inner.Break(7); });
        inner_code = inner.Execute();
        outer.Break(8);
    });
    EXPECT_EQ(outer.Run(), 8);
    EXPECT_EQ(inner_code, 7);
    outer.Close();
}

// A quick double click on a caption on a slow machine: the first press starts the move loop, and
// the release and the second press are both queued by the time the loop looks at the pointer
// again. The release ends the loop, so the second press reaches the window as a double click.
TEST(TopWindowMoveLoop, TheReleaseEndsTheLoopThoughThePointerIsDownAgain) {
    test::UseHeadless();
    TopWindow win;
    win.FrameLess().SetRect(0, 0, 100, 100);
    test::Recorder grip("g");
    grip.on_down = [&] { win.SysCommand(0xF009); };  // a move by the caption
    win << grip.SizePos();
    win.Open();
    const Point p(50, 50), screen = win.GetRect().TopLeft() + p;
    host::SetHeadlessMousePos(screen, K_MOUSELEFT);  // and so it stays: the second press is down
    bool pressed = false;
    PostCallback([&] {
        test::HostOf(win).SendMouse({HOST_UP, HOST_LEFT, p, 0, 0, 1010});
        PostCallback([&] {  // the event after the release
            test::HostOf(win).SendMouse({HOST_DOWN, HOST_LEFT, p, 0, K_MOUSELEFT, 1100});
            pressed = true;
        });
    });
    // A loop that ignored the release would swallow the second press and wait for the pointer.
    SetTimeCallback(5000, [&] { host::SetHeadlessMousePos(screen, 0); }, &pressed);
    test::HostOf(win).SendMouse({HOST_DOWN, HOST_LEFT, p, 0, K_MOUSELEFT, 1000});
    EXPECT_TRUE(testsupport::RunLoopUntil([&] { return pressed; }, std::chrono::seconds(10)));
    KillTimeCallback(&pressed);
    host::SetHeadlessMousePos(screen, 0);
    EXPECT_FALSE(win.InMoveSizeLoop());
    EXPECT_EQ(grip.Take(), "g:enter; g:down 50,50; g:up 50,50; g:double 50,50");
    win.Close();
}

TEST(TopWindowModal, InputToOtherWindowsIsDroppedWhileModal) {
    test::UseHeadless();
    TopWindow main, dlg;
    test::Recorder target("t");
    main.SetRect(0, 0, 100, 100);
    main << target.SizePos();
    main.Open();
    dlg.SetRect(0, 0, 50, 50);
    PostCallback([&] {
        test::Click(main, Point(5, 5));
        dlg.Break(IDOK);
    });
    dlg.Run();
    EXPECT_EQ(target.Take(), "");
    test::Click(main, Point(5, 5), 5000);
    EXPECT_EQ(target.Take(), "t:enter; t:down 5,5; t:up 5,5");
    dlg.Close();
    main.Close();
}

TEST(TopWindowClose, WindowManagerRequestIsToldApartFromClose) {
    test::UseHeadless();
    TopWindow win;
    win.SetRect(0, 0, 100, 100);
    win.Open();
    int closes = 0, requests = 0;
    win.WhenClose = [&] { ++closes; };
    test::HostOf(win).SendCloseRequest();
    EXPECT_EQ(closes, 1);
    win.WhenCloseRequest = [&] { ++requests; };
    test::HostOf(win).SendCloseRequest();
    test::HostOf(win).SendKey(K_ALT_F4);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(requests, 2);
    EXPECT_TRUE(win.IsOpen());
    win.SysCommand(SC_CLOSE);  // the caption's close button
    EXPECT_EQ(closes, 2);
    win.Close();
}

TEST(TopWindowState, MaximizeAndOverlapRestoreTheRectangle) {
    test::UseHeadless();
    TopWindow win;
    win.SetRect(10, 20, 100, 80);
    win.Open();
    win.Maximize();
    EXPECT_TRUE(win.IsMaximized());
    EXPECT_EQ(win.GetRect(), GetWorkArea());
    win.Overlap();
    EXPECT_EQ(win.GetRect(), RectC(10, 20, 100, 80));
    win.Minimize();
    EXPECT_TRUE(win.IsMinimized());
    win.Overlap();
    EXPECT_FALSE(win.IsMinimized());
    win.Close();
}

class MoveRecorder : public TopWindow {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_MOVE) moves.push_back(Point(int16_t(lParam & 0xFFFF), int16_t(lParam >> 16)));
        if (message == WM_SETTEXT) ++titles;
        return TopWindow::WindowProc(message, wParam, lParam);
    }
    void Layout() override { ++layouts; }
    std::vector<Point> moves;
    int titles = 0;
    int layouts = 0;
};

TEST(TopWindowState, NativeNoticesReachWindowProc) {
    test::UseHeadless();
    MoveRecorder win;
    win.SetRect(10, 20, 100, 80);
    win.Open();
    int layouts = win.layouts;
    test::HostOf(win).SetRect(RectC(-5, 30, 100, 80));
    EXPECT_GT(win.layouts, layouts);  // a pure move lays the window out too
    ASSERT_EQ(win.moves.size(), 1u);
    EXPECT_EQ(win.moves[0], Point(-5, 30));
    EXPECT_EQ(win.GetRect(), RectC(-5, 30, 100, 80));
    // A move the program makes is reported the same way.
    layouts = win.layouts;
    win.SetRect(50, 60, 100, 80);
    EXPECT_GT(win.layouts, layouts);
    ASSERT_EQ(win.moves.size(), 2u);
    EXPECT_EQ(win.moves[1], Point(50, 60));
    win.Title("x");
    win.Title("x");
    EXPECT_EQ(win.titles, 1);
    win.Close();
}

TEST(DHCtrl, NativeChildFollowsTheControlIntoAnotherWindow) {
    test::UseHeadless();
    TopWindow one, two;
    one.SetRect(0, 0, 200, 100);
    two.SetRect(300, 0, 200, 100);
    DHCtrl dh;
    one << dh.SetRect(10, 10, 50, 40);
    EXPECT_EQ(dh.GetHWND(), 0u);
    one.Open();
    two.Open();
    Hwnd h = dh.GetHWND();
    EXPECT_NE(h, 0u);
    one.RemoveChild(&dh);
    two << dh;
    // The kit's default opens a new child window; a control that keeps its host moves the old one.
    EXPECT_NE(dh.GetHWND(), h);
    struct Keeper : DHCtrl {
        void OpenHWND() override {
            if (GetHWND() && ReparentHWND()) return;
            DHCtrl::OpenHWND();
        }
    } keeper;
    one << keeper.SetRect(0, 0, 20, 20);
    Hwnd k = keeper.GetHWND();
    two << keeper;
    EXPECT_EQ(keeper.GetHWND(), k);
    one.Close();
    two.Close();
}

}  // namespace
}  // namespace kit

namespace kit {
namespace {

constexpr LinkMessage kPosted[] = {
    {0x500, "TEST_TO_WINDOW", 1, "wParam: a number"},
    {0x501, "TEST_TO_PEER", 2, "none"},
};
constexpr LinkMessage kTexts[] = {{1, "TEST_TEXT", 1, "text"}};
constexpr LinkTable kTestLink{"test link", kPosted, kTexts};

// Records what reaches the control's WindowProc from other processes.
template <class Base>
struct Receiver : Base {
    Receiver() { this->ReceiveMessages(kTestLink, 1); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == 0x500 || message == 0x501 || message == WM_COPYDATA) got.push_back({message, wParam});
        return Base::WindowProc(message, wParam, lParam);
    }
    std::vector<std::pair<UINT, WPARAM>> got;
};


TEST(NativeWindows, ReceivingControlsOwnTheEndpointsOfTheirNativeWindows) {
    test::UseHeadless();
    testsupport::TempDir runtime("ctrl-msg");
    testsupport::ScopedEnv env("XDG_RUNTIME_DIR", runtime.path.c_str());
    Hwnd top = 0, child = 0;
    {
        Receiver<TopWindow> win;
        Receiver<DHCtrl> dh;
        win.SetRect(0, 0, 100, 100);
        win << dh.SetRect(0, 0, 10, 10);
        win.Open();
        top = win.GetHWND();
        child = dh.GetHWND();
        EXPECT_EQ(Ctrl::FromHWND(top), &win);
        EXPECT_EQ(Ctrl::FromHWND(child), &dh);
        for (Hwnd h : {top, child}) {
            ASSERT_TRUE(PostMessage(h, 0x501, 1, 0));  // the other side's: dropped
            ASSERT_TRUE(PostMessage(h, 0x500, 2, 0));
            ASSERT_TRUE(SendCopyData(h, 1, 0, "x", 5000));
        }
        ASSERT_TRUE(testsupport::RunLoopUntil([&] { return win.got.size() == 2 && dh.got.size() == 2; }));
        std::vector<std::pair<UINT, WPARAM>> want{{0x500, 2}, {WM_COPYDATA, 1}};
        EXPECT_EQ(win.got, want);
        EXPECT_EQ(dh.got, want);
        win.Close();
        EXPECT_EQ(Ctrl::FromHWND(top), nullptr);
        EXPECT_FALSE(HasMessageEndpoint(top));
        EXPECT_TRUE(HasMessageEndpoint(child));  // the child window outlives the closed window
    }
    EXPECT_FALSE(HasMessageEndpoint(child));
    FlushMessages(2000);
}

// Test programs run side by side on one display and one runtime folder: a window of each, made
// in the same order, still gets an endpoint of its own.
TEST(NativeWindows, WindowsOfTwoProcessesNeverShareAnEndpoint) {
    test::UseHeadless();
    testsupport::TempDir runtime("ctrl-msg2");
    testsupport::ScopedEnv env("XDG_RUNTIME_DIR", runtime.path.c_str());
    int handle[2], done[2];
    ASSERT_EQ(pipe(handle), 0);
    ASSERT_EQ(pipe(done), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {  // the other program: holds its window's endpoint until told to go
        close(done[1]);
        Receiver<TopWindow> theirs;
        theirs.SetRect(0, 0, 10, 10);
        theirs.Open();
        Hwnd h = HasMessageEndpoint(theirs.GetHWND()) ? theirs.GetHWND() : 0;
        char byte = 0;
        bool told = write(handle[1], &h, sizeof h) == ssize_t(sizeof h) && read(done[0], &byte, 1) >= 0;
        _exit(told ? 0 : 1);
    }
    close(done[0]);
    Hwnd theirs = 0;
    ASSERT_EQ(read(handle[0], &theirs, sizeof theirs), ssize_t(sizeof theirs));
    {
        Receiver<TopWindow> mine;
        mine.SetRect(0, 0, 10, 10);
        mine.Open();
        EXPECT_NE(theirs, 0u);
        EXPECT_NE(mine.GetHWND(), theirs);
        ASSERT_TRUE(SendCopyData(mine.GetHWND(), 1, 0, "x", 5000));
        EXPECT_TRUE(testsupport::RunLoopUntil([&] { return mine.got.size() == 1; })) << "no endpoint of its own";
    }
    close(done[1]);
    EXPECT_EQ(testsupport::WaitChild(child), 0);
    for (int fd : handle) close(fd);
    FlushMessages(2000);
}

TEST(NativeWindows, CaretShowsOnlyInTheFocusedControl) {
    test::UseHeadless();
    TopWindow win;
    test::Recorder a("a", White()), b("b", White());
    win.SetRect(0, 0, 40, 20);
    win << a.SetRect(0, 0, 20, 20) << b.SetRect(20, 0, 20, 20);
    win.Open();
    a.SetCaret(2, 2, 1, 10);
    a.SetFocus();
    Image img = test::HostOf(win).Render();
    EXPECT_EQ(img.GetPixel(2, 5), ToRGBA(Black()));
    b.SetFocus();
    img = test::HostOf(win).Render();
    EXPECT_EQ(img.GetPixel(2, 5), ToRGBA(White()));
    win.Close();
}

}  // namespace
}  // namespace kit

namespace kit {
namespace {

TEST(TopWindowLifetime, DestroyingAnOpenWindowClosesIt) {
    test::UseHeadless();
    Hwnd h = 0;
    {
        TopWindow win;
        win.SetRect(0, 0, 50, 50);
        win.Open();
        h = win.GetHWND();
    }
    EXPECT_TRUE(Ctrl::GetTopCtrls().empty());
    EXPECT_EQ(Ctrl::FromHWND(h), nullptr);
    EXPECT_EQ(host::FindHeadlessWindow(h), nullptr);

    // A window deleting itself from its own event goes away once the event is over.
    auto* self_closing = new TopWindow;
    self_closing->SetRect(0, 0, 50, 50);
    test::Recorder button("b");
    button.on_down = [self_closing] { delete self_closing; };
    *self_closing << button.SizePos();
    self_closing->Open();
    test::Click(*self_closing, Point(5, 5));
    Ctrl::ProcessEvents();
    EXPECT_TRUE(Ctrl::GetTopCtrls().empty());
}

}  // namespace
}  // namespace kit

namespace kit {
namespace {

TEST(DHCtrl, FocusFollowsTheEmbeddedWindowBothWays) {
    test::UseHeadless();
    TopWindow win;
    DHCtrl dh;
    Ctrl other;
    win.SetRect(0, 0, 100, 100);
    win << dh.SetRect(0, 0, 50, 50) << other.SetRect(50, 0, 50, 50);
    win.Open();
    other.SetFocus();
    host::ClickIntoHeadlessSocket(*dh.GetSocket());
    EXPECT_TRUE(dh.HasFocus());
    other.SetFocus();
    EXPECT_FALSE(host::IsHeadlessSocketFocused(*dh.GetSocket())) << "the keys would still go to the embedded window";
    DHCtrl second;
    win << second.SetRect(0, 50, 50, 50);
    second.SetFocus();
    EXPECT_TRUE(host::IsHeadlessSocketFocused(*second.GetSocket()));
    win.Close();
}

}  // namespace
}  // namespace kit

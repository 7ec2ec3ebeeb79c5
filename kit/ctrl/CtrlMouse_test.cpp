#include <gtest/gtest.h>
#include "kit/ctrl/test/Headless.h"

namespace kit {
namespace {

struct MouseTree : ::testing::Test {
    void SetUp() override {
        test::UseHeadless();
        win.SetRect(0, 0, 200, 100);
        win << parent.SetRect(10, 10, 100, 80);
        parent << a.SetRect(0, 0, 40, 40) << b.SetRect(50, 0, 40, 40);
        a.shared = b.shared = parent.shared = &log;
        win.Open();
    }
    void TearDown() override { win.Close(); }
    std::string Take() { return test::TakeLog(log); }
    TopWindow win;
    test::Recorder parent{"p"}, a{"a"}, b{"b"};
    std::vector<std::string> log;
};

TEST_F(MouseTree, PressGoesToDeepestControlInItsCoordinates) {
    test::Click(win, Point(15, 17));
    EXPECT_EQ(Take(), "a:enter; p:childdown; a:down 5,7; a:up 5,7");
    EXPECT_TRUE(a.HasMouse());
    test::Move(win, Point(65, 12));
    EXPECT_EQ(Take(), "a:leave; b:enter; b:move 5,2");
}

TEST_F(MouseTree, PressKeepsThePointerUntilRelease) {
    auto& h = test::HostOf(win);
    h.SendMouse({HOST_DOWN, HOST_LEFT, Point(15, 15), 0, K_MOUSELEFT, 100});
    h.SendMouse({HOST_MOVE, HOST_NOBUTTON, Point(70, 15), 0, K_MOUSELEFT, 110});
    h.SendMouse({HOST_UP, HOST_LEFT, Point(70, 15), 0, 0, 120});
    EXPECT_EQ(Take(), "a:enter; p:childdown; a:down 5,5; a:leave; a:drag 5,5; a:move 60,5; a:up 60,5; b:enter");
}

TEST_F(MouseTree, SecondQuickPressIsADoubleClick) {
    test::Click(win, Point(15, 15), 1000);
    test::Click(win, Point(16, 15), 1100);
    test::Click(win, Point(16, 15), 1200);  // a third press starts over
    test::Click(win, Point(16, 15), 5000);  // too late
    EXPECT_EQ(Take(), "a:enter; p:childdown; a:down 5,5; a:up 5,5; a:double 6,5; a:up 6,5; "
                      "p:childdown; a:down 6,5; a:up 6,5; p:childdown; a:down 6,5; a:up 6,5");
}

TEST_F(MouseTree, APressCountedAsADoubleClickStillDrags) {
    test::Click(win, Point(15, 15), 1000);
    Take();
    auto& h = test::HostOf(win);
    h.SendMouse({HOST_DOWN, HOST_LEFT, Point(15, 15), 0, K_MOUSELEFT, 1100});
    h.SendMouse({HOST_MOVE, HOST_NOBUTTON, Point(30, 15), 0, K_MOUSELEFT, 1110});
    h.SendMouse({HOST_UP, HOST_LEFT, Point(30, 15), 0, 0, 1120});
    EXPECT_EQ(Take(), "a:double 5,5; a:drag 5,5; a:move 20,5; a:up 20,5");
}

TEST_F(MouseTree, IgnoredAndDisabledControlsStopTheirOwnEvents) {
    a.IgnoreMouse();
    test::Click(win, Point(15, 15));
    EXPECT_EQ(Take(), "p:enter; p:down 5,5; p:up 5,5");
    a.NoIgnoreMouse();
    b.Disable();
    test::Click(win, Point(65, 15));
    EXPECT_EQ(Take(), "p:leave; b:enter");  // hovered, but no press reaches a disabled control
}

TEST_F(MouseTree, WheelClimbsToAControlThatWantsIt) {
    test::HostOf(win).SendMouse({HOST_WHEEL, HOST_NOBUTTON, Point(15, 15), -120, 0, 0});
    EXPECT_EQ(Take(), "a:enter; a:wheel -120");
}

TEST_F(MouseTree, ControlDeletedInsideItsHandlerIsSafe) {
    auto* doomed = new test::Recorder("d");
    parent << doomed->SetRect(0, 50, 20, 20);
    doomed->on_down = [doomed] { delete doomed; };
    test::Click(win, Point(15, 65));
    test::Move(win, Point(15, 66));
    EXPECT_EQ(parent.GetChildCount(), 2);

    auto* later = new test::Recorder("l");
    parent << later->SetRect(0, 50, 20, 20);
    Ctrl::Ref ref(later);
    later->on_down = [later] { later->DeleteLater(); };
    test::Click(win, Point(15, 65), 9000);
    EXPECT_TRUE(ref);              // still alive inside the event
    EXPECT_FALSE(later->IsShown());
    Ctrl::ProcessEvents();
    EXPECT_FALSE(ref);             // gone on the next loop pass
}

TEST_F(MouseTree, ExplicitCaptureTakesEveryEvent) {
    b.SetCapture();
    test::Move(win, Point(15, 15));
    EXPECT_EQ(Take(), "b:move -45,5");
    b.ReleaseCapture();
    test::Move(win, Point(15, 16));
    EXPECT_EQ(Take(), "a:enter; a:move 5,6");
}

}  // namespace
}  // namespace kit

namespace kit {
namespace {

std::vector<std::string> hook_log;
bool EatRightPress(Ctrl* c, bool inframe, int event, Point p, int, dword) {
    hook_log.push_back(std::to_string(event) + " " + test::Recorder::P(p) + (inframe ? " frame" : ""));
    return event == Ctrl::RIGHTDOWN;
}

TEST_F(MouseTree, MouseHookSeesEventsFirstAndCanEatThem) {
    hook_log.clear();
    Ctrl::InstallMouseHook(EatRightPress);
    test::Click(win, Point(15, 15), 100, HOST_RIGHT);
    test::Click(win, Point(15, 15), 9000, HOST_LEFT);
    Ctrl::DeinstallMouseHook(EatRightPress);
    Point origin = win.GetScreenRect().TopLeft();
    ASSERT_FALSE(hook_log.empty());
    EXPECT_EQ(hook_log[0], std::to_string(Ctrl::RIGHTDOWN) + " " + test::Recorder::P(origin + Point(15, 15)));
    EXPECT_EQ(Take(), "a:enter; p:childdown; a:down 5,5; a:up 5,5");  // the right press never arrived
}

}  // namespace
}  // namespace kit

namespace kit {
namespace {

TEST_F(MouseTree, LosingTheWindowCancelsAPressInProgress) {
    struct Canceled : test::Recorder {
        using Recorder::Recorder;
        void CancelMode() override { Log("cancel"); }
    } c("c");
    c.shared = &log;
    parent << c.SetRect(0, 50, 20, 20);
    auto& h = test::HostOf(win);
    h.SendMouse({HOST_DOWN, HOST_LEFT, Point(15, 65), 0, K_MOUSELEFT, 100});
    h.SendFocus(false);
    h.SendMouse({HOST_UP, HOST_LEFT, Point(15, 65), 0, 0, 110});
    EXPECT_EQ(Take(), "c:enter; p:childdown; c:down 5,5; c:cancel; c:up 5,5");
}

}  // namespace
}  // namespace kit

namespace kit {
namespace {

// Hover detectors on a panel learn that the mouse came in or went out through a child.
TEST_F(MouseTree, ParentsHearAChildsEnterAndLeave) {
    struct Panel : test::Recorder {
        using Recorder::Recorder;
        void ChildMouseEvent(Ctrl* child, int event, Point p, int zdelta, dword keyflags) override {
            if (event == MOUSEENTER) Log("childenter");
            if (event == MOUSELEAVE) Log("childleave");
            Recorder::ChildMouseEvent(child, event, p, zdelta, keyflags);
        }
    } panel{"q"};
    test::Recorder c{"c"};
    panel.shared = c.shared = &log;
    parent << panel.SetRect(0, 50, 40, 30);
    panel << c.SetRect(0, 0, 20, 20);
    test::Move(win, Point(15, 65));
    test::Move(win, Point(45, 75));
    test::Move(win, Point(150, 50));
    EXPECT_EQ(Take(), "q:childenter; c:enter; c:move 5,5; q:childleave; c:leave; q:enter; q:move 35,15; q:leave");
}

}  // namespace
}  // namespace kit

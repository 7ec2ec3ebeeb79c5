/*
 * Checks a tip's size, when it appears and when it goes away, using a simulated clock and pointer.
 * A test sets its own time source, and its tick helper advances that time and runs the due
 * callbacks, so the 500 ms delay passes without waiting. The pointer moves through the test
 * window, and ToolTip::GetOpen tells whether a tip is up. The clock and the tip style are shared
 * by the whole program, so a test that changes them puts them back at its end.
 */
#include "kit/ctrls/ToolTip.h"
#include <functional>
#include "kit/core/TimeCallback.h"
#include "kit/ctrls/Button.h"
#include "kit/ctrls/test/Paint.h"
#include "kit/draw/TextUtil.h"

using namespace kit;
using namespace kit::test;

TEST(ToolTip, SizeIsTextPlusMarginsAndWraps) {
    static ToolTip::Style st = ToolTip::StyleDefault();
    st.margin = Rect(5, 6, 7, 8);
    ToolTip t;
    t.SetStyle(st).Set("a few words that wrap");
    Size one = GetTLTextSize(t.Get(), st.font);
    // The margins add 5 + 7 = 12 to the width and 6 + 8 = 14 to the height.
    EXPECT_EQ(t.GetMinSize(), Size(one.cx + 12, one.cy + 14));
    // At 60 wide, 48 are left for the text, so it must break into more than one line.
    EXPECT_GT(t.GetSizeFor(60).cy, one.cy + 14);
}

TEST(ToolTip, AppearsAfterThePointerRestsAndPaintsFromTheTipStyle) {
    static ToolTip::Style st = ToolTip::StyleDefault();
    st.bg = Probe(0);
    st.text_color = Probe(1);
    ToolTip::SetTipStyle(st);
    dword now = 1000;
    SetTimeCallbackClock([&] { return now; });
    Window w;
    Button b, plain;
    b.Tip("hello tip");
    w.win << b.SetRect(10, 10, 60, 20) << plain.SetRect(100, 10, 60, 20);
    w.Open();
    auto tick = [&](int ms) {
        now += ms;
        ProcessTimeCallbacks();
    };
    w.Move(Point(20, 20));
    tick(100);
    tick(100);
    EXPECT_EQ(ToolTip::GetOpen(), nullptr) << "not yet";
    // 800 ms have now passed since the move. That covers the 500 ms delay even when it counts from
    // the first poll, which runs in the first tick.
    for (int i = 0; i < 6; ++i) tick(100);
    ToolTip* tip = ToolTip::GetOpen();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Get(), "hello tip");
    Image img = host::FindHeadlessWindow(tip->GetHWND())->Render();
    EXPECT_EQ(Hex(At(img, 1, 1)), Hex(Probe(0)));
    w.Move(Point(120, 20));
    tick(100);
    EXPECT_EQ(ToolTip::GetOpen(), nullptr) << "closed on leaving";
    for (int i = 0; i < 10; ++i) tick(100);
    EXPECT_EQ(ToolTip::GetOpen(), nullptr) << "no tip: nothing shows";
    // The clock function refers to the local variable now, so it must not stay installed after the
    // test returns.
    SetTimeCallbackClock(nullptr);
    ToolTip::SetTipStyle(ToolTip::StyleDefault());
}

// Where nothing under the pointer has a tip, no timer is left: the loop sleeps until the pointer
// moves. A tip set on the control under a resting pointer still shows after the delay.
TEST(ToolTip, NothingRunsWhileNoTipCanShow) {
    dword now = 1000;
    SetTimeCallbackClock([&] { return now; });
    Window w;
    Button tipped, plain;
    tipped.Tip("tip");
    w.win << tipped.SetRect(10, 10, 60, 20) << plain.SetRect(100, 10, 60, 20);
    w.Open();
    auto tick = [&](int ms) {
        now += ms;
        ProcessTimeCallbacks();
    };
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"a control without a tip", [&] { w.Move(Point(120, 20)); }},
        {"the window's empty part", [&] { w.Move(Point(200, 150)); }},
        {"a press on the tipped control", [&] {
             w.Move(Point(20, 20));
             tick(100);
             // Poll asks the host for the button state, apart from the mouse event sent by Down,
             // so both have to report the press.
             host::SetHeadlessMousePos(w.win.GetScreenRect().TopLeft() + Point(20, 20), K_MOUSELEFT);
             w.Down(Point(20, 20));
             tick(100);
             host::SetHeadlessMousePos(w.win.GetScreenRect().TopLeft() + Point(20, 20), 0);
             w.Up(Point(20, 20));
         }},
    };
    for (const Case& c : cases) {
        c.act();
        // One second is twice the delay, so a tip that was still due would have opened by now.
        for (int i = 0; i < 10; ++i) tick(100);
        EXPECT_EQ(ToolTip::GetOpen(), nullptr) << c.what;
        EXPECT_EQ(GetTimeCallbackCount(), 0) << c.what;
    }
    w.Move(Point(120, 20));
    tick(100);
    plain.Tip("set late");
    for (int i = 0; i < 7; ++i) tick(100);
    ASSERT_NE(ToolTip::GetOpen(), nullptr);
    EXPECT_EQ(ToolTip::GetOpen()->Get(), "set late");
    // The tip's own pop-up does not count as an open window, so closing this one makes the next
    // poll close the tip.
    w.win.Close();
    tick(100);
    EXPECT_EQ(ToolTip::GetOpen(), nullptr);
    SetTimeCallbackClock(nullptr);
}

// A tool bar button showing its tip opens a window on a click quicker than the pointer watch
// looks at the buttons (or by a key): the tip goes and stays away while the pointer
// rests on the button.
TEST(ToolTip, ClosesWhenItsButtonOpensAWindow) {
    dword now = 1000;
    SetTimeCallbackClock([&] { return now; });
    auto tick = [&](int ms) {
        now += ms;
        ProcessTimeCallbacks();
    };
    struct Case {
        const char* what;
        bool click;
    } cases[] = {{"a quick click", true}, {"its action run by a key", false}};
    for (const Case& c : cases) {
        Window w;
        Button b;
        TopWindow opened;
        opened.SetRect(400, 300, 100, 80);
        b.Tip("opens a window");
        b.WhenAction = [&] { opened.Open(); };
        w.win << b.SetRect(10, 10, 60, 20);
        w.Open();
        // Starting from the empty part makes the next move a fresh arrival on the button, which
        // begins a new delay.
        w.Move(Point(200, 150));
        w.Move(Point(20, 20));
        for (int i = 0; i < 7; ++i) tick(100);
        ASSERT_NE(ToolTip::GetOpen(), nullptr) << c.what;
        if (c.click) {
            w.Click(Point(20, 20));
        } else {
            // No mouse event is sent here, so the tip has to go because of the window's opening
            // alone.
            b.WhenAction();
        }
        ASSERT_TRUE(opened.IsOpen()) << c.what;
        for (int i = 0; i < 10; ++i) tick(100);
        EXPECT_EQ(ToolTip::GetOpen(), nullptr) << c.what;
        opened.Close();
        tick(100);
    }
    SetTimeCallbackClock(nullptr);
}

#pragma once
// Moving, sizing, maximising and restoring a custom-frame window by XTEST, as a user does.
#include <functional>
#include <string>
#include "ctrls/ncwindow/NcWindow.h"
#include "kit/core/TimeCallback.h"
#include "tests/support/XDisplay.h"

namespace ctrls::test {

using kit::Color;
using kit::Point;
using kit::Rect;
using kit::Size;
using kit::TopWindow;
using kit::test::Near;
using kit::test::WaitFor;


inline const Color kBlue(0, 0, 200);

struct BlueWindow {
    BlueWindow() {
        st = ctrls::NcCtrlBase::StyleDefault();
        st.bg = st.bg_nofocus = kBlue;
        w.SetStyle(&st);
        w.Sizeable().SetRect(100, 100, 300, 200);
    }
    ctrls::NcCtrlBase::Style st;
    ctrls::NcWindow w;
};

inline std::string RectText(const Rect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.Width()) + "x" +
           std::to_string(r.Height());
}

// Presses at from, moves to to once the window's own loop runs, and releases when done(); the
// release ends the loop.
inline ::testing::AssertionResult DragWhileLooping(kit::test::XDisplay& x, TopWindow& w, Point from, Point to,
                                                   std::function<bool()> done) {
    x.MoveMouse(from);
    kit::test::Settle(*x);
    x.Button(1, true);
    bool released = false, looped = false;
    kit::SetTimeCallback(-20, [&] {
        if (released || !w.InMoveSizeLoop()) return;
        looped = true;
        x.MoveMouse(to);
        if (done()) {
            x.Button(1, false);
            released = true;
        }
    }, &released);
    bool ok = WaitFor([&] { return released && !w.InMoveSizeLoop(); });
    kit::KillTimeCallback(&released);
    if (!released) x.Button(1, false);
    if (ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << (looped ? "the loop ran" : "no loop started") << ", the window is at "
                                         << RectText(w.GetRect());
}

// Waits until the window's rectangle is want: the manager's configure event of an earlier move
// can arrive after the kit set the next rectangle and report the older one for a moment.
inline ::testing::AssertionResult SettlesAt(TopWindow& w, const Rect& want) {
    if (WaitFor([&] { return w.GetRect() == want; })) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the window stays at " << RectText(w.GetRect()) << ", not "
                                         << RectText(want);
}

inline void DoubleClick(kit::test::XDisplay& x, Point p) {
    x.MoveMouse(p);
    kit::test::Settle(*x);
    x.Click(p);
    x.Click(p);
}

// Moves by the caption, sizes by the grip, maximises and restores by double clicks.
inline void MoveSizeMaximize(kit::test::XDisplay& x) {
    BlueWindow b;
    ctrls::NcWindow& w = b.w;
    w.Open();
    kit::test::Settle(*x);
    // A manager reparents the window into its frame before it places the frame: until then the
    // window reads as lying at the frame's first place.
    Rect r = kit::RectC(100, 100, 300, 200);
    ASSERT_TRUE(SettlesAt(w, r));
    ASSERT_TRUE(WaitFor([&] { return Near(x.ScreenPixel(r.TopLeft() + Point(150, 150)), kBlue); }));

    Point caption = r.TopLeft() + Point(60, 10);
    ASSERT_TRUE(DragWhileLooping(x, w, caption, caption + Point(60, 30),
                                 [&] { return w.GetRect().TopLeft() == r.TopLeft() + Point(60, 30); }));
    EXPECT_TRUE(SettlesAt(w, r.Offseted(60, 30)));
    r = w.GetRect();

    Point grip = r.BottomRight() - Point(4, 4);
    ASSERT_TRUE(DragWhileLooping(x, w, grip, grip + Point(40, 20),
                                 [&] { return w.GetRect().GetSize() == Size(340, 220); }));
    EXPECT_TRUE(SettlesAt(w, kit::RectC(r.left, r.top, 340, 220)));
    EXPECT_TRUE(WaitFor([&] { return Near(x.ScreenPixel(r.TopLeft() + Point(330, 210)), kBlue); }));
    r = w.GetRect();

    DoubleClick(x, r.TopLeft() + Point(60, 10));
    ASSERT_TRUE(WaitFor([&] { return w.IsMaximized(); }));
    EXPECT_TRUE(SettlesAt(w, kit::GetWorkArea()));
    EXPECT_TRUE(WaitFor([&] { return Near(x.ScreenPixel(kit::GetWorkArea().BottomRight() - Point(30, 30)), kBlue); }));
    kit::test::Settle(*x);
    DoubleClick(x, kit::GetWorkArea().TopLeft() + Point(60, 10));
    ASSERT_TRUE(WaitFor([&] { return !w.IsMaximized(); }));
    EXPECT_TRUE(SettlesAt(w, r));
    w.Close();
}

}  // namespace ctrls::test

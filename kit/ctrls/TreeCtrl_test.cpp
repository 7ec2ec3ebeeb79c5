/*
 * Drives a TreeCtrl through its calls and through replayed mouse, wheel and key input, then checks
 * lines, cursor, selection, scrolling and painted pixels. The input tests host the tree in a
 * headless Window: they set its rectangle, open the window and bring the layout up to date with
 * SyncTree or ProcessEvents before they click. Event times are passed by hand, so whether two
 * presses make a double click depends on the numbers in the test and not on the machine's speed.
 */
#include "kit/ctrls/TreeCtrl.h"
#include <memory>
#include "kit/ctrls/StaticText.h"
#include "kit/ctrls/test/Paint.h"
#include "kit/draw/SColor.h"

using namespace kit;
using namespace kit::test;

namespace {
// The 20 pixel height becomes the line height; the 100 pixel width gives way to the cx of 150
// passed to Add.
struct Row : StaticRect {
    Size GetStdSize() const override { return Size(100, 20); }
};
}  // namespace

TEST(TreeCtrl, LinesFollowOpeningAndTheRootOption) {
    TreeCtrl t;
    int g1 = t.Add(0, Image(), "group 1", true);
    int g2 = t.Add(0, Image(), "group 2", true);
    int a = t.Add(g1, Image(), "a");
    t.Add(g1, Image(), "b");
    t.Insert(g2, 0, Image(), "c");
    EXPECT_EQ(t.GetLineCount(), 3);                 // root, closed groups below the open root
    t.NoRoot();
    EXPECT_EQ(t.GetLineCount(), 2);
    std::vector<int> opened;
    t.WhenOpen = [&](int id) { opened.push_back(id); };
    t.Open(g1);
    t.Open(g1);
    EXPECT_EQ(opened, std::vector<int>{g1});
    // Groups 1 and 2 plus a and b; c stays hidden because its group is still closed.
    EXPECT_EQ(t.GetLineCount(), 4);
    EXPECT_EQ(t.GetItemAtLine(1), a);
    EXPECT_EQ(t.GetLevel(a), 1);
    t.SetCursor(a);
    t.Close(g1);
    EXPECT_EQ(t.GetCursor(), g1) << "closing moves the cursor out of the closed branch";
    t.RemoveChildren(g1);
    EXPECT_EQ(t.GetChildCount(g1), 0);
    int d = t.Add(g2, Image(), "d");
    EXPECT_TRUE(t.IsValid(d));
    t.Remove(g2);
    EXPECT_FALSE(t.IsValid(d));
    // The root and group 1 remain: removing group 2 took c and d with it.
    EXPECT_EQ(t.GetItemCount(), 2);
}

TEST(TreeCtrl, ClicksKeysAndWholeLineCursorPaint) {
    Window w(Size(200, 200));
    TreeCtrl t;
    t.NoRoot().WholeLineSelection().LevelCx(0);
    std::vector<int> ids;
    for (int i = 0; i < 30; ++i) ids.push_back(t.Add(0, Image(), "row"));
    w.win << t.SetRect(0, 0, 200, 200);
    w.Open();
    t.SyncTree();
    Rect r3 = t.GetLineRect(3);
    int doubles = 0;
    t.WhenLeftDouble = [&] { ++doubles; };
    w.Click(Point(150, r3.top + 2));
    EXPECT_EQ(t.GetCursor(), ids[3]);
    // This press comes 100 ms after the one at 1000 on the same spot, so it counts as a double
    // click.
    w.Click(Point(150, r3.top + 2), 1100);
    EXPECT_EQ(doubles, 1);
    Image img = w.Render();
    EXPECT_EQ(Hex(At(img, 150, r3.top + 3)), Hex(SColorHighlight())) << "whole line";
    EXPECT_EQ(Hex(At(img, 150, t.GetLineRect(5).top + 3)), Hex(SColorPaper()));
    EXPECT_TRUE(w.Key(K_END));
    EXPECT_EQ(t.GetCursor(), ids[29]);
    EXPECT_GT(t.GetScroll(), 0) << "the cursor line is scrolled into view";
    // 100 notches up is far more than the list can scroll, so the position must stop at 0.
    w.Wheel(Point(50, 50), 120 * 100);
    EXPECT_EQ(t.GetScroll(), 0);
    t.Set(ids[7], "Zebra");
    t.Set(ids[20], "zoo");
    EXPECT_FALSE(w.Key('z')) << "letters mean nothing without Accel";
    t.Accel();
    // The search starts after the cursor, now on the last row, and ignores case: 'z' finds "Zebra"
    // at 7, then 'Z' moves on to "zoo" at 20.
    EXPECT_TRUE(w.Key('z'));
    EXPECT_EQ(t.GetCursor(), ids[7]) << "wraps to the first match";
    EXPECT_TRUE(w.Key('Z'));
    EXPECT_EQ(t.GetCursor(), ids[20]);
}

TEST(TreeCtrl, ControlRowsAreLaidOutOnlyInView) {
    Window w(Size(200, 100));
    TreeCtrl t;
    t.NoRoot().LevelCx(0);
    std::vector<std::unique_ptr<Row>> rows;
    for (int i = 0; i < 50; ++i) {
        rows.push_back(std::make_unique<Row>());
        t.Add(0, Image(), *rows.back(), 150);
    }
    w.win << t.SetRect(0, 0, 200, 100);
    w.Open();
    Ctrl::ProcessEvents();
    int shown = 0;
    for (auto& r : rows) shown += r->IsShown();
    EXPECT_EQ(shown, 5);
    // The left margin of 2 plus the width of 150 puts the right edge at 152.
    EXPECT_EQ(rows[1]->GetRect(), Rect(2, 20, 152, 40));
    w.Down(Point(10, 45));                       // a press on a row's control moves the cursor
    w.Up(Point(10, 45));
    EXPECT_EQ(t.GetCursor(), t.GetItemAtLine(2));
    t.ScrollTo(200);
    // 200 / 20 puts row 10 at the top. No events are processed in between, so scrolling itself
    // must lay out the rows.
    EXPECT_TRUE(rows[10]->IsShown());
    EXPECT_FALSE(rows[0]->IsShown());
    t.Clear();
    // The tree lets go of the controls but does not delete them; the vector still owns the rows.
    EXPECT_EQ(rows[10]->GetParent(), nullptr);
}

// Grown from a size that needed both bars to one where every row fits, the list shows no bar: a
// bar shown before must not keep the other one (and itself) shown.
TEST(TreeCtrl, BarsGoWhenTheListGrowsToFitItsRows) {
    Window w(Size(200, 200));
    Row row;
    TreeCtrl t;
    t.NoRoot().LevelCx(0);
    t.Add(0, Image(), row, 150);
    w.win << t.SetRect(0, 0, 190, 10);
    w.Open();
    Ctrl::ProcessEvents();
    ASSERT_TRUE(t.GetScrollBars().y.IsShown()) << t.GetSize().cy << " " << t.GetScrollBars().y.GetTotal() << " " << t.GetScrollBars().y.GetPage();
    // Each height exceeds the 20 pixel row, and the row's 2 + 150 pixels fit into 190. At 22 and
    // 26 a leftover horizontal bar thicker than the spare 2 or 6 pixels would make the vertical
    // one needed too.
    for (int cy : {26, 22, 60}) {
        t.SetRect(0, 0, 190, cy);
        Ctrl::ProcessEvents();
        EXPECT_FALSE(t.GetScrollBars().x.IsShown()) << cy;
        EXPECT_FALSE(t.GetScrollBars().y.IsShown()) << cy;
        EXPECT_EQ(t.GetSize(), Size(190, cy));
    }
    t.SetRect(0, 0, 140, 60);  // narrower than the row: only the horizontal bar
    Ctrl::ProcessEvents();
    EXPECT_TRUE(t.GetScrollBars().x.IsShown());
    EXPECT_FALSE(t.GetScrollBars().y.IsShown());
}

TEST(TreeCtrl, MultiSelectWithCtrlClicks) {
    Window w(Size(200, 200));
    TreeCtrl t;
    t.NoRoot().MultiSelect();
    for (int i = 0; i < 5; ++i) t.Add(0, Image(), "row");
    w.win << t.SetRect(0, 0, 200, 200);
    w.Open();
    t.SyncTree();
    w.Click(Point(20, t.GetLineRect(0).top + 2));
    // Sent straight to the host because Click passes no Ctrl flag; the time of 5000 keeps it apart
    // from the first click.
    w.Host().SendMouse({HOST_DOWN, HOST_LEFT, Point(20, t.GetLineRect(2).top + 2), 0, K_MOUSELEFT | K_CTRL, 5000});
    w.Host().SendMouse({HOST_UP, HOST_LEFT, Point(20, t.GetLineRect(2).top + 2), 0, K_CTRL, 5010});
    EXPECT_EQ(t.GetSelectCount(), 2);
    w.Click(Point(20, t.GetLineRect(4).top + 2), 9000);
    EXPECT_EQ(t.GetSelectCount(), 1);
}

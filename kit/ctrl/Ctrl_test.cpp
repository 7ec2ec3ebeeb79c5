#include "kit/ctrl/Ctrl.h"
#include <gtest/gtest.h>
#include "kit/ctrl/CtrlFrame.h"
#include "kit/ctrl/test/Headless.h"

namespace kit {
namespace {

class StdSized : public Ctrl {
public:
    Size GetStdSize() const override { return Size(33, 11); }
};

TEST(CtrlLogPos, ResolvesEachAlignmentInsideTheParentView) {
    struct Case {
        const char* name;
        std::function<void(Ctrl&)> place;
        Rect expected;
    } cases[] = {
        {"left", [](Ctrl& c) { c.LeftPos(10, 50).TopPos(5, 20); }, Rect(10, 5, 60, 25)},
        {"right", [](Ctrl& c) { c.RightPos(10, 50).BottomPos(5, 20); }, Rect(140, 75, 190, 95)},
        {"size", [](Ctrl& c) { c.HSizePos(5, 15).VSizePos(1, 2); }, Rect(5, 1, 185, 98)},
        {"center", [](Ctrl& c) { c.HCenterPos(40).VCenterPos(20, 3); }, Rect(80, 43, 120, 63)},
        {"std size", [](Ctrl& c) { c.LeftPos(1).TopPos(2); }, Rect(1, 2, 34, 13)},
        {"not set", [](Ctrl& c) { c.SetPos(Ctrl::LogPos()); }, Rect(-1, -1, 201, 101)},
        {"rect", [](Ctrl& c) { c.SetRect(3, 4, 5, 6); }, Rect(3, 4, 8, 10)},
    };
    for (auto& k : cases) {
        Ctrl parent;
        parent.SetRect(0, 0, 200, 100);
        StdSized child;
        parent.Add(child);
        k.place(child);
        EXPECT_EQ(child.GetRect(), k.expected) << k.name;
    }
}

TEST(CtrlLogPos, FollowsParentResizeAndFrames) {
    BorderFrame border(2);  // frames outlive the controls that use them
    Ctrl parent;
    test::Recorder child;
    parent.SetRect(0, 0, 100, 50);
    parent << child.HSizePos(10, 10).VSizePos(0, 0);
    EXPECT_EQ(child.GetRect(), Rect(10, 0, 90, 50));
    int layouts = child.layouts;
    parent.SetRect(0, 0, 200, 60);
    EXPECT_EQ(child.GetRect(), Rect(10, 0, 190, 60));
    EXPECT_GT(child.layouts, layouts);

    parent.SetFrame(border);
    EXPECT_EQ(parent.GetView(), Rect(2, 2, 198, 58));
    EXPECT_EQ(parent.GetSize(), Size(196, 56));
    EXPECT_EQ(child.GetRect(), Rect(10, 0, 186, 56));

    Ctrl in_frame;
    parent.AddFrameChild(in_frame);
    in_frame.SetPos(LogPos(Ctrl::PosRight(0, 2), Ctrl::PosSize(0, 0)), true);
    EXPECT_EQ(in_frame.GetRect(), Rect(198, 0, 200, 60));
}

TEST(CtrlTree, AddRemoveOrderAndReAdd) {
    Ctrl parent, a, b, c;
    parent << a << b;
    parent.AddChild(&c, &a);
    std::vector<Ctrl*> order;
    for (Ctrl* q = parent.GetFirstChild(); q; q = q->GetNext()) order.push_back(q);
    EXPECT_EQ(order, (std::vector<Ctrl*>{&a, &c, &b}));
    parent.AddChild(&a);  // moves to the end
    EXPECT_EQ(parent.GetLastChild(), &a);
    parent.AddChildBefore(&a, &c);  // c was first
    EXPECT_EQ(parent.GetFirstChild(), &a);
    EXPECT_EQ(a.GetNext(), &c);
    parent.RemoveChild(&c);
    EXPECT_EQ(c.GetParent(), nullptr);
    EXPECT_EQ(parent.GetChildCount(), 2);
    {
        Ctrl temp;
        parent << temp;
        EXPECT_EQ(parent.GetChildCount(), 3);
    }
    EXPECT_EQ(parent.GetChildCount(), 2);  // a destroyed child leaves its parent
    EXPECT_TRUE(parent.HasChildDeep(&a));
    EXPECT_EQ(a.GetTopCtrl(), &parent);
}

TEST(CtrlTree, ScreenRectsAddUpThroughViewsAndWindow) {
    test::UseHeadless();
    BorderFrame border(3);
    TopWindow win;
    win.SetRect(100, 50, 300, 200);
    Ctrl panel, inner;
    panel.SetFrame(border);
    win << panel.LeftPos(10, 100).TopPos(20, 80);
    panel << inner.LeftPos(5, 10).TopPos(6, 10);
    win.Open();
    EXPECT_EQ(inner.GetScreenRect(), RectC(100 + 10 + 3 + 5, 50 + 20 + 3 + 6, 10, 10));
    EXPECT_EQ(panel.GetScreenView(), RectC(113, 73, 94, 74));
    win.Close();
}

bool last_hook_destroyed = false;
bool Hook(Ctrl*, int reason) {
    if (reason == Ctrl::DESTROY) last_hook_destroyed = true;
    return false;
}

TEST(CtrlState, ReasonsReachControlsAndHooks) {
    test::UseHeadless();
    Ctrl::InstallStateHook(Hook);
    last_hook_destroyed = false;
    {
        Ctrl doomed;
    }
    EXPECT_TRUE(last_hook_destroyed);
    Ctrl::DeinstallStateHook(Hook);

    TopWindow win;
    win.SetRect(0, 0, 100, 100);
    test::Recorder child, late;
    win << child;
    win.Open();
    EXPECT_NE(std::find(child.states.begin(), child.states.end(), int(Ctrl::OPEN)), child.states.end());
    win << late;  // added to an open window: opened at once
    EXPECT_NE(std::find(late.states.begin(), late.states.end(), int(Ctrl::OPEN)), late.states.end());
    child.Hide();
    EXPECT_EQ(child.states.back(), int(Ctrl::SHOW));
    win.Close();
    EXPECT_EQ(child.states.back(), int(Ctrl::CLOSE));
    EXPECT_FALSE(win.IsOpen());
}

TEST(CtrlPaint, PaintsChildrenOverParentsInsideFrames) {
    test::UseHeadless();
    BorderFrame border(2);
    TopWindow win;
    win.SetRect(0, 0, 40, 30);
    test::Recorder back("back", LtBlue()), front("front", LtRed());
    border.color = Color(0, 255, 0).GetRaw();
    back.SetFrame(border);
    win << back.SizePos();
    back << front.LeftPos(5, 10).TopPos(5, 10);
    win.Open();
    Image img = test::HostOf(win).Render();
    EXPECT_EQ(img.GetPixel(0, 0), ToRGBA(Color(0, 255, 0)));  // frame
    EXPECT_EQ(img.GetPixel(3, 3), ToRGBA(LtBlue()));          // view
    EXPECT_EQ(img.GetPixel(2 + 5, 2 + 5), ToRGBA(LtRed()));   // child, offset by the frame
    EXPECT_EQ(img.GetPixel(2 + 15, 2 + 5), ToRGBA(LtBlue()));
    front.Hide();
    img = test::HostOf(win).Render();
    EXPECT_EQ(img.GetPixel(7, 7), ToRGBA(LtBlue()));
    win.Close();
}

TEST(CtrlPaint, RefreshInvalidatesTheControlsWindowArea) {
    test::UseHeadless();
    TopWindow win;
    win.SetRect(0, 0, 100, 100);
    Ctrl child;
    win << child.LeftPos(10, 20).TopPos(30, 5);
    win.Open();
    auto& h = test::HostOf(win);
    h.invalid = Rect();
    child.Refresh();
    EXPECT_EQ(h.invalid, Rect(10, 30, 30, 35));
    win.Close();
}

}  // namespace
}  // namespace kit

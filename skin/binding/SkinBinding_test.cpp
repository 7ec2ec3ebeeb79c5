#include <gtest/gtest.h>
#include <sstream>
#include "kit/ctrl/TopWindow.h"
#include "kit/ctrls/StaticText.h"
#include "kit/ctrls/test/Paint.h"
#include "kit/host/Host.h"
#include "skin/binding/SkinBinding.h"
#include "skin/controls/KitControls.h"

namespace {

// A control whose loader counts its loads (and can bind another control while it loads, as
// a layout that binds its scroll bars does).
struct Counted : kit::Ctrl {
    int loads = 0;
    std::function<void()> whileLoading;
};

// A window with a frame-style part, bound in the window form.
struct FramePart {
    virtual ~FramePart() = default;
    std::vector<std::string>* order = nullptr;
};
struct Window : FramePart, kit::TopWindow {
    std::vector<std::string> applied;
    Window() { order = &applied; }
};

}  // namespace

template <>
struct qvbase::DataTraits<Counted> {
    static bool Parse(DataLoader& l, const std::string& p, Counted& c) {
        if (!l.GetChild(p)) return false;
        ++c.loads;
        if (c.whileLoading) c.whileLoading();
        DataTraits<kit::Ctrl>::Parse(l, p, c);
        return true;  // one parse per load
    }
};
template <>
struct qvbase::DataTraits<Window> {
    static bool Parse(DataLoader& l, const std::string& p, Window& w) {
        w.applied.push_back("window " + p);
        DataTraits<kit::Ctrl>::Parse(l, p, w);
        return true;
    }
};
template <>
struct qvbase::DataTraits<FramePart> {
    static bool Parse(DataLoader& l, const std::string& p, FramePart& f) {
        f.order->push_back("frame " + p);
        return true;
    }
};
template <>
struct skin::BindForm<Window> {
    static void Bind(kit::Ctrl& c, const std::string& name) { BindWindow<Window, FramePart>(c, name); }
};

namespace {

void LoadSkin(const std::string& text) {
    std::istringstream in(text);
    ASSERT_TRUE(skin::GetSkinLoader()->LoadStream(in));
    skin::ResetLoadedValues();
}

std::vector<std::string> BoundNames(kit::Ctrl* c) {
    std::vector<std::string> names;
    auto [from, to] = skin::GetSkinItems().equal_range(c);
    for (auto it = from; it != to; ++it) names.push_back(it->second.GetName());
    return names;
}

struct Binding : ::testing::Test {
    void SetUp() override {
        kit::host::SetBackend(kit::host::Backend::HEADLESS);
        LoadSkin(R"(
plain { posx "[1,2]" }
other { posx "[3,4]" }
quiet { posx "[5,6]" nocolorize-item true }
base { nocolorize-item true }
heir @base
{ posx "[7,8]" }
animated { animate-colorize true }
win { posx "[9,9]" }
quietwin { nocolorize-item true }
btn { look0 "#102030" }
bar { barsize 10 }
)");
    }
};

TEST_F(Binding, TheRegistryFollowsRebindsAndNoColorizeNodes) {
    Counted c;
    skin::BindSkin<Counted>(c, "quiet");
    EXPECT_EQ(c.loads, 1);                        // applied at once ...
    EXPECT_TRUE(BoundNames(&c).empty());          // ... and not recorded
    skin::ReapplyAll();
    EXPECT_EQ(c.loads, 1);

    skin::BindSkin<Counted>(c, "plain");
    skin::BindSkin<Counted>(c, "other");
    EXPECT_EQ(BoundNames(&c), std::vector<std::string>{"other"});
    skin::BindSkin<Counted>(c, "quiet");          // the earlier binding stays
    EXPECT_EQ(BoundNames(&c), std::vector<std::string>{"other"});
    EXPECT_EQ(c.GetPos().x, kit::Ctrl::Logc(1, 5, 6));

    Counted h;                                    // an inherited flag does not count
    skin::BindSkin<Counted>(h, "heir");
    EXPECT_EQ(BoundNames(&h), std::vector<std::string>{"heir"});

    kit::Button notCounted;                       // the wrong type: nothing happens
    skin::BindSkin<Counted>(notCounted, "plain");
    EXPECT_TRUE(BoundNames(&notCounted).empty());
}

TEST_F(Binding, AWindowHasItsOwnEntryThenItsFrameEntry) {
    Window w;
    skin::BindSkin<Window>(w, "win");
    EXPECT_EQ(w.applied, (std::vector<std::string>{"window win", "frame win"}));
    EXPECT_EQ(BoundNames(&w), (std::vector<std::string>{"win", "win"}));
    skin::BindSkin<Window>(w, "quietwin");        // recorded whatever the node says
    EXPECT_EQ(BoundNames(&w), (std::vector<std::string>{"quietwin", "quietwin"}));

    w.applied.clear();
    skin::ReapplyColorized();
    EXPECT_TRUE(w.applied.empty());
    skin::ReapplyAll();
    EXPECT_EQ(w.applied, (std::vector<std::string>{"window quietwin", "frame quietwin"}));
}

TEST_F(Binding, ReapplyPassesChooseTheirEntries) {
    Counted plain, animated;
    skin::BindSkin<Counted>(plain, "plain");
    skin::BindSkin<Counted>(animated, "animated");
    skin::ReapplyAnimated();
    EXPECT_EQ(plain.loads, 1);
    EXPECT_EQ(animated.loads, 2);
    skin::ReapplyColorized();
    EXPECT_EQ(plain.loads, 2);
    EXPECT_EQ(animated.loads, 3);
}

TEST_F(Binding, ADestroyedControlLeavesTheRegistry) {
    kit::Ctrl* key;
    {
        Counted c;
        key = &c;
        skin::BindSkin<Counted>(c, "plain");
        EXPECT_EQ(BoundNames(key).size(), 1u);
    }
    EXPECT_TRUE(BoundNames(key).empty());
    skin::ReapplyAll();  // nothing to touch (ASan reports any touch of the dead control)
}

TEST_F(Binding, ApplyingMayRebindControlsWithoutSkippingOthers) {
    Counted first, second, third;
    for (Counted* c : {&first, &second, &third}) skin::BindSkin<Counted>(*c, "plain");
    bool once = true;
    first.whileLoading = [&] {  // erases the entry being applied, and another one
        if (!once) return;
        once = false;
        skin::BindSkin<Counted>(first, "other");
        skin::BindSkin<Counted>(second, "other");
    };
    const int thirdBefore = third.loads;
    skin::ReapplyAll();
    EXPECT_EQ(third.loads, thirdBefore + 1);
    EXPECT_EQ(BoundNames(&first), std::vector<std::string>{"other"});
    EXPECT_EQ(BoundNames(&second), std::vector<std::string>{"other"});
}

TEST_F(Binding, ABoundButtonSeesANewSkinThroughItsStylePointer) {
    kit::Button a, b;
    skin::BindSkin<kit::Button>(a, "btn");
    skin::BindSkin<kit::Button>(b, "btn");
    const kit::Button::Style* s = &a.GetStyle();
    EXPECT_EQ(&b.GetStyle(), s);
    EXPECT_EQ(s->look[0], kit::Value(kit::Color(0x10, 0x20, 0x30)));
    LoadSkin("btn { look0 \"#405060\" posx \"[2,3]\" }\n");
    skin::ReapplyAll();
    EXPECT_EQ(&a.GetStyle(), s);
    EXPECT_EQ(s->look[0], kit::Value(kit::Color(0x40, 0x50, 0x60)));
    EXPECT_EQ(b.GetPos().x, kit::Ctrl::Logc(1, 2, 3));
}

// A new skin refills the records the controls already point to, so no setter sees a change:
// the windows of the re-applied controls lay out (a frame's size) and paint again.
TEST_F(Binding, AReapplyLaysOutAndRepaintsTheWindowsOfTheBoundControls) {
    kit::TopWindow win;
    win.SetRect(0, 0, 200, 100);
    kit::Button b;
    kit::ParentCtrl panel;
    kit::ScrollBar sb;
    panel.AddFrame(sb.Vert());
    win << b.SetRect(0, 0, 80, 30) << panel.SetRect(100, 0, 100, 100);
    skin::BindSkin<kit::Button>(b, "btn");
    skin::BindSkin<kit::ScrollBar>(sb, "bar");
    win.Open();
    kit::host::HeadlessWindow& host = *kit::host::FindHeadlessWindow(win.GetHWND());
    EXPECT_EQ(kit::test::Hex(kit::test::At(host.Render(), 40, 15)), "102030");
    ASSERT_EQ(panel.GetView().Width(), 90);

    LoadSkin("btn { look0 \"#405060\" }\nbar { barsize 30 }\n");
    skin::ReapplyAll();
    EXPECT_EQ(panel.GetView().Width(), 70);
    kit::Image repainted = host.Render(false);  // only what the pass invalidated
    EXPECT_EQ(kit::test::Hex(kit::test::At(repainted, 40, 15)), "405060");
}

}  // namespace

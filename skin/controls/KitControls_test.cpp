/*
 * Loads small skin texts into kit controls and checks what reached them. Fields tell whether a key
 * was applied; addresses tell whether a control points at the loader's stored record or frame
 * rather than at another one. Frames come through a reader that is one setting for the whole
 * process, so the fixture installs it before a test and removes it afterwards. Controls are locals
 * of the tests while the main loader belongs to the fixture, so its stored objects outlive the
 * controls that point at them.
 */
#include <gtest/gtest.h>
#include "kit/host/Host.h"
#include "kit/image/ImageOps.h"
#include "skin/controls/KitControls.h"
#include "skin/values/test/RecordHarness.h"

namespace {

using qvbase::DataLoader;
using skin::test::LoadText;
using Logc = kit::Ctrl::Logc;
using LogPos = kit::Ctrl::LogPos;

// A frame type the skin reads the way the control library's frames are read: its look is
// the node's own value.
struct TestFrame : kit::CtrlFrame {
    void FrameLayout(kit::Rect&) override {}
    void FrameAddSize(kit::Size&) override {}
    kit::Value look;
};

}  // namespace

template <>
struct qvbase::DataTraits<TestFrame> {
    // The node itself is read, not a child key, so "one.frame1" holding a colour is a frame.
    static bool Parse(DataLoader& l, const std::string& p, TestFrame& f) { return l.TryGet(p, f.look); }
    static const TestFrame& Default() {
        static const TestFrame f;
        return f;
    }
};

namespace {

// The stored frame is the store's own object: controls take it as a frame of theirs.
kit::CtrlFrame* ReadTestFrame(DataLoader& l, const std::string& keyPath) {
    // A missing frame stays null through the cast, and a null from index 4 on is what ends the
    // lookup. The cast is there because FrameReader returns a pointer to non-const.
    return const_cast<TestFrame*>(l.Find<TestFrame>(keyPath));
}

struct KitControls : ::testing::Test {
    void SetUp() override {
        kit::host::SetBackend(kit::host::Backend::HEADLESS);
        skin::SetFrameReader(ReadTestFrame);
    }
    void TearDown() override { skin::SetFrameReader(nullptr); }
    DataLoader l;
};

TEST_F(KitControls, PositionFlagsAndTheInvokeForm) {
    LoadText(l, R"(
Ctrl { posx "[1,2]" }
placed { pos "[10,20,30,40]" posx "right[0,40]" }
shownhidden { Show true Hide invoke }
hidetrue { Hide true }
flags { Transparent true IgnoreMouse true }
hider { Hide invoke posx "[7,8]" }
heir @hider
nothing { foreign 1 }
)");
    // Keys apply in list order, so in "placed" posx replaces the horizontal 10, 30 that pos had
    // set and leaves the vertical 20, 40, and in "shownhidden" Hide comes after Show. "hidetrue"
    // fails because its text is not "invoke". "nothing" has a node but no known key, "missing" has
    // no node; both answer false.
    struct Case {
        const char* path;
        bool result;
        bool shown;
        LogPos pos;
    } cases[] = {
        {"placed", true, true, LogPos(Logc(2, 0, 40), Logc(1, 20, 40))},
        {"shownhidden", true, false, LogPos()},
        {"hidetrue", false, true, LogPos()},
        {"heir", true, true, LogPos(Logc(1, 7, 8), Logc())},  // the inherited ".Hide" does not act
        {"nothing", false, true, LogPos()},
        {"missing", false, true, LogPos()},
        {"", true, true, LogPos(Logc(1, 1, 2), Logc())},      // the default node "Ctrl"
    };
    for (const Case& c : cases) {
        kit::Ctrl ctrl;
        EXPECT_EQ(l.Load(c.path, ctrl), c.result) << c.path;
        EXPECT_EQ(ctrl.IsShown(), c.shown) << c.path;
        EXPECT_EQ(ctrl.GetPos(), c.pos) << c.path;
    }
    kit::Ctrl f;
    ASSERT_TRUE(l.Load("flags", f));
    EXPECT_TRUE(f.IsTransparent());
    EXPECT_TRUE(f.IsIgnoreMouse());
}

TEST_F(KitControls, FramesFromZeroToThreeAlwaysThenUpToTheFirstGap) {
    LoadText(l, R"(
one { frame1 "#00FF00" }
two { frame2 "#0000FF" }
gap { frame0 "#010101" frame1 "#020202" frame2 "#030303" frame3 "#040404" frame5 "#050505" }
run { frame0 "#010101" frame1 "#020202" frame2 "#030303" frame3 "#040404" frame4 "#050505" frame5 "#060606" }
)");
    kit::Ctrl a;
    EXPECT_FALSE(l.Load("one", a));  // frames do not count
    // Setting frame 1 alone grows the list to two, with the kit's null frame in slot 0.
    ASSERT_EQ(a.GetFrameCount(), 2);
    EXPECT_EQ(&a.GetFrame(0), &kit::NullFrame());
    EXPECT_EQ(&a.GetFrame(1), l.Find<TestFrame>("one.frame1"));

    kit::Ctrl b;
    l.Load("two", b);
    ASSERT_EQ(b.GetFrameCount(), 3);
    EXPECT_EQ(&b.GetFrame(2), l.Find<TestFrame>("two.frame2"));

    // "gap" lacks frame4, so the lookup stops there and frame5 is not reached: 4 frames. "run"
    // goes on to the missing frame6: 6 frames.
    kit::Ctrl c, d;
    l.Load("gap", c);
    EXPECT_EQ(c.GetFrameCount(), 4);
    l.Load("run", d);
    EXPECT_EQ(d.GetFrameCount(), 6);

    // Two controls loaded from one path share the frame object.
    kit::Ctrl e;
    l.Load("one", e);
    EXPECT_EQ(&e.GetFrame(1), &a.GetFrame(1));
}

// Makes ShownImage callable from the test; the button is still loaded as a kit::Button, the class
// that has a loader.
struct RoleButton : kit::Button {
    using kit::Button::ShownImage;
};

TEST_F(KitControls, ButtonsPanelsAndSwitches) {
    LoadText(l, R"(
Button { look0 "#111111" look1 "#222222" textcolor0 "#333333" }
close @Button
{ posx "right[0,40]" posy "top[0,29]" look1 "#444444" }
normal @Button
{ NormalStyle invoke }
cancel { Cancel invoke }
panel { Background "#FF102030[1,1]" Color "#405060" }
sw { font { Bold true } }
sw2 { SetFont { Bold true } pressed0 "#FF0000FF" }
label { SetText "&Name" font { Height 20 } }
)");
    kit::Button close, other;
    ASSERT_TRUE(l.Load("close", close));
    EXPECT_EQ(close.GetPos().x, Logc(2, 0, 40));
    EXPECT_EQ(close.GetStyle().look[0], kit::Value(kit::Color(0x11, 0x11, 0x11)));
    EXPECT_EQ(close.GetStyle().look[1], kit::Value(kit::Color(0x44, 0x44, 0x44)));
    EXPECT_EQ(close.GetStyle().textcolor[0], kit::Color(0x33, 0x33, 0x33));
    ASSERT_TRUE(l.Load("close", other));
    EXPECT_EQ(&other.GetStyle(), &close.GetStyle());  // one record per path
    kit::Button deflt;
    ASSERT_TRUE(l.Load("", deflt));
    EXPECT_EQ(&deflt.GetStyle(), l.Find<kit::Button::Style>("Button"));

    kit::Button normal;
    ASSERT_TRUE(l.Load("normal", normal));
    // "normal" inherits a style from the Button node, yet the NormalStyle key leaves the control
    // on the kit's own record.
    EXPECT_EQ(&normal.GetStyle(), &kit::Button::StyleNormal());

    const kit::Image own = kit::CreateImage(kit::Size(2, 2), kit::Red());
    // The role brings the style's cancel image only when the button has no image of its own.
    for (bool hasImage : {false, true}) {
        RoleButton b;
        if (hasImage) b.SetImage(own);
        ASSERT_TRUE(l.Load<kit::Button>("cancel", b));
        EXPECT_EQ(b.GetRole(), kit::Button::CANCEL);
        EXPECT_EQ(b.ShownImage(), hasImage ? own : b.GetStyle().cancel) << hasImage;
    }

    kit::StaticRect panel;
    ASSERT_TRUE(l.Load("panel", panel));
    // Both keys are present and Color wins over Background.
    EXPECT_EQ(panel.GetBackground(), kit::Value(kit::Color(0x40, 0x50, 0x60)));

    kit::Switch sw;
    const kit::Font before = kit::Font().Height(33);
    sw.SetFont(before);
    EXPECT_FALSE(l.Load("sw", sw));  // ".font" is not a switch key
    ASSERT_TRUE(l.Load("sw2", sw));
    EXPECT_TRUE(l.Find<kit::Font>("sw2.SetFont")->IsBold());
    EXPECT_EQ(&sw.GetStyle(), l.Find<kit::Switch::Style>("sw2"));

    kit::Label label;
    ASSERT_TRUE(l.Load<kit::StaticText>("label", label));
    EXPECT_EQ(label.GetText(), "&Name");
    EXPECT_EQ(label.GetFont().GetHeight(), 20);
}

TEST_F(KitControls, EditFieldsAndTheDropBox) {
    LoadText(l, R"(
pw { SetText "secret" Password true MaxChars abc }
nobg { NoBackground false }
EditField { SetFont { Height 19 } }
es @EditField
{ MaxLen 5 }
box { edge0 "#102030" paper "#FFFFFF" }
plain { SetText "x" }
)");
    kit::EditField pw;
    ASSERT_TRUE(l.Load("pw", pw));
    EXPECT_EQ(pw.GetText(), kit::WString("secret"));
    EXPECT_TRUE(pw.IsPassword());
    // "abc" is no integer, so MaxChars is not called and the 0 stays; the load succeeds through
    // the other keys.
    EXPECT_EQ(pw.GetMaxChars(), 0);

    kit::EditField nobg;
    ASSERT_TRUE(l.Load("nobg", nobg));
    EXPECT_TRUE(nobg.IsTransparent());

    kit::EditString es;
    ASSERT_TRUE(l.Load("es", es));
    // The font comes from the inherited EditField node, the length from the node's own block.
    EXPECT_EQ(es.GetFont().GetHeight(), 19);
    EXPECT_EQ(es.GetMaxLen(), 5);

    kit::WithDropChoice<kit::EditString> box;
    const kit::ScrollBar::Style* bars = &box.list.sb.GetStyle();
    ASSERT_TRUE(l.Load("box", box));
    EXPECT_EQ(&box.drop.GetStyle(), l.Find<kit::MultiButton::Style>("box"));
    EXPECT_EQ(&box.list.sb.GetStyle(), bars);  // no "ScrollBarV": the list keeps its bars

    kit::WithDropChoice<kit::EditString> plain;
    // No style loads from this node, so ParseDropChoice returns the edit part's result before it
    // looks at the scroll bars.
    ASSERT_TRUE(l.Load("plain", plain));     // the edit part's key only
    EXPECT_EQ(&plain.drop.GetStyle(), &kit::MultiButton::StyleFrame());
    EXPECT_EQ(l.GetData<kit::ScrollBar::Style>().count("ScrollBarV"), 1u);  // asked once, by "box"

    kit::WithDropChoice<kit::EditString> none;
    // Even a failed lookup leaves an entry in the store, so a fresh loader is needed to see that
    // "plain" alone does not ask for the bars.
    DataLoader fresh;
    LoadText(fresh, "plain { SetText x }\n");
    EXPECT_TRUE(fresh.Load("plain", none));
    EXPECT_EQ(fresh.GetData<kit::ScrollBar::Style>().count("ScrollBarV"), 0u);
}

struct CountingBar : kit::ScrollBar {
    int layouts = 0;
    void Layout() override {
        ++layouts;
        kit::ScrollBar::Layout();
    }
};

TEST_F(KitControls, ScrollBarsShareTheirRecordAndAReloadChangesNothing) {
    LoadText(l, R"(
ScrollBar { barsize 11 }
onlypos { posx "[1,2]" posy "[3,4]" }
pic "#FF0000FF"
tip { margin "[1,2,3,4]" }
)");
    kit::Ctrl parent;
    CountingBar a, b;
    parent.Add(a);
    ASSERT_TRUE(l.Load<kit::ScrollBar>("ScrollBar", a));
    ASSERT_TRUE(l.Load<kit::ScrollBar>("ScrollBar", b));
    EXPECT_EQ(&a.GetStyle(), &b.GetStyle());
    EXPECT_EQ(a.GetStyle().barsize, 11);
    a.SetRect(0, 0, 10, 100);
    // Counted after SetRect, whose own layouts must not be mixed up with those of the reload.
    // Handing over the same record again must cause none.
    const int layouts = a.layouts;
    ASSERT_TRUE(l.Load<kit::ScrollBar>("ScrollBar", a));
    EXPECT_EQ(a.layouts, layouts);

    kit::ScrollBar kept;
    const kit::ScrollBar::Style* before = &kept.GetStyle();
    EXPECT_TRUE(l.Load("onlypos", kept));
    // Position keys alone make the load succeed, but no style is found at the node, so SetStyle is
    // not called.
    EXPECT_EQ(&kept.GetStyle(), before);

    kit::ImageCtrl img;
    ASSERT_TRUE(l.Load("pic", img));
    // One colour text read as an image gives a 2 x 2 image.
    EXPECT_EQ(img.GetImage().GetSize(), kit::Size(2, 2));

    kit::ToolTip tip;
    ASSERT_TRUE(l.Load("tip", tip));
    EXPECT_EQ(tip.GetStyle().margin, kit::Rect(1, 2, 3, 4));
}

}  // namespace

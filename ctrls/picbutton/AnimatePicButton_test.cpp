#include "ctrls/picbutton/AnimatePicButton.h"
#include <gtest/gtest.h>
#include "ctrls/animation/test/FakeClock.h"
#include "kit/ctrls/test/Paint.h"
#include "kit/image/ImageOps.h"

using namespace ctrls;
using ctrls::test::FakeClock;
using kit::test::At;
using kit::test::Hex;
using kit::test::Probe;

namespace {

kit::Button::Style LookStyle() {
    kit::Button::Style s = kit::Button::StyleNormal();
    for (int i = 0; i < 4; ++i) s.look[i] = kit::CreateImage(kit::Size(8, 8), Probe(i));
    s.focusmargin = 2;
    return s;
}

// The colour a fade shows at percent p of the way from look a to look b.
std::string Mix(int a, int b, int p) {
    kit::Color x = Probe(a), y = Probe(b);
    auto m = [p](int f, int t) { return f + ((t - f) * p) / 100; };
    return Hex(kit::Color(m(x.GetR(), y.GetR()), m(x.GetG(), y.GetG()), m(x.GetB(), y.GetB())));
}

struct Fixture {
    FakeClock clock;
    kit::test::Window w;
    AnimatePicButton b;
    int actions = 0;
    Fixture() {
        static kit::Button::Style st = LookStyle();
        b.SetStyle(st);
        b.WhenAction = [this] { ++actions; };
        w.win << b.SetRect(10, 10, 60, 24);
        w.Open();
    }
    std::string Shown() { return Hex(At(w.Render(), 14, 30)); }
};

}  // namespace

TEST(AnimatePicButton, FadesBetweenLooksAsTheMouseComesAndGoes) {
    Fixture f;
    EXPECT_EQ(f.Shown(), Hex(Probe(0)));
    f.w.Move(kit::Point(20, 20));
    EXPECT_EQ(f.b.GetLookState(), AnimatePicButton::ENTERING);
    EXPECT_EQ(f.Shown(), Mix(0, 1, 25));
    f.clock.Advance(50);
    EXPECT_EQ(f.Shown(), Mix(0, 1, 50));
    f.clock.Advance(50);
    EXPECT_EQ(f.Shown(), Mix(0, 1, 75));
    f.clock.Advance(50);
    EXPECT_EQ(f.b.GetLookState(), AnimatePicButton::HOT);
    EXPECT_EQ(f.Shown(), Hex(Probe(1)));

    f.w.Move(kit::Point(200, 150));
    f.clock.Advance(50);
    EXPECT_EQ(f.Shown(), Mix(1, 0, 50));
    f.w.Move(kit::Point(20, 20));   // back in the middle of leaving: a new fade from step 0
    EXPECT_EQ(f.b.GetLookState(), AnimatePicButton::ENTERING);
    EXPECT_EQ(f.Shown(), Mix(0, 1, 25));
    f.clock.Advance(200);
    EXPECT_EQ(f.b.GetLookState(), AnimatePicButton::HOT);
}

TEST(AnimatePicButton, APressDecidesOnRelease) {
    struct Case { const char* name; kit::Point release; int state; int actions; int fade_from; };
    const Case cases[] = {
        {"inside", kit::Point(30, 20), AnimatePicButton::RELEASED, 1, 2},
        {"outside", kit::Point(200, 150), AnimatePicButton::LEAVING, 0, 1},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.w.Move(kit::Point(20, 20));
        f.clock.Advance(500);
        f.w.Down(kit::Point(20, 20));
        EXPECT_EQ(f.b.GetLookState(), AnimatePicButton::PRESSED) << c.name;
        EXPECT_EQ(f.Shown(), Hex(Probe(2))) << c.name << ": the pressed look at once";
        f.w.Drag(kit::Point(200, 150));
        f.w.Drag(kit::Point(25, 20));
        f.w.Drag(c.release);
        EXPECT_EQ(f.b.GetLookState(), AnimatePicButton::PRESSED) << c.name << ": moving changes nothing";
        f.w.Up(c.release);
        EXPECT_EQ(f.b.GetLookState(), c.state) << c.name;
        EXPECT_EQ(f.actions, c.actions) << c.name;
        EXPECT_EQ(f.Shown(), Mix(c.fade_from, c.fade_from == 2 ? 1 : 0, 25)) << c.name;
        f.clock.Advance(500);
        EXPECT_EQ(f.actions, c.actions) << c.name << ": once";
    }
}

TEST(AnimatePicButton, ADisabledButtonShowsTheDisabledLookOverItsBackground) {
    Fixture f;
    f.b.Disable();
    EXPECT_EQ(f.Shown(), Hex(Probe(3)));
    f.w.Click(kit::Point(20, 20));
    EXPECT_EQ(f.actions, 0);
}

TEST(AnimatePicButton, ColourLooksFadeToo) {
    FakeClock clock;
    static kit::Button::Style st = [] {
        kit::Button::Style s = kit::Button::StyleNormal();
        s.look[0] = kit::Color(0, 0, 200);
        s.look[1] = kit::Color(200, 0, 0);
        return s;
    }();
    AnimatePicButton b;
    b.SetStyle(st);
    b.MouseEnter(kit::Point(1, 1), 0);
    b.GetAnimator().Stop(false);
    // A quarter of the way from (0, 0, 200) to (200, 0, 0).
    EXPECT_EQ(Hex(At(kit::test::PaintCtrl(b, kit::Size(20, 10)), 2, 2)), "320096");
}

TEST(AnimatePicButton, HaloGivesTheLabelASoftLightRim) {
    static kit::Button::Style st = [] {
        kit::Button::Style s = kit::Button::StyleNormal();
        for (auto& l : s.look) l = kit::Color(0, 0, 80);
        for (auto& c : s.textcolor) c = kit::Color(0, 0, 0);
        return s;
    }();
    auto render = [](bool halo) {
        AnimatePicButton b;
        b.SetStyle(st);
        b.SetLabel("HALO");
        b.halo = halo;
        return kit::test::PaintCtrl(b, kit::Size(80, 30));
    };
    kit::Image plain = render(false), glowing = render(true);
    int lighter = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 80; ++x) lighter += glowing[y][x].r > plain[y][x].r + 40;
    EXPECT_GT(lighter, 20) << "a light rim around the letters";
    EXPECT_EQ(glowing[1][1], plain[1][1]) << "nothing outside the label area";
    EXPECT_EQ(glowing[15][2], plain[15][2]);
}

TEST(AnimatePicButton, NoFocusRectLeavesTheFocusedButtonPlain) {
    Fixture f;
    f.b.SetFocus();
    ASSERT_TRUE(f.b.HasFocus());
    auto marked = [&f] {  // pixels of the top edge of the focus rectangle (margin 2) off the look
        kit::Image shot = f.w.Render();
        int n = 0;
        for (int x = 14; x < 64; ++x) n += Hex(At(shot, x, 12)) != Hex(Probe(0));
        return n;
    };
    EXPECT_GT(marked(), 0) << "focused: a focus rectangle by default";
    EXPECT_EQ(&f.b.NoFocusRect(), &f.b);
    EXPECT_EQ(marked(), 0);
}

TEST(AnimatePicButton, SetLabelOffsetMovesTheLabel) {
    static kit::Button::Style st = [] {
        kit::Button::Style s = kit::Button::StyleNormal();
        for (auto& l : s.look) l = kit::Color(255, 255, 255);
        for (auto& c : s.textcolor) c = kit::Color(0, 0, 0);
        return s;
    }();
    auto firstInkColumn = [](kit::Point offset) {  // -1 without ink
        AnimatePicButton b;
        b.SetStyle(st);
        b.SetLabel("W");
        EXPECT_EQ(&b.SetLabelOffset(offset), &b);
        kit::Image shot = kit::test::PaintCtrl(b, kit::Size(80, 30));
        for (int x = 0; x < 80; ++x)
            for (int y = 0; y < 30; ++y)
                if (shot[y][x].r < 128) return x;
        return -1;
    };
    const int standard = firstInkColumn(kit::Point(3, 3));
    ASSERT_GE(standard, 0);
    EXPECT_EQ(firstInkColumn(kit::Point(13, 3)), standard + 10);
    EXPECT_EQ(firstInkColumn(kit::Point(0, 3)), standard - 3);
}

TEST(AnimatePicButton, MakesANewAnimatorWhenSomeoneStoppedItsOwn) {
    FakeClock clock;
    AnimatePicButton b;
    StopAnimators(&b);
    b.MouseEnter(kit::Point(1, 1), 0);
    EXPECT_EQ(b.GetLookState(), AnimatePicButton::ENTERING);
    clock.Advance(200);
    EXPECT_EQ(b.GetLookState(), AnimatePicButton::HOT);
}

#include <gtest/gtest.h>
#include <memory>
#include "ctrls/animation/test/FakeClock.h"
#include "ctrls/picbutton/AnimateIconButton.h"
#include "ctrls/picbutton/SectionAnimatePicBtn.h"
#include "kit/ctrls/test/Paint.h"
#include "kit/image/ImageOps.h"

using namespace ctrls;
using ctrls::test::FakeClock;
using kit::test::At;
using kit::test::Hex;
using kit::test::Probe;

namespace {
kit::Image Solid(kit::Color c, int n = 4) { return kit::CreateImage(kit::Size(n, n), c); }
}  // namespace

TEST(SectionAnimatePicBtn, ShowsEachPictureForTheTimeOfTheOneBefore) {
    FakeClock clock;
    SectionAnimatePicBtn b;
    b.AddSection(Solid(Probe(0)), 100);
    b.AddSection(Solid(Probe(1)), 300);
    auto shown = [&](int t) {
        clock.RunTo(t);
        return Hex(At(kit::test::PaintCtrl(b, kit::Size(10, 10)), 5, 5));
    };
    b.Play();
    EXPECT_EQ(shown(50), Hex(Probe(1)));
    EXPECT_EQ(shown(150), Hex(Probe(0)));
    EXPECT_EQ(shown(399), Hex(Probe(0)));
    EXPECT_EQ(shown(450), Hex(Probe(1)));
    EXPECT_EQ(shown(550), Hex(Probe(0)));

    b.MouseEnter(kit::Point(1, 1), 0);
    EXPECT_FALSE(b.IsPlaying());
    EXPECT_NE(shown(1000), Hex(Probe(1))) << "hovered: the button's looks";
    b.MouseLeave();
    EXPECT_TRUE(b.IsPlaying());
    EXPECT_EQ(b.GetSection(), 1) << "the same sequence from the start";

    b.StopAndDisable();
    EXPECT_FALSE(b.IsPlaying());
    EXPECT_FALSE(b.IsEnabled());
    EXPECT_EQ(b.GetLookState(), AnimatePicButton::NO_BACKGROUND);
}

TEST(SectionAnimatePicBtn, WithoutSectionsItIsAPlainAnimatedButton) {
    FakeClock clock;
    SectionAnimatePicBtn b;
    b.Play();
    EXPECT_FALSE(b.IsPlaying());
    kit::test::PaintCtrl(b, kit::Size(10, 10));
}

TEST(AnimateIconButton, PulsesBetweenThePlainAndTheGlowingIcon) {
    FakeClock clock;
    AnimateIconButton b;
    b.SetIcons(Solid(kit::Color(0, 0, 210)), Solid(kit::Color(210, 0, 0)), Solid(Probe(3)), 2, 3);
    std::vector<int> levels{b.GetPulseLevel()};
    for (int i = 0; i < 16; ++i) {
        clock.Advance(120);
        levels.push_back(b.GetPulseLevel());
    }
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 7, 6, 5, 4, 3, 2, 1, 0, 0, 1}));
    // Level 1 of 7: a seventh of the way to the glow: (30, 0, 180).
    clock.RunTo(1920 + 5);
    EXPECT_EQ(Hex(At(kit::test::PaintCtrl(b, kit::Size(20, 20)), 3, 4)), "1e00b4");
    b.Disable();
    EXPECT_EQ(Hex(At(kit::test::PaintCtrl(b, kit::Size(20, 20)), 3, 4)), Hex(Probe(3)));
}

TEST(AnimateIconButton, NeedsADisabledIconToPulse) {
    FakeClock clock;
    AnimateIconButton b;
    b.SetIcons(Solid(kit::Color(0, 0, 210)), kit::Image(), kit::Image(), 0, 0);
    EXPECT_FALSE(b.IsPulsing());
    AnimateIconButton plain;
    plain.SetIcons(Solid(kit::Color(0, 0, 210)), kit::Image(), Solid(Probe(3)), 0, 0);
    clock.Advance(500);
    EXPECT_TRUE(plain.IsPulsing());
    EXPECT_EQ(Hex(At(kit::test::PaintCtrl(plain, kit::Size(20, 20)), 1, 1)), "0000d2") << "no glow: the plain icon";
}

TEST(PictureButtons, NoTimerOutlivesItsButton) {
    FakeClock clock;
    auto icon = std::make_unique<AnimateIconButton>();
    icon->SetIcons(Solid(Probe(0)), Solid(Probe(1)), Solid(Probe(2)), 0, 0);
    auto sections = std::make_unique<SectionAnimatePicBtn>();
    sections->AddSection(Solid(Probe(0)), 10);
    sections->Play();
    sections->MouseEnter(kit::Point(1, 1), 0);
    sections->MouseLeave();
    icon.reset();
    sections.reset();
    EXPECT_EQ(GetAnimatorCount(), 0);
    clock.Advance(1000);
}

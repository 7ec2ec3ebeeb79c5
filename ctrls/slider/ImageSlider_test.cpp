#include "ctrls/slider/ImageSlider.h"
#include <gtest/gtest.h>
#include "kit/ctrls/test/Paint.h"
#include "kit/image/ImageOps.h"

using namespace ctrls;
using kit::test::At;
using kit::test::Hex;

namespace {
struct Slider {
    kit::test::Window w;
    ImageSlider s;
    std::vector<double> slides;
    int releases = 0;
    explicit Slider(const ImageSlider::Style* st = nullptr) {
        if (st) s.SetStyle(st);
        s.WhenSlide = [this](double v) { slides.push_back(v); };
        s.WhenRelease = [this] { ++releases; };
        w.win << s.SetRect(0, 0, 100, 30);
        w.Open();
    }
    // Presses at x1, drags to each further x, releases at the last.
    void Drag(std::vector<int> xs) {
        w.Down(kit::Point(xs[0], 15));
        for (size_t i = 1; i < xs.size(); ++i) w.Drag(kit::Point(xs[i], 15));
        w.Up(kit::Point(xs.back(), 15));
    }
};
}  // namespace

TEST(ImageSlider, ValueFollowsTheKnobAlongTheTrack) {
    Slider sl;   // default style in 100 px: edge 7, track 86
    struct Case { int x; double value; };
    for (Case c : {Case{7, 0}, Case{93, 1}, Case{50, 0.5}, Case{2, 0}, Case{99, 1}}) {
        sl.Drag({c.x});
        EXPECT_DOUBLE_EQ(sl.s.GetValue(), c.value) << c.x;
    }
    sl.Drag({2});
    kit::Image img = sl.w.Render();
    EXPECT_EQ(Hex(At(img, 2, 15)), "000080") << "a knob pressed at 2 is drawn centred at 7";
    EXPECT_EQ(Hex(At(img, 12, 15)), "800000") << "the track beside it";
    EXPECT_EQ(Hex(At(img, 12, 2)), Hex(At(img, 150, 2))) << "the track is 10 high, centred";
    sl.s.SetValue(0.5);
    EXPECT_EQ(sl.s.GetKnobPos().x, 50);
    EXPECT_DOUBLE_EQ(sl.s.GetValue(), 0.5);
}

TEST(ImageSlider, DraggingIntoTheJumpRangeJumpsAcrossIt) {
    static ImageSlider::Style st = [] {
        ImageSlider::Style s = ImageSlider::StyleDefault();
        s.jumprange = true;
        s.jumpstart = 30;   // lo = 32
        s.jumpend = 60;     // hi = 58
        return s;
    }();
    struct Case { std::vector<int> drag; int knob; };
    const Case cases[] = {
        {{20, 45}, 58}, {{70, 45}, 32}, {{20, 35}, 20}, {{70, 55}, 70}, {{40, 20}, 20}, {{40, 70}, 70},
    };
    for (const Case& c : cases) {
        Slider sl(&st);
        sl.Drag(c.drag);
        EXPECT_EQ(sl.s.GetKnobPos().x, c.knob) << c.drag[0] << " to " << c.drag[1];
    }
}

TEST(ImageSlider, OnlyADragMovesItAndAReleaseIsReportedOnce) {
    Slider sl;
    sl.w.Move(kit::Point(60, 15));
    EXPECT_TRUE(sl.slides.empty());
    EXPECT_DOUBLE_EQ(sl.s.GetValue(), 0);
    sl.Drag({50, 60});
    EXPECT_EQ(sl.slides.size(), 2u);
    EXPECT_EQ(sl.releases, 1);
}

TEST(ImageSlider, NarrowOrPicturelessSlidersStaySane) {
    static ImageSlider::Style bare = [] {
        ImageSlider::Style s = ImageSlider::StyleDefault();
        s.bg = s.slider = kit::Image();
        return s;
    }();
    ImageSlider s;
    s.SetRect(0, 0, 12, 20);   // narrower than the knob and its gaps: no track
    s.SetValue(0.7);
    EXPECT_EQ(s.GetValue(), 0);
    kit::test::PaintCtrl(s, kit::Size(12, 20));
    s.SetStyle(&bare);
    EXPECT_EQ(Hex(At(kit::test::PaintCtrl(s, kit::Size(40, 20)), 20, 10)), "ffffff");
}

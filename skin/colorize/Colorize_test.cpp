/*
 * Checks tinting from the arithmetic upwards: measuring a colour, working out the shifts between
 * two colours, shifting a pixel, then the skin-level calls and at last a bound button that follows
 * a new colour. The Colorizing tests work on a base and a current colour that outlive a test, so
 * their fixture clears both before and after. One pair, 27,111,180 to 180,60,27, recurs, and its
 * result 150,50,22 is expected alike from ShiftPixel, Colorize and a button's look.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <random>
#include <sstream>
#include "kit/host/Host.h"
#include "kit/image/ImageBuffer.h"
#include "kit/image/ImageOps.h"
#include "skin/binding/SkinBinding.h"
#include "skin/colorize/Colorize.h"
#include "skin/controls/KitControls.h"

namespace {

using imgutil::Shifts;
using kit::Color;
using kit::RGBA;

// RGBA is filled blue first, so this takes the channels in the usual order and swaps them. The
// casts keep the low eight bits; pass 0 to 255.
RGBA Px(int r, int g, int b, int a) { return RGBA{std::uint8_t(b), std::uint8_t(g), std::uint8_t(r), std::uint8_t(a)}; }

// Every colorizing test starts and ends untinted.
struct Colorizing : ::testing::Test {
    void SetUp() override { Untint(); }
    void TearDown() override { Untint(); }
    // Two Null colours count as equal, which gives identity shifts and so no tint.
    static void Untint() {
        skin::SetBaseColor(Color());
        skin::PreviewColor(Color());
    }
};

TEST(ColorModel, HsiOfKnownColours) {
    struct Case {
        Color c;
        double h, s, i;
    } cases[] = {
        {Color(27, 111, 180), 0.574454, 0.745283, 0.415686},
        {Color(255, 0, 0), 0.009259, 1.0, 1.0 / 3},  // the hue carries the approximation's error
        {Color(128, 128, 128), 0, 0, 128 / 255.0},
        {Color(0, 0, 0), 0, 0, 0},
    };
    // For 27,111,180 the mean is 106, so i = 106/255 = 0.415686 and s = 1 - 27/106 = 0.745283.
    // Grays and black have no hue, and the model must answer 0 for both hue and saturation.
    for (const Case& c : cases) {
        double h, s, i;
        imgutil::ColorToHsi(c.c, h, s, i);
        EXPECT_NEAR(h, c.h, 1e-5) << c.c.GetRaw();
        EXPECT_NEAR(s, c.s, 1e-5) << c.c.GetRaw();
        EXPECT_NEAR(i, c.i, 1e-5) << c.c.GetRaw();
    }
    for (float x : {1e-6f, 0.01f, 0.5f, 1.0f, 2.0f, 3.7f, 1000.0f})
        EXPECT_LE(imgutil::FastInvSqrt(x), 1 / std::sqrt(x)) << x;
    // Away from the pure primaries the model returns to the colour within one step.
    for (Color c : {Color(27, 111, 180), Color(200, 150, 100), Color(90, 200, 160), Color(30, 30, 31)}) {
        double h, s, i;
        imgutil::ColorToHsi(c, h, s, i);
        Color back = imgutil::HsiToColor(h, s, i);
        EXPECT_LE(std::abs(back.GetR() - c.GetR()), 1) << c.GetRaw();
        EXPECT_LE(std::abs(back.GetG() - c.GetG()), 1) << c.GetRaw();
        EXPECT_LE(std::abs(back.GetB() - c.GetB()), 1) << c.GetRaw();
    }
}

TEST(ColorModel, ShiftsAndShiftedPixels) {
    // dS is a ratio: the target's saturation 1 - 27/89 = 0.696629 over the base's 0.745283 gives
    // 0.934718. dI scales: gray 100 becomes 100 * (1 - 0.301961) = 69.8, stored as 70, while white
    // is expected to stay white.
    const Shifts d = imgutil::ComputeShifts(Color(27, 111, 180), Color(180, 60, 27));
    EXPECT_NEAR(d.dH, 0.458404, 1e-5);
    EXPECT_NEAR(d.dS, 0.934718, 1e-5);
    EXPECT_NEAR(d.dI, -0.301961, 1e-5);
    EXPECT_TRUE(imgutil::ComputeShifts(Color(1, 2, 3), Color(1, 2, 3)).IsIdentity());
    EXPECT_TRUE(imgutil::ComputeShifts(Color(), Color()).IsIdentity());
    struct Case {
        RGBA in, out;
    } cases[] = {
        {Px(27, 111, 180, 255), Px(150, 50, 22, 255)},
        {Px(100, 100, 100, 255), Px(70, 70, 70, 255)},
        {Px(10, 20, 30, 128), Px(23, 12, 7, 128)},
        {Px(200, 50, 60, 200), Px(38, 103, 81, 200)},
        {Px(255, 255, 255, 255), Px(255, 255, 255, 255)},
        {Px(0, 0, 0, 0), Px(0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        RGBA out = imgutil::ShiftPixel(c.in, d);
        EXPECT_EQ(out, c.out) << int(c.in.r) << "," << int(c.in.g) << "," << int(c.in.b) << "," << int(c.in.a);
    }
}

TEST(ColorModel, EqualSaturationsKeepEveryPixelsSaturation) {
    // The same saturation and intensity, another hue: only the hue turns.
    const Shifts d = imgutil::ComputeShifts(Color(180, 60, 27), Color(27, 60, 180));
    // Compared exactly: both colours hold the same three channel values, so the ratio of their
    // saturations must not drift from 1.
    EXPECT_EQ(d.dS, 1);
    RGBA q = imgutil::ShiftPixel(Px(180, 60, 27, 255), d);
    EXPECT_EQ(q, Px(27, 60, 180, 255)) << int(q.r) << "," << int(q.g) << "," << int(q.b);
}

TEST(ColorModel, ShiftedPixelsKeepAlphaAndStayPremultiplied) {
    std::mt19937 rng(7);
    // The targets are darker than the base (mean 89 against 106), brighter (173), and one starts
    // from a gray, where the saturation ratio is infinite.
    const Shifts shifts[] = {imgutil::ComputeShifts(Color(27, 111, 180), Color(180, 60, 27)),
                             imgutil::ComputeShifts(Color(27, 111, 180), Color(250, 250, 20)),
                             imgutil::ComputeShifts(Color(128, 128, 128), Color(180, 60, 27))};
    for (const Shifts& d : shifts)
        for (int n = 0; n < 2000; ++n) {
            const int a = rng() % 256;
            // The modulus keeps the channels at or below alpha, as premultiplied input requires:
            // alpha 100 gives 0 to 100, alpha 0 gives only zeros.
            RGBA p = Px(rng() % (a + 1), rng() % (a + 1), rng() % (a + 1), a);
            RGBA q = imgutil::ShiftPixel(p, d);
            ASSERT_EQ(q.a, p.a);
            ASSERT_LE(q.r, q.a);
            ASSERT_LE(q.g, q.a);
            ASSERT_LE(q.b, q.a);
            if (a == 0) {
                ASSERT_EQ(q, RGBA{});
            }
        }
}

TEST(ColorModel, AGrayBaseSaturatesColoursAndLeavesGraysGray) {
    const Shifts d = imgutil::ComputeShifts(Color(128, 128, 128), Color(180, 60, 27));
    EXPECT_TRUE(std::isinf(d.dS));
    // Grays are the delicate input here, since infinity times a saturation of 0 is not a number.
    for (int v : {0, 40, 128, 200, 254}) {
        RGBA q = imgutil::ShiftPixel(Px(v, v, v, 255), d);
        EXPECT_TRUE(q.r == q.g && q.g == q.b) << v;
    }
    RGBA q = imgutil::ShiftPixel(Px(200, 50, 60, 255), d);
    EXPECT_EQ(std::min({q.r, q.g, q.b}), 0);  // full saturation
}

TEST_F(Colorizing, EqualColoursLeaveEveryValueAsItIs) {
    const kit::Image img = kit::CreateImage(kit::Size(3, 3), Color(10, 20, 30));
    EXPECT_FALSE(skin::IsColorizing());
    EXPECT_EQ(skin::Colorize(img), img);  // the same handle
    skin::SetBaseColor(Color(27, 111, 180));
    skin::PreviewColor(Color(27, 111, 180));
    EXPECT_FALSE(skin::IsColorizing());
    EXPECT_EQ(skin::Colorize(Color(1, 2, 3)), Color(1, 2, 3));
    EXPECT_EQ(skin::Colorize(img), img);
}

TEST_F(Colorizing, ColoursImagesAndValuesAreShifted) {
    skin::SetBaseColor(skin::DefaultBaseColor());
    skin::PreviewColor(Color(180, 60, 27));
    ASSERT_TRUE(skin::IsColorizing());
    // The base colour does not land on the chosen colour itself: it gives 150,50,22, not
    // 180,60,27.
    EXPECT_EQ(skin::Colorize(Color(27, 111, 180)), Color(150, 50, 22));
    EXPECT_TRUE(kit::IsNull(skin::Colorize(Color())));  // Null is no colour to shift

    kit::ImageBuffer b(2, 1);
    b[0][0] = Px(27, 111, 180, 255);
    b[0][1] = Px(0, 0, 0, 0);
    b.SetHotSpot(kit::Point(1, 0));
    b.Set2ndSpot(kit::Point(0, 1));
    const kit::Image img(b);
    const kit::Image out = skin::Colorize(img);
    EXPECT_EQ(out.GetPixel(0, 0), Px(150, 50, 22, 255));
    EXPECT_EQ(out.GetPixel(1, 0), RGBA{});
    EXPECT_EQ(out.GetHotSpot(), kit::Point(1, 0));
    EXPECT_EQ(out.Get2ndSpot(), kit::Point(0, 1));

    EXPECT_EQ(skin::Colorize(kit::Value(Color(27, 111, 180))), kit::Value(Color(150, 50, 22)));
    EXPECT_EQ(skin::Colorize(kit::Value(5)), kit::Value(5));
}

TEST(DominantColor, FirstBinWinsAndTheHueIsAveragedPlainly) {
    // Equal numbers of pixels of hue 0.02 and 0.98: both lie within 0.1 of bin 0's centre.
    auto ofHue = [](double h) { return imgutil::HsiToColor(h, 0.6, 0.5); };
    kit::ImageBuffer b(4, 1);
    for (int x = 0; x < 4; ++x) b[0][x] = kit::ToRGBA(ofHue(x % 2 ? 0.98 : 0.02));
    const kit::Image img(b);
    // The hues are measured back from the byte colours, because rounding and the approximate model
    // move them off 0.02 and 0.98.
    double h0, s0, i0;
    imgutil::ColorToHsi(ofHue(0.02), h0, s0, i0);
    double h1, s1, i1;
    imgutil::ColorToHsi(ofHue(0.98), h1, s1, i1);
    double h, s, i;
    imgutil::ColorToHsi(skin::DominantColor(img), h, s, i);
    EXPECT_NEAR(h, (h0 + h1) / 2, 0.01);  // about 0.5: the hues are not averaged around the circle
    EXPECT_EQ(skin::DominantColor(kit::Image()), kit::Black());
    // Intensity is capped at 0.8.
    const kit::Image light = kit::CreateImage(kit::Size(2, 2), imgutil::HsiToColor(0.3, 0.2, 0.95));
    imgutil::ColorToHsi(skin::DominantColor(light), h, s, i);
    EXPECT_NEAR(i, 0.8, 0.01);
    EXPECT_EQ(skin::DominantColorScaled(light, 1), skin::DominantColor(light));
}

// ASSERT_TRUE needs a void function and on failure leaves only this one; the calling test goes on.
void LoadSkin(const std::string& text) {
    std::istringstream in(text);
    ASSERT_TRUE(skin::GetSkinLoader()->LoadStream(in));
    skin::ResetLoadedValues();
}

TEST_F(Colorizing, BaseColoursFromTheSkinAndACurrentColourThatSticks) {
    int fired = 0;
    skin::WhenColorize() << [&] { ++fired; };
    LoadSkin("BaseColor \"#1B6FB4\"\nCurColor \"#B43C1B\"\n");
    skin::LoadBaseColors();
    EXPECT_EQ(skin::GetBaseColor(), Color(27, 111, 180));
    EXPECT_EQ(skin::GetCurColor(), Color(180, 60, 27));
    EXPECT_EQ(fired, 1);
    // The second skin names black, yet the current colour set by the first one stays and nothing
    // is fired.
    LoadSkin("CurColor \"#000000\"\n");
    skin::LoadBaseColors();
    EXPECT_EQ(skin::GetCurColor(), Color(180, 60, 27));
    EXPECT_EQ(fired, 1);
    // The callback holds a reference to the local counter, so it must go before the test returns
    // and TearDown sets the colours again.
    skin::WhenColorize().Clear();
}

TEST_F(Colorizing, ANewColourReappliesTheBoundControlsTinted) {
    kit::host::SetBackend(kit::host::Backend::HEADLESS);
    skin::InitColorizing();
    LoadSkin(R"(
b { look0 "#1B6FB4" textcolor0 "#1B6FB4" textcolor0-nocolorize true }
)");
    kit::Button button;
    skin::BindSkin<kit::Button>(button, "b");
    // The address is kept to show that a new colour rewrites the record in place, so a control
    // pointing at it sees the change.
    const kit::Button::Style* s = &button.GetStyle();
    skin::SetBaseColor(skin::DefaultBaseColor());
    skin::SetCurColor(Color(180, 60, 27));
    EXPECT_EQ(&button.GetStyle(), s);
    EXPECT_EQ(s->look[0], kit::Value(Color(150, 50, 22)));
    EXPECT_EQ(s->textcolor[0], Color(27, 111, 180));
    // Going back to the base colour must restore the original value, which works only if tints
    // start from the skin's own colours and not from the last tinted result.
    skin::SetCurColor(skin::DefaultBaseColor());
    EXPECT_EQ(s->look[0], kit::Value(Color(27, 111, 180)));
}

}  // namespace

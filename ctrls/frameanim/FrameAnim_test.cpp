#include <gtest/gtest.h>
#include "ctrls/animation/test/FakeClock.h"
#include "ctrls/frameanim/AnimationCtrl.h"
#include "ctrls/frameanim/FadeCtrl.h"
#include "kit/ctrls/test/Paint.h"
#include "kit/image/ImageBuffer.h"
#include "kit/image/ImageOps.h"

using namespace ctrls;
using ctrls::test::FakeClock;
using kit::test::At;
using kit::test::Hex;
using kit::test::Probe;

TEST(AnimationCtrl, ShowsEachFrameForTheTimeOfTheFrameBefore) {
    FakeClock clock;
    AnimationCtrl a;
    for (int i = 0; i < 3; ++i) a.AddFrame(kit::CreateImage(kit::Size(6, 6), Probe(i)), 100 * (i + 1));
    auto shown = [&](int t) {
        clock.RunTo(t);
        return Hex(At(kit::test::PaintCtrl(a, kit::Size(10, 10)), 3, 3));
    };
    a.Hide();
    a.Play();
    EXPECT_TRUE(a.IsShown());
    struct Step { int t, frame; };
    for (Step s : {Step{0, 1}, Step{99, 1}, Step{100, 2}, Step{299, 2}, Step{300, 0}, Step{599, 0}, Step{600, 1},
                   Step{699, 1}, Step{700, 2}})
        EXPECT_EQ(shown(s.t), Hex(Probe(s.frame))) << s.t;
    EXPECT_EQ(Hex(At(kit::test::PaintCtrl(a, kit::Size(10, 10)), 8, 8)), "ffffff") << "the frame at its own size";

    a.Stop();
    EXPECT_FALSE(a.IsShown());
    EXPECT_FALSE(a.IsPlaying());
    clock.RunTo(800);
    a.Play();
    EXPECT_EQ(shown(850), Hex(Probe(1))) << "the same sequence again";
}

TEST(AnimationCtrl, WithoutFramesNothingRunsOrPaints) {
    FakeClock clock;
    AnimationCtrl a;
    a.Play();
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_EQ(Hex(At(kit::test::PaintCtrl(a, kit::Size(10, 10)), 3, 3)), "ffffff");
}

namespace {
struct Fade {
    kit::test::Window owner;
    kit::Ptr<kit::Ctrl> ptr;
    FadeCtrl* f;
    int done = 0;
    explicit Fade(const kit::Image& img = kit::CreateImage(kit::Size(20, 20), Probe(0))) {
        owner.Open();
        f = new FadeCtrl(2000, 50, 10, 200);
        ptr = f;
        f->image = img;
        f->WhenDone = [this] { ++done; };
        f->SetRect(50, 50, 20, 20);
        f->PopUp(&owner.win, true, false);
    }
    kit::host::HeadlessWindow& Host() { return *kit::host::FindHeadlessWindow(f->GetHWND()); }
};
}  // namespace

TEST(FadeCtrl, FadesInHoldsFadesOutAndGoes) {
    FakeClock clock;
    Fade fade;
    fade.f->Start();
    std::vector<std::pair<int, int>> seen;   // (time, window opacity) at each change
    int last = -1;
    for (int t = 0; fade.ptr && t < 4000; ++t) {
        clock.RunTo(t);
        if (!fade.ptr) break;
        int a = fade.Host().alpha;
        if (a != last) seen.push_back({t, a});
        last = a;
    }
    ASSERT_EQ(seen.size(), 19u);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(seen[k], std::make_pair(50 * k, 20 * (k + 1))) << k;
    for (int k = 0; k < 9; ++k) EXPECT_EQ(seen[10 + k], std::make_pair(2500 + 50 * k, 180 - 20 * k)) << k;
    EXPECT_FALSE(fade.ptr);
    EXPECT_EQ(clock.Elapsed(), 2950);
    EXPECT_EQ(fade.done, 1);
}

TEST(FadeCtrl, FinishEndsAtOnceInEveryPhase) {
    for (int at : {20, 600, 2600}) {
        FakeClock clock;
        Fade fade;
        fade.f->Start();
        clock.RunTo(at);
        ASSERT_TRUE(fade.ptr);
        fade.f->Finish();
        EXPECT_FALSE(fade.ptr) << at;
        EXPECT_EQ(fade.done, 1) << at;
        clock.RunTo(5000);
        EXPECT_EQ(fade.done, 1) << at;
    }
}

TEST(FadeCtrl, AWindowShowsOnlyThePicturesVisiblePart) {
    FakeClock clock;
    kit::ImageBuffer b(20, 20);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) b[y][x] = kit::ToRGBA(Probe(1));
    Fade half{kit::Image(b)};
    half.f->Start();
    EXPECT_EQ(half.Host().shape, std::vector<kit::Rect>{kit::Rect(0, 0, 20, 10)});
    half.f->Finish();

    Fade opaque;
    opaque.f->Start();
    EXPECT_TRUE(opaque.Host().shape.empty());
    opaque.f->Finish();
}

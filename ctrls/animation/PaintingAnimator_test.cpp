/*
 * Checks how painting animators lend their painter to a control and take it back, and how the
 * fading animator blends its picture. PainterCtrl and TwinCtrl stand for the two painter
 * interfaces and record what they are handed. The tests paint the control by hand between clock
 * moves, so they choose which steps are seen.
 */
#include "ctrls/animation/PaintingAnimator.h"
#include <gtest/gtest.h>
#include <memory>
#include "ctrls/animation/test/FakeClock.h"
#include "kit/ctrl/Ctrl.h"
#include "kit/ctrls/test/Paint.h"
#include "kit/draw/Draw.h"
#include "kit/image/ImageOps.h"

using namespace ctrls;
using ctrls::test::FakeClock;
using kit::test::At;
using kit::test::Hex;

namespace {

// Paints grey, then whatever its painter paints.
struct PainterCtrl : kit::Ctrl, WithPainterBase {
    // Counts the hand-back of null as well, so a full life of one animator gives 2.
    void SetPainter(Painter* p) override { painter = p; ++handed; }
    void Paint(kit::Draw& w) override {
        w.DrawRect(GetSize(), kit::Color(128, 128, 128));
        if (painter) painter->Paint(w, kit::Rect(GetSize()));
    }
    Painter* painter = nullptr;
    int handed = 0;
};

struct TwinCtrl : kit::Ctrl, WithTwinBase {
    void BeginTwin(Painter* p) override { painter = p; log += "begin "; }
    void EndTwin() override { painter = nullptr; log += "end "; }
    Painter* painter = nullptr;
    std::string log;
};

}  // namespace

TEST(PaintingAnimator, HandsItsPainterToTheControlAndTakesItBack) {
    FakeClock clock;
    PainterCtrl c;
    auto* a = new PaintingAnimator(c, false);
    ASSERT_NE(c.painter, nullptr);
    std::vector<int> seen;
    // Packs both numbers into one: step 0 of 3 is recorded as 3 and step 1 of 3 as 13.
    a->WhenPaint = [&](kit::Draw&, const kit::Rect&, int step, int steps) { seen.push_back(step * 10 + steps); };
    a->SetTiming(10, 3);
    a->Start();
    kit::test::PaintCtrl(c, kit::Size(4, 4));
    clock.Advance(10);
    kit::test::PaintCtrl(c, kit::Size(4, 4));
    EXPECT_EQ(seen, (std::vector<int>{3, 13}));
    // The run ends at 30 ms; auto-delete then runs the destructor, which calls
    // SetPainter(nullptr).
    clock.Advance(100);
    EXPECT_EQ(c.painter, nullptr) << "the finished animator took its painter back";
    EXPECT_EQ(c.handed, 2);
}

TEST(PaintingAnimator, TwinModeHoldsThePainterFromStartToFinish) {
    FakeClock clock;
    TwinCtrl c;
    auto* a = new PaintingAnimator(c, true);
    // In twin mode the constructor only hooks WhenStart and WhenFinish, so the control has no
    // painter yet.
    EXPECT_EQ(c.painter, nullptr);
    a->SetTiming(10, 2);
    a->Start();
    EXPECT_NE(c.painter, nullptr);
    clock.Advance(100);
    EXPECT_EQ(c.painter, nullptr);
    // A single end: WhenFinish clears twin_open, so the destructor does not call EndTwin a second
    // time.
    EXPECT_EQ(c.log, "begin end ");
}

TEST(PaintingAnimator, AControlWithoutAPainterInterfaceEndsItAtTheFirstTick) {
    kit::Ctrl c;
    int starts = 0;
    // A bare control implements neither painter interface, so IsValid is false and Start's own
    // tick deletes the animator before WhenStart.
    kit::Ptr<Animator> a = new PaintingAnimator(c, false);
    a->WhenStart = [&] { ++starts; };
    a->Start();
    EXPECT_FALSE(a);
    EXPECT_EQ(starts, 0);
}

TEST(PaintingAnimator, APainterDiesWithItsControl) {
    FakeClock clock;
    auto c = std::make_unique<PainterCtrl>();
    kit::Ptr<Animator> a = new PaintingAnimator(*c, false);
    a->SetTiming(10, 100);
    a->Start();
    c.reset();
    EXPECT_FALSE(a);
    // Moves past several tick times to show that the animator's timer went with it.
    clock.Advance(100);
}

TEST(ImageFadingAnimator, OpacityRampsOverTheRun) {
    struct Case { int step, steps; bool out; int want; };
    // Fading in, step 0 of 5 gives 255 * 1 / 5 = 51; fading out, it gives 255 * 4 / 5 = 204. Steps
    // -1 and 9 are clamped to 0 and 4, and a run of no steps counts as finished.
    for (Case k : {Case{0, 5, false, 51}, Case{4, 5, false, 255}, Case{0, 5, true, 204}, Case{4, 5, true, 0},
                   Case{-1, 5, false, 51}, Case{9, 5, true, 0}, Case{0, 0, false, 255}})
        EXPECT_EQ(ImageFadingAnimator::Opacity(k.step, k.steps, k.out), k.want) << k.step << "/" << k.steps;
}

TEST(ImageFadingAnimator, PaintsTheSnapshotWithTheStepsOpacity) {
    FakeClock clock;
    PainterCtrl c;
    c.SetRect(0, 0, 10, 10);
    auto* a = new ImageFadingAnimator(c, false);
    c.painter = nullptr;          // the snapshot is the control's own grey
    a->Snapshot();
    EXPECT_EQ(Hex(At(a->image, 5, 5)), "808080");
    c.painter = a->GetPainter();
    // A blue picture replaces the grey one, so the blend can be told apart from the control's own
    // painting.
    a->image = kit::CreateImage(kit::Size(10, 10), kit::Color(0, 0, 255));
    a->SetTiming(10, 2);
    a->Start();
    kit::Image img = kit::test::PaintCtrl(c, kit::Size(10, 10));
    // Step 0 of 2 has opacity 127, so the grey keeps 128 / 255 of its 128, about 64. Blue comes to
    // about 64 + 127 = 191 and red stays near 64; the tolerance of 2 absorbs rounding.
    kit::RGBA p = img[5][5];
    // Half of the blue snapshot over the grey: 255 * 1 / 2 = 127 of blue.
    EXPECT_NEAR(p.b, 128 * 128 / 255 + 127, 2);
    EXPECT_NEAR(p.r, 128 * 128 / 255, 2);
    clock.Advance(100);
}

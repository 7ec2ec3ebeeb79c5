// Cost of one timer round of many running animators: 50 animators stepping every 50 ms
// should take well under 2% of one core, i.e. under 1 ms per round.
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>
#include "ctrls/animation/MotionAnimator.h"
#include "ctrls/picbutton/AnimatePicButton.h"
#include "kit/core/TimeCallback.h"
#include "kit/draw/ImageDraw.h"
#include "kit/ctrl/Ctrl.h"
#include "kit/ctrls/ChStyle.h"
#include "kit/host/Host.h"
#include "kit/image/ImageOps.h"

namespace {

kit::dword now = 1000;

// Moving controls: each round every animator eases its control one step along its path.
void BM_MotionAnimatorsRound(benchmark::State& state) {
    int n = int(state.range(0));
    kit::SetTimeCallbackClock([] { return now; });
    kit::Ctrl parent;
    parent.SetRect(0, 0, 2000, 2000);
    std::vector<std::unique_ptr<kit::Ctrl>> ctrls;
    auto start = [](kit::Ctrl& c) {
        auto* m = new ctrls::MotionAnimator(c, ctrls::EaseInOutOvershoot);
        m->SetToRect(c.GetRect().Offseted(300, 40));
        m->SetTiming(50, 1000000);
        m->Start();
    };
    for (int i = 0; i < n; ++i) {
        ctrls.push_back(std::make_unique<kit::Ctrl>());
        parent.Add(ctrls.back()->SetRect(i * 10, i * 10, 40, 20));
        start(*ctrls.back());
    }
    for (auto _ : state) {
        now += 50;
        benchmark::DoNotOptimize(kit::ProcessTimeCallbacks());
    }
    ctrls.clear();
    kit::SetTimeCallbackClock(nullptr);
    state.counters["animators"] = n;
}
BENCHMARK(BM_MotionAnimatorsRound)->Arg(50)->Unit(benchmark::kMicrosecond);

// Fading buttons: each round every button's animator steps and the button repaints its
// blended looks off-screen.
void BM_PicButtonFadeRound(benchmark::State& state) {
    int n = int(state.range(0));
    kit::host::SetBackend(kit::host::Backend::HEADLESS);
    kit::SetTimeCallbackClock([] { return now; });
    static kit::Button::Style st = [] {
        kit::Button::Style s = kit::Button::StyleNormal();
        for (int i = 0; i < 4; ++i) s.look[i] = kit::WithHotSpot(kit::CreateImage(kit::Size(24, 24), kit::Color(40 * i, 90, 200)), 5, 5);
        return s;
    }();
    std::vector<std::unique_ptr<ctrls::AnimatePicButton>> buttons;
    for (int i = 0; i < n; ++i) {
        buttons.push_back(std::make_unique<ctrls::AnimatePicButton>());
        buttons.back()->SetStyle(st);
        buttons.back()->SetRect(0, 0, 24, 24);
        buttons.back()->GetAnimator().SetTiming(50, 1000000);
        buttons.back()->MouseEnter(kit::Point(1, 1), 0);
    }
    kit::ImageDraw iw(24, 24);
    for (auto _ : state) {
        now += 50;
        kit::ProcessTimeCallbacks();
        for (auto& b : buttons) b->DrawCtrl(iw, 0, 0);
    }
    buttons.clear();
    kit::SetTimeCallbackClock(nullptr);
    state.counters["animators"] = n;
}
BENCHMARK(BM_PicButtonFadeRound)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

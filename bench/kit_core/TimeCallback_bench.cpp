// Cost of the GUI thread's time-callback queue: setting N callbacks and dispatching them.
#include <benchmark/benchmark.h>

#include "kit/core/TimeCallback.h"

namespace {

kit::dword fake_now = 0;

void UseFakeClock() {
    kit::InitGuiThread();
    kit::SetTimeCallbackClock([] { return fake_now; });
}

// N one-shot callbacks with spread delays, then one pump that runs them all.
void SetAndDispatch(benchmark::State& state) {
    UseFakeClock();
    const int n = int(state.range(0));
    int ran = 0;
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) kit::SetTimeCallback(i % 97, [&ran] { ++ran; }, &ran + (i & 7));
        fake_now += 100;
        kit::ProcessTimeCallbacks();
    }
    benchmark::DoNotOptimize(ran);
    state.SetItemsProcessed(state.iterations() * n);
    kit::SetTimeCallbackClock(nullptr);
}
BENCHMARK(SetAndDispatch)->Arg(10)->Arg(1000)->Arg(10000);

// Re-arming a keyed callback (kill + set), the pattern owners use to restart a timer.
void KillSetWhileOthersPending(benchmark::State& state) {
    UseFakeClock();
    int sink = 0;
    static char keys[256];
    for (int i = 0; i < int(state.range(0)); ++i) kit::SetTimeCallback(100000, [&sink] { ++sink; }, keys + (i & 255));
    char own;
    for (auto _ : state) kit::KillSetTimeCallback(50, [&sink] { ++sink; }, &own);
    kit::KillTimeCallback(&own);
    kit::KillTimeCallbacks(keys, keys + 256);
    state.SetItemsProcessed(state.iterations());
    kit::SetTimeCallbackClock(nullptr);
}
BENCHMARK(KillSetWhileOthersPending)->Arg(10)->Arg(1000);

// One PostCallback and the pump that runs it: a worker's hand-over without the thread switch.
void PostAndPump(benchmark::State& state) {
    UseFakeClock();
    int ran = 0;
    for (auto _ : state) {
        kit::PostCallback([&ran] { ++ran; });
        kit::ProcessTimeCallbacks();
    }
    benchmark::DoNotOptimize(ran);
    kit::SetTimeCallbackClock(nullptr);
}
BENCHMARK(PostAndPump);

}  // namespace

BENCHMARK_MAIN();

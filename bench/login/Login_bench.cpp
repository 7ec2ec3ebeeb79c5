// Wall time of a whole network login against sitesim: the form POST, the callback GET and the
// completions on the GUI thread; and of one passport check.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "kit/core/TimeCallback.h"
#include "net/cookie/CookieStore.h"
#include "net/http/NetSettings.h"
#include "sigslot/sigslot.h"
#include "sitesim/fixture/SiteSim.h"
#include "tavlin/weblogin/WebLogin.h"

namespace {

struct Watch : sigslot::has_slots<> {
    int done = 0, failed = 0;
    void OnLoggedIn(bool) { ++done; }
    void OnError(int) { ++failed; }
    void OnVerify(int result) { result == 0 ? ++done : ++failed; }
};

// Runs the GUI thread's callbacks until the watch moved; false after ten seconds.
bool PumpUntilMoved(Watch& watch) {
    int before = watch.done + watch.failed;
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (watch.done + watch.failed == before) {
        if (std::chrono::steady_clock::now() > limit) return false;
        if (kit::ProcessTimeCallbacks() == 0) std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    return true;
}

sitesim::SiteSim& Site() {
    static sitesim::SiteSim site;
    return site;
}

// A login through the simulator's proxy, its outcomes counted by watch.
struct WatchedLogin {
    WatchedLogin() {
        net::SetProxy(Site().ProxyUrl());
        login.SignalLoggedIn.connect(&watch, &Watch::OnLoggedIn);
        login.SignalLoginError.connect(&watch, &Watch::OnError);
        login.SignalVerifyResult.connect(&watch, &Watch::OnVerify);
    }
    tavlin::WebLogin login;
    Watch watch;
};

// A demo user the simulator knows.
tavlin::Account Alice() {
    tavlin::Account alice;
    alice.name = "alice";
    alice.passwd = "demo-alice-1";
    return alice;
}

void BM_LoginRoundTrip(benchmark::State& state) {
    if (!Site().Running()) return state.SkipWithError("sitesim did not start");
    WatchedLogin w;
    tavlin::Account alice = Alice();
    for (auto _ : state) {
        net::Cookies().Clear();
        w.login.Login(alice);
        if (!PumpUntilMoved(w.watch) || w.watch.failed) return state.SkipWithError("login failed");
    }
    state.counters["logins"] = w.watch.done;
}
BENCHMARK(BM_LoginRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PassportCheck(benchmark::State& state) {
    if (!Site().Running()) return state.SkipWithError("sitesim did not start");
    WatchedLogin w;
    tavlin::Account alice = Alice();
    w.login.Login(alice);
    if (!PumpUntilMoved(w.watch) || w.watch.failed) return state.SkipWithError("login failed");
    for (auto _ : state) {
        w.login.VerifyPassport();
        if (!PumpUntilMoved(w.watch) || w.watch.failed) return state.SkipWithError("check failed");
    }
}
BENCHMARK(BM_PassportCheck)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

// The whole lobby as a user meets it, each figure the median of several runs on a fresh X server
// and home: the start until the login window is painted against a bare GTK 3 window; a sign-in
// (the login request reaching the site) until the main window with its catalogue is painted;
// the CPU of a signed-in lobby with two game tabs while idle (the lobby process alone, the
// hosts apart); peak resident memory of that lobby against the bare window, and of each host.
#include "sitesim/fixture/SiteSim.h"  // before X11's macros
#include <benchmark/benchmark.h>

#include <future>

#include "base/config/Config.h"
#include "base/config/SettingKeys.h"
#include "bench/whole/WholeProgram.h"
#include "lobby/store/DataManager.h"
#include "login/accounts/AccountManager.h"

namespace {

using lobbyapp::LobbyDesktop;
using whole::Clock;

std::string BareWindowProgram() {
    const char* bin = std::getenv("LOBBY_BINARY_DIR");
    return std::string(bin ? bin : "build") + "/bench/lobby_bare_window";
}

// Starts argv and answers when its window was painted (ms), its peak memory then (kB) in peak.
double StartToPaint(LobbyDesktop& desktop, const std::vector<std::string>& argv, long* peak = nullptr) {
    auto t0 = Clock::now();
    pid_t pid = desktop.StartProgram(argv).pid;
    double ms = whole::PaintedAfter(desktop, pid, t0);
    if (peak) *peak = whole::StatusKb(pid, "VmHWM");
    kill(pid, SIGTERM);
    testsupport::WaitChild(pid);
    return ms;
}

void BM_StartToLoginWindow(benchmark::State& state) {
    std::vector<double> lobby, floor;
    for (auto _ : state) {
        LobbyDesktop desktop;  // a fresh server and home: a first start
        if (!desktop.Ready()) return state.SkipWithError("no Xvfb");
        // A throwaway start pays the fresh server's and home's first-use costs (font caches);
        // then the two in turn, each first every other time.
        StartToPaint(desktop, {BareWindowProgram()});
        bool lobbyFirst = lobby.size() % 2 == 0;
        double l = lobbyFirst ? StartToPaint(desktop, {desktop.lobby}) : 0;
        double f = StartToPaint(desktop, {BareWindowProgram()});
        if (!lobbyFirst) l = StartToPaint(desktop, {desktop.lobby});
        if (l < 0 || f < 0) return state.SkipWithError("a window never settled");
        lobby.push_back(l);
        floor.push_back(f);
        state.SetIterationTime(l / 1000.0);
    }
    state.counters["lobby_ms"] = whole::Median(lobby);
    state.counters["gtk_floor_ms"] = whole::Median(floor);
    state.counters["ratio"] = whole::Median(lobby) / whole::Median(floor);  // goal: at most 1.3
}
BENCHMARK(BM_StartToLoginWindow)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

// A private home whose lobby goes through sitesim and signs alice in by itself.
struct SignedInHome {
    LobbyDesktop desktop;
    sitesim::SiteSim site;

    bool Prepare() {
        if (!desktop.Ready() || !site.Running()) return false;
        std::filesystem::create_directories(desktop.DataFolder());
        testsupport::WriteText(desktop.DataFolder() + "/lobby.conf",
                               "main\n{\n    http-proxy " + site.ProxyUrl() + "\n}\n");
        qvbase::Config::Instance().Set(qvbase::kRunConfigDir, desktop.DataFolder());
        lobby::AccountManager accounts;
        accounts.Load(lobby::DataManager::GetDbPath("account"));
        tavlin::Account alice;
        alice.name = "alice";
        alice.passwd = "demo-alice-1";
        accounts.Update(alice);  // remembered, and logs in automatically
        return accounts.Find("alice") != nullptr;
    }
};

void BM_SignInToCatalogue(benchmark::State& state) {
    std::vector<double> times;
    for (auto _ : state) {
        SignedInHome home;
        if (!home.Prepare()) return state.SkipWithError("no Xvfb or sitesim");
        // The sign-in starts when the login request reaches the site.
        auto posted = std::async(std::launch::async, [&] {
            home.site.WaitForHits("/RL.do", 1, std::chrono::seconds(60));
            return Clock::now();
        });
        pid_t pid = home.desktop.StartLobby().pid;
        if (!home.desktop.WaitLogged(pid, "catalogue ready", 60000))
            return state.SkipWithError(("no catalogue: " + home.desktop.LogText()).c_str());
        Clock::time_point t0 = posted.get();
        // The main window: larger than the login window (360 x 270).
        double ms = whole::PaintedAfter(home.desktop, pid, t0,
                                        [](const XWindowAttributes& a) { return a.width > 400 && a.height > 300; });
        kill(pid, SIGTERM);
        testsupport::WaitChild(pid);
        if (ms < 0) return state.SkipWithError("the main window never settled");
        times.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["sign_in_ms"] = whole::Median(times);
}
BENCHMARK(BM_SignInToCatalogue)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// Signed in with two tabs (the start page, and a game found by typing "zg" in the search box and
// pressing Enter), idle for 20 s after everything settled.
void BM_SignedInWithTwoTabs(benchmark::State& state) {
    std::vector<double> lobbyCpu, hostCpu, lobbyPeak, hostPeak, floorPeak;
    for (auto _ : state) {
        SignedInHome home;
        if (!home.Prepare()) return state.SkipWithError("no Xvfb or sitesim");
        long floorKb = 0;
        StartToPaint(home.desktop, {BareWindowProgram()}, &floorKb);
        pid_t pid = home.desktop.StartLobby().pid;
        std::vector<pid_t> hosts;
        XWindowAttributes main{};
        bool ready = home.desktop.WaitLogged(pid, "catalogue ready", 60000) &&
                     lobbyapp::WaitUntil([&] { return whole::LargestWindow(home.desktop, pid, main) != None; }) &&
                     lobbyapp::WaitUntil([&] { return whole::ChildrenNamed(pid, "tlbrowser").size() == 1; }, 60000);
        if (ready) {
            home.desktop.Click(main.x + 100, main.y + 88);  // the search box
            home.desktop.PressKey(XK_z, {});
            home.desktop.PressKey(XK_g, {});
            ready = lobbyapp::WaitUntil([&] { return home.desktop.ShownWindows(pid).size() > 1; });  // its pop-up
            home.desktop.PressKey(XK_Return, {});
            ready = ready && lobbyapp::WaitUntil([&] {
                hosts = whole::ChildrenNamed(pid, "tlbrowser");
                return hosts.size() >= 2;
            }, 60000);
        }
        if (!ready) return state.SkipWithError(("no two tabs: " + home.desktop.LogText()).c_str());
        whole::PaintedAfter(home.desktop, pid, Clock::now(), [](const XWindowAttributes& a) { return a.width > 400; });
        poll(nullptr, 0, 5000);  // pages finish their scripts and timers
        double lobby0 = lobbyapp::CpuSeconds(pid), hosts0 = 0;
        for (pid_t h : hosts) hosts0 += lobbyapp::CpuSeconds(h);
        poll(nullptr, 0, 20000);
        double lobby1 = lobbyapp::CpuSeconds(pid), hosts1 = 0;
        for (pid_t h : hosts) hosts1 += lobbyapp::CpuSeconds(h);
        lobbyCpu.push_back((lobby1 - lobby0) / 20.0 * 100.0);
        hostCpu.push_back((hosts1 - hosts0) / 20.0 * 100.0 / double(hosts.size()));
        lobbyPeak.push_back(double(whole::StatusKb(pid, "VmHWM")));
        for (pid_t h : hosts) hostPeak.push_back(double(whole::StatusKb(h, "VmHWM")));
        floorPeak.push_back(double(floorKb));
        kill(pid, SIGTERM);
        testsupport::WaitChild(pid);
    }
    state.counters["lobby_cpu_percent"] = whole::Median(lobbyCpu);  // goal: under 0.5
    state.counters["host_cpu_percent"] = whole::Median(hostCpu);
    state.counters["lobby_peak_rss_kb"] = whole::Median(lobbyPeak);
    state.counters["gtk_floor_peak_rss_kb"] = whole::Median(floorPeak);
    state.counters["rss_ratio"] = whole::Median(lobbyPeak) / whole::Median(floorPeak);  // goal: at most 1.3
    state.counters["host_peak_rss_kb"] = whole::Median(hostPeak);
}
BENCHMARK(BM_SignedInWithTwoTabs)->Iterations(3)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();

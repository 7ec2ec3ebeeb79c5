// The whole lobby as a user meets it, side by side with its floors on one X server (a bare GTK 3
// window, and one painting two lines of Chinese text in the lobby's face; both open their display
// as the lobby does): the start until the login window is painted; a sign-in (the login request
// reaching the site) until the main window with its catalogue is painted; the CPU of a signed-in
// lobby with two game tabs while idle for a minute (the lobby process alone, the hosts apart) and
// its peak resident memory, both against the floors idling beside it, and each host's. Every
// program is started once and thrown away before anything is measured, so no measured start pays
// a fresh server's and home's first-use costs. Each figure is a median with its least and
// greatest run, and each measure records the load average at its start and end.
#include "sitesim/fixture/SiteSim.h"  // before X11's macros
#include <benchmark/benchmark.h>

#include <array>

#include "base/config/Config.h"
#include "base/config/SettingKeys.h"
#include "bench/support/Floors.h"
#include "bench/support/MachineLoad.h"
#include "bench/support/SideBySide.h"
#include "bench/support/Spread.h"
#include "bench/whole/WholeProgram.h"
#include "lobby/store/DataManager.h"
#include "login/accounts/AccountManager.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Processes.h"

namespace {

using benchsupport::Floor;
using benchsupport::FloorArgv;
using benchsupport::Ratios;
using benchsupport::RecordSpread;
using lobbyapp::LobbyDesktop;
using whole::Clock;

void Stop(pid_t pid) {
    testsupport::EndChild(pid);
}

// Starts argv and answers when its window was painted (ms); -1 when it never settled.
double StartToPaint(LobbyDesktop& desktop, const std::vector<std::string>& argv) {
    auto t0 = Clock::now();
    pid_t pid = desktop.StartProgram(argv).pid;
    double ms = whole::PaintedAfter(desktop, pid, t0);
    Stop(pid);
    return ms;
}

// A start that is not measured: the program runs until its first window is painted.
void StartThrownAway(LobbyDesktop& desktop, const std::vector<std::string>& argv) {
    auto t0 = Clock::now();
    pid_t pid = desktop.StartProgram(argv).pid;
    whole::PaintedAfter(desktop, pid, t0, [](const XWindowAttributes&) { return true; }, 300);
    Stop(pid);
}

void BM_StartToLoginWindow(benchmark::State& state) {
    benchsupport::MachineLoad load(state);
    LobbyDesktop desktop;
    if (!desktop.Ready()) return state.SkipWithError("no Xvfb");
    const std::array<std::vector<std::string>, 3> programs{
        std::vector<std::string>{desktop.lobby}, FloorArgv(Floor::Bare), FloorArgv(Floor::Text)};
    for (const auto& argv : programs) StartThrownAway(desktop, argv);
    benchsupport::StartsInTurns(state, programs, [&](const std::vector<std::string>& argv) {
        return StartToPaint(desktop, argv);
    });
}
BENCHMARK(BM_StartToLoginWindow)->UseManualTime()->Iterations(benchsupport::kStartRounds)->Unit(benchmark::kMillisecond);

// A private home whose lobby goes through sitesim and signs alice in by itself.
struct SignedInHome {
    LobbyDesktop desktop;
    sitesim::SiteSim site;

    bool Prepare() {
        if (!desktop.Ready() || !site.Running()) return false;
        std::filesystem::create_directories(desktop.DataFolder());
        testsupport::WriteText(desktop.DataFolder() + "/lobby.conf",
                               "main\n{\n    http-proxy " + site.ProxyUrl() + "\n}\n");
        qvbase::Config::Instance().Set(qvbase::kRunConfigDir.key, desktop.DataFolder());
        lobby::AccountManager accounts;
        accounts.Load(lobby::DataManager::GetDbPath("account"));
        tavlin::Account alice;
        alice.name = "alice";
        alice.passwd = "demo-alice-1";
        accounts.Update(alice);  // remembered, and logs in automatically
        return accounts.Find("alice") != nullptr;
    }
};

// One sign-in of the saved account, from its login request reaching the site (the site's own
// record of it): until the main window with its catalogue is painted (the window's own picture,
// the pages of its tabs apart), and until its start page is painted too (pageMs); ms, -1 when
// either never was. The recording ends once the catalogue was logged, the start page's host
// shows its window and the whole picture then stayed still.
double SignIn(SignedInHome& home, double& pageMs) {
    home.site.Clear();
    pid_t pid = home.desktop.StartLobby().pid;
    whole::Recording main;
    // The main window: larger than the login window (360 x 270).
    bool settled = whole::RecordUntilSettled(
        home.desktop, pid, [](const XWindowAttributes& a) { return a.width > 400 && a.height > 300; },
        [&] {
            XWindowAttributes a;
            return home.desktop.Logged(pid, "catalogue ready") && whole::LargestWindow(home.desktop, pid, a) != None &&
                   !whole::PageHostAreas(home.desktop, pid, a).empty();
        },
        main);
    std::vector<sitesim::RecordedRequest> posted = home.site.Requests("/RL.do");
    double ms = pageMs = -1;
    if (settled && posted.size() == 1) {
        Clock::time_point t0 = whole::SteadyOfWallMs(posted[0].time_ms);
        const whole::Frame& last = main.frames.back();
        std::vector<bool> pages = whole::MaskOf(last, whole::PageHostAreas(home.desktop, pid, main.attributes));
        ms = whole::MsSince(t0, whole::FirstOfFinal(main, pages));
        pageMs = whole::MsSince(t0, whole::FirstOfFinal(main, std::vector<bool>(last.pixels.size(), false)));
    }
    Stop(pid);
    return ms;
}

// The sign-ins follow each other in one home, after one that is thrown away.
void BM_SignInToCatalogue(benchmark::State& state) {
    benchsupport::MachineLoad load(state);
    SignedInHome home;
    if (!home.Prepare()) return state.SkipWithError("no Xvfb or sitesim");
    double pageMs = -1;
    if (SignIn(home, pageMs) < 0)
        return state.SkipWithError(("no painted catalogue: " + home.desktop.LogText()).c_str());
    std::vector<double> times, pageTimes;
    for (auto _ : state) {
        double ms = SignIn(home, pageMs);
        if (ms < 0) return state.SkipWithError(("no painted catalogue: " + home.desktop.LogText()).c_str());
        times.push_back(ms);
        pageTimes.push_back(pageMs);
        state.SetIterationTime(ms / 1000.0);
    }
    RecordSpread(state, "sign_in_ms", times);  // goal: at most 300; no wait the design sets lies in it
    RecordSpread(state, "start_page_ms", pageTimes);  // the same sign-in until the start page is painted too
}
BENCHMARK(BM_SignInToCatalogue)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The floors, started and painted: they idle beside the lobby.
std::vector<pid_t> StartFloors(LobbyDesktop& desktop) {
    std::vector<pid_t> floors;
    for (Floor f : {Floor::Bare, Floor::Text}) {
        auto t0 = Clock::now();
        floors.push_back(desktop.StartProgram(FloorArgv(f)).pid);
        whole::PaintedAfter(desktop, floors.back(), t0, [](const XWindowAttributes&) { return true; }, 300);
    }
    return floors;
}

// The lobby signed in, with the start page and a game found by typing "zg" in the search box and
// pressing Enter; its page hosts in hosts.
bool SignInWithTwoTabs(SignedInHome& home, pid_t pid, std::vector<pid_t>& hosts) {
    XWindowAttributes main{};
    bool ready = home.desktop.WaitLogged(pid, "catalogue ready", 60000) &&
                 lobbyapp::WaitUntil([&] { return whole::LargestWindow(home.desktop, pid, main) != None; }) &&
                 lobbyapp::WaitUntil([&] { return testsupport::ChildrenNamed(pid, "tlbrowser").size() == 1; }, 60000);
    if (!ready) return false;
    home.desktop.Click(main.x + 100, main.y + 88);  // the search box
    home.desktop.PressKey(XK_z, {});
    home.desktop.PressKey(XK_g, {});
    ready = lobbyapp::WaitUntil([&] { return home.desktop.ShownWindows(pid).size() > 1; });  // its pop-up
    home.desktop.PressKey(XK_Return, {});
    return ready && lobbyapp::WaitUntil([&] {
        hosts = testsupport::ChildrenNamed(pid, "tlbrowser");
        return hosts.size() >= 2;
    }, 60000);
}

double Sum(const std::vector<double>& v, size_t from, size_t to) {
    double total = 0;
    for (size_t i = from; i < to; ++i) total += v[i];
    return total;
}

// Signed in with two tabs, idle for a minute after everything settled, the floors idling beside.
void BM_SignedInWithTwoTabs(benchmark::State& state) {
    benchsupport::MachineLoad load(state);
    std::vector<double> lobbyCpu, bareCpu, textCpu, hostCpu, lobbyPeak, barePeak, textPeak, hostPeak;
    for (auto _ : state) {
        SignedInHome home;
        if (!home.Prepare()) return state.SkipWithError("no Xvfb or sitesim");
        StartThrownAway(home.desktop, FloorArgv(Floor::Bare));
        StartThrownAway(home.desktop, FloorArgv(Floor::Text));
        StartThrownAway(home.desktop, {home.desktop.lobby});
        std::vector<pid_t> floors = StartFloors(home.desktop);
        pid_t pid = home.desktop.StartLobby().pid;
        std::vector<pid_t> hosts;
        if (!SignInWithTwoTabs(home, pid, hosts))
            return state.SkipWithError(("no two tabs: " + home.desktop.LogText()).c_str());
        whole::PaintedAfter(home.desktop, pid, Clock::now(), [](const XWindowAttributes& a) { return a.width > 400; });
        poll(nullptr, 0, 5000);  // pages finish their scripts and timers
        std::vector<pid_t> measured{pid, floors[0], floors[1]};
        measured.insert(measured.end(), hosts.begin(), hosts.end());
        std::vector<double> cpu = benchsupport::IdleCpuPercent(measured, benchsupport::kIdleSeconds);
        lobbyCpu.push_back(cpu[0]);
        bareCpu.push_back(cpu[1]);
        textCpu.push_back(cpu[2]);
        hostCpu.push_back(Sum(cpu, 3, cpu.size()) / double(hosts.size()));
        lobbyPeak.push_back(double(testsupport::StatusKb(pid, "VmHWM")));
        barePeak.push_back(double(testsupport::StatusKb(floors[0], "VmHWM")));
        textPeak.push_back(double(testsupport::StatusKb(floors[1], "VmHWM")));
        for (pid_t h : hosts) hostPeak.push_back(double(testsupport::StatusKb(h, "VmHWM")));
        Stop(pid);
        for (pid_t f : floors) Stop(f);
    }
    RecordSpread(state, "lobby_cpu_percent", lobbyCpu);  // goal: under 0.5
    RecordSpread(state, "bare_cpu_percent", bareCpu);
    RecordSpread(state, "text_cpu_percent", textCpu);
    RecordSpread(state, "cpu_ratio_bare", Ratios(lobbyCpu, bareCpu));
    RecordSpread(state, "cpu_ratio_text", Ratios(lobbyCpu, textCpu));
    RecordSpread(state, "host_cpu_percent", hostCpu);
    RecordSpread(state, "lobby_peak_rss_kb", lobbyPeak);
    RecordSpread(state, "bare_peak_rss_kb", barePeak);
    RecordSpread(state, "text_peak_rss_kb", textPeak);
    RecordSpread(state, "rss_ratio_bare", Ratios(lobbyPeak, barePeak));
    RecordSpread(state, "rss_ratio_text", Ratios(lobbyPeak, textPeak));  // goal: at most 2
    RecordSpread(state, "host_peak_rss_kb", hostPeak);
}
BENCHMARK(BM_SignedInWithTwoTabs)->Iterations(3)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();

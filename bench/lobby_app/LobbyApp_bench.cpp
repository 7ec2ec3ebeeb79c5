// Whole processes side by side on one X server: the lobby's start until its first window shows
// its picture, against the floors (a bare GTK 3 window, and one painting two lines of Chinese text
// in the lobby's face; both open their display as the lobby does); and the CPU a started lobby
// uses while idle for a minute, with the floors idling beside it. Every program is started once
// and thrown away first. Each figure is a median with its least and greatest run, and each
// measure records the load average at its start and end.
#include <benchmark/benchmark.h>

#include <array>

#include "bench/support/Floors.h"
#include "bench/support/MachineLoad.h"
#include "bench/support/SideBySide.h"
#include "bench/support/Spread.h"

namespace {

using benchsupport::Floor;
using benchsupport::FloorArgv;
using benchsupport::Ratios;
using benchsupport::RecordSpread;
using lobbyapp::LobbyDesktop;
constexpr unsigned long kFloorColour = 0x2b6cb0;

// Whether a window of the process shows its picture: the floor's colour at its centre, or the
// login window's logo band.
bool ShowsPicture(LobbyDesktop& desktop, pid_t pid) {
    for (Window w : desktop.ShownWindows(pid)) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(desktop.X(), w, &a)) continue;
        if (desktop.Pixel(a.x + a.width / 2, a.y + a.height / 2) == kFloorColour ||
            desktop.Pixel(a.x + lobbyapp::kLoginProbeX, a.y + lobbyapp::kLoginProbeY) == lobbyapp::kLoginProbeColour)
            return true;
    }
    return false;
}

// Starts argv and answers the ms until its window showed its picture (-1 when it never did); the
// process keeps running when keep is set.
double StartToPaintMs(LobbyDesktop& desktop, const std::vector<std::string>& argv, pid_t* keep = nullptr) {
    auto start = std::chrono::steady_clock::now();
    pid_t pid = desktop.StartProgram(argv).pid;
    bool painted = lobbyapp::WaitUntil([&] { return ShowsPicture(desktop, pid); });
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (keep) {
        *keep = pid;
    } else {
        kill(pid, SIGTERM);
        testsupport::WaitChild(pid);
    }
    return painted ? ms : -1;
}

void BM_StartToFirstPaint(benchmark::State& state) {
    benchsupport::MachineLoad load(state);
    LobbyDesktop desktop;
    if (!desktop.Ready()) return state.SkipWithError("no Xvfb");
    const std::array<std::vector<std::string>, 3> programs{
        std::vector<std::string>{desktop.lobby}, FloorArgv(Floor::Bare), FloorArgv(Floor::Text)};
    for (const auto& argv : programs) StartToPaintMs(desktop, argv);  // thrown away
    benchsupport::StartsInTurns(state, programs, [&](const std::vector<std::string>& argv) {
        return StartToPaintMs(desktop, argv);
    });
}
BENCHMARK(BM_StartToFirstPaint)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

void BM_IdleCpu(benchmark::State& state) {
    benchsupport::MachineLoad load(state);
    std::vector<double> lobbyCpu, bareCpu, textCpu;
    for (auto _ : state) {
        LobbyDesktop desktop;
        if (!desktop.Ready()) return state.SkipWithError("no Xvfb");
        for (auto argv : {std::vector<std::string>{desktop.lobby}, FloorArgv(Floor::Bare), FloorArgv(Floor::Text)})
            StartToPaintMs(desktop, argv);  // thrown away
        pid_t bare = -1, text = -1;
        StartToPaintMs(desktop, FloorArgv(Floor::Bare), &bare);
        StartToPaintMs(desktop, FloorArgv(Floor::Text), &text);
        pid_t pid = desktop.StartLobby().pid;
        if (!desktop.WaitShown(pid, true) || !desktop.WaitLogged(pid, "boss key registered"))
            return state.SkipWithError("the lobby did not start");
        std::vector<double> cpu = benchsupport::IdleCpuPercent({pid, bare, text}, benchsupport::kIdleSeconds);
        lobbyCpu.push_back(cpu[0]);
        bareCpu.push_back(cpu[1]);
        textCpu.push_back(cpu[2]);
        for (pid_t p : {pid, bare, text}) {
            kill(p, SIGTERM);
            testsupport::WaitChild(p);
        }
    }
    RecordSpread(state, "cpu_percent_of_a_core", lobbyCpu);  // goal: under 0.5
    RecordSpread(state, "bare_cpu_percent", bareCpu);
    RecordSpread(state, "text_cpu_percent", textCpu);
    RecordSpread(state, "cpu_ratio_bare", Ratios(lobbyCpu, bareCpu));
    RecordSpread(state, "cpu_ratio_text", Ratios(lobbyCpu, textCpu));
}
BENCHMARK(BM_IdleCpu)->Iterations(3)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();

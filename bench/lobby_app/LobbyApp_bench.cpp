// Whole processes side by side on one X server: the lobby's start until its first window shows
// its picture, against the floors (a bare GTK 3 window, and one painting two lines of Chinese text
// in the lobby's face; both open their display as the lobby does), with each program's peak
// resident set at that moment; the peak resident set once the start has settled (no large paint
// for a second: the work deferred past the first paint has run), the lobby's login window against
// the text window; and the CPU a started lobby uses while idle for a minute, with the floors
// idling beside it. Every program is started once and thrown away first. Each figure is a
// median with its least and greatest run, and each measure records the load average at its start
// and end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>

#include "bench/support/Floors.h"
#include "bench/support/MachineLoad.h"
#include "bench/support/Settled.h"
#include "bench/support/SideBySide.h"
#include "bench/support/Spread.h"
#include "bench/whole/WholeProgram.h"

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

// Polls every 2 ms: a coarser poll adds up to its period to starts of about 100 ms.
bool WaitShowsPicture(LobbyDesktop& desktop, pid_t pid) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!ShowsPicture(desktop, pid)) {
        if (std::chrono::steady_clock::now() >= end) return false;
        poll(nullptr, 0, 2);
    }
    return true;
}

// Starts argv and answers the ms until its window showed its picture (-1 when it never did), and
// in peakKb the process's peak resident set then; the process keeps running when keep is set.
double StartToPaintMs(LobbyDesktop& desktop, const std::vector<std::string>& argv, pid_t* keep = nullptr,
                      long* peakKb = nullptr) {
    auto start = std::chrono::steady_clock::now();
    pid_t pid = desktop.StartProgram(argv).pid;
    bool painted = WaitShowsPicture(desktop, pid);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (peakKb) *peakKb = testsupport::StatusKb(pid, "VmHWM");
    if (keep) {
        *keep = pid;
    } else {
        testsupport::EndChild(pid);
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
    std::array<std::vector<double>, 3> peakKb;  // lobby, bare, text
    benchsupport::StartsInTurns(state, programs, [&](const std::vector<std::string>& argv) {
        long peak = -1;
        double ms = StartToPaintMs(desktop, argv, nullptr, &peak);
        size_t p = size_t(std::find(programs.begin(), programs.end(), argv) - programs.begin());
        if (p < peakKb.size()) peakKb[p].push_back(double(peak));
        return ms;
    });
    RecordSpread(state, "lobby_peak_rss_kb", peakKb[0]);
    RecordSpread(state, "bare_peak_rss_kb", peakKb[1]);
    RecordSpread(state, "text_peak_rss_kb", peakKb[2]);
    RecordSpread(state, "rss_ratio_bare", Ratios(peakKb[0], peakKb[1]));
    RecordSpread(state, "rss_ratio_text", Ratios(peakKb[0], peakKb[2]));  // goal: at most 1.3
}
BENCHMARK(BM_StartToFirstPaint)->UseManualTime()->Iterations(benchsupport::kStartRounds)->Unit(benchmark::kMillisecond);

// Starts argv and answers its peak resident set in kB once it has settled (-1 when its window never
// painted or never settled); settleMs gets the ms from the first paint to the last large paint.
double SettledPeakKb(LobbyDesktop& desktop, const std::vector<std::string>& argv, double& settleMs) {
    pid_t pid = desktop.StartProgram(argv).pid;
    settleMs = WaitShowsPicture(desktop, pid) ? benchsupport::WaitSettled(desktop, pid) : -1;
    long peak = settleMs < 0 ? -1 : testsupport::StatusKb(pid, "VmHWM");
    testsupport::EndChild(pid);
    return double(peak);
}

// The login window as the user has it: in alternating rounds the lobby and the text window each
// start, paint and settle, and their peak resident sets are taken then.
void BM_SettledPeakRss(benchmark::State& state) {
    benchsupport::MachineLoad load(state);
    LobbyDesktop desktop;
    if (!desktop.Ready()) return state.SkipWithError("no Xvfb");
    const std::array<std::vector<std::string>, 2> programs{std::vector<std::string>{desktop.lobby}, FloorArgv(Floor::Text)};
    double settle = 0;
    for (const auto& argv : programs) SettledPeakKb(desktop, argv, settle);  // thrown away
    std::array<std::vector<double>, 2> peakKb, settleMs;  // lobby, text
    for (auto _ : state) {
        const size_t round = peakKb[0].size();
        for (size_t k = 0; k < programs.size(); ++k) {
            const size_t p = (round + k) % programs.size();
            const double kb = SettledPeakKb(desktop, programs[p], settle);
            if (kb < 0) return state.SkipWithError("a window never painted or never settled");
            peakKb[p].push_back(kb);
            settleMs[p].push_back(settle);
        }
        state.SetIterationTime(settleMs[0].back() / 1000.0);
    }
    RecordSpread(state, "lobby_settled_peak_rss_kb", peakKb[0]);
    RecordSpread(state, "text_settled_peak_rss_kb", peakKb[1]);
    RecordSpread(state, "settled_rss_ratio_text", Ratios(peakKb[0], peakKb[1]));  // goal: at most 1.3
    RecordSpread(state, "lobby_last_large_paint_ms", settleMs[0]);
}
BENCHMARK(BM_SettledPeakRss)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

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
            testsupport::EndChild(p);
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

// Whole processes: the lobby's start until its first window shows its picture, against a bare
// GTK 3 window doing the same (the floor), as a ratio; and the CPU a started lobby uses while
// idle over 20 s (its 50 ms pump and timers included).
#include <benchmark/benchmark.h>

#include <sstream>

#include "tests/lobby_app/LobbyProcesses.h"

namespace {

using lobbyapp::LobbyDesktop;
constexpr unsigned long kBareColour = 0x2b6cb0;

// Milliseconds from spawning argv until a window of the process shows its picture: the bare
// window's colour at its centre, or the login window's logo band.
double StartToPaintMs(LobbyDesktop& desktop, const std::vector<std::string>& argv) {
    auto start = std::chrono::steady_clock::now();
    pid_t pid = desktop.StartProgram(argv).pid;
    bool painted = lobbyapp::WaitUntil([&] {
        for (Window w : desktop.ShownWindows(pid)) {
            XWindowAttributes a;
            if (!XGetWindowAttributes(desktop.X(), w, &a)) continue;
            if (desktop.Pixel(a.x + a.width / 2, a.y + a.height / 2) == kBareColour ||
                desktop.Pixel(a.x + lobbyapp::kLoginProbeX, a.y + lobbyapp::kLoginProbeY) == lobbyapp::kLoginProbeColour)
                return true;
        }
        return false;
    });
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    kill(pid, SIGTERM);
    testsupport::WaitChild(pid);
    return painted ? ms : -1;
}

std::string BareWindowProgram() {
    const char* bin = std::getenv("LOBBY_BINARY_DIR");
    return std::string(bin ? bin : "build") + "/bench/lobby_bare_window";
}

void BM_StartToFirstPaint(benchmark::State& state) {
    double lobbyTotal = 0, floorTotal = 0, noGlFloorTotal = 0;
    int runs = 0;
    for (auto _ : state) {
        LobbyDesktop desktop;  // a fresh X server and home each time: a first start
        if (!desktop.Ready()) {
            state.SkipWithError("no Xvfb");
            return;
        }
        // One throwaway start first, so neither measured start pays the fresh server's and
        // home's first-use costs (font caches) for the other; then the two in turn.
        StartToPaintMs(desktop, {BareWindowProgram()});
        bool lobbyFirst = runs % 2 == 0;
        double lobby = lobbyFirst ? StartToPaintMs(desktop, {desktop.lobby}) : 0;
        double floor = StartToPaintMs(desktop, {BareWindowProgram()});
        double noGlFloor = StartToPaintMs(desktop, {BareWindowProgram(), "--no-gl"});
        if (!lobbyFirst) lobby = StartToPaintMs(desktop, {desktop.lobby});
        if (floor < 0 || noGlFloor < 0 || lobby < 0) {
            state.SkipWithError("a window never painted");
            return;
        }
        floorTotal += floor;
        noGlFloorTotal += noGlFloor;
        lobbyTotal += lobby;
        ++runs;
        state.SetIterationTime(lobby / 1000.0);
    }
    state.counters["lobby_ms"] = lobbyTotal / runs;
    state.counters["gtk_floor_ms"] = floorTotal / runs;
    state.counters["ratio"] = lobbyTotal / floorTotal;  // goal: at most 1.3
    // The lobby opens its display without GL: the same floor without it, for comparison.
    state.counters["gtk_nogl_floor_ms"] = noGlFloorTotal / runs;
    state.counters["ratio_to_nogl_floor"] = lobbyTotal / noGlFloorTotal;
}
BENCHMARK(BM_StartToFirstPaint)->UseManualTime()->Iterations(6)->Unit(benchmark::kMillisecond);

void BM_IdleCpu(benchmark::State& state) {
    for (auto _ : state) {
        LobbyDesktop desktop;
        if (!desktop.Ready()) {
            state.SkipWithError("no Xvfb");
            return;
        }
        pid_t pid = desktop.StartLobby().pid;
        if (!desktop.WaitShown(pid, true) || !desktop.WaitLogged(pid, "boss key registered")) {
            state.SkipWithError("the lobby did not start");
            return;
        }
        double before = lobbyapp::CpuSeconds(pid);
        poll(nullptr, 0, 20000);  // the idle period measured
        double used = lobbyapp::CpuSeconds(pid) - before;
        state.counters["cpu_percent_of_a_core"] = used / 20.0 * 100.0;  // goal: under 0.5
        kill(pid, SIGTERM);
        testsupport::WaitChild(pid);
    }
}
BENCHMARK(BM_IdleCpu)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();

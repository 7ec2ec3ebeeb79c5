#pragma once
// Programs measured side by side on one X server: the lobby against its floors. Include
// benchmark first.
#include <poll.h>

#include <array>
#include <string>
#include <vector>

#include "bench/support/Spread.h"
#include "tests/lobby_app/LobbyProcesses.h"
#include "tests/support/Processes.h"

namespace benchsupport {

// Idle CPU is taken over a minute: long enough for every periodic task of the lobby (the service
// link's 10 s retry, the 15 s passport check) to fall inside it several times.
inline constexpr int kIdleSeconds = 60;

// The share of a core (in %) each process used over the next seconds, all measured over the
// same period; -1 for a process that could not be read.
inline std::vector<double> IdleCpuPercent(const std::vector<pid_t>& pids, int seconds) {
    std::vector<double> before;
    for (pid_t pid : pids) before.push_back(testsupport::CpuSeconds(pid));
    poll(nullptr, 0, seconds * 1000);
    std::vector<double> percent;
    for (size_t i = 0; i < pids.size(); ++i) {
        double after = testsupport::CpuSeconds(pids[i]);
        percent.push_back(before[i] < 0 || after < 0 ? -1 : (after - before[i]) / seconds * 100.0);
    }
    return percent;
}

// The lobby and its two floors (bare, text) started in turns, each first in every third round;
// `startMs` answers one start's time, or a negative value when its window never painted. Each
// program's times and the lobby's ratios to each floor are recorded with their spread. Run it for
// kStartRounds: each program takes each place in the order equally often.
inline constexpr int kStartRounds = 15;
template <class StartMs>
void StartsInTurns(benchmark::State& state, const std::array<std::vector<std::string>, 3>& programs, StartMs startMs) {
    std::array<std::vector<double>, 3> ms;  // lobby, bare, text
    for (auto _ : state) {
        size_t round = ms[0].size();
        for (size_t k = 0; k < programs.size(); ++k) {
            size_t p = (round + k) % programs.size();
            double t = startMs(programs[p]);
            if (t < 0) return state.SkipWithError("a window never painted");
            ms[p].push_back(t);
        }
        state.SetIterationTime(ms[0].back() / 1000.0);
    }
    RecordSpread(state, "lobby_ms", ms[0]);
    RecordSpread(state, "bare_ms", ms[1]);
    RecordSpread(state, "text_ms", ms[2]);
    RecordSpread(state, "ratio_bare", Ratios(ms[0], ms[1]));
    RecordSpread(state, "ratio_text", Ratios(ms[0], ms[2]));  // goal: at most 1.3
}

}  // namespace benchsupport

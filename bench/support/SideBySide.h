#pragma once
// Programs measured side by side on one X server: the lobby against its floors. Include
// benchmark first.
#include <poll.h>

#include <vector>

#include "tests/lobby_app/LobbyProcesses.h"

namespace benchsupport {

// Idle CPU is taken over a minute: long enough for every periodic task of the lobby (the service
// link's 10 s retry, the 15 s passport check) to fall inside it several times.
inline constexpr int kIdleSeconds = 60;

// The share of a core (in %) each process used over the next seconds, all measured over the
// same period; -1 for a process that could not be read.
inline std::vector<double> IdleCpuPercent(const std::vector<pid_t>& pids, int seconds) {
    std::vector<double> before;
    for (pid_t pid : pids) before.push_back(lobbyapp::CpuSeconds(pid));
    poll(nullptr, 0, seconds * 1000);
    std::vector<double> percent;
    for (size_t i = 0; i < pids.size(); ++i) {
        double after = lobbyapp::CpuSeconds(pids[i]);
        percent.push_back(before[i] < 0 || after < 0 ? -1 : (after - before[i]) / seconds * 100.0);
    }
    return percent;
}

}  // namespace benchsupport

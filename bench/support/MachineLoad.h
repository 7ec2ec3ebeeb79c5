#pragma once
// The machine's load while a measure runs: the one-minute load average when it starts and when it
// ends, as counters `load_start` and `load_end`. Include benchmark first.
#include <fstream>

namespace benchsupport {

// The one-minute load average, -1 when unreadable.
inline double LoadAverage() {
    std::ifstream in("/proc/loadavg");
    double oneMinute = -1;
    in >> oneMinute;
    return in ? oneMinute : -1;
}

class MachineLoad {
public:
    explicit MachineLoad(benchmark::State& state) : state_(state) { state_.counters["load_start"] = LoadAverage(); }
    ~MachineLoad() { state_.counters["load_end"] = LoadAverage(); }
    MachineLoad(const MachineLoad&) = delete;
    MachineLoad& operator=(const MachineLoad&) = delete;

private:
    benchmark::State& state_;
};

}  // namespace benchsupport

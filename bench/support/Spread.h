#pragma once
// A benchmark's runs as counters: their median under `name`, their least and greatest under
// `name_min` and `name_max`. Include benchmark first.
#include <algorithm>
#include <string>
#include <vector>

#include "bench/support/Median.h"

namespace benchsupport {

inline void RecordSpread(benchmark::State& state, const std::string& name, const std::vector<double>& runs) {
    if (runs.empty()) return;
    state.counters[name] = Median(runs);
    state.counters[name + "_min"] = *std::min_element(runs.begin(), runs.end());
    state.counters[name + "_max"] = *std::max_element(runs.begin(), runs.end());
}

// Each run's a over its b, side by side in the same run.
inline std::vector<double> Ratios(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> out;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (b[i] > 0) out.push_back(a[i] / b[i]);
    return out;
}

}  // namespace benchsupport

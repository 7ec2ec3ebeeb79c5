#pragma once
// The median of a benchmark's runs: the figure a busy machine's outliers move least.
#include <algorithm>
#include <vector>

namespace benchsupport {

inline double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace benchsupport

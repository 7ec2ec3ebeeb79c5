#pragma once
// How the n-th process of a multi-account start waits for process n - 1 to finish its login:
// while that process holds its multi-login mutex, in steps of 500 ms for at most 10,000 ms;
// once it does not, 1,000 ms more and a last look. It blocks its thread throughout.
#include <cstdint>
#include <functional>
#include <string>

namespace lobby {

struct WaitClock {
    std::function<void(int ms)> sleep;
    std::function<std::uint32_t()> tick;  // milliseconds, wrapping
};

// Waits for the holder of "tavlinlobbyma_" + previousSuffix as described above.
void WaitForPreviousProcess(const std::string& previousSuffix, const WaitClock& clock);

}  // namespace lobby

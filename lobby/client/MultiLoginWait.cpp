#include "lobby/client/MultiLoginWait.h"

#include "lobby/instance/NamedMutex.h"

namespace lobby {

namespace {
constexpr std::uint32_t kWaitLimitMs = 10000;
constexpr int kWaitStepMs = 500;
constexpr int kWaitAfterMs = 1000;
}  // namespace

void WaitForPreviousProcess(const std::string& previousSuffix, const WaitClock& clock) {
    NamedMutex previous(kMultiLoginMutexPrefix);
    const std::uint32_t start = clock.tick();
    for (;;) {
        if (previous.Exists(previousSuffix)) {
            if (clock.tick() - start > kWaitLimitMs) return;
            clock.sleep(kWaitStepMs);
        } else {
            clock.sleep(kWaitAfterMs);
            if (!previous.Exists(previousSuffix)) return;
        }
    }
}

}  // namespace lobby

#include "kit/native/WarningRate.h"

#include "sys/log/Logging.h"

namespace kit {

WarningRate::WarningRate(std::string source, int perInterval, Clock::duration interval)
    : source(std::move(source)), perInterval(perInterval), interval(interval) {}

bool WarningRate::Admit(Clock::time_point now) {
    if (!started || now - start >= interval) {
        Flush();
        started = true;
        start = now;
        admitted = 0;
    }
    if (admitted < perInterval) {
        ++admitted;
        return true;
    }
    ++leftOut;
    return false;
}

void WarningRate::Flush() {
    if (leftOut == 0) return;
    LOG(LS_WARNING) << source << ": " << leftOut << " more warnings left out";
    leftOut = 0;
}

}  // namespace kit

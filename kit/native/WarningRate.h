#pragma once
// The rate of warnings a peer can cause at will (one per record it sends): the first few of each
// interval are written, the rest only counted and told in one line.
#include <chrono>
#include <cstdint>
#include <string>

namespace kit {

class WarningRate {
public:
    using Clock = std::chrono::steady_clock;

    // source names the warnings in the summary line ("<source>: N more warnings left out").
    explicit WarningRate(std::string source, int perInterval = 5, Clock::duration interval = std::chrono::seconds(60));
    ~WarningRate() { Flush(); }
    WarningRate(const WarningRate&) = delete;
    WarningRate& operator=(const WarningRate&) = delete;

    // Whether a warning may be written now; when not, it is counted. The first call of a new
    // interval writes the summary of the last one first.
    bool Admit(Clock::time_point now = Clock::now());
    // Writes the summary of what was left out, if anything was.
    void Flush();
    std::uint64_t LeftOut() const { return leftOut; }

private:
    std::string source;
    int perInterval;
    Clock::duration interval;
    Clock::time_point start{};
    bool started = false;
    int admitted = 0;
    std::uint64_t leftOut = 0;
};

}  // namespace kit

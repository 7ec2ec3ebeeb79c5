#include "base/monitor/Monitor.h"

#include <time.h>

#include <charconv>

#include "kit/core/TimeCallback.h"

namespace qvbase {
namespace {

std::uint32_t KitTick() { return kit::GetTickCount(); }

// A 10 MHz reading of the monotonic clock, in the manner of a performance counter.
std::uint64_t PerformanceCounter() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::uint64_t(now.tv_sec) * 10'000'000u + std::uint64_t(now.tv_nsec) / 100u;
}

// The whole text as an unsigned decimal number.
bool ParseTick(const std::string& text, std::uint32_t& out) {
    const char* last = text.data() + text.size();
    auto [end, error] = std::from_chars(text.data(), last, out);
    return error == std::errc() && end == last && !text.empty();
}

}  // namespace

TimeMonitorItem::TimeMonitorItem(std::string id, std::string name, std::uint32_t startTick, std::uint32_t endTick,
                                 int limit, MonitorTicks ticks)
    : MonitorItem(std::move(id), std::move(name)),
      startTick(startTick),
      endTick(endTick),
      limit(limit),
      ticks(ticks ? std::move(ticks) : MonitorTicks(KitTick)) {}

std::string TimeMonitorItem::ToString() { return std::to_string(std::uint32_t(endTick - startTick)); }

void TimeMonitorItem::Feed(const std::string& text) {
    std::uint32_t tick = 0;
    if (startTick == 0) {
        if (ParseTick(text, tick)) startTick = tick;
    } else if (endTick == 0) {
        if (ParseTick(text, tick)) {
            endTick = tick;
            done = true;
        }
    }
}

bool TimeMonitorItem::IsDone() {
    if (!done && limit > 0) {
        const std::uint32_t now = ticks();
        if (std::uint32_t(now - startTick) > std::uint32_t(limit)) {
            done = true;
            endTick = now;
        }
    }
    return done;
}

MonitorRegistry::MonitorRegistry(MonitorTicks ticks) : ticks(ticks ? std::move(ticks) : MonitorTicks(KitTick)) {}

MonitorRegistry* MonitorRegistry::Instance() {
    static const std::unique_ptr<MonitorRegistry> registry =
        ChosenByCounter(PerformanceCounter()) ? std::make_unique<MonitorRegistry>() : nullptr;
    return registry.get();
}

std::uint32_t MonitorRegistry::Now() const { return ticks(); }

void MonitorRegistry::StartTimer(const std::string& id, const std::string& name, int limit) {
    if (items.count(id)) return;
    auto item = std::make_unique<TimeMonitorItem>(id, name, 0, 0, limit, ticks);
    item->Feed(std::to_string(Now()));
    items.emplace(id, std::move(item));
}

void MonitorRegistry::StopTimer(const std::string& id) {
    auto it = items.find(id);
    if (it != items.end()) it->second->Feed(std::to_string(Now()));
}

MonitorItem* MonitorRegistry::Find(const std::string& id) const {
    auto it = items.find(id);
    return it == items.end() ? nullptr : it->second.get();
}

}  // namespace qvbase

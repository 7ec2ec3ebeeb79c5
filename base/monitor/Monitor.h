#pragma once
// Sampling timing monitors: in about one process in twenty a registry exists, and code
// measures an operation by starting a timer item when it begins and stopping it when it
// ends. The measurements stay in memory. GUI thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace qvbase {

// The 32-bit millisecond tick the monitors read (the kit's tick unless a test gives another).
using MonitorTicks = std::function<std::uint32_t()>;

class MonitorItem {
public:
    MonitorItem(std::string id, std::string name) : id(std::move(id)), name(std::move(name)) {}
    virtual ~MonitorItem() = default;

    virtual std::string ToString() = 0;
    virtual void Feed(const std::string& text) = 0;
    virtual bool IsDone() { return done; }

    std::string id;
    std::string name;
    bool done = false;
};

// Fed twice with a tick count as decimal text: first the start, then the end. A positive
// limit ends the measurement once that many milliseconds have passed since the start.
class TimeMonitorItem : public MonitorItem {
public:
    TimeMonitorItem(std::string id, std::string name, std::uint32_t startTick, std::uint32_t endTick, int limit,
                    MonitorTicks ticks = nullptr);

    std::string ToString() override;  // end minus start, in decimal
    void Feed(const std::string& text) override;
    bool IsDone() override;

    std::uint32_t startTick;  // 0: not set
    std::uint32_t endTick;    // 0: not set
    int limit;

private:
    MonitorTicks ticks;
};

class MonitorRegistry {
public:
    explicit MonitorRegistry(MonitorTicks ticks = nullptr);
    MonitorRegistry(const MonitorRegistry&) = delete;
    MonitorRegistry& operator=(const MonitorRegistry&) = delete;

    // The process's registry, or null in the processes that measure nothing. Decided once.
    static MonitorRegistry* Instance();
    // The decision: a registry exists when the counter reading modulo 20 is 1.
    static bool ChosenByCounter(std::uint64_t counter) { return counter % 20 == 1; }

    // Creates a timer item for a new id and feeds it the current tick; an existing id is left alone.
    void StartTimer(const std::string& id, const std::string& name, int limit);
    // Feeds the current tick to the item of this id, when there is one.
    void StopTimer(const std::string& id);

    MonitorItem* Find(const std::string& id) const;
    int GetCount() const { return int(items.size()); }

private:
    std::uint32_t Now() const;

    MonitorTicks ticks;
    std::map<std::string, std::unique_ptr<MonitorItem>> items;
};

}  // namespace qvbase

#pragma once
// Fires the user's reminders: keeps a copy of the earliest one of the user's own games, checks
// the clock once a second and, when that reminder is at least one second overdue, removes it
// from the store and announces it. At most one reminder fires per tick, so reminders that are
// due together (or that a clock change made overdue at once) follow one another a second apart.
// A store belongs to one lobby process at a time (the user id's lock), so firing needs no
// record shared between processes: a fired reminder leaves the store before it is announced.

#include <functional>
#include <optional>
#include <string>

#include "kit/core/Time.h"
#include "lobby/apps/AppTimer.h"
#include "sigslot/sigslot.h"

namespace lobby {

class DataManager;

class AppTimerManager : public sigslot::has_slots<sigslot::single_threaded> {
public:
    static constexpr int kTickMs = 1000;
    // A difference from the previous tick beyond this many seconds (either way) is a clock change.
    static constexpr kit::int64 kClockJumpSeconds = 60;

    // Once for each fired reminder, with a copy of it.
    sigslot::signal1<const AppTimer&, sigslot::single_threaded> SignalFired;

    // A null store never fires anything. Starts the one-second tick at once.
    explicit AppTimerManager(DataManager* store);
    ~AppTimerManager() override;
    AppTimerManager(const AppTimerManager&) = delete;
    AppTimerManager& operator=(const AppTimerManager&) = delete;

    // The local wall clock (the system's by default).
    void SetClock(std::function<kit::Time()> clock) { now = std::move(clock); }

    // One check of the clock; the time callback runs it every second.
    void Tick();

    // The earliest reminder found, or null.
    const AppTimer* Next() const { return next ? &*next : nullptr; }

    void OnTimerAdded(const AppTimer& timer);
    void OnTimerRemoved(const AppTimer& timer);

private:
    void FindNext();
    bool IsMyGame(int appid) const;
    void Take(const AppTimer& timer);

    std::function<kit::Time()> now;
    kit::Time lastCheck;  // Null until the first tick
    std::optional<AppTimer> next;
    DataManager* store;
};

// The due time of a reminder set at `now` to go off after hours and minutes: the wall-clock
// reading that many seconds later.
kit::Time ReminderDueTime(const kit::Time& now, int hours, int minutes);

}  // namespace lobby

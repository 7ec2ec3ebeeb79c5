#include "lobby/reminders/AppTimerManager.h"

#include <algorithm>
#include <cstdlib>

#include "kit/core/TimeCallback.h"
#include "lobby/store/DataManager.h"

namespace lobby {

AppTimerManager::AppTimerManager(DataManager* store)
    : now([] { return kit::GetSysTime(); }), store(store) {
    if (store) {
        store->SignalTimerAdded.connect(this, &AppTimerManager::OnTimerAdded);
        store->SignalTimerRemoved.connect(this, &AppTimerManager::OnTimerRemoved);
    }
    FindNext();
    kit::SetTimeCallback(-kTickMs, [this] { Tick(); }, this);
}

AppTimerManager::~AppTimerManager() { kit::KillTimeCallback(this); }

bool AppTimerManager::IsMyGame(int appid) const {
    return std::any_of(store->apps.begin(), store->apps.end(), [appid](const AppItem& app) { return app.id == appid; });
}

void AppTimerManager::Take(const AppTimer& timer) {
    if (!next || timer.time < next->time) next = timer;
}

// Scans the user's own games in list order, each game's reminders in the order they were
// added. `next` is not cleared first: an earlier one found before stays.
void AppTimerManager::FindNext() {
    if (!store) return;
    for (const AppItem& app : store->apps) {
        const std::vector<AppTimer>* timers = store->FindAppTimers(app.id);
        if (!timers) continue;
        for (const AppTimer& timer : *timers) Take(timer);
    }
}

// Only reminders of the user's own games can fire; any other stays in the store, as the scan
// would leave it.
void AppTimerManager::OnTimerAdded(const AppTimer& timer) {
    if (store && IsMyGame(timer.appid)) Take(timer);
}

void AppTimerManager::OnTimerRemoved(const AppTimer& timer) {
    if (!next || next->time != timer.time) return;
    next.reset();
    FindNext();
}

void AppTimerManager::Tick() {
    kit::ReadTimeZone();  // a zone changed while the lobby runs moves the wall clock now
    kit::Time current = now();
    if (kit::IsNull(lastCheck) || std::llabs(current - lastCheck) > kClockJumpSeconds) FindNext();
    if (next && current - next->time >= 1) {
        AppTimer due = *next;
        // The store's removal notice drops `next` and finds the following one.
        if (store) store->RemoveAppTimer(due);
        SignalFired(due);
    }
    lastCheck = current;
}

kit::Time ReminderDueTime(const kit::Time& now, int hours, int minutes) {
    return now + (kit::int64(hours) * 3600 + kit::int64(minutes) * 60);
}

}  // namespace lobby

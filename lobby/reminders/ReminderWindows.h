#pragma once
// The client's side of reminders, for one logged-in user: the reminder manager (made once the
// first catalogue answer is in the store), the set-reminder window and the view-reminders window
// (at most one of each), and the expired-reminder marks. The client owns one for the session,
// forwards its ReminderHost operations for reminders here and connects SignalFired to its
// reminder pop-up.
#include <functional>
#include <memory>

#include "kit/core/Ptr.h"
#include "kit/core/Time.h"
#include "lobby/apps/AppTimer.h"
#include "sigslot/sigslot.h"

namespace lobby {

class AppTimerManager;
class AppsTimerWnd;
class DataManager;
class ReminderHost;
class SetTimerWindow;

class ReminderWindows : public sigslot::has_slots<sigslot::single_threaded> {
public:
    // Once for each reminder that fires.
    sigslot::signal1<const AppTimer&, sigslot::single_threaded> SignalFired;

    // store: the user's store (may be null: then no window lists anything and nothing fires);
    // host: the client, which the windows' links call.
    ReminderWindows(DataManager* store, ReminderHost* host);
    // Closes the windows and stops the manager.
    ~ReminderWindows() override;
    ReminderWindows(const ReminderWindows&) = delete;
    ReminderWindows& operator=(const ReminderWindows&) = delete;

    // Makes the reminder manager unless it runs; its firings reach SignalFired.
    AppTimerManager& StartManager();
    AppTimerManager* Manager() const { return manager.get(); }

    // Replaces an open set-reminder window by one for the game (a game missing from the user's
    // games gets a record with its id and empty texts), centred at its standard size, and
    // counts "app_timer-" and the id.
    void OpenAppTimer(int appid);
    // Replaces an open view-reminders window by a new one, centred at its standard size.
    void OpenAppsTimerWnd();
    // Records (on) or clears (off) the game's expired marks; an open view-reminders window
    // follows when the game is one of the user's games.
    void OnAppTimerMark(int appid, bool on);

    SetTimerWindow* GetSetTimerWindow() const { return setTimer.Get(); }
    AppsTimerWnd* GetAppsTimerWnd() const { return appsTimer.Get(); }

    // The local wall clock of the manager and the set-reminder windows (the system's by default).
    void SetClock(std::function<kit::Time()> clock);

private:
    void OnFired(const AppTimer& timer) { SignalFired(timer); }
    template <class W>
    static void Discard(kit::Ptr<W>& window);

    DataManager* store;
    ReminderHost* host;
    std::unique_ptr<AppTimerManager> manager;
    kit::Ptr<SetTimerWindow> setTimer;
    kit::Ptr<AppsTimerWnd> appsTimer;
    std::function<kit::Time()> clock;
};

}  // namespace lobby

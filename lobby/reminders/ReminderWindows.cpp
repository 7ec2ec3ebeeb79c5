#include "lobby/reminders/ReminderWindows.h"

#include "lobby/reminders/AppTimerManager.h"
#include "lobby/reminders/AppsTimerWnd.h"
#include "lobby/reminders/ReminderClock.h"
#include "lobby/reminders/SetTimerWindow.h"
#include "lobby/stat/LobbyStatToolWithTime.h"
#include "lobby/store/DataManager.h"

namespace lobby {

ReminderWindows::ReminderWindows(DataManager* store, ReminderHost* host)
    : store(store), host(host), clock(ReminderClockFromSettings()) {}

ReminderWindows::~ReminderWindows() {
    delete setTimer.Get();
    delete appsTimer.Get();
}

// A window closes from its own buttons: it goes once the event loop is back.
template <class W>
void ReminderWindows::Discard(kit::Ptr<W>& window) {
    if (W* w = window.Get()) {
        w->Close();
        w->DeleteLater();
    }
    window = nullptr;
}

AppTimerManager& ReminderWindows::StartManager() {
    if (!manager) {
        manager = std::make_unique<AppTimerManager>(store);
        if (clock) manager->SetClock(clock);
        manager->SignalFired.connect(this, &ReminderWindows::OnFired);
    }
    return *manager;
}

void ReminderWindows::SetClock(std::function<kit::Time()> c) {
    clock = std::move(c);
    if (manager) manager->SetClock(clock);
}

void ReminderWindows::OpenAppTimer(int appid) {
    Discard(setTimer);
    AppItem game;
    game.id = appid;
    if (store)
        if (const AppItem* app = store->FindApp(appid)) game = *app;
    auto* window = new SetTimerWindow(game, store, host);
    if (clock) window->SetClock(clock);
    window->WhenClose = [this, window] {
        if (setTimer.Get() == window) Discard(setTimer);
    };
    setTimer = window;
    window->SetRect(0, 0, SetTimerWindow::kWidth, SetTimerWindow::kHeight);
    window->CenterScreen();
    window->Open();
    statTool.AddEvent("app_timer-" + std::to_string(appid), 1);
}

void ReminderWindows::OpenAppsTimerWnd() {
    Discard(appsTimer);
    auto* window = new AppsTimerWnd(store, host);
    window->WhenClose = [this, window] {
        if (appsTimer.Get() == window) Discard(appsTimer);
    };
    appsTimer = window;
    window->SetRect(0, 0, AppsTimerWnd::kWidth, AppsTimerWnd::kHeight);
    window->CenterScreen();
    window->Open();
}

void ReminderWindows::OnAppTimerMark(int appid, bool on) {
    if (!store) return;
    store->SetReminderMark(appid, on);
    AppsTimerWnd* window = appsTimer.Get();
    const AppItem* app = store->FindApp(appid);
    if (!window || !app) return;
    if (on) window->OnTimerAdded(*app);
    else window->OnTimerRemoved(*app);
}

}  // namespace lobby

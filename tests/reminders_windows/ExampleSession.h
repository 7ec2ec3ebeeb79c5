#pragma once
// A user's reminders as the lobby runs them, without the rest of the lobby: the built-in skin,
// a store of demo games in a private configuration folder, the reminder manager on the real clock, and a client
// that opens the reminder windows and shows each fired reminder in a prompt.
#include <memory>
#include <string>

#include "lobby/reminders/ReminderHost.h"
#include "lobby/reminders/ReminderWindows.h"
#include "lobby/store/DataManager.h"

namespace lobby::example {

class ExampleSession : public ReminderHost, public sigslot::has_slots<sigslot::single_threaded> {
public:
    // configDir: where the store file goes (it becomes "run.config-dir").
    explicit ExampleSession(const std::string& configDir);
    ~ExampleSession() override;

    void OpenAppTimer(int appid) override { windows->OpenAppTimer(appid); }
    void OpenAppsTimerWnd() override { windows->OpenAppsTimerWnd(); }
    void OpenUrl(const std::string& url, int kind, int flag) override { lastUrl = url; }
    void OnAppTimerMark(int appid, bool on) override { windows->OnAppTimerMark(appid, on); }

    // "您设置的提醒时间%d时%d分已到!" and the text of a fired reminder.
    static std::string FiredMessage(const AppTimer& timer);

    std::unique_ptr<DataManager> store;
    std::unique_ptr<ReminderWindows> windows;
    std::string lastUrl;
    // How a fired reminder is shown (a prompt by default: tests replace it).
    std::function<void(const AppTimer&)> showFired;

private:
    void OnFired(const AppTimer& timer);
};

}  // namespace lobby::example

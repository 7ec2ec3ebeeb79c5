#pragma once
// What the reminder windows ask of the client: the operations their links and buttons run.
#include <string>

namespace lobby {

class ReminderHost {
public:
    virtual ~ReminderHost() = default;
    // Opens the set-reminder window for a game.
    virtual void OpenAppTimer(int appid) = 0;
    // Opens the window listing every reminder.
    virtual void OpenAppsTimerWnd() = 0;
    // Shows an address (kind 0, flag 0: a game tab).
    virtual void OpenUrl(const std::string& url, int kind, int flag) = 0;
    // Adds (on) or clears (off) the game's expired-reminder marks.
    virtual void OnAppTimerMark(int appid, bool on) = 0;
};

}  // namespace lobby

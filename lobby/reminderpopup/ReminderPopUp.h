#pragma once
// The client's side of the reminder pop-up: the first reminder that falls due opens a pop-up in
// the bottom-right corner of the work area; the following ones become its further pages while
// it is open. The pop-up is deleted when it has closed.
#include <functional>
#include <memory>

#include "kit/core/Ptr.h"
#include "lobby/apps/AppItem.h"
#include "lobby/apps/AppTimer.h"
#include "lobby/reminderpopup/TipWindow.h"

namespace lobby {

// "您设置的提醒时间%d时%d分已到!" with the due hour and minute.
std::string ReminderDueText(const kit::Time& due);
// The due time as "%02d-%02d %02d:%02d" (month, day, hour, minute).
std::string ReminderTimeText(const kit::Time& due);

class ReminderPopUp {
public:
    ReminderPopUp() = default;
    ~ReminderPopUp();
    ReminderPopUp(const ReminderPopUp&) = delete;
    ReminderPopUp& operator=(const ReminderPopUp&) = delete;

    // Shows a reminder of the game (a game of the user's list).
    void Show(const AppTimer& timer, const AppItem& game);
    // The open pop-up, or null.
    TipWindow* Get() const { return window.get(); }

    std::function<void(int appId)> join;              // the client's OpenApp
    std::function<void(int appId, bool on)> dismiss;  // the client's OnAppTimerMark
    // The pop-up closed: the client's OnTipWindowClosed, which deletes it. Without one the
    // pop-up deletes itself.
    std::function<void()> closed;

    // Deletes the open pop-up once the event loop is back (it may be in its own Close).
    void DeleteWindow();

private:

    std::unique_ptr<TipWindow> window;
};

}  // namespace lobby

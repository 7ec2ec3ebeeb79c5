#pragma once
// What a game tab's toolbar asks of the main window: the batch add-friend window with its
// message window (the interval between batches and the daily limit), the reminder of the tab's
// game, the repair window and the desktop shortcut with its result prompt. Each window is held
// at most once, deleted with the actions, and shown and hidden with the main window. GUI
// thread only.
#include <cstdint>
#include <functional>
#include <string>

#include "kit/core/Ptr.h"
#include "kit/core/String.h"
#include "lobby/friends/userlist.h"
#include "lobby/repair/FixGameWnd.h"
#include "lobby/shortcut/AsyncShortCut.h"

namespace ctrls {
class BrowserCtrl;
class ModelessPrompt;
}  // namespace ctrls
namespace kit {
class Ctrl;
}

namespace lobby {

// What the actions ask of the application controller.
class TabActionsClient : public FixGameClient, public AddFriendClient {
public:
    virtual kit::String GetCookieText() = 0;
    // The shortest time between two batches of friend requests; 0 or less: none.
    virtual std::int64_t GetFriendInterval() = 0;
    virtual void OpenAppTimer(int appId) = 0;
    virtual void OpenAppsTimerWnd() = 0;
};

// A game tab as the actions read it.
struct GameTab {
    ctrls::BrowserCtrl* page = nullptr;  // its page view
    kit::Ctrl* owner = nullptr;          // its top-level window
    kit::String title;
    // Its document address; read again by the repair window while the page lives.
    std::function<std::string()> currentUrl;
};

class TabActions {
public:
    static constexpr char kShortcutDone[] = "已成功保存游戏到桌面！";
    static constexpr char kShortcutFailed[] = "创建快捷方式失败！";

    explicit TabActions(TabActionsClient* client);
    ~TabActions();
    TabActions(const TabActions&) = delete;
    TabActions& operator=(const TabActions&) = delete;

    void OnAddFriend(const GameTab& tab);
    void OnAddFriendResult(const kit::String& text);
    void OnAddFriendMsgClosed();
    void OnAddFriendWndClosed();
    void OnFriendBatchSent();
    // Switching tabs closes the message window.
    void CloseFriendMessage();

    void OnGameTimer(const GameTab& tab);
    void OpenRepairWindow(const GameTab& tab);

    void CreateDesktopShortcut(const GameTab& tab);
    void OnShortcutDone(bool succeeded, kit::Ctrl* owner);

    // Shows or hides the message window, the batch window, the repair window and the shortcut
    // prompt, those that exist.
    void ShowSecondaryWindows(bool show);

    // The launcher's program: the running lobby ("run.app").
    static std::string LobbyTarget();

    kit::Ptr<userlist> addFriendWnd;
    kit::Ptr<tipwnd> addFriendMsgWnd;
    kit::Ptr<FixGameWnd> repairWnd;
    kit::Ptr<ctrls::ModelessPrompt> shortcutPrompt;
    AsyncShortCut shortcutJobs;
    // The tick of the last batch sent; 0 before the first.
    kit::dword lastBatchTick = 0;

private:
    void ShowFriendMessage(tipwnd* window);
    void DeleteFriendMessage();

    TabActionsClient* client;
};

}  // namespace lobby

#include "lobby/tabactions/TabActions.h"

#include "base/config/Config.h"
#include "base/config/SettingKeys.h"
#include "base/shell/ShellLink.h"
#include "ctrls/prompt/ModelessPrompt.h"
#include "kit/core/TimeCallback.h"
#include "kit/ctrl/Ctrl.h"
#include "lobby/stat/LobbyStatToolWithTime.h"
#include "lobby/store/DataManager.h"
#include "skin/loader/SkinDataLoader.h"

namespace lobby {
namespace {

constexpr int kShortcutTextWidth = 258;
constexpr int kShortcutOffset = 20;

kit::Image SkinImage(const char* name) {
    skin::SkinDataLoader* loader = skin::GetSkinLoader();
    return loader ? loader->GetImage(name) : kit::Image();
}

// Places an open or unopened window at size in the middle of the work area.
void CenterAt(kit::Ctrl& window, kit::Size size) {
    kit::Point c = kit::GetWorkArea().CenterPoint();
    window.SetRect(c.x - size.cx / 2, c.y - size.cy / 2, size.cx, size.cy);
}

template <class T>
void DeleteWindow(kit::Ptr<T>& window) {
    if (!window) return;
    window->Close();
    window->DeleteLater();
    window = nullptr;
}

// The tab's catalogue game: the game list first, then the groups; none without a store.
AppItem* FindGame(DataManager* store, const std::string& url, const std::string& site, bool groupsToo) {
    if (!store) return nullptr;
    if (AppItem* game = store->FindAppByUrl(url, site)) return game;
    return groupsToo ? store->FindGroupAppByUrl(url, site) : nullptr;
}

std::string UrlOf(const GameTab& tab) { return tab.currentUrl ? tab.currentUrl() : std::string(); }

}  // namespace

TabActions::TabActions(TabActionsClient* client) : client(client) {}

TabActions::~TabActions() {
    kit::KillTimeCallback(this);
    delete addFriendMsgWnd.Get();
    delete addFriendWnd.Get();
    delete repairWnd.Get();
    delete shortcutPrompt.Get();
}

void TabActions::OnAddFriend(const GameTab& tab) {
    DataManager* store = client->GetStore();
    if (addFriendWnd) {
        if (!store) return;
        addFriendWnd->Show();
        const std::string url = UrlOf(tab);
        const kit::String cookies = client->GetCookieText();
        if (addFriendWnd->GetCookies() != cookies || addFriendWnd->GetGameKey() != url)
            addFriendWnd->Reload(store, client, cookies, url, tab.title);
        return;
    }
    if (!store) return;
    const std::int64_t interval = client->GetFriendInterval();
    const kit::dword elapsed = kit::GetTickCount() - lastBatchTick;
    if (lastBatchTick != 0 && interval > 0 && elapsed <= interval) {
        if (addFriendMsgWnd) {
            CenterAt(*addFriendMsgWnd, addFriendMsgWnd->GetStdSize());
            return;
        }
        ShowFriendMessage(new tipwnd(int(interval), int(interval - elapsed)));
        return;
    }
    if (!store->CanSendFriendRequests()) {
        DeleteFriendMessage();
        ShowFriendMessage(new tipwnd(kit::String(userlist::kDailyLimitText)));
        return;
    }
    auto* window = new userlist(client, store, client->GetCookieText(), UrlOf(tab), tab.title);
    addFriendWnd = window;
    CenterAt(*window, window->GetStdSize());
    window->WhenClosed = [this] { OnAddFriendWndClosed(); };
    window->WhenBatchSent = [this] { OnFriendBatchSent(); };
    window->WhenMessage = [this](kit::String text) {
        kit::PostCallback([this, text] { OnAddFriendResult(text); }, this);
    };
    window->Open();
}

void TabActions::OnAddFriendResult(const kit::String& text) {
    // After a failed batch the hidden window stays, so the user can send again.
    if (text != userlist::kFailedText) DeleteWindow(addFriendWnd);
    DeleteFriendMessage();
    ShowFriendMessage(new tipwnd(text));
}

void TabActions::OnAddFriendMsgClosed() {
    DeleteFriendMessage();
    if (addFriendWnd) addFriendWnd->Show();
}

void TabActions::OnAddFriendWndClosed() { DeleteWindow(addFriendWnd); }

void TabActions::OnFriendBatchSent() { lastBatchTick = kit::GetTickCount(); }

void TabActions::CloseFriendMessage() { DeleteFriendMessage(); }

void TabActions::ShowFriendMessage(tipwnd* window) {
    addFriendMsgWnd = window;
    window->WhenClosed = [this] { OnAddFriendMsgClosed(); };
    CenterAt(*window, window->GetStdSize());
    window->Open();
}

void TabActions::DeleteFriendMessage() { DeleteWindow(addFriendMsgWnd); }

void TabActions::OnGameTimer(const GameTab& tab) {
    DataManager* store = client->GetStore();
    if (!store) return;
    if (AppItem* game = FindGame(store, UrlOf(tab), client->GetSiteDomain(), false))
        client->OpenAppTimer(game->id);
    else
        client->OpenAppsTimerWnd();
    statTool.AddEvent("game_timer", 1);
}

void TabActions::OpenRepairWindow(const GameTab& tab) {
    DeleteWindow(repairWnd);
    auto* window = new FixGameWnd(client, tab.page, tab.currentUrl);
    repairWnd = window;
    CenterAt(*window, window->GetStdSize());
    if (tab.owner)
        window->Open(tab.owner);
    else
        window->Open();
}

std::string TabActions::LobbyTarget() {
    return qvbase::Config::Instance().Read(qvbase::kRunApp);
}

void TabActions::CreateDesktopShortcut(const GameTab& tab) {
    AppItem* game = FindGame(client->GetStore(), UrlOf(tab), client->GetSiteDomain(), true);
    const std::string link = GameShortcutPath(qvbase::GetDesktopFolder(), std::string(tab.title));
    const std::string arguments = game ? "/url=" + game->url : std::string();
    const std::string icon = game ? game->logo75 : std::string();
    kit::Ptr<kit::Ctrl> owner = tab.owner;
    shortcutJobs.Create(link, LobbyTarget(), arguments, icon,
                        [this, owner](bool ok) { OnShortcutDone(ok, owner.Get()); });
}

void TabActions::OnShortcutDone(bool succeeded, kit::Ctrl* owner) {
    if (shortcutPrompt) {
        shortcutPrompt->WhenClose();  // closes and deletes it
        shortcutPrompt = nullptr;
    }
    auto* prompt = new ctrls::ModelessPrompt;
    shortcutPrompt = prompt;
    prompt->SetWidth(kShortcutTextWidth);
    prompt->SetContentOffsets(kit::Point(kShortcutOffset, kShortcutOffset), kit::Point(kShortcutOffset, kShortcutOffset));
    prompt->SetDisableOwner(false);
    prompt->Popup(owner, "提示", succeeded ? kShortcutDone : kShortcutFailed, SkinImage("shortcut_img"), {}, "确定",
                  [this] { shortcutPrompt = nullptr; });
    if (!succeeded) statTool.AddEvent("tab_shortcut_failed", 1);
}

void TabActions::ShowSecondaryWindows(bool show) {
    if (addFriendMsgWnd) addFriendMsgWnd->Show(show);
    if (addFriendWnd) addFriendWnd->Show(show);
    if (repairWnd) repairWnd->Show(show);
    if (shortcutPrompt) shortcutPrompt->Show(show);
}

}  // namespace lobby

#pragma once
// The batch add-friend window: up to ten players of the game in the active tab as selectable
// tiles, and one friend request to every selected player. It keeps the feature's rules: at most
// 100 requests a day, no player offered again within a day of being asked, and from the 41st
// request of a day on a verification code before every batch. The owner (the main window)
// enforces the interval between batches and shows the window's outcome texts.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ctrls/ncwindow/NcWindow.h"
#include "ctrls/text/StaticText.h"
#include "kit/ctrls/Button.h"
#include "lobby/friends/FriendPanels.h"
#include "lobby/friends/usersel.h"
#include "lobby/gameservice/Friendlistdownload.h"
#include "lobby/gameservice/SecurityCode.h"
#include "sigslot/sigslot.h"

namespace lobby {

class DataManager;

// What the window asks of the application controller.
class AddFriendClient {
public:
    virtual ~AddFriendClient() = default;
    // The site's addresses the window's requests go to.
    virtual const SiteMap& Sites() const = 0;
    // The sign-on transfer link of an address of the site.
    virtual std::string MakeTransferUrl(const std::string& url) = 0;
};

// How the window's requests go out; tests answer them by hand.
struct FriendRequestSender {
    std::function<void(Friendlistdownload&)> requestPlayers;
    std::function<void(Friendlistdownload&, const kit::String& accepters)> apply;
    std::function<void(SecurityCode&)> check;
    static FriendRequestSender& Instance();  // the network's unless a test replaced them
};

class userlist : public ctrls::NcWindow, public sigslot::has_slots<sigslot::single_threaded> {
public:
    static constexpr int kWidth = 402;
    static constexpr int kTallHeight = 302;
    static constexpr int kShortHeight = 220;
    static constexpr int kMaxTiles = 10;
    static constexpr int kDailyLimit = 100;
    static constexpr int kCodeFrom = 41;
    static constexpr char kNoPlayers[] = "暂无符合要求用户，请稍后再试";
    static constexpr char kDailyLimitText[] = "每日最多发送100条好友请求，请明天再试";
    static constexpr char kSentText[] = "好友申请已成功发送。";
    static constexpr char kFailedText[] = "好友申请发送失败。";

    userlist(AddFriendClient* client, DataManager* store, const kit::String& cookies, const kit::String& gameKey,
             const kit::String& gameName);
    ~userlist() override;

    kit::Size GetStdSize() const override { return kit::Size(kWidth, kTallHeight); }

    void Reload(DataManager* store, AddFriendClient* client, const kit::String& cookies, const kit::String& gameKey,
                const kit::String& gameName);

    void OnPlayersReady();
    void OnPlayersFailed();
    void OnRetry();
    void OnChangeBatch();
    void ShowNextBatch();
    void OnSend();
    void OnCheckCode();
    void OnClose();

    kit::Callback WhenClosed;
    kit::Callback WhenBatchSent;
    kit::Callback1<kit::String> WhenMessage;
    // Asks the user to select someone (a modal prompt by default).
    std::function<void()> warnNoneSelected;

    kit::Button addButton;
    FriendLink changeLink;
    int shownCount = 0;
    std::vector<std::unique_ptr<usersel>> tiles;
    std::vector<std::unique_ptr<ctrls::StaticText>> nameLabels;
    WaitDownload_panel waitPanel;
    Fail_panel failPanel;
    SecurityCode_panel codePanel;
    int cursor = 0;
    ctrls::StaticText titleLabel;

    Friendlistdownload* GetPlayersRequest() const { return playersRequest.get(); }
    SecurityCode* GetCodeCheck() const { return codeCheck.get(); }
    const kit::String& GetCookies() const { return cookies; }
    const kit::String& GetGameKey() const { return gameKey; }
    const kit::String& GetUid() const { return uid; }

private:
    void SetTexts(const kit::String& cookieText, const kit::String& key, const kit::String& name);
    void StartPlayersRequest();
    void ClearTiles();
    void AddTile(const PlayerInfo& player);
    void SetHeight(int cy);
    void HideWith(const char* message);
    void OnApplied(bool accepted);
    void OnCodeAccepted();
    void OnCodeRefused();

    DataManager* store;
    std::unique_ptr<Friendlistdownload> playersRequest;
    std::unique_ptr<SecurityCode> codeCheck;
    kit::String cookies;
    kit::String gameKey;
    kit::String uid;
    kit::String gameName;
    AddFriendClient* client;
};

// The batch window's message window: the interval between batches, or a given text.
class tipwnd : public ctrls::NcWindow, public sigslot::has_slots<sigslot::single_threaded> {
public:
    static constexpr int kWidth = 333;
    static constexpr int kHeight = 132;

    tipwnd(int intervalMs, int remainingMs);
    explicit tipwnd(const kit::String& message);

    kit::Size GetStdSize() const override { return kit::Size(kWidth, kHeight); }

    // "您发送的过于频繁，每次发送请求需间隔%d分钟，\n\n请%d分钟之后再试。" in whole minutes.
    static std::string IntervalText(int intervalMs, int remainingMs);

    kit::Callback WhenClosed;
    kit::StaticText text;
    kit::Button okButton;

private:
    void Build(const kit::String& message);
    void OnOk();
};

}  // namespace lobby

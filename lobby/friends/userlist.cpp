#include "lobby/friends/userlist.h"

#include <cstdio>

#include "base/config/Config.h"
#include "base/config/SettingKeys.h"
#include "ctrls/prompt/Prompt.h"
#include "ctrls/prompt/PromptSkin.h"
#include "kit/ctrls/Align.h"
#include "lobby/profile/EllipsizeText.h"
#include "lobby/stat/LobbyStatToolWithTime.h"
#include "lobby/store/DataManager.h"
#include "skin/loader/ImageLists.h"
#include "tavlin/weblogin/CookieText.h"

namespace lobby {
namespace {

constexpr int kNameBytes = 8;

std::string ProfileUrl(const std::string& playerId) {
    std::string host = qvbase::Config::Instance().Read(qvbase::kMainHost);
    if (host.back() != '/') host += '/';
    return host + "profile.do?id=" + tavlin::UrlEncode(playerId);
}

}  // namespace

FriendRequestSender& FriendRequestSender::Instance() {
    static FriendRequestSender sender{
        [](Friendlistdownload& r) { r.Request(); },
        [](Friendlistdownload& r, const kit::String& accepters) { r.Apply(accepters); },
        [](SecurityCode& c) { c.Check(); },
    };
    return sender;
}

userlist::userlist(AddFriendClient* client, DataManager* store, const kit::String& cookies, const kit::String& gameKey,
                   const kit::String& gameName)
    : store(store), client(client) {
    ctrls::BindFrameWindow(*this, "window_addfriend");
    TopMost(true);
    ToolWindow();
    MaximizeBox(false);
    MinimizeBox(false);
    SetCaption("批量加好友");
    Title("批量加好友");
    SetRect(0, 0, kWidth, kTallHeight);
    Add(titleLabel.LeftPos(23, 280).TopPos(38, 16));
    Add(changeLink.RightPos(34, 50).TopPos(38, 16));
    changeLink.SetText("换一批");
    changeLink.Tip("换一批");
    Add(addButton.RightPos(150, 100).BottomPos(18, 30));
    ctrls::BindButton(addButton, "addfriend_button");
    addButton.Tip("加为好友");
    addButton.SetLabel("加为好友");
    Add(waitPanel.LeftPos(0, kWidth).TopPos(60, 160));
    Add(failPanel.LeftPos(0, kWidth).TopPos(60, 160));
    Add(codePanel.LeftPos(0, kWidth).BottomPos(55, 45));

    addButton.WhenAction = [this] { OnSend(); };
    changeLink.WhenClick = [this] { OnChangeBatch(); };
    codePanel.WhenCodeComplete = [this] { OnCheckCode(); };
    failPanel.WhenRetry = [this] { OnRetry(); };
    WhenClose = [this] { OnClose(); };
    warnNoneSelected = [this] {
        ctrls::Prompt(this, "提示", skin::AppImgs::warn(), "请至少选择一个好友！", "确定");
    };

    SetTexts(cookies, gameKey, gameName);
    failPanel.Hide();
    codePanel.Hide();
    changeLink.Disable();
    addButton.Disable();
    StartPlayersRequest();
}

userlist::~userlist() { ClearTiles(); }

void userlist::SetTexts(const kit::String& cookieText, const kit::String& key, const kit::String& name) {
    cookies = cookieText;
    gameKey = key;
    gameName = name;
    uid = tavlin::GetCookieValue("id", std::string(cookies));
    codePanel.uid = uid;
    titleLabel.SetText(("他们也在玩【" + EllipsizeText(std::string(gameName), 9, true) + "】").c_str());
}

void userlist::StartPlayersRequest() {
    playersRequest = std::make_unique<Friendlistdownload>(client ? client->Sites() : SiteMap(), std::string(cookies), std::string(gameKey));
    playersRequest->SignalPlayersReady.connect(this, &userlist::OnPlayersReady);
    playersRequest->SignalFailed.connect(this, &userlist::OnPlayersFailed);
    playersRequest->WhenApplyTrue = [this] { OnApplied(true); };
    playersRequest->WhenApplyFalse = [this] { OnApplied(false); };
    if (auto& request = FriendRequestSender::Instance().requestPlayers) request(*playersRequest);
}

void userlist::ClearTiles() {
    shownCount = 0;
    tiles.clear();
    nameLabels.clear();
}

void userlist::SetHeight(int cy) {
    kit::Rect r = GetRect();
    SetRect(r.left, r.top, kWidth, cy);
}

void userlist::HideWith(const char* message) {
    Hide();
    WhenMessage(message);
}

void userlist::OnPlayersReady() {
    failPanel.Hide();
    waitPanel.Hide();
    addButton.Enable();
    changeLink.Enable();
    if (!store || !playersRequest) return;
    if (!playersRequest->players.empty()) {
        ShowNextBatch();
        return;
    }
    ClearTiles();
    HideWith(kNoPlayers);
}

void userlist::OnPlayersFailed() {
    waitPanel.Hide();
    failPanel.Show();
    SetHeight(kShortHeight);
    addButton.Disable();
}

void userlist::OnRetry() {
    playersRequest.reset();
    StartPlayersRequest();
    failPanel.Hide();
    waitPanel.Show();
    addButton.Disable();
}

void userlist::OnChangeBatch() {
    bool playersLeft = playersRequest && !playersRequest->players.empty();
    ClearTiles();
    if (playersLeft) {
        ShowNextBatch();
        return;
    }
    OnRetry();
}

void userlist::ShowNextBatch() {
    if (!store) return;
    if (!store->CanSendFriendRequests()) {
        HideWith(kDailyLimitText);
        return;
    }
    waitPanel.Hide();
    changeLink.Enable();
    addButton.Enable();
    std::vector<PlayerInfo> players = playersRequest ? playersRequest->players : std::vector<PlayerInfo>();
    int placed = 0;
    while (cursor < int(players.size()) && placed < kMaxTiles) {
        const PlayerInfo& p = players[cursor++];
        if (store->WasFriendRequestedRecently(p.playerid)) continue;
        AddTile(p);
        ++placed;
    }
    SetHeight(placed > 5 ? kTallHeight : kShortHeight);
    if (placed == 0) {
        ClearTiles();
        HideWith(kNoPlayers);
        return;
    }
    // The list is used up: the next "换一批" downloads a fresh one.
    if (cursor >= int(players.size())) {
        if (playersRequest) playersRequest->players.clear();
        cursor = 0;
    }
    if (store->GetTodayFriendRequestCount() >= kCodeFrom) {
        codePanel.Show();
        codePanel.NewImage();
        addButton.Disable();
    }
}

void userlist::AddTile(const PlayerInfo& player) {
    int n = ++shownCount;
    int x = n <= 5 ? 73 * n - 50 : 73 * n - 415;
    int top = n <= 5 ? 57 : 128;
    auto tile = std::make_unique<usersel>();
    auto label = std::make_unique<ctrls::StaticText>();
    if (client) tile->SetLink(client->MakeTransferUrl(ProfileUrl(player.playerid)).c_str());
    tile->Tip("点击进入Ta的主页");
    std::string shown = player.nickname.size() > kNameBytes ? EllipsizeText(player.nickname, 5, false) : player.nickname;
    label->SetText(shown.c_str());
    label->SetAlign(kit::ALIGN_RIGHT);
    label->Tip(player.nickname.c_str());
    Add(tile->LeftPos(x, 50).TopPos(top, 50));
    Add(label->LeftPos(x, 50).TopPos(top + 53, 15));
    if (player.headurl.empty()) {
        tile->SetPicture(skin::AppImgs::portrait_main(), player.playerid.c_str(), player.nickname.c_str());
    } else {
        tile->SetIds(player.playerid.c_str(), player.nickname.c_str());
        tile->SetImageUrl(player.headurl.c_str());
    }
    tiles.push_back(std::move(tile));
    nameLabels.push_back(std::move(label));
}

void userlist::OnSend() {
    statTool.AddEvent("push_add_frient", 1);
    std::vector<std::string> ids;
    for (const auto& tile : tiles)
        if (tile->IsSelected()) ids.push_back(std::string(tile->playerId));
    if (ids.empty()) {
        if (warnNoneSelected) warnNoneSelected();
        return;
    }
    if (!store) return;
    int count = store->GetTodayFriendRequestCount();
    int sent = 0;
    std::string accepters;
    for (const std::string& id : ids) {
        if (count >= kDailyLimit) break;
        store->MarkFriendRequested(id);
        ++count;
        ++sent;
        if (!accepters.empty()) accepters += "&accepter=";
        accepters += id;
        statTool.AddEvent("send_add_friend_request", 1);
    }
    WhenBatchSent();
    if (playersRequest)
        if (auto& apply = FriendRequestSender::Instance().apply) apply(*playersRequest, accepters.c_str());
    store->AddFriendRequestCount(sent);
    Hide();
}

void userlist::OnCheckCode() {
    codeCheck = std::make_unique<SecurityCode>(client ? client->Sites() : SiteMap(), codePanel.GetCode(), std::string(cookies));
    codeCheck->WhenSuccess = [this] { OnCodeAccepted(); };
    codeCheck->WhenWrongCode = [this] { OnCodeRefused(); };
    codeCheck->SignalFailed.connect(this, &userlist::OnCodeRefused);
    if (auto& check = FriendRequestSender::Instance().check) check(*codeCheck);
}

void userlist::OnCodeAccepted() {
    codePanel.resultIcon.SetImage(skin::AppImgs::Iml().Get("check_success"));
    addButton.Enable();
}

void userlist::OnCodeRefused() {
    codePanel.resultIcon.SetImage(skin::AppImgs::Iml().Get("check_error"));
    addButton.Disable();
    changeLink.Disable();
    codePanel.NewImage();
}

void userlist::OnApplied(bool accepted) { WhenMessage(accepted ? kSentText : kFailedText); }

void userlist::OnClose() {
    ClearTiles();
    Close();
    WhenClosed();
}

void userlist::Reload(DataManager* newStore, AddFriendClient* newClient, const kit::String& cookieText,
                      const kit::String& key, const kit::String& name) {
    store = newStore;
    client = newClient;
    SetTexts(cookieText, key, name);
    cursor = 0;
    ClearTiles();
    codeCheck.reset();
    playersRequest.reset();
    StartPlayersRequest();
}

tipwnd::tipwnd(int intervalMs, int remainingMs) {
    MaximizeBox(false);
    MinimizeBox(false);
    Build(IntervalText(intervalMs, remainingMs).c_str());
}

tipwnd::tipwnd(const kit::String& message) { Build(message); }

std::string tipwnd::IntervalText(int intervalMs, int remainingMs) {
    char text[160];
    std::snprintf(text, sizeof text, "您发送的过于频繁，每次发送请求需间隔%d分钟，\n\n请%d分钟之后再试。", intervalMs / 60000,
                  remainingMs / 60000);
    return text;
}

void tipwnd::Build(const kit::String& message) {
    ctrls::BindFrameWindow(*this, "tipmessage_window");
    TopMost(true);
    ToolWindow();
    SetCaption("提示");
    Title("提示");
    SetRect(0, 0, kWidth, kHeight);
    Add(text.HCenterPos(300).TopPos(51, 40));
    text.SetText(message).SetAlign(kit::ALIGN_RIGHT);
    Add(okButton.RightPos(11, 75).BottomPos(3, 20));
    ctrls::BindButton(okButton, "cfgwnd_button");
    okButton.SetLabel("确定");
    okButton.WhenAction = [this] { OnOk(); };
    WhenClose = [this] { OnOk(); };
}

void tipwnd::OnOk() {
    Close();
    WhenClosed();
}

}  // namespace lobby

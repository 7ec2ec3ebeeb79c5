#include "lobby/browser/Browser.h"

#include "base/config/Config.h"
#include "base/config/SettingKeys.h"
#include "kit/ctrls/Align.h"
#include "lobby/apps/AppItem.h"
#include "lobby/browser/GameTabClient.h"
#include "lobby/stat/LobbyStatToolWithTime.h"
#include "lobby/store/DataManager.h"
#include "skin/binding/SkinBinding.h"
#include "skin/controls/KitControls.h"
#include "skin/loader/ImageLists.h"

namespace lobby {
namespace {

constexpr char kHomeTitle[] = "首页";
constexpr char kPageEndedText[] = "页面已结束，点击“刷新”重新打开";

void Bind(kit::Button& b, const char* node, const char* tip) {
    skin::BindSkin<kit::Button>(b, node);
    b.Tip(tip);
}

void Count(const std::string& event) { statTool.AddEvent(event, 1); }

}  // namespace

Browser::Browser(GameTabClient* client, DataManager* store, bool isGameTab)
    : isGameTab(isGameTab), store(store), client(client) {
    tabIcon.SetImageSize(14, 14);
    tabIcon.mode = 0;
    // Presses on the header's icon and title belong to the tab header (select, drag).
    tabIcon.IgnoreMouse();
    titleLabel.IgnoreMouse();

    page.WhenCanGoBack = [this](bool on) { backButton.Enable(on); };
    page.WhenCanGoForward = [this](bool on) { forwardButton.Enable(on); };
    page.WhenNavigating = [this] { OnNavigating(); };
    page.WhenDocumentUrl = [this](kit::String url) { OnDocumentUrl(url); };
    page.WhenTitle = [this](kit::String text) { OnTitle(text); };
    page.WhenFavicon = [this](kit::String url) { OnFavicon(url); };
    page.WhenHostClosed = [this] { OnHostClosed(); };
    tabIcon.WhenLoaded = [this] { OnIconReady(); };

    endedPane.Color(kit::White());
    endedText.SetText(kPageEndedText).SetAlign(kit::ALIGN_CENTER).SetInk(kit::Gray());
    endedPane.Add(endedText.SizePos());
    endedPane.Hide();
    Add(endedPane);

    skin::BindSkin<kit::Button>(closeButton, "tab_close");
    Bind(homeButton, "bwr_home", "首页");
    Bind(backButton, "bwr_back", "后退");
    Bind(forwardButton, "bwr_forward", "前进");
    Bind(refreshButton, "bwr_reload", "刷新");
    Bind(fitButton, "bwr_fiton", "最适尺寸");
    SetPopped(false);
    bool muted = qvbase::Config::Instance().Read(qvbase::kSoundOff);
    Bind(soundButton, muted ? "bwr_soundoff" : "bwr_soundon", muted ? "恢复声音" : "一键静音");
    soundOn = !muted;
    Bind(timerButton, "bwr_timer", "定时器");
    Bind(repairButton, "bwr_fixgame", "游戏修复");
    Bind(shortcutButton, "bwr_shortcut", "创建快捷方式");
    Bind(friendButton, "friend_button", "批量加好友");
    friendButton.SetLabel("批量加好友");
    friendButton.SetImage(skin::AppImgs::addfriend());
    shortcutButton.Hide();

    backButton.WhenAction = [this] { OnBack(); };
    forwardButton.WhenAction = [this] { OnForward(); };
    refreshButton.WhenAction = [this] { OnRefresh(); };
    fitButton.WhenAction = [this] { OnFitSize(); };
    popButton.WhenAction = [this] { WhenPop(this); };
    timerButton.WhenAction = [this] { WhenTimer(this); };
    repairButton.WhenAction = [this] { OnFix(); };
    shortcutButton.WhenAction = [this] { OnShortcut(); };
    friendButton.WhenAction = [this] { WhenFriend(this); };
}

Browser::~Browser() = default;

void Browser::SetSound(bool on) {
    Bind(soundButton, on ? "bwr_soundon" : "bwr_soundoff", on ? "一键静音" : "恢复声音");
    soundOn = on;
    page.SetSoundOn(on);
}

void Browser::SetPopped(bool popped) {
    Bind(popButton, popped ? "bwr_to_restore" : "bwr_to_pop", popped ? "窗口恢复" : "窗口浮出");
    this->popped = popped;
}

void Browser::OnTabCount(int count) {
    if (popped) return;
    popButton.Enable(!(count == 1 && !isGameTab));
}

void Browser::EnablePageButtons(bool enable) {
    timerButton.Enable(enable);
    homeButton.Enable(enable);
    repairButton.Enable(enable);
}

void Browser::OnNavigating() {
    tabIcon.SetUrl(kit::String());
    tabIcon.SetImage(skin::AppImgs::navigateprogress());
    EnablePageButtons(false);
}

const AppItem* Browser::CatalogueGame() {
    if (!store || !client) return nullptr;
    return store->FindGroupAppByUrl(currentUrl, client->GetSiteDomain());
}

void Browser::OnDocumentUrl(kit::String url) {
    previousUrl = currentUrl;
    currentUrl = url;
    EnablePageButtons(true);
    const AppItem* game = CatalogueGame();
    shortcutButton.Show(game && !game->logo75.empty());
    std::string key = gameKey;
    bool isGame = FindGameKey(currentUrl, key, GameKeyHosts::FromSiteMap(client ? client->Sites() : SiteMap())) > 0;
    gameKey = key;
    friendButton.Show(isGame);
}

void Browser::OnTitle(kit::String text) {
    title = isGameTab ? kit::String(CleanTitle(text)) : kit::String(kHomeTitle);
    titleLabel.SetText(title);
    titleLabel.Tip(title);
    WhenTitle();
}

void Browser::OnFavicon(kit::String url) {
    if (isGameTab) {
        tabIcon.SetUrl(url);
    } else {
        tabIcon.SetUrl(kit::String());
        tabIcon.SetImage(skin::AppImgs::main_icon16());
    }
    WhenIcon();
}

void Browser::OnIconReady() { WhenIcon(); }

void Browser::OnHostClosed() {
    pageEnded = true;
    backButton.Disable();
    forwardButton.Disable();
    EnablePageButtons(false);
    endedPane.SetPos(page.GetPos());
    endedPane.Show();
    page.Hide();
    if (tabIcon.GetUrl().IsEmpty()) {  // no page icon: the loading mark would spin on
        tabIcon.SetImage(skin::AppImgs::main_icon16());
        WhenIcon();
    }
}

kit::String Browser::PageAddress() const {
    if (!currentUrl.IsEmpty()) return currentUrl;
    return transferUrl.IsEmpty() ? initialUrl : transferUrl;
}

bool Browser::StartPageAgain() {
    if (!pageEnded) return false;
    page.Show();
    if (!page.StartAgain(PageAddress())) {
        page.Hide();
        return false;
    }
    pageEnded = false;
    endedPane.Hide();
    return true;
}

void Browser::OnBack() {
    page.GoBack();
    Count("page_back");
}

void Browser::OnForward() {
    page.GoForward();
    Count("page_forward");
}

void Browser::OnRefresh() {
    if (pageEnded)
        StartPageAgain();
    else
        page.Reload();
    Count("page_refresh");
}

void Browser::OnFitSize() {
    Count("full_size");
    if (popped) {
        WhenFit(this);
    } else {
        page.QueryFlashSize();
    }
}

void Browser::OnFix() {
    Count("tab_fix");
    WhenFix(this);
}

void Browser::OnShortcut() {
    const AppItem* game = CatalogueGame();
    Count("tab_shortcut-" + (game ? std::to_string(game->id) : std::string("nogame")));
    WhenShortcut(this);
}

}  // namespace lobby

#include "lobby/mainwindow/MainWindow.h"

#include "base/config/Config.h"
#include "base/config/SettingKeys.h"
#include "ctrls/prompt/PromptSkin.h"
#include "ctrls/tabs/skin/TabsSkin.h"
#include "kit/draw/Font.h"
#include "lobby/browser/Browser.h"
#include "lobby/mainwindow/DndSnapshotWnd.h"
#include "lobby/mainwindow/MainWindowClient.h"
#include "lobby/mainwindow/WindowPlacement.h"
#include "lobby/store/DataManager.h"
#include "skin/binding/SkinBinding.h"
#include "skin/controls/KitControls.h"
#include "skin/loader/ImageLists.h"
#include "skin/loader/SkinDataLoader.h"
#include "sys/log/Logging.h"

namespace lobby {
namespace {

constexpr char kLoading[] = "加载中";
constexpr char kGuestName[] = "游客";

kit::Font BarFont() { return kit::Font().Height(12).Bold(); }

void BarText(kit::StaticText& label) {
    label.SetFont(BarFont());
    label.SetInk(kit::White());
}

kit::Image SkinImage(const char* name) { return skin::GetSkinLoader()->GetImage(name); }

}  // namespace

MainWindow::MainWindow(MainWindowClient* client)
    : poppedTabs(this), client(client), sites(client ? client->Sites() : SiteMap()) {
    portrait = std::make_unique<ctrls::AsyncImageCtrl>();
    userNameLabel = std::make_unique<kit::StaticText>();
    titleLabel = std::make_unique<kit::StaticText>();
    bossKeyButton = std::make_unique<kit::Button>();
    multiAccountButton = std::make_unique<kit::Button>();
    mainDropButton = std::make_unique<HandButton>();
    subDropButton = std::make_unique<HandButton>();
    quickRegButton = std::make_unique<kit::Button>();
    loginButton = std::make_unique<kit::Button>();
    tabs = std::make_unique<TabsCtrlSplitView>();
    snapshotWnd = std::make_unique<DndSnapshotWnd>(this);
    matchHosts = GameMatchHosts::FromSiteMap(sites);

    Icon(skin::AppImgs::main_icon32());
    MinimizeBox();
    MaximizeBox();
    Sizeable();
    ctrls::BindFrameWindow(*this, "window_app");
    skin::BindSkin<ctrls::TabsCtrl>(*tabs, "main_tabs_show_applist");

    Add(tabs->HSizePos(221, 5).VSizePos(40, 20));
    leftStrip.Color(kit::White());
    leftStrip.SetFrame(topFrameLeft);
    skin::BindSkin<kit::StaticRect>(topFrameLeft.strip, "top_frame_left");
    Add(leftStrip.LeftPos(5, 8).VSizePos(73, 20));
    Add(searchPanel.LeftPos(13, 208).VSizePos(73, 20));
    Add(titleLabel->LeftPos(35, 100).TopPos(5, 20));
    portrait->SetImageSize(35, 35);
    portrait->mode = ctrls::AsyncImageCtrl::PORTRAIT;
    Add(portrait->LeftPos(0, 0).TopPos(0, 0));
    skin::BindSkin<kit::Button>(*mainDropButton, "header_main_drop_menu");
    skin::BindSkin<kit::Button>(*subDropButton, "header_sub_drop_menu");
    Add(mainDropButton->LeftPos(0, 0).TopPos(0, 0));
    Add(subDropButton->LeftPos(0, 0).TopPos(0, 0));
    BarText(*userNameLabel);
    userNameLabel->SetText(kLoading);
    Add(userNameLabel->LeftPos(0, 0).TopPos(0, 0));
    skin::BindSkin<kit::Button>(*bossKeyButton, "browser_hook");
    bossKeyButton->SetImage(SkinImage("main_booskey_icon")).SetLabel("老板键");
    Add(bossKeyButton->RightPos(113, 86).TopPos(41, 29));
    skin::BindSkin<kit::Button>(*multiAccountButton, "browser_changeuser");
    multiAccountButton->SetImage(SkinImage("main_changeuser_icon")).SetLabel("帐号多开");
    multiAccountButton->Tip("帐号多开");
    Add(multiAccountButton->RightPos(18, 88).TopPos(41, 29));
    skin::BindSkin<kit::Button>(feedbackButton, "feed_back_btn");
    feedbackButton.Tip("用户反馈");
    Add(feedbackButton.RightPos(142, 34).TopPos(0, 29));
    skin::BindSkin<kit::Button>(menuButton, "topmenu_btn");
    menuButton.Tip("菜单");
    Add(menuButton.RightPos(108, 34).TopPos(0, 29));
    skin::BindSkin<kit::Button>(appListToggle, "main_hidetoggle");
    Add(appListToggle.LeftPos(3, 10).TopPos(292, 79));
    skin::BindSkin<kit::Button>(*quickRegButton, "fastreg_button");
    quickRegButton->SetLabel("快速注册");
    skin::BindSkin<kit::Button>(*loginButton, "loginspec_button");
    loginButton->SetLabel("登录");

    searchPanel.WhenOpenApp = [this](int appId) {
        if (this->client) this->client->OpenApp(appId);
    };
    searchPanel.tree.WhenSetTimer = [this](int appId) {
        if (this->client) this->client->OpenAppTimer(appId);
    };
    tabs->WhenSelect = [this] { OnActiveTabChanged(); };
    tabs->WhenTabDrag = [this](ctrls::TabsBase::Tab* tab) { OnTabDragStart(tab); };
    quickRegButton->WhenAction = [this] {
        if (this->client) this->client->OpenRegistration();
    };
    loginButton->WhenAction = [this] {
        if (this->client) this->client->ShowMainWindowAndLogin();
    };
    multiAccountButton->WhenAction = [this] {
        if (this->client) this->client->RelaunchNonAutomatic();
    };
    bossKeyButton->WhenAction = [this] { WhenBossKey(); };
    mainDropButton->WhenAction = [this] { WhenSubDropMenu(); };
    subDropButton->WhenAction = [this] { WhenSubDropMenu(); };
    portrait->WhenClick << [this] { WhenSubDropMenu(); };
    feedbackButton.WhenAction = [this] { WhenFeedback(); };
    menuButton.WhenAction = [this] { WhenMainDropMenu(); };
    appListToggle.WhenAction = [this] { ToggleAppList(); };
    WhenClose = [this] {
        if (this->client) this->client->OnMainWindowClose();
    };

    FillTopBar(kit::String(), kit::String(), true);
    BarText(*userNameLabel);
    searchPanel.Show();
    NoCenter();
    kit::Rect area = kit::GetWorkArea();
    SetRect(KeepInWorkArea(CentreIn(kit::Size(1045, 720), area), area));
    snapshotWnd->Hide();
    snapshotWnd->Open();
}

MainWindow::~MainWindow() {
    snapshotWnd.reset();
    while (tabs->GetCount() > 0) {
        delete GetTabBrowser(0);
        tabs->RemoveTab(0);
        tabCountChanged(tabs->GetCount());
    }
    portrait->SetUrl(kit::String());
    portrait->SetImage(skin::AppImgs::portrait_main());
    userNameLabel->SetText(kGuestName);
    poppedTabs.CloseAll();
}

Browser* MainWindow::GetTabBrowser(int index) const {
    if (index < 0 || index >= tabs->GetCount()) return nullptr;
    return dynamic_cast<Browser*>(tabs->GetTab(index).GetPane());
}

// The window title, the product title and the portrait from the user's data. The constructor
// and AttachStore title the window with the product and the name; a later change of the user's
// data with the bare name.
void MainWindow::FillTopBar(const kit::String& imageUrl, const kit::String& name, bool byStore) {
    kit::String title = name.IsEmpty() ? kit::String(kProductTitle)
                        : byStore      ? kit::String(std::string(kProductTitle) + "-" + name)
                                       : name;
    Title(title);
    SetCaption(title);
    BarText(*titleLabel);
    titleLabel->SetText(kProductTitle);
    titleLabel->Tip(kProductTitle);
    if (imageUrl.IsEmpty()) {
        portrait->SetUrl(kit::String());
        portrait->SetImage(skin::AppImgs::portrait_main());
    } else {
        portrait->SetUrl(imageUrl);
    }
    portraitUrl = imageUrl;
}

void MainWindow::AttachStore(DataManager* s) {
    if (!s) return;
    store = s;
    store->SignalUserData.connect(this, &MainWindow::OnUserData);
    ApplyPlacement();
    userImageUrl = store->userImageUrl;
    userName = store->userName;
    FillTopBar(userImageUrl, userName, true);
    std::string domain = client ? client->GetSiteDomain() : std::string();
    portrait->SetLinkUrl(userImageUrl.IsEmpty() ? sites.HomePage(std::string()) : sites.HomePage(domain));
    searchPanel.BindStore(*store);
}

void MainWindow::ApplyPlacement() {
    kit::Rect stored = store->dialogRect;
    LOG(LS_INFO) << "[mainwnd] load:{" << stored.left << "," << stored.top << ":" << stored.Width() << ","
                 << stored.Height() << "}";
    kit::Rect screen = kit::GetScreenSize();
    LOG(LS_INFO) << "[mainwnd] GetSystemMetrics(SM_CXSCREEN):" << screen.Width();
    LOG(LS_INFO) << "[mainwnd] GetSystemMetrics(SM_CYSCREEN):" << screen.Height();
    MainWindowPlacement p = PlaceMainWindow(stored, screen.GetSize());
    if (p.kind == MainWindowPlacement::SET) {
        NoCenter();
        SetRect(KeepInWorkArea(p.rect, kit::GetWorkArea(p.rect)));
    }
    LOG(LS_INFO) << "[mainwnd] " << (p.kind == MainWindowPlacement::SET ? "SetRect" : "!SetRect");
    if (p.kind == MainWindowPlacement::CENTER) {
        kit::Rect area = kit::GetWorkArea(GetRect());
        NoCenter();
        SetRect(KeepInWorkArea(CentreIn(p.rect.GetSize(), area), area));
    }
    LOG(LS_INFO) << "[mainwnd] " << (p.kind == MainWindowPlacement::CENTER ? "CenterPos" : "!CenterPos");
}

void MainWindow::OnUserData(const kit::String& imageUrl, const kit::String& name) {
    if (!portrait || !userNameLabel) return;
    userImageUrl = imageUrl;
    userName = name;
    FillTopBar(imageUrl, name, false);
    BarText(*userNameLabel);
    userNameLabel->SetText(name.IsEmpty() ? kit::String(kLoading) : name);
    userNameLabel->Tip("用户名");
}

void MainWindow::SavePlacement() {
    if (IsMinimized() || IsMaximized()) return;
    kit::Rect r = GetRect();
    if (store) store->SaveDialogSize(r);
    LOG(LS_INFO) << "[mainwnd] save:{" << r.left << "," << r.top << ":" << r.Width() << "," << r.Height() << "}";
}

kit::Image MainWindow::MouseEvent(int event, kit::Point p, int zdelta, kit::dword keyflags) {
    kit::Ptr<kit::Ctrl> self(this);
    kit::Image cursor = ctrls::NcWindow::MouseEvent(event, p, zdelta, keyflags);
    if (!self) return cursor;
    ChildMouseEvent(this, event, p, zdelta, keyflags);
    if (self && event == LEFTUP && dragging) EndTabDrag();
    return cursor;
}

void MainWindow::ChildMouseEvent(kit::Ctrl* child, int event, kit::Point p, int zdelta, kit::dword keyflags) {
    if (event == LEFTDOWN && child != &searchPanel.edit) {
        if (child != &searchPanel && searchPanel.IsPopUpOpen()) searchPanel.popup.Close();
        if (searchPanel.edit.HasFocus()) portrait->SetFocus();
    }
    // A release over the strip ends a drag, as one anywhere else does.
    if (child != this && (child == tabs.get() || tabs->HasChildDeep(child)) && event == LEFTUP && dragging)
        EndTabDrag();
    ctrls::NcWindow::ChildMouseEvent(child, event, p, zdelta, keyflags);
}

void MainWindow::ToggleAppList() {
    if (appListShown)
        HideAppList();
    else
        ShowAppList();
    appListShown = !appListShown;
}

void MainWindow::ShowAppList() {
    skin::BindSkin<kit::Button>(appListToggle, "main_hidetoggle");
    skin::BindSkin<ctrls::TabsCtrl>(*tabs, "main_tabs_show_applist");
    tabs->HSizePos(221, 5).VSizePos(40, 20);
    searchPanel.Show();
}

void MainWindow::HideAppList() {
    skin::BindSkin<kit::Button>(appListToggle, "main_showtoggle");
    skin::BindSkin<ctrls::TabsCtrl>(*tabs, "main_tabs_hide_applist");
    tabs->HSizePos(13, 5).VSizePos(40, 20);
    searchPanel.Hide();
}

void MainWindow::FitWindow() {
    if (IsMaximized()) Overlap();
    kit::Rect r = GetRect();
    kit::Rect desktop = kit::GetScreenSize();
    kit::Size size(1045, 720);
    if (!appListShown)
        size = kit::Size(835, 720);
    else if (desktop.Width() <= 1045)
        size = kit::Size(desktop.Width() * 90 / 100, desktop.Height() * 90 / 100);
    SetRect(r.left, r.top, size.cx, size.cy);
}

void MainWindow::ShowSecondaryWindows(bool show) {
    WhenShowSecondaryWindows(show);
    for (int i = 0; i < poppedTabs.GetCount(); ++i) poppedTabs[i].Show(show);
}

void MainWindow::OnBossKeyChanged() {
    const int key = qvbase::Config::Instance().Read(qvbase::kBossKey);
    bossKeyButton->SetLabel("老板键");
    bossKeyButton->Tip("老板键 (" + kit::GetKeyDesc(kit::dword(key)) + ")");
}

bool MainWindow::IsSameGame(const kit::String& requested, const kit::String& document, const kit::String& game) const {
    return lobby::IsSameGame(requested, document, game, matchHosts, client ? client->GetSiteDomain() : std::string());
}

GameKey MainWindow::ParseGameKey(const kit::String& address) const {
    return lobby::ParseGameKey(address, matchHosts);
}

}  // namespace lobby

#include "lobby/tabactions/TabActions.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/config/Config.h"
#include "base/config/SettingKeys.h"
#include "base/shell/ShellLink.h"
#include "ctrls/browser/BrowserCtrl.h"
#include "ctrls/prompt/ModelessPrompt.h"
#include "kit/core/Path.h"
#include "kit/core/TimeCallback.h"
#include "kit/ctrl/TopWindow.h"
#include "kit/host/Host.h"
#include "kit/image/ImageBuffer.h"
#include "kit/image/PNGEncoder.h"
#include "lobby/shortcut/test/ShortcutHome.h"
#include "lobby/stat/LobbyStatToolWithTime.h"
#include "lobby/store/test/StoreFixture.h"

namespace lobby {
namespace {

namespace fs = std::filesystem;

constexpr char kGameUrl[] = "http://g.site.test/101/";
constexpr char kCatalogueUrl[] = "http://g.site.test/101/start.do";
constexpr char kLogo[] = "http://img.site.test/icons/101b.png";

struct Client : TabActionsClient {
    DataManager* store = nullptr;
    kit::String cookies = "id=10001; t=abc";
    std::int64_t interval = 300000;
    std::vector<int> timers;
    int timerWindows = 0;
    DataManager* GetStore() override { return store; }
    std::string GetSiteDomain() override { return "site.test"; }
    void SendFeedback() override {}
    std::string MakeTransferUrl(const std::string& url) override { return url; }
    const SiteMap& Sites() const override { return sites; }
    SiteMap sites;
    kit::String GetCookieText() override { return cookies; }
    std::int64_t GetFriendInterval() override { return interval; }
    void OpenAppTimer(int appId) override { timers.push_back(appId); }
    void OpenAppsTimerWnd() override { ++timerWindows; }
};

class TabActionsTest : public test::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        kit::host::SetBackend(kit::host::Backend::HEADLESS);
        kit::SetTimeCallbackClock([this] { return now; });
        store = Store();
        ASSERT_TRUE(store->Load());
        AppGroup root, group;
        group.items.push_back(AppItem{101, "", kLogo, "星海传说", kCatalogueUrl});
        root.subgroups.push_back(group);
        store->SetGroupTree(root);
        saved = FriendRequestSender::Instance();
        FriendRequestSender::Instance() = {[](Friendlistdownload&) {}, [](Friendlistdownload&, const kit::String&) {},
                                           [](SecurityCode&) {}};
        statTool.counters.clear();
        actions = std::make_unique<TabActions>(&client);
    }
    void TearDown() override {
        actions.reset();
        kit::Ctrl::ProcessDeferredDeletes();
        FriendRequestSender::Instance() = saved;
        kit::SetTimeCallbackClock(nullptr);
        store.reset();
        StoreTest::TearDown();
    }
    GameTab Tab(const char* url = kGameUrl, const char* title = "星海传说") {
        return GameTab{&page, &owner, title, [url] { return std::string(url); }};
    }
    void Settle() {
        kit::ProcessTimeCallbacks();
        kit::Ctrl::ProcessDeferredDeletes();
    }
    void SetCount(int n) { store->AddFriendRequestCount(n - store->GetTodayFriendRequestCount()); }

    Client client;
    std::unique_ptr<DataManager> store;
    std::unique_ptr<TabActions> actions;
    FriendRequestSender saved;
    ctrls::BrowserCtrl page;
    kit::TopWindow owner;
    kit::dword now = 1000000;
};

// Nothing needs a window before the store is attached.
TEST_F(TabActionsTest, NothingWithoutAStore) {
    client.store = nullptr;
    actions->OnAddFriend(Tab());
    actions->OnGameTimer(Tab());
    EXPECT_FALSE(actions->addFriendWnd || actions->addFriendMsgWnd);
    EXPECT_TRUE(client.timers.empty());
    EXPECT_EQ(client.timerWindows, 0);
}

// The batch window opens for the tab's game; asked again it is shown and re-aimed at another
// tab's game or another login's cookies, never made twice.
TEST_F(TabActionsTest, BatchWindowOpensOnceAndFollowsTheTab) {
    client.store = store.get();
    actions->OnAddFriend(Tab());
    userlist* first = actions->addFriendWnd;
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->IsOpen());
    EXPECT_EQ(first->GetGameKey(), kGameUrl);
    EXPECT_EQ(first->GetCookies(), client.cookies);
    EXPECT_EQ(first->GetRect().GetSize(), first->GetStdSize());

    first->Hide();
    actions->OnAddFriend(Tab("http://g.site.test/205/"));
    EXPECT_EQ(actions->addFriendWnd.Get(), first);
    EXPECT_TRUE(first->IsShown());
    EXPECT_EQ(first->GetGameKey(), "http://g.site.test/205/");
    client.cookies = "id=10002; t=def";
    actions->OnAddFriend(Tab("http://g.site.test/205/"));
    EXPECT_EQ(first->GetCookies(), "id=10002; t=def");

    first->OnClose();
    Settle();
    EXPECT_FALSE(actions->addFriendWnd);
}

// After a batch, requests within the interval show how long is left (whole minutes), and a
// request while that message is open opens nothing new; after the interval the batch window
// comes again.
TEST_F(TabActionsTest, IntervalBetweenBatches) {
    client.store = store.get();
    struct Case {
        kit::dword after;
        const char* message;  // null: the batch window
    } cases[] = {
        {10000, "请4分钟之后再试。"},
        {60000, "请4分钟之后再试。"},
        {60001, "请3分钟之后再试。"},
        {300000, "请0分钟之后再试。"},
        {300001, nullptr},
    };
    for (const Case& c : cases) {
        now = 1000000;
        actions->OnFriendBatchSent();
        now += c.after;
        actions->OnAddFriend(Tab());
        if (!c.message) {
            EXPECT_TRUE(actions->addFriendWnd) << c.after;
            EXPECT_FALSE(actions->addFriendMsgWnd) << c.after;
            actions->OnAddFriendWndClosed();
            continue;
        }
        ASSERT_TRUE(actions->addFriendMsgWnd) << c.after;
        EXPECT_FALSE(actions->addFriendWnd) << c.after;
        tipwnd* shown = actions->addFriendMsgWnd;
        EXPECT_EQ(std::string(shown->text.GetText()),
                  std::string("您发送的过于频繁，每次发送请求需间隔5分钟，\n\n") + c.message);
        shown->SetRect(0, 0, 10, 10);
        actions->OnAddFriend(Tab());
        EXPECT_EQ(actions->addFriendMsgWnd.Get(), shown) << "only re-centred";
        EXPECT_EQ(shown->GetRect().GetSize(), kit::Size(333, 132));
        shown->okButton.WhenAction();
        Settle();
        EXPECT_FALSE(actions->addFriendMsgWnd);
    }
    // The tick counter wraps: a batch just before the wrap still holds the next one back.
    now = 0xFFFFFF00u;
    actions->OnFriendBatchSent();
    now = 0x100;
    actions->OnAddFriend(Tab());
    EXPECT_TRUE(actions->addFriendMsgWnd);
    EXPECT_FALSE(actions->addFriendWnd);
    actions->CloseFriendMessage();
    // No interval configured: nothing holds a batch back.
    client.interval = 0;
    actions->OnAddFriend(Tab());
    EXPECT_TRUE(actions->addFriendWnd);
}

TEST_F(TabActionsTest, DailyLimitShowsTheMessageInstead) {
    client.store = store.get();
    SetCount(99);
    actions->OnAddFriend(Tab());
    EXPECT_TRUE(actions->addFriendWnd) << "the 100th request may still go";
    actions->OnAddFriendWndClosed();
    SetCount(100);
    actions->OnAddFriend(Tab());
    EXPECT_FALSE(actions->addFriendWnd);
    ASSERT_TRUE(actions->addFriendMsgWnd);
    EXPECT_EQ(actions->addFriendMsgWnd->text.GetText(), userlist::kDailyLimitText);
}

// The batch window's outcome texts arrive posted: a sent batch ends the batch window; after a
// failed one it reappears when the message closes.
TEST_F(TabActionsTest, OutcomeTexts) {
    client.store = store.get();
    for (const char* text : {userlist::kSentText, userlist::kFailedText}) {
        actions->OnAddFriend(Tab());
        ASSERT_TRUE(actions->addFriendWnd);
        userlist* batch = actions->addFriendWnd;
        batch->Hide();
        batch->WhenMessage(text);
        EXPECT_FALSE(actions->addFriendMsgWnd) << "posted to the loop";
        Settle();
        ASSERT_TRUE(actions->addFriendMsgWnd) << text;
        EXPECT_EQ(actions->addFriendMsgWnd->text.GetText(), text);
        const bool failed = std::string(text) == userlist::kFailedText;
        EXPECT_EQ(bool(actions->addFriendWnd), failed) << text;
        actions->addFriendMsgWnd->okButton.WhenAction();
        Settle();
        EXPECT_FALSE(actions->addFriendMsgWnd);
        if (failed) {
            EXPECT_TRUE(actions->addFriendWnd->IsShown());
        }
    }
}

TEST_F(TabActionsTest, GameTimerOpensTheGamesReminderOrTheList) {
    client.store = store.get();
    store->SetApps({AppItem{101, "", "", "星海传说", kCatalogueUrl}});
    actions->OnGameTimer(Tab(kCatalogueUrl));
    actions->OnGameTimer(Tab("http://elsewhere.test/"));
    EXPECT_EQ(client.timers, std::vector<int>{101});
    EXPECT_EQ(client.timerWindows, 1);
    EXPECT_EQ(statTool.counters["game_timer"], "2");
}

// One repair window at a time, over the tab's window; hiding the main window's secondary
// windows takes it along.
TEST_F(TabActionsTest, RepairWindowAndSecondaryWindows) {
    client.store = store.get();
    owner.Open();
    actions->OpenRepairWindow(Tab());
    FixGameWnd* first = actions->repairWnd;
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->IsOpen());
    EXPECT_EQ(first->GetOwner(), &owner);
    actions->OpenRepairWindow(Tab());
    Settle();
    ASSERT_TRUE(actions->repairWnd);
    EXPECT_NE(actions->repairWnd.Get(), first);

    actions->OnAddFriend(Tab());
    actions->ShowSecondaryWindows(false);
    EXPECT_FALSE(actions->repairWnd->IsShown() || actions->addFriendWnd->IsShown());
    actions->ShowSecondaryWindows(true);
    EXPECT_TRUE(actions->repairWnd->IsShown() && actions->addFriendWnd->IsShown());
}

// A known game's launcher starts the lobby with the catalogue's address, not the tab's; each
// result replaces the prompt before it.
TEST_F(TabActionsTest, DesktopShortcut) {
    test::ShortcutHome home;
    qvbase::Config::Instance().Set(qvbase::kRunConfigDir.key, configDir);
    client.store = store.get();
    store->SetApps({});  // found among the groups
    const std::string icon = AsyncShortCut::IconPath(kLogo);
    ASSERT_TRUE(kit::RealizePath(icon, 0700));
    kit::ImageBuffer pixels(16, 16);
    ASSERT_TRUE(kit::PNGEncoder().SaveFile(icon, kit::Image(pixels)));

    actions->CreateDesktopShortcut(Tab(kGameUrl, "星海传说"));
    const std::string link = home.Desktop("星海传说.desktop");
    ASSERT_TRUE(fs::exists(link));
    EXPECT_EQ(qvbase::GetShortcutTarget(link), home.standin);
    const std::string entry = kit::LoadFile(link);
    EXPECT_NE(entry.find(std::string("/url=") + kCatalogueUrl), std::string::npos) << entry;
    ASSERT_TRUE(actions->shortcutPrompt);
    ctrls::ModelessPrompt* first = actions->shortcutPrompt;
    EXPECT_FALSE(first->disable_owner);
    EXPECT_EQ(first->width, 258);
    EXPECT_EQ(statTool.counters.count("tab_shortcut_failed"), 0u);

    actions->OnShortcutDone(false, &owner);
    Settle();
    ASSERT_TRUE(actions->shortcutPrompt);
    EXPECT_NE(actions->shortcutPrompt.Get(), first);
    EXPECT_NE(std::string(actions->shortcutPrompt->text.GetQTF()).find(TabActions::kShortcutFailed), std::string::npos);
    EXPECT_EQ(statTool.counters["tab_shortcut_failed"], "1");
    EXPECT_EQ(kit::Ctrl::GetTopCtrls().size(), 1u) << "one prompt open";

    // A game outside the catalogue still gets a launcher: it only starts the lobby.
    actions->CreateDesktopShortcut(Tab("http://elsewhere.test/", "别处"));
    const std::string plain = home.Desktop("别处.desktop");
    ASSERT_TRUE(fs::exists(plain));
    EXPECT_EQ(qvbase::GetShortcutTarget(plain), home.standin);
    EXPECT_EQ(kit::LoadFile(plain).find("/url="), std::string::npos);
    EXPECT_NE(kit::LoadFile(plain).find("Icon=lobby\n"), std::string::npos) << "the lobby's own icon";
    EXPECT_NE(std::string(actions->shortcutPrompt->text.GetQTF()).find(TabActions::kShortcutDone), std::string::npos);
}

}  // namespace
}  // namespace lobby

#include "lobby/browser/Browser.h"

#include <gtest/gtest.h>

#include "base/config/Config.h"
#include "base/config/SettingKeys.h"
#include "base/image/CachedImageDownloader.h"
#include "base/keeper/HttpKeeper.h"
#include "kit/host/Host.h"
#include "lobby/browser/GameTabClient.h"
#include "lobby/stat/LobbyStatToolWithTime.h"
#include "lobby/store/DataManager.h"
#include "net/http/NetSettings.h"
#include "skin/builtin/SkinLoading.h"
#include "skin/loader/ImageLists.h"
#include "tests/support/Ports.h"
#include "tests/support/Threads.h"

namespace lobby {
namespace {

struct Client : GameTabClient {
    std::string GetSiteDomain() const override { return "site.test"; }
    const SiteMap& Sites() const override { return sites; }
    SiteMap sites;
};

class BrowserTest : public ::testing::Test {
protected:
    // A tab's icon downloads its picture on the network thread: through a proxy on which
    // nothing listens, so no request leaves the machine.
    static void SetUpTestSuite() {
        kit::host::SetBackend(kit::host::Backend::HEADLESS);
        skin::InitSkinSystem();
        skin::LoadDefaultSkin();
        net::SetProxy("http://127.0.0.1:" + std::to_string(testsupport::ClosedPort()));
    }
    // The network thread ends with the suite: left running, it reads the process's statics
    // while exit destroys them.
    static void TearDownTestSuite() {
        qvbase::CachedImageDownloader::Instance().Clear();
        qvbase::HttpKeeper::Shutdown();
        net::SetProxy({});
    }
    void SetUp() override {
        statTool.counters.clear();
        qvbase::Config::Instance().Set(qvbase::kSoundOff.key, false);
        AppGroup hot;
        hot.name = "热门推荐";
        hot.items = {{101, "http://img.site.test/icons/101s.png", "http://img.site.test/icons/101l.png", "星海传说",
                      "http://g.site.test/101/"},
                     {105, "", "", "仙剑奇缘", "http://g.site.test/105/"}};
        store.groupTree.subgroups = {hot};
    }
    std::string Counter(const std::string& name) {
        auto it = statTool.counters.find(name);
        return it == statTool.counters.end() ? "" : it->second;
    }

    Client client;
    DataManager store{"browsertest"};
};

TEST_F(BrowserTest, FollowsThePageNotices) {
    Browser tab(&client, &store, true);
    EXPECT_FALSE(tab.shortcutButton.IsShown());
    EXPECT_EQ(tab.soundButton.GetTip(), "一键静音");

    tab.OnNavigating();
    for (kit::Button* b : {&tab.timerButton, &tab.homeButton, &tab.repairButton}) EXPECT_FALSE(b->IsEnabled());
    EXPECT_TRUE(tab.tabIcon.GetImage().GetSize() == skin::AppImgs::navigateprogress().GetSize());

    struct Step {
        const char* url;
        bool shortcut;
        bool friends;
    } steps[] = {
        {"http://g.site.test/101/", true, true},    // catalogue game with a large logo
        {"http://g.site.test/105/", false, true},   // no large logo
        {"http://localhost/page", false, false},    // no game at all
    };
    for (const Step& s : steps) {
        tab.OnDocumentUrl(s.url);
        EXPECT_EQ(tab.currentUrl, s.url);
        EXPECT_EQ(tab.shortcutButton.IsShown(), s.shortcut) << s.url;
        EXPECT_EQ(tab.friendButton.IsShown(), s.friends) << s.url;
    }
    EXPECT_EQ(tab.previousUrl, "http://g.site.test/105/");
    for (kit::Button* b : {&tab.timerButton, &tab.homeButton, &tab.repairButton}) EXPECT_TRUE(b->IsEnabled());

    int titles = 0, icons = 0;
    tab.WhenTitle = [&] { ++titles; };
    tab.WhenIcon = [&] { ++icons; };
    tab.OnTitle("溪庭 - Foo Bar - 澜星网");
    EXPECT_EQ(tab.GetTitle(), "FooBar");
    EXPECT_EQ(tab.titleLabel.GetTip(), "FooBar");
    tab.OnFavicon("http://g.site.test/favicon.ico");
    EXPECT_EQ(tab.tabIcon.GetUrl(), "http://g.site.test/favicon.ico");
    EXPECT_EQ(titles, 1);
    EXPECT_EQ(icons, 1);
}

TEST_F(BrowserTest, TheHomeTabKeepsItsTitleAndIconAndCannotLeaveAlone) {
    Browser home(&client, &store, false);
    home.OnTitle("溪庭 - 热门游戏 - 澜星网");
    EXPECT_EQ(home.GetTitle(), "首页");
    home.OnFavicon("http://gadget.site.test/favicon.ico");
    EXPECT_TRUE(home.tabIcon.GetUrl().IsEmpty());
    EXPECT_EQ(home.tabIcon.GetImage().GetSize(), skin::AppImgs::main_icon16().GetSize());

    Browser game(&client, &store, true);
    struct Case {
        Browser* tab;
        int count;
        bool enabled;
    } cases[] = {{&home, 1, false}, {&home, 2, true}, {&game, 1, true}};
    for (const Case& c : cases) {
        c.tab->OnTabCount(c.count);
        EXPECT_EQ(c.tab->popButton.IsEnabled(), c.enabled) << c.count;
    }
    home.OnTabCount(1);
    home.SetPopped(true);
    home.OnTabCount(2);
    EXPECT_FALSE(home.popButton.IsEnabled()) << "a popped tab ignores the strip";
    EXPECT_EQ(home.popButton.GetTip(), "窗口恢复");
}

TEST_F(BrowserTest, ToolbarCountsItsEventsAndRaisesItsRequests) {
    qvbase::Config::Instance().Set(qvbase::kSoundOff.key, true);
    Browser tab(&client, &store, true);
    EXPECT_EQ(tab.soundButton.GetTip(), "恢复声音");
    tab.SetSound(true);
    EXPECT_EQ(tab.soundButton.GetTip(), "一键静音");

    std::vector<std::string> raised;
    tab.WhenFit = [&](Browser* b) { raised.push_back(b == &tab ? "fit" : "?"); };
    tab.WhenFix = [&](Browser*) { raised.push_back("fix"); };
    tab.WhenShortcut = [&](Browser*) { raised.push_back("shortcut"); };
    tab.WhenPop = [&](Browser*) { raised.push_back("pop"); };

    tab.OnBack();
    tab.OnForward();
    tab.OnRefresh();
    tab.OnFitSize();             // in the strip: asks the host, no request
    tab.SetPopped(true);
    tab.OnFitSize();             // popped out: the window fits
    tab.OnFix();
    tab.OnShortcut();            // no page yet
    tab.OnDocumentUrl("http://g.site.test/101/");
    tab.OnShortcut();
    tab.popButton.WhenAction();
    EXPECT_EQ(raised, (std::vector<std::string>{"fit", "fix", "shortcut", "shortcut", "pop"}));
    for (const char* e : {"page_back", "page_forward", "page_refresh", "tab_fix", "tab_shortcut-nogame", "tab_shortcut-101"})
        EXPECT_EQ(Counter(e), "1") << e;
    EXPECT_EQ(Counter("full_size"), "2");
}

// Every thread a test started has ended when the tests are over.
[[maybe_unused]] const auto* const kThreadsEnd = ::testing::AddGlobalTestEnvironment(new testsupport::NoThreadOutlivesTheTests);

}  // namespace
}  // namespace lobby

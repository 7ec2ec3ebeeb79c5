// The main window without a display: its top bar, placement, tabs, sound, popped-out tabs and
// the drag of a tab header, against a recording client.
#include "lobby/mainwindow/MainWindow.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/config/Config.h"
#include "base/config/SettingKeys.h"
#include "kit/core/TimeCallback.h"
#include "kit/host/Host.h"
#include "kit/host/headless/HeadlessHost.h"
#include "kit/image/PNGEncoder.h"
#include "lobby/browser/Browser.h"
#include "lobby/mainwindow/DndSnapshotWnd.h"
#include "lobby/mainwindow/test/FakeClient.h"
#include "lobby/stat/LobbyStatToolWithTime.h"
#include "lobby/store/DataManager.h"
#include "skin/builtin/SkinLoading.h"
#include "skin/loader/ImageLists.h"
#include "tests/support/TempDir.h"

namespace lobby {
namespace {

using test::FakeClient;

// Runs a real MainWindow on the headless backend and checks the strip, the popped-out windows, the
// counters and the calls a FakeClient recorded. A test builds its window with Window() and then
// drives it through the window's own methods, the callbacks of a page, or mouse events sent to the
// headless host. Posted and deferred work does not run by itself here: a test calls
// ProcessTimeCallbacks or ProcessDeferredDeletes where it depends on it. The configuration, the
// counters and the mouse state are shared by the whole process, so SetUp resets them.
const char kGameA[] = "http://g.site.test/101/";
const char kGameB[] = "http://g.site.test/105/";
// Not on the game host, unlike the two above: its tab loads this address at once, while theirs
// wait with an empty transfer link until the client can make one.
const char kGameC[] = "http://dragon.game.site.test/";

class MainWindowTest : public ::testing::Test, public sigslot::has_slots<> {
public:
    void OnCount(int n) { counts.push_back(n); }
    // Plays the client's part of passing a changed sound setting to the window. It is connected
    // only in the sound test; other keys are ignored.
    void OnSetting(const std::string& key, const std::string&) {
        if (key == qvbase::kSoundOff.key && window) window->OnSoundOffChanged();
    }

protected:
    static void SetUpTestSuite() {
        kit::host::SetBackend(kit::host::Backend::HEADLESS);
        skin::InitSkinSystem();
        skin::LoadDefaultSkin();
    }
    void SetUp() override {
        // The configuration directory lies in the fixture's temporary directory, so a test leaves
        // nothing behind for the next one.
        std::filesystem::create_directories(dir.File("config"));
        config.Set(qvbase::kRunConfigDir.key, dir.File("config"));
        config.Set(qvbase::kSoundOff.key, false);
        // Zeroed before each test, so a popped-out window's place and size do not depend on the
        // test that ran before; the pop-out tests expect 835 x 720.
        for (const char* key : {qvbase::kPopX.key, qvbase::kPopY.key, qvbase::kPopCx.key, qvbase::kPopCy.key}) config.Set(key, 0);
        statTool.counters.clear();
        // The second argument holds the pressed keys and buttons. Zero clears a Shift left by an
        // earlier test, with which new tabs would open in the background.
        kit::host::SetHeadlessMousePos(kit::Point(0, 0), 0);
        store = std::make_unique<DataManager>("4242");
        store->userName = "bob";
    }
    // The window goes first, while the client and the store it points to still exist. Tabs that
    // CloseTab left to DeleteLater are deleted next, also before those two.
    void TearDown() override {
        window.reset();
        kit::Ctrl::ProcessDeferredDeletes();
        config.Set(qvbase::kRunConfigDir.key, std::string());
    }

    // Replaces the window of an earlier call, so references to that one are dead afterwards. With
    // attach false the window has no store yet, as before the user's data is known. The count slot
    // is connected before the first tab, so counts holds every insertion and removal.
    MainWindow& Window(bool attach = true) {
        window = std::make_unique<MainWindow>(&client);
        window->tabCountChanged.connect(this, &MainWindowTest::OnCount);
        if (attach) window->AttachStore(store.get());
        return *window;
    }
    // The counter's text, or an empty string for an event that was not counted since SetUp.
    std::string Counter(const std::string& name) {
        auto it = statTool.counters.find(name);
        return it == statTool.counters.end() ? "" : it->second;
    }
    // Only for tabs in the strip, with a valid index: the pointer is not checked. Indexes shift
    // when a tab leaves, so tests keep a pointer to a tab they pop out.
    Browser& Tab(int i) { return *window->GetTabBrowser(i); }

    qvbase::Config& config = qvbase::Config::Instance();
    testsupport::TempDir dir{"mainwindow"};
    FakeClient client;
    std::unique_ptr<DataManager> store;
    std::unique_ptr<MainWindow> window;
    std::vector<int> counts;
};

TEST_F(MainWindowTest, TopBarFollowsTheUsersData) {
    MainWindow& w = Window(false);
    EXPECT_EQ(w.GetTitle(), "澜星游戏大厅");
    EXPECT_EQ(w.GetUserNameLabel().GetText(), "加载中");
    EXPECT_EQ(w.GetMinSize(), kit::Size(800, 500));
    // A null store is accepted and leaves the title without a user name.
    w.AttachStore(nullptr);
    EXPECT_EQ(w.GetTitle(), "澜星游戏大厅");
    w.AttachStore(store.get());
    EXPECT_EQ(w.GetTitle(), "澜星游戏大厅-bob");
    EXPECT_EQ(w.GetPortrait().GetLinkUrl(), "http://home.site.test/Home.do");
    // A name that arrives by the signal becomes the whole title, whereas attaching the store gave
    // the product title with the name after it.
    store->SignalUserData("http://img.site.test/heads/11.png", "carol");
    EXPECT_EQ(w.GetTitle(), "carol");
    EXPECT_EQ(w.GetUserName(), "carol");
    EXPECT_EQ(w.GetUserNameLabel().GetText(), "carol");
    EXPECT_EQ(w.GetPortrait().GetUrl(), "http://img.site.test/heads/11.png");
    // Empty data must not leave the former user on show: the title, the label and the portrait all
    // fall back.
    store->SignalUserData("", "");
    EXPECT_EQ(w.GetTitle(), "澜星游戏大厅");
    EXPECT_EQ(w.GetUserNameLabel().GetText(), "加载中");
    EXPECT_TRUE(w.GetPortrait().GetUrl().IsEmpty());
    config.Set(qvbase::kBossKey.key, 589911);
    w.OnBossKeyChanged();
    EXPECT_EQ(w.GetBossKeyButton().GetTip(), "老板键 (Alt+W)");
}

TEST_F(MainWindowTest, PlacementIsRestoredKeptOnScreenAndSavedOnlyWhenNormal) {
    store->dialogRect = kit::RectC(100, 50, 800, 600);
    MainWindow& w = Window();
    EXPECT_EQ(w.GetRect(), kit::RectC(100, 50, 800, 600));
    // Moved away from the stored place first, so the later checks can tell a saved rectangle from
    // the one the window started with.
    w.SetRect(kit::RectC(120, 60, 900, 650));
    w.Open();
    w.Maximize();
    w.SavePlacement();
    {
        DataManager stored("4242");
        stored.Load();
        // The rectangle a store has after Load when none was saved for its user, which shows that
        // the maximised window wrote nothing.
        EXPECT_EQ(stored.dialogRect, kit::Rect(0, 0, 1025, 720)) << "a maximised window leaves the stored rectangle";
    }
    // Back to normal state the window has its rectangle from before Maximize, and that is what
    // SavePlacement stores.
    w.Overlap();
    w.SavePlacement();
    DataManager again("4242");
    again.Load();
    EXPECT_EQ(again.dialogRect, kit::RectC(120, 60, 900, 650));

    store->dialogRect = kit::Rect(0, 0, 1025, 720);  // no row: centred, inside the 1024 x 768 work area
    MainWindow& fresh = Window();
    // The width of 1025 is cut to the 1024 of the work area, and the height of 720 is centred in
    // 768: (768 - 720) / 2 = 24.
    EXPECT_EQ(fresh.GetRect(), kit::RectC(0, 24, 1024, 720));
    store->dialogRect = kit::RectC(100, 50, 1200, 800);  // larger than the screen: the first place stays
    MainWindow& kept = Window();
    EXPECT_EQ(kept.GetRect(), kit::RectC(0, 24, 1024, 720));
}

// Every tab's title sits on the same line, active or not: the topmost row of each title's ink.
TEST_F(MainWindowTest, TabTitlesSitOnOneLine) {
    MainWindow& w = Window();
    w.Open();
    w.OpenSitePage(kGameA, "c", false);
    w.OpenSitePage(kGameB, "c", false);
    w.OpenSitePage(kGameC, "c", false);
    // The middle tab is active, so it is compared with an inactive tab on either side. Inactive
    // slots are cut lower by the skin; without the lift in OnActiveTabChanged their titles would
    // sit lower too.
    w.GetTabs().SetActive(1);
    // The same text everywhere, so the topmost row of ink differs only if the labels themselves
    // do.
    for (int i = 0; i < 3; ++i) Tab(i).OnTitle("HHHH");
    kit::Image img = kit::host::FindHeadlessWindow(w.GetHWND())->Render();
    if (const char* out = std::getenv("LOBBY_BINARY_DIR"))
        kit::PNGEncoder().SaveFile(std::string(out) + "/main-window-tabs.png", img);
    // Finds the first row, counted from the window's top, that holds a pixel of the title's
    // colour. It scans the full height of the header but only the label's columns, so a title that
    // has slipped is still found and the icon and close box are left out. Returns -1 when there is
    // no such pixel.
    auto topInkRow = [&](int i) {
        kit::Rect r = Tab(i).titleLabel.GetScreenRect() - w.GetScreenRect().TopLeft();
        kit::Rect header = w.GetTabs().GetTab(i).GetScreenRect() - w.GetScreenRect().TopLeft();
        kit::Color ink = Tab(i).titleLabel.ink;
        for (int y = header.top; y < header.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                kit::RGBA p = img[y][x];
                // Edge pixels of the letters are blended with the background, so a channel may
                // differ by up to 11.
                if (std::abs(p.r - ink.GetR()) < 12 && std::abs(p.g - ink.GetG()) < 12 && std::abs(p.b - ink.GetB()) < 12)
                    return y;
            }
        return -1;
    };
    int active = topInkRow(1);
    // Without this check three titles that were not drawn at all would give -1 each and pass as
    // equal.
    ASSERT_GE(active, 0) << "no title ink in the active tab";
    EXPECT_EQ(topInkRow(0), active) << "an inactive title sits apart from the active one";
    EXPECT_EQ(topInkRow(2), active) << "an inactive title sits apart from the active one";
}

TEST_F(MainWindowTest, OpensOneTabPerGameAndBringsAShownGameForward) {
    MainWindow& w = Window();
    w.Open();
    const kit::Color activeInk(103, 138, 186);
    w.OpenSitePage(kGameA, "c", false);
    EXPECT_EQ(Tab(0).titleLabel.ink, activeInk) << "the first tab is the active one";
    w.OpenSitePage(kGameB, "c", false);
    w.OpenSitePage(kGameC, "c", false);
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Tab(0).titleLabel.ink, kit::White());
    EXPECT_EQ(Tab(2).titleLabel.ink, activeInk);
    EXPECT_EQ(client.attached, 3) << "every page joins the client's cookie relay";
    EXPECT_EQ(w.GetTabs().GetActiveIndex(), 2);
    EXPECT_EQ(Tab(0).initialUrl, kGameA);
    EXPECT_EQ(Tab(0).page.GetPendingUrl(), "") << "no sign-on link yet for the game host";
    EXPECT_EQ(Tab(2).page.GetPendingUrl(), kGameC);
    EXPECT_EQ(Tab(1).titleLabel.font.GetFaceName(), "宋体");

    // The same game again, addressed another way: its tab comes forward, nothing is sent.
    Tab(0).OnDocumentUrl(kGameA);
    // A sign-on link that carries the game's address encoded and without the closing slash still
    // names game 101, so no fourth tab opens.
    w.OpenSitePage("http://passport.site.test/transfer.do?origURL=http%3A%2F%2Fg.site.test%2F101", "c", false);
    EXPECT_EQ(w.GetTabs().GetCount(), 3);
    EXPECT_EQ(w.GetTabs().GetActiveIndex(), 0);
    // The exact address with navigateExisting: the tab is sent to it again.
    client.transfer = [](const std::string& u) { return "http://passport.site.test/transfer.do?origURL=" + u; };
    w.OpenSitePage(kGameA, "c2", true);
    EXPECT_EQ(Tab(0).page.GetPendingUrl(), std::string("http://passport.site.test/transfer.do?origURL=") + kGameA);
    EXPECT_EQ(Tab(0).cookies, "c2");

    // With Shift held a tab opens at the end, in the background: the active tab stays as it
    // was (an open add-friend message stays open).
    int activeChanges = 0;
    // Set only now, so the changes caused by the tabs opened above are not counted.
    w.WhenActiveTabChanged = [&] { ++activeChanges; };
    kit::host::SetHeadlessMousePos(kit::Point(0, 0), kit::K_SHIFT);
    w.OpenSitePage("http://s1.sanguo.site.test/", "c", false);
    EXPECT_EQ(activeChanges, 0);
    EXPECT_EQ(Tab(3).titleLabel.ink, kit::White());
    EXPECT_EQ(w.GetTabs().GetCount(), 4);
    EXPECT_EQ(w.GetTabs().GetActiveIndex(), 0);
    EXPECT_EQ(Tab(3).initialUrl, "http://s1.sanguo.site.test/");
}

TEST_F(MainWindowTest, TabsAfterLoginCloseAndReports) {
    MainWindow& w = Window();
    w.OpenGameTab(kGameA, "c", false);
    ASSERT_EQ(w.GetTabs().GetCount(), 1);
    w.CloseTab(&Tab(0));
    EXPECT_EQ(w.GetTabs().GetCount(), 1) << "the last tab stays";

    w.OpenGameTab(kGameC, "c", false);
    // Set after both tabs were opened: the first has an empty transfer link and the second has its
    // own address. ReloadTabsAfterLogin sends only tabs with an empty link, so a running page is
    // not loaded again.
    client.transfer = [](const std::string& u) { return "T:" + u; };
    w.ReloadTabsAfterLogin();
    EXPECT_EQ(Tab(0).transferUrl, std::string("T:") + kGameA);
    EXPECT_EQ(Tab(0).page.GetPendingUrl(), std::string("T:") + kGameA);
    EXPECT_EQ(Tab(1).transferUrl, kGameC) << "a tab with a link keeps it";

    Browser& b = Tab(1);
    // Drops what was recorded so far, so the comparison below covers only the calls in between.
    client.Take();
    // The flags decide the kind passed to OpenUrl: these give 3, the user's browser, and those of
    // the next call give 0, the main window.
    b.page.WhenNewWindow("http://x.site.test/a", 2137);
    b.page.WhenNewWindow("http://x.site.test/b", 6);
    b.page.WhenNavigateError("http://x.site.test/c", "", 404);
    // Status 506 does not count as a session error, so unlike the 404 before it this call leaves
    // no entry in the client's record.
    b.page.WhenNavigateError("http://x.site.test/d", "", 506);
    b.page.WhenDocumentUrl(kGameC);
    b.page.WhenNavigateComplete(kGameC);
    b.page.WhenDocumentCookie("t=1");
    b.homeButton.WhenAction();
    EXPECT_EQ(client.Take(),
              "openurl http://x.site.test/a 3 0; openurl http://x.site.test/b 0 0; keepalive http://x.site.test/c; "
              "restartlist; lastpage http://dragon.game.site.test/; weblogout t=1; hotgames");
    EXPECT_EQ(b.currentUrl, kGameC) << "the tab's own handler runs too";

    counts.clear();
    // The strip lets go of the tab at once, so index 0 now names the former second tab; the closed
    // Browser lives on until the deferred deletes run.
    w.CloseTab(&Tab(0));
    EXPECT_EQ(counts, (std::vector<int>{1}));
    EXPECT_EQ(Tab(0).initialUrl, kGameC);
    kit::Ctrl::ProcessDeferredDeletes();
}

// A tab whose host ended shows a note in the page's place; reopening its game or its reload
// button starts a new host there at the page's address (here a host program that ends at once).
TEST_F(MainWindowTest, ATabWhosePageEndedGetsANewHostWhenReopenedOrReloaded) {
    ctrls::BrowserCtrl::SetHostProgram("/bin/true");
    MainWindow& w = Window();
    w.Open();
    w.OpenSitePage(kGameC, "c", false);
    // Makes the second tab the active one, so that reopening the first game has to bring its tab
    // forward.
    w.OpenSitePage(kGameB, "c", false);
    Browser& game = Tab(0);
    // The next three calls put the tab in the middle of a load, with a document address, an
    // enabled back button and a loading mark, so the checks can see the end of the page undo that
    // state.
    game.OnDocumentUrl("http://dragon.game.site.test/play");
    game.backButton.Enable();
    game.OnNavigating();
    // Called directly, so the test need not wait for the host process to end.
    game.page.WhenHostClosed();
    ASSERT_TRUE(game.IsPageEnded());
    EXPECT_TRUE(game.endedPane.IsShown());
    EXPECT_FALSE(game.page.IsShown());
    EXPECT_FALSE(game.backButton.IsEnabled());
    EXPECT_EQ(game.endedPane.GetPos(), game.page.GetPos()) << "the note covers the page's place";
    EXPECT_TRUE(game.tabIcon.GetImage().IsSame(skin::AppImgs::main_icon16())) << "the loading mark stays";

    // The game opened again (from the tree or the search): its tab, with a new host.
    w.OpenSitePage(kGameC, "c", false);
    EXPECT_EQ(w.GetTabs().GetCount(), 2);
    EXPECT_EQ(w.GetTabs().GetActiveIndex(), 0);
    EXPECT_FALSE(game.IsPageEnded());
    EXPECT_FALSE(game.endedPane.IsShown());
    EXPECT_TRUE(game.page.IsShown());
    // The new host starts at the page's last document address, not at the address the game was
    // asked for with.
    EXPECT_EQ(game.page.GetPendingUrl(), "http://dragon.game.site.test/play") << "the page's address";

    // The reload button of an ended tab does the same; of a running tab it only reloads.
    Browser& other = Tab(1);
    // This tab has not reported a document address, and for a game host address without a sign-on
    // link its transfer link is empty, so the restart is expected at the address the tab was
    // opened with.
    other.page.WhenHostClosed();
    ASSERT_TRUE(other.IsPageEnded());
    other.refreshButton.WhenAction();
    EXPECT_FALSE(other.IsPageEnded());
    EXPECT_EQ(other.page.GetPendingUrl(), kGameB) << "before a document address, the tab's link";
    EXPECT_FALSE(other.StartPageAgain()) << "a page that has not ended keeps its host";
    // The host program is a static setting, so it is put back for the tests that follow.
    ctrls::BrowserCtrl::SetHostProgram("");
}

TEST_F(MainWindowTest, SoundButtonMutesEveryTabAndTheSettingReachesTheStrip) {
    MainWindow& w = Window();
    // The client's settings listener.
    config.SignalChanged.connect(this, &MainWindowTest::OnSetting);
    w.Open();
    w.OpenGameTab(kGameA, "c", false);
    w.OpenGameTab(kGameB, "c", false);
    w.TogglePopOut(&Tab(1));
    // Taken from its window, since Tab() reaches only the strip.
    Browser* popped = w.GetPoppedTabs()[0].GetBrowser();

    w.ToggleSound();
    EXPECT_TRUE(config.GetBool(qvbase::kSoundOff.key));
    EXPECT_FALSE(Tab(0).IsSoundOn());
    EXPECT_FALSE(popped->IsSoundOn());
    // ToggleSound counts the press only when it mutes, so one press gives one event.
    EXPECT_EQ(Counter("push_mute"), "1");

    config.Set(qvbase::kSoundOff.key, false);  // the settings window
    EXPECT_TRUE(Tab(0).IsSoundOn());
    EXPECT_FALSE(popped->IsSoundOn()) << "popped-out tabs keep their state";
    // The configuration outlives the fixture, so the slot is taken off before the test ends.
    config.SignalChanged.disconnect(this);
}

TEST_F(MainWindowTest, PopOutRestoreAndTheLastTab) {
    MainWindow& w = Window();
    w.Open();
    w.OpenGameTab(kGameA, "c", false);
    w.OpenGameTab(kGameB, "c", false);
    Browser* b = &Tab(0);
    counts.clear();
    w.TogglePopOut(b);
    ASSERT_EQ(w.GetPoppedTabs().GetCount(), 1);
    TabDlg& popped = w.GetPoppedTabs()[0];
    EXPECT_EQ(popped.GetBrowser(), b);
    EXPECT_TRUE(popped.IsOpen());
    EXPECT_EQ(b->GetParent(), &popped);
    EXPECT_EQ(popped.GetRect().GetSize(), kit::Size(835, 720));
    // Popping out sends one count, from RemoveTabAt; the strip still has a tab, so no home page is
    // opened and no second count follows.
    EXPECT_EQ(counts, (std::vector<int>{1}));
    EXPECT_EQ(b->popButton.GetTip(), "窗口恢复");
    EXPECT_EQ(Counter("tab_pop"), "1");
    bool others = true;
    w.WhenShowSecondaryWindows = [&](bool show) { others = show; };
    w.ShowSecondaryWindows(false);   // the boss key
    EXPECT_FALSE(popped.IsShown());
    EXPECT_FALSE(others);
    w.ShowSecondaryWindows(true);
    EXPECT_TRUE(popped.IsShown());

    // Asking for its game brings its window forward; no tab opens.
    b->OnDocumentUrl(kGameA);
    w.OpenSitePage(kGameA, "c", false);
    EXPECT_EQ(w.GetTabs().GetCount(), 1);

    // The caption takes the middle part of the page's title and adds the user's name from the
    // store.
    b->OnTitle("溪庭 - 星海传说 - 澜星网");
    EXPECT_EQ(popped.GetCaption(), "星海传说-bob");
    // The fit travels from the tab's WhenFit through OnPoppedTabFit to the window, which already
    // has that size.
    b->OnFitSize();
    EXPECT_EQ(popped.GetRect().GetSize(), kit::Size(835, 720));

    w.TogglePopOut(b);
    EXPECT_EQ(w.GetPoppedTabs().GetCount(), 0);
    EXPECT_EQ(w.GetTabs().GetCount(), 2);
    EXPECT_EQ(w.GetTabBrowser(1), b) << "restored at the end";
    // The restored tab is appended and becomes active, wherever it stood before it was popped out.
    EXPECT_EQ(w.GetTabs().GetActiveIndex(), 1);
    EXPECT_EQ(Counter("tab_restore"), "1");
    EXPECT_EQ(b->popButton.GetTip(), "窗口浮出");
    EXPECT_EQ(b->tabIcon.GetParent(), &w.GetTabs().GetTab(1));

    // Popping out the last tab opens the hot-games page in the strip.
    w.TogglePopOut(&Tab(0));
    // Tab(0) is now the other game, the last one in the strip. Its removal leaves the strip empty,
    // and OpenHomeIfEmpty opens the home page, which needs both the store and the client.
    w.TogglePopOut(&Tab(0));
    ASSERT_EQ(w.GetTabs().GetCount(), 1);
    EXPECT_FALSE(Tab(0).IsGameTab());
    EXPECT_EQ(Tab(0).initialUrl, SiteMap().HotGamesPage());
    EXPECT_FALSE(w.CanDragTab()) << "a lone site-page tab stays";
    EXPECT_FALSE(Tab(0).popButton.IsEnabled());

    // Closing a popped-out window ends its tab; the tab does not come back.
    int windows = w.GetPoppedTabs().GetCount();
    // Calls the window's close handler directly. Only the popped-out window and its tab go; the
    // strip keeps its one tab.
    w.GetPoppedTabs()[0].WhenClose();
    EXPECT_EQ(w.GetPoppedTabs().GetCount(), windows - 1);
    EXPECT_EQ(w.GetTabs().GetCount(), 1);
    kit::Ctrl::ProcessDeferredDeletes();
}

TEST_F(MainWindowTest, DraggingAHeaderOutPopsTheTabOutWhereItWasDropped) {
    MainWindow& w = Window();
    w.Open();
    w.OpenGameTab(kGameA, "c", false);
    w.OpenGameTab(kGameB, "c", false);
    ASSERT_TRUE(w.CanDragTab());
    auto& host = *kit::host::FindHeadlessWindow(w.GetHWND());
    kit::Rect header = w.GetTabs().GetTab(0).GetScreenRect();

    // Released over the headers: nothing moves.
    kit::host::SetHeadlessMousePos(header.CenterPoint(), kit::K_MOUSELEFT);
    w.OnTabDragStart(&w.GetTabs().GetTab(0));
    EXPECT_TRUE(w.IsDragging());
    EXPECT_TRUE(w.HasCapture());
    EXPECT_TRUE(host.grabbed);
    EXPECT_TRUE(w.GetSnapshotWnd().IsShown());
    kit::host::SetHeadlessMousePos(w.GetTabs().GetTab(1).GetScreenRect().CenterPoint(), 0);
    // The point in the event does not matter here: EndTabDrag reads the mouse position set above,
    // which lies over the second header.
    host.SendMouse({kit::HOST_UP, kit::HOST_LEFT, kit::Point(5, 5), 0, 0, 10});
    EXPECT_FALSE(w.IsDragging());
    EXPECT_FALSE(host.grabbed);
    // A drop is finished by a posted callback, so the queue must run before the test can say that
    // nothing was moved.
    kit::ProcessTimeCallbacks();
    EXPECT_EQ(w.GetPoppedTabs().GetCount(), 0);

    // Released outside the strip: the tab opens in a window at the snapshot's place.
    w.OnTabDragStart(&w.GetTabs().GetTab(0));
    kit::Point drop(400, 500);
    kit::host::SetHeadlessMousePos(drop, kit::K_MOUSELEFT);
    // Places the snapshot without waiting for its timer: the corner is the cursor less (30, 10),
    // so (400, 500) gives (370, 490). That corner becomes the drop position.
    w.GetSnapshotWnd().Follow();
    EXPECT_EQ(w.GetSnapshotWnd().GetRect().TopLeft(), kit::Point(370, 490));
    host.SendMouse({kit::HOST_UP, kit::HOST_LEFT, drop - w.GetRect().TopLeft(), 0, 0, 20});
    kit::ProcessTimeCallbacks();
    ASSERT_EQ(w.GetPoppedTabs().GetCount(), 1);
    TabDlg& popped = w.GetPoppedTabs()[0];
    // Dropped at (370, 490), a window of 835 x 720 would leave the screen, so it is moved back:
    // 1024 - 835 = 189 and 768 - 720 = 48.
    EXPECT_EQ(popped.GetRect().TopLeft(), kit::Point(189, 48)) << "kept inside the 1024 x 768 work area";
    EXPECT_TRUE(popped.GetBrowser()->IsPopped());
    EXPECT_EQ(w.GetTabs().GetCount(), 1);
    EXPECT_EQ(Counter("tab_drag"), "1");
    w.GetSnapshotWnd().Follow();
    EXPECT_FALSE(w.GetSnapshotWnd().IsShown());
    // Its fit button sizes its window, as after the pop-out button.
    popped.SetRect(kit::RectC(10, 10, 600, 400));
    popped.GetBrowser()->OnFitSize();
    EXPECT_EQ(popped.GetRect(), kit::RectC(10, 10, 835, 720));
}
// The snapshot's ticks run while a drag is on and rest between drags, so an idle main window
// sets no timer for it.
TEST_F(MainWindowTest, TheSnapshotTicksOnlyWhileATabIsDragged) {
    kit::dword now = 1000;
    // Timers follow this clock instead of real time. The lambda refers to a local variable, so the
    // clock must be reset before the test returns.
    kit::SetTimeCallbackClock([&] { return now; });
    auto tick = [&] {
        // Moves the time on by exactly one follow period, enough for one tick of the snapshot.
        now += DndSnapshotWnd::kFollowMs;
        kit::ProcessTimeCallbacks();
    };
    MainWindow& w = Window();
    w.Open();
    w.OpenGameTab(kGameA, "c", false);
    w.OpenGameTab(kGameB, "c", false);
    DndSnapshotWnd& snapshot = w.GetSnapshotWnd();
    tick();
    EXPECT_FALSE(snapshot.IsFollowing()) << "nothing dragged";

    kit::host::SetHeadlessMousePos(w.GetTabs().GetTab(0).GetScreenRect().CenterPoint(), kit::K_MOUSELEFT);
    w.OnTabDragStart(&w.GetTabs().GetTab(0));
    EXPECT_TRUE(snapshot.IsFollowing());
    // Two positions, since a timer that fired only once would pass with one.
    for (kit::Point p : {kit::Point(300, 400), kit::Point(500, 420)}) {
        kit::host::SetHeadlessMousePos(p, kit::K_MOUSELEFT);
        tick();
        EXPECT_EQ(snapshot.GetRect().TopLeft(), p - kit::Point(30, 10)) << "follows every tick";
    }
    // Only the flag changes; the capture stays. The snapshot has to notice the flag at its next
    // tick, hide itself and stop its timer.
    w.SetDragging(false);   // the drag ends without the release reaching the window
    tick();
    EXPECT_FALSE(snapshot.IsShown());
    EXPECT_FALSE(snapshot.IsFollowing());
    // EndTabDrag did not run in this test, so the capture taken at the start of the drag is given
    // back by hand.
    w.ReleaseCapture();
    kit::SetTimeCallbackClock(nullptr);
}

// A tab opens for web addresses only, whatever the catalogue or a page names.
TEST_F(MainWindowTest, TabsOpenOnlyForWebAddresses) {
    MainWindow& w = Window();
    w.Open();
    w.OpenSitePage(kGameA, "c", false);
    ASSERT_EQ(w.GetTabCount(), 1);
    // Besides other schemes the list has an upper-case scheme, an address without a host, one with
    // a line break at its end and a web address behind a prefix.
    for (const char* refused : {"file:///etc/passwd", "FILE:///etc/passwd", "javascript:alert(1)",
                                "data:text/html,<b>x</b>", "about:blank", "ftp://g.site.test/1/", "http:///etc/passwd",
                                "http://g.site.test/1/\n", "view-source:http://g.site.test/1/"}) {
        w.OpenSitePage(refused, "c", false);
        // Tried directly as well, because the check sits in OpenGameTab and must hold for callers
        // that do not come through OpenSitePage.
        w.OpenGameTab(refused, "c", false);
        EXPECT_EQ(w.GetTabCount(), 1) << refused;
    }
    // The scheme is compared without regard to case, so a web address in capitals is accepted.
    w.OpenSitePage("HTTPS://dragon.game.site.test/", "c", false);
    EXPECT_EQ(w.GetTabCount(), 2);
}

// Pages' new-window requests without the user's input open three tabs at most while those are
// open; the user's own requests are not counted against them.
TEST_F(MainWindowTest, PagesOpenFewTabsOnTheirOwn) {
    MainWindow& w = Window();
    w.Open();
    // The client opens the tab before OpenUrl returns. OnPageNewWindow depends on that: it
    // compares the tab count before and after the call to mark the new tab as opened by a page.
    client.whenOpenUrl = [&](const std::string& url) { w.OpenSitePage(url, "c", false); };
    w.OpenSitePage(kGameA, "c", false);
    // Different game numbers, so no request is answered by a tab that is already open. The first
    // three open tabs, which with the game's own makes four, and the other 27 are refused.
    for (int i = 0; i < 30; ++i) Tab(0).page.WhenNewWindow("http://g.site.test/" + std::to_string(200 + i) + "/", 0);
    EXPECT_EQ(w.GetTabCount(), 4);
    Tab(0).page.WhenNewWindow("http://g.site.test/301/", 6);
    Tab(0).page.WhenNewWindow("http://g.site.test/302/", 2138);
    EXPECT_EQ(w.GetTabCount(), 6) << "the user's requests open tabs";
    // This is one of the three tabs the page opened alone, so closing it frees one place: five
    // tabs remain, 303 makes six, and 304 meets the limit again.
    w.CloseTab(&Tab(1));
    Tab(0).page.WhenNewWindow("http://g.site.test/303/", 0);
    Tab(0).page.WhenNewWindow("http://g.site.test/304/", 0);
    EXPECT_EQ(w.GetTabCount(), 6) << "one closed, one more";
    EXPECT_EQ(Tab(5).initialUrl, "http://g.site.test/303/");
}

// A tab opened in the foreground has the keyboard, in its page's native window too.
TEST_F(MainWindowTest, ANewTabTakesTheKeyboard) {
    MainWindow& w = Window();
    w.Open();
    w.OpenSitePage(kGameA, "c", false);
    w.OpenSitePage(kGameB, "c", false);
    ASSERT_EQ(w.GetTabCount(), 2);
    // Focus is checked twice, in the toolkit here and in the page's native window below: one can
    // have it without the other, and keys typed into the page need the native one.
    EXPECT_TRUE(Tab(1).page.HasFocus());
    ASSERT_TRUE(Tab(1).page.GetSocket());
    EXPECT_TRUE(kit::host::IsHeadlessSocketFocused(*Tab(1).page.GetSocket()));
}
}  // namespace
}  // namespace lobby

// The secondary windows on a real display against the site simulator, with real tlbrowser
// hosts: driven by XTEST as a user would, and pictured into $LOBBY_BINARY_DIR.
#include <gtest/gtest.h>

#include <algorithm>
// Before X11's macros (Status).
#include "sitesim/fixture/SiteSim.h"
// X11 names before the kit's own Display.
#include "tests/support/XDisplay.h"
#include <filesystem>
#include <fstream>
#include "base/config/Config.h"
#include "base/config/SettingKeys.h"
#include "kit/image/PNGEncoder.h"
#include "lobby/stat/LobbyStatToolWithTime.h"
#include "lobby/tabactions/TabActions.h"
#include "ctrls/prompt/ModelessPrompt.h"
#include "tests/secondary_windows/WindowsSession.h"
#include "sys/process/Spawn.h"
#include "tests/support/Children.h"
#include "tests/support/Processes.h"
#include "tests/support/TempDir.h"

using namespace kit;
using kit::test::WaitFor;

namespace {

// Waits for drawing to settle, then copies the window's area from the screen, so a page drawn
// there by another process is in the picture too. Without LOBBY_BINARY_DIR the file goes to the
// current directory. A failed save is an EXPECT, so the test carries on.
void Save(::Display* dpy, const Ctrl& w, const char* name) {
    kit::test::Settle(dpy);
    const char* dir = std::getenv("LOBBY_BINARY_DIR");
    String path = String(dir ? dir : ".") + "/" + name;
    EXPECT_TRUE(PNGEncoder().SaveFile(path, CaptureScreen(w.GetScreenRect()))) << path;
}

::Window FocusedWindow(::Display* dpy) {
    ::Window w = 0;
    int revert = 0;
    XGetInputFocus(dpy, &w, &revert);
    return w;
}

// One site, one private home and one session for the whole program; the windows go before the
// program's statics.
struct SessionEnvironment {
    // The order of these members matters: they are destroyed from the last to the first, so the
    // session closes while its site still runs and its home folder still exists.
    sitesim::SiteSim site;
    testsupport::TempDir home{"secondary-windows"};
    std::unique_ptr<lobby::example::WindowsSession> session;

    static SessionEnvironment& Get() {
        // Built on first use and not at program start; SetUp asks for it only after its display
        // check.
        if (!instance) instance = new SessionEnvironment;
        return *instance;
    }
    static void Drop() {
        // Deleting null does nothing, so this also holds when no test ever called Get.
        delete instance;
        instance = nullptr;
    }

private:
    // The environment is set before the session is made, because child processes inherit it as it
    // stands when they start, and libraries such as GLib remember the XDG folders after the first
    // look.
    SessionEnvironment() {
        std::string h = home.path.string();
        setenv("HOME", h.c_str(), 1);
        setenv("XDG_DATA_HOME", (h + "/data").c_str(), 1);
        setenv("XDG_CACHE_HOME", (h + "/cache").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (h + "/config").c_str(), 1);
        setenv("XDG_CONFIG_DIRS", (h + "/etc").c_str(), 1);
        // WebKitGTK reads these two from the environment; they turn off accelerated compositing
        // and the DMA-BUF renderer.
        setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 1);
        setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", 1);
        // Not a usable bus address, so a D-Bus connection fails instead of reaching the user's own
        // session bus.
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
        std::filesystem::create_directories(h + "/lobby");
        // WindowsSession sets the configuration folder and the program folder but not this file
        // path, so it is set here, after its folder exists. The settings test reads the file back
        // through the same key.
        qvbase::Config::Instance().Set(qvbase::kRunConfigFile.key, h + "/lobby/lobby.conf");
        session = std::make_unique<lobby::example::WindowsSession>(h + "/lobby", site.ProxyUrl());
        testsupport::KeepChildForTheProgram(site.Pid());
    }
    static inline SessionEnvironment* instance = nullptr;
};

// GoogleTest runs this after the last test and before main returns, which is earlier than the
// destructors of statics.
struct DropEnvironment : ::testing::Environment {
    void TearDown() override { SessionEnvironment::Drop(); }
};
// The variable exists only so that the registration runs during static initialisation, before the
// tests start. GoogleTest takes ownership of the object, so nothing here deletes it.
const auto* const dropEnvironment = ::testing::AddGlobalTestEnvironment(new DropEnvironment);

class SecondaryWindows : public ::testing::Test {
protected:
    // The session is shared by the tests, so the record of calls is emptied and the hosts already
    // running are noted. A host missing from that list counts as started by the test.
    void SetUp() override {
        SKIP_WITHOUT_DISPLAY();
        env = &SessionEnvironment::Get();
        ASSERT_TRUE(env->site.Running()) << env->site.Error();
        s = env->session.get();
        s->calls.clear();
        hostsBefore = testsupport::ChildrenNamed(getpid(), "tlbrowser");
    }
    // The page hosts a test's windows started end with them, before the next test.
    void TearDown() override {
        // The locals of the test body are already destroyed here, but windows owned by the session
        // are not: a test that opens a page in one of those has to close it itself, or this wait
        // runs out after 60 seconds.
        for (pid_t host : testsupport::ChildrenNamed(getpid(), "tlbrowser")) {
            if (std::find(hostsBefore.begin(), hostsBefore.end(), host) != hostsBefore.end()) continue;
            EXPECT_TRUE(kit::test::WaitFor([&] { return !sys::IsProcessAlive(host); }, 60000))
                << "page host " << host << " outlived the test";
        }
    }
    std::vector<pid_t> hostsBefore;
    kit::test::XDisplay x;
    SessionEnvironment* env = nullptr;
    // Borrowed from the environment, which keeps the session alive from one test to the next.
    lobby::example::WindowsSession* s = nullptr;
};

// The reminder pop-up opens in the corner without taking the keyboard from the window that has
// it, pages by the buttons, enters a game and dismisses the rest with its close box.
TEST_F(SecondaryWindows, ReminderPopUp) {
    // An ordinary window that holds the keyboard, so that there is a focus the pop-up could
    // wrongly take.
    TopWindow game;
    game.Title("game");
    game.SetRect(100, 100, 300, 200);
    game.Open();
    ASSERT_TRUE(WaitFor([&] { return game.IsOpen(); }));
    x.Click(game.GetScreenRect().CenterPoint());
    // Before a window has the focus, X reports None (0) or PointerRoot (1); only a larger value is
    // a window.
    ASSERT_TRUE(WaitFor([&] { return FocusedWindow(*x) != PointerRoot && FocusedWindow(*x) > 1; }));
    kit::test::Settle(*x);
    ::Window focused = FocusedWindow(*x);

    lobby::TipWindow* w = s->ShowReminders();
    ASSERT_TRUE(w);
    ASSERT_TRUE(WaitFor([&] { return w->IsOpen(); }));
    kit::test::Settle(*x);
    EXPECT_EQ(FocusedWindow(*x), focused) << "the pop-up left the keyboard where it was";
    Rect area = GetWorkArea();
    // The pop-up is 342 by 166 and touches the right and bottom edges of the work area. In a work
    // area of 1280 by 1024 it would be at (938, 858, 1280, 1024).
    EXPECT_EQ(w->GetScreenRect(), Rect(area.right - 342, area.bottom - 166, area.right, area.bottom));
    EXPECT_EQ(w->pageText.GetText(), "1/3");
    Save(*x, *w, "secondary_reminder_popup.png");

    x.Click(w->next.GetScreenRect().CenterPoint());
    // Pages count from 1, so one click on next leads to the second reminder, game 102.
    ASSERT_TRUE(WaitFor([&] { return w->GetPage() == 2; }));
    x.Click(w->enter.GetScreenRect().CenterPoint());
    // Entering a game takes its reminder out: three become two, and 102 is opened without being
    // marked.
    ASSERT_TRUE(WaitFor([&] { return w->GetCount() == 2; }));
    EXPECT_EQ(s->calls, std::vector<std::string>{"open 102"});
    x.Click(w->closebox.GetScreenRect().CenterPoint());
    // Waits on the session's pointer and not on w, which may no longer be valid once the pop-up
    // has closed. The two reminders left, 101 and 103, are each marked on the way out.
    ASSERT_TRUE(WaitFor([&] { return s->reminders.Get() == nullptr; }));
    EXPECT_EQ(s->calls, (std::vector<std::string>{"open 102", "mark 101 on", "mark 103 on"}));
}

// The repair asks the tab's tlbrowser host to clear its cache and reports the host's answer;
// once the tab has gone it fails.
TEST_F(SecondaryWindows, RepairThroughTheTabsHost) {
    // A page the host keeps in its cache (an empty cache counts as not cleared).
    std::string url = sitesim::SiteSim::Url("www", "/cache/game?version=1&max_age=600");
    // Held by pointer so that the tab can be destroyed below while the repair window stays open.
    auto tab = std::make_unique<lobby::example::GamePage>(url);
    tab->Open();
    ASSERT_TRUE(WaitFor([&] { return tab->page.GetHostHwnd() != 0; }, 30000)) << "no host";
    // A request seen by the site shows that the host really went to fetch the page; a host window
    // alone does not. On failure the message lists what was requested instead.
    ASSERT_TRUE(WaitFor([&] { return !env->site.Requests("/cache/game").empty(); }, 30000)) << [&] {
        std::string seen;
        for (const auto& r : env->site.Requests()) seen += r.host + r.path + " ";
        return seen;
    }();
    lobby::FixGameWnd* w = s->OpenRepair(&tab->page, "http://g.site.test/101/");
    ASSERT_TRUE(WaitFor([&] { return w->IsOpen(); }));
    Save(*x, *w, "secondary_repair_window.png");
    // The counters are global to the program, so old ones are cleared before the exact count
    // below.
    lobby::statTool.counters.clear();
    x.Click(w->actionButton.GetScreenRect().CenterPoint());
    ASSERT_TRUE(WaitFor([&] { return w->GetState() == lobby::FixGameWnd::FINISHED; }));
    EXPECT_EQ(w->statusText.GetText(), "恭喜您！修复已完成");
    // The 101 stands in the address given to OpenRepair, not in the address the page loaded.
    EXPECT_EQ(lobby::statTool.counters.count("wnd_fix-101"), 1u);
    Save(*x, *w, "secondary_repair_done.png");

    // The repair window was given a pointer to this page; the second click checks that it notices
    // the page has gone.
    tab.reset();
    x.Click(w->actionButton.GetScreenRect().CenterPoint());
    // The counter has to be waited for first. The state is still FINISHED from the first repair,
    // so a wait on the state alone could pass before the second one has begun.
    ASSERT_TRUE(WaitFor([&] { return lobby::statTool.counters.count("wnd_fix-nogame") == 1; }));
    ASSERT_TRUE(WaitFor([&] { return w->GetState() == lobby::FixGameWnd::FINISHED; }));
    EXPECT_EQ(w->statusText.GetText(), "很遗憾，本次修复失败，请稍后再试");
    x.Click(w->cancelButton.GetScreenRect().CenterPoint());
    EXPECT_TRUE(WaitFor([&] { return !w->IsOpen(); }));
}

// The settings by the mouse: a tab, a check box, OK; the file holds the change.
TEST_F(SecondaryWindows, Settings) {
    // The client's first values.
    qvbase::Config& config = qvbase::Config::Instance();
    // Config is one object for the whole program, so the test sets its starting values itself and
    // does not depend on what ran before.
    config.Set(qvbase::kSoundOff.key, false);
    config.Set(qvbase::kTimeRemindOn.key, true);
    config.Set(qvbase::kBossKeyOption.key, true);
    config.Set(qvbase::kBossKeyEnabled.key, 1);
    config.Set(qvbase::kBossKey.key, 589911);
    lobby::ConfigWindow* w = s->OpenSettings();
    ASSERT_TRUE(WaitFor([&] { return w->IsOpen(); }));
    Save(*x, *w, "secondary_settings_window.png");
    x.Click(w->tabs.GetTab(1).GetScreenRect().CenterPoint());
    ASSERT_TRUE(WaitFor([&] { return w->tabs.GetActiveIndex() == 1; }));
    Rect box = w->audioPanel.soundOff.GetScreenRect();
    // Clicks 6 pixels in from the left edge, on the box itself, since the control's rectangle may
    // reach well beyond it.
    x.Click(Point(box.left + 6, box.CenterPoint().y));
    // The apply button becoming enabled shows that the window has taken the click as a change.
    ASSERT_TRUE(WaitFor([&] { return w->applyButton.IsEnabled(); }));
    x.Click(w->audioPanel.keyField.GetScreenRect().CenterPoint());
    ASSERT_TRUE(WaitFor([&] { return w->audioPanel.hint.IsShown(); }));
    Save(*x, *w, "secondary_settings_sound.png");
    x.Click(w->okButton.GetScreenRect().CenterPoint());
    ASSERT_TRUE(WaitFor([&] { return !w->IsOpen(); }));
    // The switch was set as a bool but reads back as text, "1" for on.
    EXPECT_EQ(qvbase::Config::Instance().GetString(qvbase::kSoundOff.key), "1");
    // Reads the file itself, because the value in memory would look right even if OK had saved
    // nothing.
    std::ifstream file(qvbase::Config::Instance().GetString(qvbase::kRunConfigFile.key));
    std::string text((std::istreambuf_iterator<char>(file)), {});
    EXPECT_NE(text.find("soundoff 1"), std::string::npos) << text;
}

// The players of a game from the site, their head pictures, a batch sent and answered; then,
// past 40 requests, the verification picture and a code the site accepts.
TEST_F(SecondaryWindows, AddFriendAgainstTheSite) {
    {
        // The inner block closes the stream, and so flushes the file, before the site is asked for
        // players.
        std::ofstream players(env->site.DataDir() + "/players.json");
        players << "{\"players\": [";
        // Twelve players, 11 to 22, with a comma before each but the first. Players 11 to 16 have
        // a picture of their own and 17 to 22 share that of 11. The first window takes ten of
        // them, which leaves two for the second.
        for (int i = 11; i <= 22; ++i)
            players << (i > 11 ? "," : "") << "{\"playerid\": \"" << i << "\", \"nickname\": \"玩家" << i
                    << "\", \"headurl\": \"http://img.site.test/heads/" << (i <= 16 ? i : 11) << ".png\"}";
        players << "]}";
    }
    std::string cookies = env->site.ProxyGet("gadget", "/__gameservice/session?uid=10001").body;
    lobby::userlist* w = s->OpenAddFriend(cookies);
    ASSERT_TRUE(WaitFor([&] { return w->tiles.size() == 10; }, 30000));
    EXPECT_EQ(w->GetRect().GetSize(), Size(402, 302));
    kit::Image placeholder = lobby::usersel().GetShownImage();
    ASSERT_TRUE(WaitFor([&] {
        for (const auto& t : w->tiles)
            if (t->GetShownImage() == placeholder) return false;
        return true;
    }, 30000)) << "head pictures";
    kit::test::Settle(*x);
    Save(*x, *w, "secondary_addfriend_window.png");

    x.Click(w->addButton.GetScreenRect().CenterPoint());
    // A batch leaves two entries, the batch and then its message, so waiting for one would be too
    // early.
    ASSERT_TRUE(WaitFor([&] { return s->calls.size() >= 2; }, 30000));
    EXPECT_EQ(s->calls, (std::vector<std::string>{"batch", "message 好友申请已成功发送。"}));
    EXPECT_EQ(s->store->GetTodayFriendRequestCount(), 10);
    auto applied = env->site.Requests("/zuviduzedu/apply");
    ASSERT_EQ(applied.size(), 1u);
    // rfind with position 0 tests whether the body starts with this text. The ten players travel
    // in a single request, in the order of the list.
    EXPECT_EQ(applied[0].body.rfind("applicant=10001&accepter=11&accepter=12&", 0), 0u) << applied[0].body;

    s->calls.clear();
    // Together with the ten just sent this makes 41 requests today, one past the 40 after which a
    // code is asked for.
    s->store->AddFriendRequestCount(31);
    env->site.ProxyGet("gadget", "/__gameservice/code?value=%E9%AA%8C%E8%AF%81%E7%A0%81%E5%AF%B9");
    // OpenAddFriend destroys the previous window, so w must be taken anew; the old pointer is dead
    // from here on.
    w = s->OpenAddFriend(cookies);
    ASSERT_TRUE(WaitFor([&] { return w->codePanel.IsShown() && w->codePanel.captcha.HoldsEntry(); }, 30000));
    EXPECT_FALSE(w->addButton.IsEnabled());
    EXPECT_EQ(w->tiles.size(), 2u) << "the first ten were asked today";
    w->codePanel.codeEdit.SetText("验证码对");
    // The code is put in by call and not by key presses, so the edit's action is run by hand to
    // make the panel take it up.
    w->codePanel.codeEdit.WhenAction();
    ASSERT_TRUE(WaitFor([&] { return w->addButton.IsEnabled(); }, 30000));
    EXPECT_GE(env->site.Requests("/getcode.do").size(), 1u);
    Save(*x, *w, "secondary_addfriend_code.png");
    x.Click(w->closebox.GetScreenRect().CenterPoint());
    ASSERT_TRUE(WaitFor([&] { return !w->IsOpen(); }));
    // The single entry comes from the close box: replacing the first window and accepting the code
    // recorded nothing.
    EXPECT_EQ(s->calls, std::vector<std::string>{"closed"});
}

// The advertisement pop-up shows once its page has loaded in its tlbrowser host; the pointer
// moving from the caption onto the page (another process's window) does not leave it.
TEST_F(SecondaryWindows, AdvertisementPopUp) {
    // Parks the pointer in the top left corner, away from the bottom right one where the pop-up
    // opens, so that it does not start out inside.
    x.MoveMouse(Point(5, 5));
    s->StartAds();
    lobby::AdsUiManager* ui = s->ads.GetUi();
    // The window can exist while still hidden, so both are checked.
    ASSERT_TRUE(WaitFor([&] { return ui->GetWindow() && ui->GetWindow()->IsShown(); }, 30000)) << "page never loaded";
    auto* w = ui->GetWindow();
    EXPECT_EQ(ui->GetCurrent()->url, "http://ads.site.test/2.html");
    EXPECT_EQ(w->GetCaption(), "推广信息");
    Rect area = GetWorkArea();
    // 268 by 201 in the corner: a work area of 1280 by 1024 gives (1012, 823, 1280, 1024).
    EXPECT_EQ(w->GetScreenRect(), Rect(area.right - 268, area.bottom - 201, area.right, area.bottom));
    ASSERT_TRUE(WaitFor([&] { return w->GetBrowser()->GetHostHwnd() != 0; }));
    // The page's own background shows inside the pop-up.
    Point inside = w->GetBrowser()->GetScreenRect().TopLeft() + Point(8, 60);
    // Read from the screen because another process draws the page. Near accepts a colour close to
    // the expected one.
    EXPECT_TRUE(WaitFor([&] { return kit::test::Near(x.ScreenPixel(inside), Color(0xfd, 0xf3, 0xd8)); }, 15000))
        << "the page never showed";
    Save(*x, *w, "secondary_ad_popup.png");

    Rect r = w->GetScreenRect();
    int leaves = 0;
    w->WhenMouseLeave << [&] { ++leaves; };
    // Enters by the caption first, which belongs to this process, so that the next move crosses
    // onto the page's window.
    x.MoveMouse(Point(r.left + 40, r.top + 12));
    ASSERT_TRUE(WaitFor([&] { return w->IsInside(); }));
    x.MoveMouse(r.CenterPoint());
    kit::test::Settle(*x);
    // The wait is meant to run out: it gives a false leave 600 ms to arrive, and stayed is true
    // only if none did.
    bool stayed = !WaitFor([&] { return leaves > 0; }, 600);
    EXPECT_TRUE(stayed) << "the page of another process counts as inside";
    EXPECT_TRUE(w->IsInside());
    x.MoveMouse(Point(5, 5));
    // Exactly one leave for the whole trip, so a passing leave and return over the page would also
    // fail here.
    ASSERT_TRUE(WaitFor([&] { return leaves == 1; }));
    x.Click(w->closebox.GetScreenRect().CenterPoint());
    ASSERT_TRUE(WaitFor([&] { return ui->GetWindow() == nullptr; }));
}

// The game tab's actions on the session: the interval message after a batch, closed by its OK
// button, and the shortcut's result prompt, which leaves the tab's window usable.
TEST_F(SecondaryWindows, TabActionsMessages) {
    // Store, domain and site map come from the session; the other answers are fixed or do nothing.
    struct Client : lobby::TabActionsClient {
        lobby::example::WindowsSession* s;
        explicit Client(lobby::example::WindowsSession* session) : s(session) {}
        lobby::DataManager* GetStore() override { return s->GetStore(); }
        std::string GetSiteDomain() override { return s->GetSiteDomain(); }
        void SendFeedback() override {}
        std::string MakeTransferUrl(const std::string& url) override { return url; }
        const lobby::SiteMap& Sites() const override { return s->Sites(); }
        kit::String GetCookieText() override { return "id=10001; t=abc"; }
        // Long enough that an add-friend request made straight after a batch falls inside the
        // interval.
        std::int64_t GetFriendInterval() override { return 300000; }
        void OpenAppTimer(int) override {}
        void OpenAppsTimerWnd() override {}
    } client(s);
    // Declared after client, to which it keeps a pointer, so it is destroyed first.
    lobby::TabActions actions(&client);
    TopWindow tab;
    tab.Title("game");
    tab.SetRect(60, 60, 400, 300);
    tab.Open();
    lobby::GameTab game{nullptr, &tab, "星海传说", [] { return std::string("http://g.site.test/101/"); }};

    // The order makes the case: the batch starts the interval, and the request right after it gets
    // the message instead of the batch window.
    actions.OnFriendBatchSent();
    actions.OnAddFriend(game);
    lobby::tipwnd* message = actions.addFriendMsgWnd;
    ASSERT_TRUE(message);
    ASSERT_TRUE(WaitFor([&] { return message->IsOpen(); }));
    Save(*x, *message, "secondary_addfriend_interval.png");
    x.Click(message->okButton.GetScreenRect().CenterPoint());
    // Watches the member and not the local pointer, which may be stale once OK has closed the
    // window.
    ASSERT_TRUE(WaitFor([&] { return !actions.addFriendMsgWnd; }));

    actions.OnShortcutDone(true, &tab);
    ctrls::ModelessPrompt* prompt = actions.shortcutPrompt;
    ASSERT_TRUE(prompt);
    ASSERT_TRUE(WaitFor([&] { return prompt->IsOpen(); }));
    EXPECT_TRUE(tab.IsEnabled()) << "the tab's window stays usable";
    Save(*x, *prompt, "secondary_shortcut_prompt.png");
    x.Click(prompt->button[0].GetScreenRect().CenterPoint());
    ASSERT_TRUE(WaitFor([&] { return !actions.shortcutPrompt; }));
}

}  // namespace

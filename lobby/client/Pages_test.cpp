// Opening games and pages, the menus and the windows they open, the close box, the update
// notes, feedback, the guest session, the registration and the start-up branches.
#include <gtest/gtest.h>

#include "base/config/SettingKeys.h"
#include "ctrls/browser/BrowserCtrl.h"
#include "ctrls/prompt/AboutWnd.h"
#include "ctrls/prompt/UpdatePromptWnd.h"
#include "kit/core/App.h"
#include "lobby/client/Relaunch.h"

#include "lobby/login/LoginWindow.h"
#include "lobby/login/RegistrationWnd.h"
#include "lobby/client/test/ClientHarness.h"
#include "lobby/mainwindow/MainWndCloseTipWnd.h"
#include "lobby/settings/ConfigWindow.h"
#include "net/cookie/CookieStore.h"
#include "tests/support/FileText.h"
#include "tlbrowser/protocol/CookieRecord.h"

namespace lobby::test {
namespace {

using Pages = ClientTest;

TEST_F(Pages, AddressesGoToATabOrTheBrowser) {
    LogInAlice();
    const std::string ticket = peer().webLogin()->ticket;
    const struct {
        const char* url;
        int kind;
        const char* where;  // "tab", "browser" (single-sign-on when on the site) or "nowhere"
    } cases[] = {
        {"http://g.site.test/101/", 0, "tab"},
        {"http://g.site.test/102/", 1, "tab"},
        {"http://www.site.test/help", 3, "browser"},
        {"http://pay.site.test/order?x=1", 0, "browser"},
        {"http://pay.site2.test/", 2, "browser"},
        {"http://g.site.test/103/", 4, "nowhere"},
    };
    for (const auto& c : cases) {
        launched.clear();
        size_t tabs = Tabs().size();
        client->OpenUrl(c.url, c.kind, 0);
        std::string where = Tabs().size() > tabs ? "tab" : launched.empty() ? "nowhere" : "browser";
        EXPECT_EQ(where, c.where) << c.url;
        if (!launched.empty()) {
            EXPECT_EQ(launched[0].rfind("http://passport.site.test/transfer.do?id=10001&", 0), 0u) << launched[0];
        }
    }
}

TEST_F(Pages, OnlyAddressesOfTheSiteAreSignedOn) {
    const char* site = "http://apps.old-site.test/farm/";
    EXPECT_EQ(client->MakeTransferUrl(site), site) << "nobody logged in";
    LogInAlice();
    const std::pair<const char*, bool> cases[] = {
        {"http://site.test/", true},         {"http://apps.old-site.test/farm/", true},
        {"http://www.site2.test/x", true},   {"http://evilsite.test/", false},
        {"http://site.test:8080/", false},   {"http://site.test.evil.test/", false},
        {"http://evil.test?x=.site.test/", false}, {"http://evil.test#.site.test/", false},
        {"http://evil.test\\.site.test/", false}, {"http://site.test@evil.test/", false},
    };
    for (auto [url, signed_] : cases) {
        std::string link = client->MakeTransferUrl(url);
        EXPECT_EQ(link != url, signed_) << url;
        if (signed_) {  // the site takes the link: it leads on to the address
            auto answer = sim->ProxyGet("passport", link.substr(std::string("http://passport.site.test").size()));
            EXPECT_EQ(answer.status, 302) << link << "\n" << answer.body;
        }
    }
}

TEST_F(Pages, AttachedPagesShareTheirCookiesThroughTheLobby) {
    ctrls::BrowserCtrl page, other;
    client->AttachPage(page);
    client->AttachPage(other);
    page.WhenResponseCookies(tlb::JoinCookieRecord("relayed=1; path=/\r\n ", "http://www.site.test/"));
    EXPECT_NE(net::Cookies().GetCookieHeader("http://www.site.test/").find("relayed=1"), std::string::npos);
    client.reset();  // pages outliving the client report into nothing
    other.WhenResponseCookies(tlb::JoinCookieRecord("late=1; path=/\r\n ", "http://www.site.test/"));
    EXPECT_EQ(net::Cookies().GetCookieHeader("http://www.site.test/").find("late=1"), std::string::npos);
}

TEST_F(Pages, GamesOpenByIdFromTheListOrTheCatalogue) {
    LogInAlice();
    client->OpenApp(105);  // in the user's list
    client->OpenApp(104);  // only in the catalogue
    std::vector<std::string> tabs = Tabs();
    ASSERT_GE(tabs.size(), 3u);
    EXPECT_EQ(tabs[tabs.size() - 2], "http://g.site.test/105/");
    EXPECT_EQ(tabs.back(), "http://apps.site.test/farm/");
    client->OpenApp(4242);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_NE(prompts[0].qtf.find("该应用已经被删除"), std::string::npos);
    EXPECT_EQ(Reports("/stat", "200004"), 0u) << "opened games are counted with the next report";
}

TEST_F(Pages, MenusFollowTheSession) {
    auto tray = [&] { return Entries([&](kit::Bar& b) { client->BuildTrayMenu(b); }); };
    auto drop = [&] { return Entries([&](kit::Bar& b) { client->BuildMainDropMenu(b); }); };
    client->ShowLoginWindow(true);  // before any login
    EXPECT_EQ(tray(), "帮助> - 隐藏主窗口 - 退出");
    EXPECT_EQ(drop(), "帮助> - 退出");
    EXPECT_EQ(Entries([&](kit::Bar& b) { client->BuildHelpMenu(b); }), "意见反馈 新手帮助 关于");
    peer().loginWindow()->Hide();
    EXPECT_EQ(tray(), "帮助> - 显示主窗口 - 退出");

    LogInAlice();
    EXPECT_EQ(tray(), "系统设置 帮助> - 隐藏主窗口 - 帐号导入/导出 帐号多开 切换帐号 退出");
    EXPECT_EQ(drop(), "系统设置 帮助> - 帐号导入/导出 帐号多开 切换帐号 退出");
    EXPECT_EQ(Entries([&](kit::Bar& b) { client->BuildSubDropMenu(b); }), "进入澜星网 刷新游戏列表 系统设置 切换帐号");

    // Windows of the menus: settings anew each time, About once.
    Choose([&](kit::Bar& b) { client->BuildTrayMenu(b); }, "系统设置");
    ConfigWindow* first = peer().configWindow();
    ASSERT_TRUE(first && first->IsOpen());
    Choose([&](kit::Bar& b) { client->BuildTrayMenu(b); }, "系统设置");
    EXPECT_TRUE(peer().configWindow() && peer().configWindow()->IsOpen());
    // The tray's show/hide entry takes the secondary windows along.
    Choose([&](kit::Bar& b) { client->BuildTrayMenu(b); }, "隐藏主窗口");
    EXPECT_FALSE(peer().mainWindow()->IsShown());
    EXPECT_FALSE(peer().configWindow()->IsShown());
    EXPECT_EQ(tray(), "系统设置 帮助> - 显示主窗口 - 帐号导入/导出 帐号多开 切换帐号 退出");
    Choose([&](kit::Bar& b) { client->BuildTrayMenu(b); }, "显示主窗口");
    EXPECT_TRUE(peer().mainWindow()->IsShown());
    EXPECT_TRUE(peer().configWindow()->IsShown());
    client->OpenAboutWindow();
    AboutWnd* about = peer().aboutWindow();
    client->OpenAboutWindow();
    EXPECT_EQ(peer().aboutWindow().Get(), about);
    about->WhenClose();
    kit::Ctrl::ProcessDeferredDeletes();
    EXPECT_FALSE(peer().aboutWindow()) << "a closed window goes";

    // Entries that open pages in the browser.
    launched.clear();
    Choose([&](kit::Bar& b) { client->BuildHelpMenu(b); }, "新手帮助");
    Choose([&](kit::Bar& b) { client->BuildHelpMenu(b); }, "意见反馈");
    Choose([&](kit::Bar& b) { client->BuildSubDropMenu(b); }, "进入澜星网");
    ASSERT_EQ(launched.size(), 3u);
    EXPECT_EQ(launched[0], "http://gadget.site.test/help.html?login") << "the help page is not signed on";
    EXPECT_NE(launched[1].find("feedback.html%3Fver%3D2.3.1.4%26sv%3D"),
              std::string::npos) << launched[1];
    EXPECT_NE(launched[1].find("%26uid%3D10001"), std::string::npos) << launched[1];
    EXPECT_EQ(launched[2].rfind("http://passport.site.test/transfer.do?", 0), 0u) << launched[2];

    int before = int(sim->Hits("/getappmenulist.do"));
    Choose([&](kit::Bar& b) { client->BuildSubDropMenu(b); }, "刷新游戏列表");
    EXPECT_TRUE(pump->Until([&] { return sim->Hits("/getappmenulist.do") > before; }));
}

TEST_F(Pages, TheCloseBoxHidesOrQuitsAsChosen) {
    LogInAlice();
    qvbase::Config& config = qvbase::Config::Instance();
    config.Set(qvbase::kNoCloseTip.key, 1);
    config.Set(qvbase::kExitMode.key, 0);
    client->OnMainWindowClose();
    EXPECT_FALSE(peer().closer()->GetPrompt()) << "no question once told not to ask";
    EXPECT_TRUE(!peer().mainWindow()->IsShown() || peer().mainWindow()->IsMinimized()) << "hidden, or minimised without a tray";
    client->ShowMainWindow(true);

    config.Set(qvbase::kNoCloseTip.key, 0);
    client->OnMainWindowClose();
    MainWndCloseTipWnd* prompt = peer().closer()->GetPrompt();
    ASSERT_TRUE(prompt);
    prompt->noTipOption.Set(true);
    prompt->exitModeSwitch <<= 1;
    prompt->WhenClose();  // the prompt's close box, as "取消"
    EXPECT_TRUE(peer().mainWindow() && peer().mainWindow()->IsShown());
    EXPECT_FALSE(config.GetBool(qvbase::kNoCloseTip.key)) << "nothing stored";
    EXPECT_FALSE(peer().closer()->GetPrompt());

    client->OnMainWindowClose();
    prompt = peer().closer()->GetPrompt();
    ASSERT_TRUE(prompt);
    prompt->noTipOption.Set(true);
    prompt->exitModeSwitch <<= 1;
    prompt->okButton.WhenAction();  // "确定"
    EXPECT_TRUE(config.GetBool(qvbase::kNoCloseTip.key));
    EXPECT_TRUE(peer().quitting()) << "exit mode 1 quits";
    EXPECT_FALSE(peer().mainWindow());
}

TEST_F(Pages, UpdateNotesShowOnceAfterAnUpdate) {
    const std::string changeList = home.File("bin") + "/update.temp";
    qvbase::Config& config = qvbase::Config::Instance();
    const struct {
        const char* renotify;
        const char* file;  // null: none
        bool shown;
        const char* after;
    } cases[] = {
        {"off", "2.3*fixes\r", false, "off"},
        {"1", nullptr, false, "1"},
        {"1", "no star\r", false, "1"},
        {"1", "2.3*faster start\r\nfewer crashes\r", true, "off"},
    };
    for (const auto& c : cases) {
        config.Set(qvbase::kUpdateRenotify.key, c.renotify);
        std::filesystem::remove(changeList);
        if (c.file) testsupport::WriteText(changeList, c.file);
        EXPECT_EQ(client->CheckUpdate(), c.shown) << c.file;
        EXPECT_EQ(config.GetString(qvbase::kUpdateRenotify.key), c.after);
        EXPECT_EQ(std::filesystem::exists(changeList), c.file && !c.shown);
    }
    ASSERT_TRUE(peer().updatePromptWindow());
    EXPECT_TRUE(peer().updatePromptWindow()->IsOpen());
    kit::Rect r = peer().updatePromptWindow()->GetRect(), area = kit::GetWorkArea();
    EXPECT_EQ(r.right, area.right) << "in the corner of the work area";
    EXPECT_EQ(r.bottom, area.bottom);
}

TEST_F(Pages, TheGuestSessionOpensRegistrationForEveryPage) {
    client->ShowLoginWindow(true);
    client->StartGuestSession();
    ASSERT_TRUE(peer().mainWindow());
    EXPECT_EQ(Tabs(), std::vector<std::string>{"http://gadget.site.test/zuviduzedu/hot"});
    EXPECT_EQ(peer().store()->name, "null_id");
    EXPECT_FALSE(peer().loginWindow()->IsShown());
    EXPECT_EQ(Entries([&](kit::Bar& b) { client->BuildTrayMenu(b); }),
              "系统设置 帮助> - 隐藏主窗口 - 帐号导入/导出 帐号多开 切换帐号 退出");
    EXPECT_TRUE(pump->Until([&] { return !peer().store()->apps.empty() && peer().store()->apps[0].id == 101; }))
        << "the menu list comes for a guest too";

    client->OpenUrl("http://g.site.test/101/", 4, 0);
    ASSERT_TRUE(peer().registrationWindow());
    EXPECT_EQ(peer().registrationWindow()->browser.GetPendingUrl().ToString(), "http://reg.site.test/qv6242.do?ss=17044&rt=27&g=");
    RegistrationWnd* first = peer().registrationWindow();
    client->OpenRegistration();
    EXPECT_EQ(peer().registrationWindow().Get(), first) << "one registration window";
    first->WhenClose();
    EXPECT_FALSE(peer().registrationWindow());

    // A login from the guest session replaces its store and window.
    LogInAlice();
    EXPECT_FALSE(client->IsGuest());
    EXPECT_EQ(peer().store()->name, "10001");
}

TEST_F(Pages, StartUpBranches) {
    auto start = [&](std::vector<const char*> args) {
        client.reset();
        args.insert(args.begin(), "lobby");
        kit::SetCommandLine(int(args.size()), args.data());
        client = std::make_unique<Client>();
        client->SetPromptShower([this](const Client::PromptRequest& p) { prompts.push_back(p); });
        client->Start();
    };
    start({"/background"});  // no account logs in automatically
    ASSERT_TRUE(peer().loginWindow());
    EXPECT_TRUE(peer().loginWindow()->IsShown());

    // A registered account handed over by another process: logged in, no login window.
    std::string ticket = sim->ProxyGet("gadget", "/__gameservice/session?uid=10001").body;
    ticket = ticket.substr(ticket.find("t=") + 2);
    while (!ticket.empty() && (ticket.back() == '\n' || ticket.back() == '\r')) ticket.pop_back();
    std::string file = WriteTicketFile(ticket);
    std::string tfile = "/tfile=" + file;
    start({"/registerstart", tfile.c_str(), "/id=10001", "/name=alice"});
    EXPECT_TRUE(client->IsLoggedIn());
    EXPECT_FALSE(peer().loginWindow());
    ASSERT_TRUE(peer().mainWindow());
    EXPECT_TRUE(pump->Until([&] { return CatalogueIn(); }));

    // A hand-over that cannot be read is a plain start with a login window.
    start({"/registerstart", tfile.c_str(), "/id=10001", "/name=alice"});
    EXPECT_FALSE(client->IsLoggedIn());
    EXPECT_TRUE(peer().loginWindow());
    start({"/registerstart", "/tfile=ticketNONE", "/id=x", "/name=alice"});
    EXPECT_TRUE(peer().loginWindow());

    // "/background" wins over "/nonautomaticlogin": the saved account logs in unseen.
    tavlin::Account alice;
    alice.name = "alice";
    alice.passwd = "demo-alice-1";
    peer().accounts()->Update(alice);
    start({"/nonautomaticlogin", "/background"});
    EXPECT_TRUE(peer().backgroundAutoLogin());
    ASSERT_TRUE(pump->Until([&] { return client->IsLoggedIn() && CatalogueIn(); })) << PromptTexts();
    ASSERT_TRUE(peer().mainWindow());
    EXPECT_TRUE(!peer().mainWindow()->IsShown() || peer().mainWindow()->IsMinimized()) << "the lobby stays in the tray";
    kit::SetCommandLine(1, std::vector<const char*>{"lobby"}.data());
}

}  // namespace
}  // namespace lobby::test

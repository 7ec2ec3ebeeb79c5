// The expired-reminder notice, the registration window's handling of the page's reports and
// the texts of login errors.
#include <gtest/gtest.h>

#include "kit/shell/LaunchUrl.h"
#include "lobby/login/LoginErrorText.h"
#include "lobby/login/OutofDateWindow.h"
#include "lobby/login/RegistrationWnd.h"
#include "lobby/login/test/LoginFixture.h"
#include "tavlin/weblogin/WebLogin.h"

namespace lobby {
namespace {

class NoticeTest : public test::LoginTest {};

TEST_F(NoticeTest, ExpiredNoticeCountsAndClosesByItself) {
    std::vector<AppTimer> expired(1);
    kit::Ptr<OutofDateWindow> w = new OutofDateWindow(expired);
    w->Open();
    EXPECT_EQ(w->message.GetText(), "有1条定时提醒已经过期，\n点击“点击查看”按钮查看详情");
    EXPECT_EQ(w->GetStdSize(), kit::Size(211, 120));
    Pass(39990);
    EXPECT_TRUE(w);
    Pass(20);
    EXPECT_FALSE(w) << "gone after 40 s";

    int views = 0;
    w = new OutofDateWindow(std::vector<AppTimer>(3));
    w->WhenView = [&] { ++views; };
    w->Open();
    w->viewButton.WhenAction();
    kit::Ctrl::ProcessDeferredDeletes();
    EXPECT_EQ(views, 1);
    EXPECT_FALSE(w);
}

class RegistrationTest : public test::LoginTest {
protected:
    void SetUp() override {
        test::LoginTest::SetUp();
        w = std::make_unique<RegistrationWnd>(&host, &login);
        w->setCookie = [this](const std::string& url, const std::string& name, const std::string& value) {
            cookies.push_back(url + " " + name + "=" + value);
            return cookies.size() != failAt;
        };
        w->tick = [this] { return tickNow; };
        w->now = [] { return std::int64_t(1700000000); };
        kit::SetUrlOpener([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
    }
    void TearDown() override {
        kit::SetUrlOpener(nullptr);
        w.reset();
        test::LoginTest::TearDown();
    }

    tavlin::WebLogin login;
    std::unique_ptr<RegistrationWnd> w;
    std::vector<std::string> cookies;
    std::vector<std::string> opened;
    size_t failAt = 0;
    std::uint32_t tickNow = 5000;
};

TEST_F(RegistrationTest, CookiesOfTheSitesPageCreateTheAccount) {
    // A foreign page cannot announce an account.
    w->OnDocumentUrl("http://evil.test/?x=.site.test");
    w->OnRegistrationCookies("t=T1; id=5; c_reg_acc=newbie");
    EXPECT_EQ(w->uid, 0);
    EXPECT_TRUE(cookies.empty());

    w->OnDocumentUrl("http://reg.site.test/qv6242.do");
    w->OnRegistrationCookies("t=T0; c_reg_acc=early");
    EXPECT_EQ(w->ticket, "T0") << "before the account: only the ticket and name";
    EXPECT_EQ(w->uid, 0);
    EXPECT_EQ(w->browser.GetRect(), kit::RectC(3, 30, 629, 525)) << "the page still covers the start button";
    w->OnRegistrationCookies("t=T1; id=12x; c_reg_acc=newbie");
    EXPECT_EQ(w->uid, 0) << "an id that is no number is ignored";
    EXPECT_EQ(w->ticket, "T0");

    w->OnRegistrationCookies("t=T1; id=5; c_reg_acc=newbie");
    EXPECT_EQ(w->uid, 5);
    EXPECT_EQ(w->browser.GetRect(), kit::RectC(3, 30, 629, 438));
    EXPECT_TRUE(w->startButton.IsShown());
    EXPECT_EQ(cookies, (std::vector<std::string>{"http://site.test/ id=5", "http://site.test/ t=T1",
                                                  "http://www.site.test/ id=5", "http://www.site.test/ t=T1"}));
    EXPECT_EQ(login.account.name, "newbie");
    EXPECT_TRUE(login.account.passwd.empty());
    EXPECT_FALSE(login.account.savepasswd);
    EXPECT_FALSE(login.account.autologin);
    EXPECT_EQ(login.ticket, "T1");
    EXPECT_EQ(login.uid, 5);
    EXPECT_EQ(login.loginName, "newbie");
    EXPECT_EQ(host.calls, std::vector<std::string>{"continue"});
    EXPECT_TRUE(w->accountReady);
}

TEST_F(RegistrationTest, ARefusedCookieStoresNothing) {
    failAt = 2;
    w->OnDocumentUrl("http://reg.site.test/done");
    w->OnRegistrationCookies("t=T1; id=5; c_reg_acc=newbie");
    EXPECT_EQ(cookies.size(), 2u) << "the rest are not set";
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(login.uid, 0);
    EXPECT_TRUE(w->startButton.IsShown());
    w->OnStartGame();
    EXPECT_TRUE(host.calls.empty()) << "no account: the start does nothing";
}

TEST_F(RegistrationTest, NewWindowsAndTheStartButton) {
    w->OnNewWindow("http://www.site.test/page", 0);
    EXPECT_EQ(opened.back(), "http://www.site.test/page") << "no account yet: the plain address";
    w->OnDocumentUrl("http://reg.site.test/done");
    w->OnRegistrationCookies("t=T1; id=5; c_reg_acc=newbie");
    tickNow += 3000;
    w->OnNewWindow("http://www.site.test/page", 0);
    EXPECT_EQ(opened.back(), login.MakeTransferUrlFor("T1", 5, 1700000003, "http://www.site.test/page"));

    struct Sink : sigslot::has_slots<> {
        std::vector<bool> seen;
        void On(bool on) { seen.push_back(on); }
    } sink;
    login.SignalLoggedIn.connect(&sink, &Sink::On);
    int closes = 0;
    w->WhenClose = [&] { ++closes; };
    w->OnStartGame();
    EXPECT_EQ(sink.seen, std::vector<bool>{true});
    EXPECT_EQ(closes, 1);

    host.loggedIn = true;
    w->OnStartGame();
    EXPECT_EQ(host.calls.back(), "relaunch T1 5 newbie") << "another account runs here: a new process";
    EXPECT_EQ(sink.seen.size(), 1u);
}

TEST(IsSiteAddress, HostsOfTheDomainOnly) {
    std::vector<std::string> domains{"site.test"};
    struct Case {
        const char* url;
        bool in;
    } cases[] = {{"http://site.test/", true},           {"http://reg.site.test/x", true},
                 {"HTTP://REG.SITE.TEST:80/", true},    {"http://evilsite.test/", false},
                 {"http://evil.test/?.site.test", false}, {"http://evil.test#.site.test", false},
                 {"http://site.test@evil.test/", false}, {"http://evil.test@reg.site.test/", true},
                 {"reg.site.test", false},               {"", false},
                 {"http://evil.test\\.site.test/", false}};
    for (const Case& c : cases) EXPECT_EQ(IsSiteAddress(c.url, domains), c.in) << c.url;
}

TEST(LoginErrorText, EachCodesText) {
    struct Case {
        int code;
        const char* text;
    } cases[] = {{1, "[G1 [+75 [a50 登录帐号或密码错误，请重试!"},
                 {128, "[G1 [+75 [a50 登录帐号或密码错误，请重试!"},
                 {1024, "[G1 [+75 [a50 登录帐号或密码错误，请重试!"},
                 {8, "[G1 [+75 [a50 访问登录服务出错，请重新输入!"},
                 {16, "[G1 [+75 [a50 您的帐号被封禁!"},
                 {32, "[G1 [+75 [a50 您的帐号未激活!"},
                 {64, "[G1 [+75 [a50 您的帐号已被注销!"},
                 {512, ""},
                 {4096, "重登录!"},
                 {0, "[G1 [+75 [a50 连接失败，请检查网络连接后重试!"},
                 {2048, "[G1 [+75 [a50 连接失败，请检查网络连接后重试!"},
                 {12150, "[G1 [+75 [a50 连接失败，请检查网络连接后重试!"}};
    for (const Case& c : cases) EXPECT_EQ(LoginErrorText(c.code, SiteMap()), c.text) << c.code;
    EXPECT_EQ(LoginErrorText(4, SiteMap()),
              "[G1 [+75 [a50 您输入的帐号或密码错误。]&原因可能是：字母大小写错误;未开启小键盘[b50 &如果忘记密码，]"
              "可以使用[^http://www.site.test/GetPasswd.do^ 找回密码]。&可以使用您登录网站的帐号登录]");
    EXPECT_EQ(LoginErrorText(256, SiteMap()),
              "[G1 [+75 [a50 该帐号存在安全问题，请访问[^http://safe.site.test/help_jsp/safety_help.jsp^ 安全中心]!");
    SiteMap moved;
    moved.passwordPage = "http://www.site.test/find-password";
    moved.securityPage = "http://safe2.site.test/centre";
    EXPECT_NE(LoginErrorText(4, moved).find("[^http://www.site.test/find-password^ 找回密码]"), std::string::npos);
    EXPECT_NE(LoginErrorText(256, moved).find("[^http://safe2.site.test/centre^ 安全中心]"), std::string::npos);
}

}  // namespace
}  // namespace lobby

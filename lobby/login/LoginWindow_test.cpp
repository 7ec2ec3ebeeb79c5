#include "lobby/login/LoginWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/config/Config.h"
#include "base/config/SettingKeys.h"
#include "lobby/login/MultiAccountMode.h"
#include "lobby/login/WindowPlacement.h"
#include "lobby/login/test/LoginFixture.h"
#include "tavlin/weblogin/WebLogin.h"
#include "tests/support/WorkerPump.h"

namespace lobby {
namespace {

TEST(PlaceLoginWindow, OffsetsWrapAndTinyScreens) {
    const kit::Size w(358, 248);
    const kit::Rect screen(0, 0, 1280, 1024);
    struct Case {
        int index;
        kit::Rect screen;
        kit::Point topLeft;
    } cases[] = {
        {0, screen, {461, 388}},
        {1, screen, {487, 414}},
        {2, screen, {513, 440}},
        // 461 + 26 * 40 + 358 passes 1280: back by 1280 - 358 until it fits (and 1024 - 248).
        {40, screen, {579, 652}},
        {5, kit::Rect(0, 0, 300, 200), {-29, -24}},   // smaller than the window: no shift
    };
    for (const Case& c : cases) {
        kit::Rect r = PlaceLoginWindow(c.index, w, c.screen);
        EXPECT_EQ(r.TopLeft(), c.topLeft) << c.index;
        EXPECT_EQ(r.GetSize(), w);
    }
}

class LoginWindowTest : public test::LoginTest {
protected:
    void SetUp() override {
        test::LoginTest::SetUp();
        login = std::make_unique<tavlin::WebLogin>();
        login->SignalLoggedIn.connect(&outcomes, &Outcomes::OnLoggedIn);
    }
    void TearDown() override {
        windows.clear();
        login.reset();
        pump.Step();
        test::LoginTest::TearDown();
    }
    LoginWindow& Make() {
        windows.push_back(std::make_unique<LoginWindow>(&accounts, login.get(), &host));
        windows.back()->Open();
        return *windows.back();
    }
    std::string ConfText() {
        std::ifstream in(MultiAccountFilePath());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    struct Outcomes : sigslot::has_slots<> {
        std::vector<bool> loggedIn;
        std::vector<std::string> order;
        void OnLoggedIn(bool on) {
            loggedIn.push_back(on);
            order.push_back(on ? "in" : "out");
        }
    } outcomes;
    testsupport::WorkerPump pump{"http://127.0.0.1:1"};  // the logins' requests run on counted threads
    std::unique_ptr<tavlin::WebLogin> login;
    std::vector<std::unique_ptr<LoginWindow>> windows;
};

TEST_F(LoginWindowTest, EachOpenWindowHasItsOwnIndexAndPlace) {
    LoginWindow& first = Make();
    EXPECT_EQ(first.GetCaption(), "澜星游戏大厅");
    EXPECT_TRUE(first.IsTopMost());
    EXPECT_TRUE(first.IsToolWindow());
    EXPECT_EQ(first.GetWindowIndex(), 0);
    EXPECT_TRUE(first.HoldsIndexLock());
    kit::Rect screen = kit::GetScreenSize();
    EXPECT_EQ(first.GetRect(), PlaceLoginWindow(0, kit::Size(358, 248), screen));
    LoginWindow& second = Make();
    EXPECT_EQ(second.GetWindowIndex(), 1);
    EXPECT_EQ(second.GetRect().TopLeft(), first.GetRect().TopLeft() + kit::Point(26, 26));
    windows.erase(windows.begin());
    EXPECT_EQ(Make().GetWindowIndex(), 0) << "a closed window frees its index";
    EXPECT_FALSE(second.maxbox.IsEnabled());
}

TEST_F(LoginWindowTest, AllIndicesTakenOpensCentredWithoutALock) {
    std::vector<std::unique_ptr<sys::NamedLock>> held;
    for (int n = 0; n < kLoginWindowSlots; ++n) {
        held.push_back(std::make_unique<sys::NamedLock>());
        ASSERT_EQ(held.back()->Acquire(kWindowIndexLockPrefix + std::to_string(n)), sys::NamedLock::Result::Acquired);
    }
    LoginWindow& w = Make();
    EXPECT_EQ(w.GetWindowIndex(), 0);
    EXPECT_FALSE(w.HoldsIndexLock());
    sys::NamedLock account;
    ASSERT_EQ(account.Acquire(std::string(kAccountLockPrefix) + "1"), sys::NamedLock::Result::Acquired)
        << "an account named 1 is not a window index";
}

// An account held by another lobby process is refused; once it is free the login starts.
TEST_F(LoginWindowTest, AnAccountLoggedInElsewhereIsRefused) {
    LoginWindow& w = Make();
    auto other = std::make_unique<sys::NamedLock>();
    ASSERT_EQ(other->Acquire(std::string(kAccountLockPrefix) + "bob"), sys::NamedLock::Result::Acquired);
    w.Panel().nameBox.SetText("bob");
    w.Panel().passwordBox.SetText("pw");
    w.Panel().OnLogin();
    EXPECT_EQ(prompts.back().title, "提示");
    EXPECT_EQ(Prompted(), "此帐号已经登录，请尝试登录其它帐号！");
    EXPECT_TRUE(w.Panel().loginButton.IsEnabled()) << "usable again at once";
    EXPECT_EQ(login->loginState, tavlin::WebLogin::kIdle);
    EXPECT_TRUE(host.calls.empty());

    other.reset();
    w.Panel().OnLogin();
    EXPECT_EQ(host.calls, std::vector<std::string>{"reset"});
    EXPECT_EQ(login->loginState, tavlin::WebLogin::kLoggingIn);
    EXPECT_EQ(login->account.name, "bob");
    EXPECT_FALSE(w.Panel().loginButton.IsEnabled());
    EXPECT_EQ(prompts.size(), 1u);
}

TEST_F(LoginWindowTest, SwitchingUsersEndsTheSessionBeforeTheDuplicateTest) {
    LoginWindow& w = Make();
    login->uid = 7;
    login->ticket = "abc";
    login->account.name = "alice";
    sys::NamedLock other;
    ASSERT_EQ(other.Acquire(std::string(kAccountLockPrefix) + "bob"), sys::NamedLock::Result::Acquired);
    tavlin::Account bob;
    bob.name = "bob";
    w.OnLoginRequest(bob);
    EXPECT_EQ(outcomes.order, std::vector<std::string>{"out"});
    EXPECT_EQ(login->uid, 0);
    EXPECT_EQ(Prompted(), "此帐号已经登录，请尝试登录其它帐号！");

    // The same name again while logged in: a new login without the test or a logout.
    login->uid = 7;
    outcomes.order.clear();
    host.calls.clear();
    tavlin::Account alice;
    alice.name = "alice";
    w.OnLoginRequest(alice);
    EXPECT_TRUE(outcomes.order.empty());
    EXPECT_EQ(host.calls, std::vector<std::string>{"reset"});
    EXPECT_EQ(login->loginState, tavlin::WebLogin::kLoggingIn);
}

TEST_F(LoginWindowTest, MultiAccountChoiceIsAskedOnceAndRemembered) {
    std::filesystem::create_directories(std::filesystem::path(MultiAccountFilePath()).parent_path());
    { std::ofstream(MultiAccountFilePath()) << "main\n{\n    other \"kept\"\n}\n"; }
    LoginWindow& w = Make();
    EXPECT_FALSE(w.IsInMultiAccountMode());
    answer = 0;
    w.OnMultiAccountRequest();
    EXPECT_EQ(prompts.back().title, "多帐号登录提示");
    EXPECT_EQ(Prompted(), "启用多帐号登录模式，您的帐号将被设置&为记住密码。");
    EXPECT_FALSE(w.IsInMultiAccountMode());
    EXPECT_FALSE(HasMultiAccountChoice());

    answer = 1;
    w.OnMultiAccountRequest();
    EXPECT_TRUE(w.IsInMultiAccountMode());
    EXPECT_TRUE(w.Editor().IsShown());
    EXPECT_FALSE(w.Panel().IsShown());
    EXPECT_TRUE(IsMultiAccountMode());

    w.OnLeaveMultiAccount();
    EXPECT_FALSE(w.IsInMultiAccountMode());
    EXPECT_TRUE(w.Panel().IsShown());
    EXPECT_FALSE(IsMultiAccountMode());
    EXPECT_TRUE(HasMultiAccountChoice());
    qvbase::Config stored;
    stored.Load(MultiAccountFilePath());
    EXPECT_EQ(stored.GetString(qvbase::kMultiAccount.key), "0");
    EXPECT_EQ(stored.GetString("main.other"), "kept");
    EXPECT_EQ(ConfText().find("run."), std::string::npos);

    size_t asked = prompts.size();
    w.OnMultiAccountRequest();
    EXPECT_EQ(prompts.size(), asked) << "asked only while the key is absent";
    EXPECT_TRUE(Make().IsInMultiAccountMode()) << "a new window opens in the stored mode";
}

TEST_F(LoginWindowTest, StartLoginShowsTheAccountAndTakesTheFirstMutex) {
    SaveMultiAccountMode(true);
    LoginWindow& w = Make();
    ASSERT_TRUE(w.IsInMultiAccountMode());
    tavlin::Account a;
    a.name = "carol";
    a.passwd = "pw";
    a.autologin = false;
    w.StartLogin(0, a);
    EXPECT_FALSE(w.IsInMultiAccountMode());
    EXPECT_EQ(w.Panel().nameBox.GetText().ToString(), "carol");
    EXPECT_EQ(w.Panel().passwordBox.GetText().ToString(), "pw");
    EXPECT_TRUE(host.underWay);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"wait 0", "reset"}));
    EXPECT_EQ(login->account.name, "carol");
    host.calls.clear();
    w.StartLogin(2, a);
    EXPECT_EQ(host.calls, std::vector<std::string>{"reset"});
    EXPECT_FALSE(Make().IsInMultiAccountMode()) << "a window made while a login is under way keeps the panel";
}

TEST_F(LoginWindowTest, AltF4AndTheDesktopsCloseRequestLeaveItOpen) {
    LoginWindow& w = Make();
    auto& h = kit::test::HostOf(w);
    EXPECT_TRUE(h.SendKey(kit::K_ALT | kit::K_F4));
    h.SendCloseRequest();
    EXPECT_TRUE(w.IsOpen());
    EXPECT_TRUE(host.calls.empty());
    w.closebox.WhenAction();
    EXPECT_EQ(host.calls, std::vector<std::string>{"quit"});
}

}  // namespace
}  // namespace lobby

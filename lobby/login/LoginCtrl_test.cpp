/*
 * Runs the login panel inside a real window with a temporary account store and checks how the name
 * box, the options and the buttons affect each other. Tests first save the accounts they need,
 * then call Open, since the panel fills itself while it is constructed. After that they set
 * controls, send keys or click, and compare the fields, the collected login requests and the store
 * itself. Time is moved on by the fixture where the hint's three seconds matter.
 */
#include "lobby/login/LoginCtrl.h"

#include <gtest/gtest.h>

#include "kit/shell/LaunchUrl.h"
#include "lobby/login/test/LoginFixture.h"
#include "skin/loader/ImageLists.h"

namespace lobby {
namespace {

using kit::test::HostOf;

class LoginCtrlTest : public test::LoginTest {
protected:
    // Reads the store afresh, so the panel starts from what was written and not from the list left
    // in memory. WhenLogin is connected only afterwards, which loses nothing as construction sends
    // no request.
    LoginCtrl& Open() {
        accounts.accounts.clear();
        accounts.Load(DataManager::GetDbPath("account"));  // newest login first, as at start
        panel = std::make_unique<LoginCtrl>(&accounts, &host);
        window.Add(panel->SizePos());
        window.SetRect(kit::RectC(100, 100, 358, 248));
        window.Open();
        panel->WhenLogin = [this](tavlin::Account a) { requests.push_back(a); };
        return *panel;
    }
    void Type(const char* text) {
        // The cast to unsigned char keeps a byte above 127 from being sign-extended into a huge
        // key value. Each byte is sent as a key of its own, so this suits plain ASCII text.
        for (const char* p = text; *p; ++p) HostOf(window).SendKey(kit::dword(static_cast<unsigned char>(*p)));
    }
    std::string Password() const { return panel->passwordBox.GetText().ToString(); }

    // The panel holds pointers to the fixture's accounts and host, so it is destroyed before the
    // base cleans up.
    void TearDown() override {
        window.Close();
        panel.reset();
        test::LoginTest::TearDown();
    }

    kit::TopWindow window;
    std::unique_ptr<LoginCtrl> panel;
    std::vector<tavlin::Account> requests;
};

TEST_F(LoginCtrlTest, WithoutSavedAccountsTheDefaultsShow) {
    LoginCtrl& p = Open();
    EXPECT_EQ(p.nameBox.GetText().ToString(), "");
    EXPECT_EQ(Password(), "");
    EXPECT_TRUE(p.rememberOption.Get());
    EXPECT_FALSE(p.autoLoginOption.Get());
    EXPECT_FALSE(p.deleteButton.IsShown());
    EXPECT_EQ(p.nameBox.GetCount(), 0);
    EXPECT_EQ(p.nameBox.GetRect(), kit::RectC(108, 110, 174, 26));
    // The panel fills the 358 by 248 window, so the button is expected at 267, 213.
    EXPECT_EQ(p.loginButton.GetRect(), kit::RectC(358 - 12 - 79, 248 - 8 - 27, 79, 27));
}

// The most recent account is filled in; what the name box holds decides the other fields.
TEST_F(LoginCtrlTest, NameBoxFillsTheFieldsOfAnExactSavedName) {
    // The saved login times 1, 5 and 3 make "Player" the newest, so it heads the list and fills
    // the panel although it was saved second.
    Save("older@site.test", "pw-old", false, true, 1);
    Save("Player", "secret", true, true, 5);
    Save("nopass", "", false, false, 3);
    shared->SaveAccountInfo("Player", test::Picture(8, 8, 200), "玩家");
    LoginCtrl& p = Open();
    ASSERT_EQ(p.nameBox.GetCount(), 3);
    EXPECT_EQ(p.nameBox.list.Get(0).ToString(), "Player");
    EXPECT_EQ(p.nameBox.GetText().ToString(), "Player");
    EXPECT_EQ(Password(), "secret");
    EXPECT_TRUE(p.deleteButton.IsShown());

    struct Case {
        const char* typed;
        const char* password;
        bool remember, autoLogin, deleteShown;
    } cases[] = {
        {"older@site.test", "pw-old", true, false, true},
        {"player", "", true, false, false},    // letter case counts
        {"Player", "secret", true, true, true},
        {"Player2", "", true, false, false},   // one character more
        {"nopass", "", false, false, true},    // saved without its password
        {"", "", true, false, false},
    };
    // The cases run in this order on one panel, so each also shows that the fields of the one
    // before are replaced: "Player" brings back the password that "player" had just cleared.
    for (const Case& c : cases) {
        p.nameBox.SetText(c.typed);
        EXPECT_EQ(Password(), c.password) << c.typed;
        EXPECT_EQ(bool(p.rememberOption.Get()), c.remember) << c.typed;
        EXPECT_EQ(bool(p.autoLoginOption.Get()), c.autoLogin) << c.typed;
        EXPECT_EQ(p.deleteButton.IsShown(), c.deleteShown) << c.typed;
    }
}

// Typing the last character of a saved name fills it at once; one more clears it again.
TEST_F(LoginCtrlTest, TypingCompletesAndLeavesASavedName) {
    Save("abc", "pw", false, true);
    LoginCtrl& p = Open();
    // Open has already filled in "abc", the only saved account, so the box is emptied before
    // typing.
    p.nameBox.SetText("");
    p.nameBox.SetFocus();
    Type("ab");
    EXPECT_EQ(Password(), "");
    Type("c");
    EXPECT_EQ(Password(), "pw");
    Type("d");
    EXPECT_EQ(Password(), "");
}

TEST_F(LoginCtrlTest, LoginValidatesAndEmitsTheRecord) {
    LoginCtrl& p = Open();
    p.OnLogin();
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(p.hint.IsOpen());
    EXPECT_EQ(p.hint.GetText(), "输入澜星网帐号");
    EXPECT_TRUE(p.nameBox.HasFocus());
    Pass(2000);
    // The first hint would close at 3000 ms. This one comes at 2000, so at 4000 it is 2000 ms old
    // and still open, and at 5100 it is 3100 ms old and closed.
    p.OnLogin();  // a new hint within 3 s restarts them
    Pass(2000);
    EXPECT_TRUE(p.hint.IsOpen());
    Pass(1100);
    EXPECT_FALSE(p.hint.IsOpen());

    // The spaces around the name and the password must reach the request: neither is trimmed, and
    // a box holding just a space would not count as empty.
    p.nameBox.SetText(" someone ");
    p.OnLogin();
    EXPECT_EQ(p.hint.GetText(), "输入密码");
    EXPECT_TRUE(p.passwordBox.HasFocus());

    p.passwordBox.SetText(" pw ");
    // Set from code to a pair the user could not click together, so that the request itself has to
    // restore the rule.
    p.rememberOption.Set(0);
    p.autoLoginOption.Set(1);
    p.OnLogin();
    ASSERT_EQ(requests.size(), 1u);
    const tavlin::Account& a = requests[0];
    EXPECT_EQ(a.name, " someone ");
    EXPECT_EQ(a.passwd, " pw ");
    EXPECT_EQ(a.uid, 0);
    EXPECT_TRUE(a.autologin);
    EXPECT_TRUE(a.savepasswd) << "automatic login keeps the password";
    EXPECT_TRUE(kit::IsNull(a.logintime));
    for (kit::Ctrl* c : std::initializer_list<kit::Ctrl*>{&p.nameBox, &p.passwordBox, &p.rememberOption,
                                                          &p.autoLoginOption, &p.loginButton, &p.guestButton,
                                                          &p.multiAccountButton})
        EXPECT_FALSE(c->IsEnabled());
    // The links stay usable while a login is under way.
    EXPECT_TRUE(p.recoveryLink.IsEnabled());
    EXPECT_TRUE(p.registrationLink.IsEnabled());

    // Enter in the password box asks again once the inputs are back.
    p.EnableInputs(true);
    p.passwordBox.SetFocus();
    HostOf(window).SendKey(kit::K_ENTER);
    EXPECT_EQ(requests.size(), 2u);
}

// The panel starts with the password option set and automatic login clear, so the first click
// cannot show that one sets the other. The second click clears both, and only then does the third
// prove it.
TEST_F(LoginCtrlTest, OptionsKeepAutoLoginWithinRememberPassword) {
    LoginCtrl& p = Open();
    kit::Point remember = p.rememberOption.GetScreenRect().CenterPoint() - window.GetScreenRect().TopLeft();
    kit::Point autoLogin = p.autoLoginOption.GetScreenRect().CenterPoint() - window.GetScreenRect().TopLeft();
    kit::test::Click(window, autoLogin);
    EXPECT_TRUE(p.autoLoginOption.Get());
    EXPECT_TRUE(p.rememberOption.Get());
    kit::test::Click(window, remember, 3000);
    EXPECT_FALSE(p.rememberOption.Get());
    EXPECT_FALSE(p.autoLoginOption.Get()) << "clearing 记住密码 clears 自动登录";
    kit::test::Click(window, autoLogin, 5000);
    EXPECT_TRUE(p.rememberOption.Get()) << "setting 自动登录 sets 记住密码";
}

TEST_F(LoginCtrlTest, DeletingTheOnlyAccountLeavesTheDefaults) {
    Save("only", "pw", true, true);
    LoginCtrl& p = Open();
    // An answer of 0 declines the prompt and must leave the account in place; 1 confirms.
    answer = 0;
    p.OnDeleteAccount();
    EXPECT_EQ(prompts.back().text, "是否删除帐号？");
    EXPECT_EQ(prompts.back().title, "澜星游戏大厅");
    EXPECT_TRUE(accounts.Find("only"));
    answer = 1;
    p.OnDeleteAccount();
    EXPECT_FALSE(accounts.Find("only"));
    // A second manager reads the file again, so the check does not rest on the list in memory.
    AccountManager reread;
    reread.Load(DataManager::GetDbPath("account"));
    EXPECT_TRUE(reread.accounts.empty()) << "the store was rewritten";
    EXPECT_EQ(p.nameBox.GetText().ToString(), "");
    EXPECT_EQ(Password(), "");
    EXPECT_EQ(p.nameBox.GetCount(), 0);
    EXPECT_FALSE(p.deleteButton.IsShown());
    EXPECT_FALSE(p.autoLoginOption.Get());
}

TEST_F(LoginCtrlTest, ShowingThePanelAgainKeepsWhatWasTyped) {
    Save("first", "pw1", false, true, 1);
    LoginCtrl& p = Open();
    p.nameBox.SetText("typed-name");
    p.passwordBox.SetText("typed-pw");
    p.ShowPanel(false);
    EXPECT_FALSE(p.IsShown());
    // Newer than "first", so the reload would put "second" into the boxes if the typed texts were
    // not restored. As "typed-name" is not saved, setting it clears the password, and the test
    // fails if the two are restored in the wrong order.
    Save("second", "pw2", false, true, 9);
    p.ShowPanel(true);
    EXPECT_TRUE(p.IsShown());
    EXPECT_EQ(p.nameBox.GetText().ToString(), "typed-name");
    EXPECT_EQ(Password(), "typed-pw");
    EXPECT_EQ(p.nameBox.GetCount(), 2);
    EXPECT_TRUE(p.nameBox.HasFocus());
}

TEST_F(LoginCtrlTest, LinksAndButtonsRaiseTheirEvents) {
    std::vector<std::vector<std::string>> opened;
    kit::SetUrlOpener([&](const std::vector<std::string>& argv) {
        opened.push_back(argv);
        return true;
    });
    // Set before Open, because the panel takes its own copy of the site map when it is
    // constructed.
    host.sites.passwordPage = "http://www.site.test/find-password";
    LoginCtrl& p = Open();
    std::vector<std::string> events;
    p.WhenRegister = [&] { events.push_back("register"); };
    p.WhenGuest = [&] { events.push_back("guest"); };
    p.WhenMultiAccount = [&] { events.push_back("multi"); };
    p.registrationLink.WhenClick();
    p.guestButton.WhenAction();
    p.multiAccountButton.WhenAction();
    // The recovery link raises no event of the panel but opens the page itself, hence three events
    // and one opened address.
    p.recoveryLink.WhenClick();
    EXPECT_EQ(events, (std::vector<std::string>{"register", "guest", "multi"}));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0][1], "http://www.site.test/find-password") << "the site map's password page";
    kit::SetUrlOpener(nullptr);
}

}  // namespace
}  // namespace lobby

#pragma once
// The single-account face of the login window: the name box with the saved accounts, the
// password box, "记住密码" and "自动登录", the account's head picture, a button that deletes the
// chosen saved account, links to password recovery and quick registration, and "多帐号",
// "游客登录" and "登录". It keeps its fields in step with the saved accounts and turns the
// user's actions into four events; it never talks to the network.
#include "ctrls/account/AccountSelCtrl.h"
#include "kit/ctrls/Button.h"
#include "lobby/login/DragingCtrl.h"
#include "lobby/login/HintTip.h"
#include "lobby/login/LoginEdits.h"
#include "lobby/login/LoginLink.h"
#include "lobby/login/PressOption.h"
#include "lobby/sitemap/SiteMap.h"
#include "login/accounts/Account.h"

namespace lobby {

class AccountManager;
class LoginHost;

class LoginCtrl : public DragingCtrl<kit::Ctrl> {
public:
    LoginCtrl(AccountManager* accounts, LoginHost* host);
    ~LoginCtrl() override;

    // False hides the panel. True keeps the typed name and password over a reload of the saved
    // accounts, shows the panel and focuses the name box.
    void ShowPanel(bool show);
    // The name into the box (which fills the fields as typing would), then the account's own
    // flags and password.
    void SetAccount(const tavlin::Account& a);
    // The boxes, options and buttons; the links and the picture are left alone.
    void EnableInputs(bool on);
    // Refills the drop list from the saved accounts and shows the most recent one.
    void ReloadAccounts();

    void OnLogin();
    void OnDeleteAccount();
    void OnNameChanged(const kit::String& text);
    void OnRememberPasswordPush();
    void OnAutoLoginPush();

    // The login request: name and password as typed, uid 0, the flags (auto-login implies
    // password-saved), Null login time.
    kit::Callback1<tavlin::Account> WhenLogin;
    kit::Callback WhenRegister;
    kit::Callback WhenGuest;
    kit::Callback WhenMultiAccount;

    kit::Button deleteButton;
    DropChoiceWithSb nameBox;
    ctrls::KeyCallbackCtrl<NodndEdit> passwordBox;
    LoginLink recoveryLink;
    ctrls::KeyCallbackCtrl<PressOption> rememberOption;
    ctrls::KeyCallbackCtrl<PressOption> autoLoginOption;
    kit::Button multiAccountButton;
    kit::Button guestButton;
    kit::Button loginButton;
    ctrls::AccountSelCtrl headPicture;
    LoginLink registrationLink;
    HintTip hint;

private:
    void ApplyAccount(const tavlin::Account& a);
    void ShowHeadImage(const std::string& name);

    AccountManager* accounts;
    LoginHost* host;
    const SiteMap sites;  // the host's, or the defaults without one
    DisplayClassSb rowDisplay;
};

}  // namespace lobby

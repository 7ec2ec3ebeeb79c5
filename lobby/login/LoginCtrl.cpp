/*
 * Lays out the single-account login panel, fills it from the saved accounts and turns clicks and
 * Enter into events for its owner. The name box leads: each change of its text looks the name up
 * and rewrites the password, the two options and the picture. Code that sets several fields must
 * therefore set the name first. A login request locks the inputs, and they stay locked until
 * EnableInputs(true) is called.
 */
#include "lobby/login/LoginCtrl.h"

#include "ctrls/config/skin/ConfigSkin.h"
#include "kit/shell/LaunchUrl.h"
#include "lobby/login/AccountFields.h"
#include "lobby/login/LoginHost.h"
#include "lobby/login/skin/LoginSkin.h"
#include "login/accounts/AccountManager.h"
#include "skin/binding/SkinBinding.h"
#include "skin/loader/ImageLists.h"

namespace lobby {

namespace {

const kit::Color kHintInk(196, 196, 196);
constexpr int kNameMax = 1000;
constexpr int kPasswordMax = 20;
constexpr int kDropLines = 5;
constexpr int kRowHeight = 20;

}  // namespace

// Both pointers may be null: without accounts the panel acts as if none were saved, without a host
// it uses the default site map. ReloadAccounts comes last because it needs the controls in place
// and the WhenTextChanged handler connected.
LoginCtrl::LoginCtrl(AccountManager* accounts, LoginHost* host)
    : accounts(accounts), host(host), sites(host ? host->Sites() : SiteMap()) {
    Transparent();
    BackPaint(FULLBACKPAINT);

    Add(deleteButton.LeftPos(285, 10).TopPos(118, 10));
    deleteButton.Tip("删除当前帐号信息！");
    deleteButton.NoWantFocus();
    deleteButton.Hide();
    skin::BindSkin<kit::Button>(deleteButton, "login_deleteuser");

    Add(nameBox.LeftPos(108, 174).TopPos(110, 26));
    nameBox.NullText(" 输入澜星网帐号", kHintInk);
    nameBox.MaxLen(kNameMax);
    skin::BindSkin<DropChoiceWithSb>(nameBox, "login_namebox");
    nameBox.SetDropLines(kDropLines).SetLineCy(kRowHeight).SetDisplay(rowDisplay);

    Add(passwordBox.LeftPos(108, 174).TopPos(146, 26));
    passwordBox.NullText(" 输入密码", kHintInk);
    passwordBox.Password();
    passwordBox.MaxLen(kPasswordMax);
    skin::BindSkin<kit::EditString>(passwordBox, "EditField");

    Add(recoveryLink.LeftPos(300, 50).TopPos(148, 20));
    recoveryLink.SetText("找回密码");

    Add(rememberOption.LeftPos(108, 71).TopPos(178, 16));
    rememberOption.SetLabel("记住密码");
    skin::BindSkin<ctrls::Option>(rememberOption, "OptionEx");
    Add(autoLoginOption.LeftPos(191, 71).TopPos(178, 16));
    autoLoginOption.SetLabel("自动登录");
    skin::BindSkin<ctrls::Option>(autoLoginOption, "OptionEx");

    Add(multiAccountButton.LeftPos(12, 79).BottomPos(8, 27));
    multiAccountButton.SetLabel("多帐号");
    Add(guestButton.LeftPos(181, 78).BottomPos(8, 27));
    guestButton.SetLabel("游客登录");
    guestButton.Tip("免费体验");
    Add(loginButton.RightPos(12, 79).BottomPos(8, 27));
    loginButton.SetLabel("登录");
    for (kit::Button* b : {&multiAccountButton, &guestButton, &loginButton})
        skin::BindSkin<kit::Button>(*b, "cfgwnd_login_button");

    Add(headPicture.LeftPos(20, 75).TopPos(110, 75));
    headPicture.SetDisplaySize(kit::Size(75, 75));
    headPicture.HideControls();

    Add(registrationLink.LeftPos(300, 50).TopPos(113, 20));
    registrationLink.SetText("快速注册");

    loginButton.WhenAction = [this] { OnLogin(); };
    nameBox.WhenEnter = [this] { OnLogin(); };
    passwordBox.WhenEnter = [this] { OnLogin(); };
    deleteButton.WhenAction = [this] { OnDeleteAccount(); };
    rememberOption.WhenPress = [this] { OnRememberPasswordPush(); };
    autoLoginOption.WhenPress = [this] { OnAutoLoginPush(); };
    nameBox.WhenTextChanged = [this](const kit::String& text) { OnNameChanged(text); };
    recoveryLink.WhenClick = [this] { kit::LaunchUrl(sites.passwordPage); };
    // The lambdas look the event up at the time of the click, so a handler the owner assigns after
    // construction is still reached.
    registrationLink.WhenClick = [this] { WhenRegister(); };
    guestButton.WhenAction = [this] { WhenGuest(); };
    multiAccountButton.WhenAction = [this] { WhenMultiAccount(); };

    ReloadAccounts();
}

// Takes down the pop-up and its timer while the panel's fields still exist.
LoginCtrl::~LoginCtrl() { hint.Close(); }

void LoginCtrl::ReloadAccounts() {
    if (accounts) accounts->Reload();  // other lobby processes may have changed the store
    nameBox.ClearList();
    deleteButton.Hide();
    std::vector<tavlin::Account> saved;
    if (accounts) saved = accounts->accounts;
    // This branch sets no name itself, so a caller that wants an empty name box clears it first,
    // as OnDeleteAccount does.
    if (saved.empty()) {
        ApplyAccount(BlankAccount(false, true));
        return;
    }
    for (const tavlin::Account& a : saved) nameBox.AddList(kit::String(a.name));
    // Setting the text runs OnNameChanged, and that is what shows the delete button; ApplyAccount
    // never touches it.
    nameBox.SetText(kit::String(saved[0].name));
    ApplyAccount(saved[0]);
}

// Only a name that is found as it stands counts as saved. Any other text clears the password box
// as well, even a password the user has just typed.
void LoginCtrl::OnNameChanged(const kit::String& text) {
    deleteButton.Hide();
    if (!text.empty() && accounts) {
        if (const tavlin::Account* a = accounts->Find(std::string(text))) {
            deleteButton.Show();
            ApplyAccount(*a);
            return;
        }
    }
    ApplyAccount(BlankAccount(false, true));
}

void LoginCtrl::ApplyAccount(const tavlin::Account& a) {
    autoLoginOption.Set(a.autologin);
    rememberOption.Set(a.savepasswd);
    // A password not marked as saved is never shown, even if the record carries one.
    passwordBox.SetText(a.savepasswd ? kit::String(a.passwd) : kit::String());
    ShowHeadImage(a.name);
}

// Three outcomes: no picture found gives the default portrait, a loaded one is shown, and an empty
// one leaves the previous picture standing.
void LoginCtrl::ShowHeadImage(const std::string& name) {
    kit::Image picture;
    if (!LoadAccountPicture(name, picture)) headPicture.SetImage(skin::AppImgs::portrait_main());
    else if (!picture.IsEmpty()) headPicture.SetImage(picture);
}

// Runs before the click flips the option, so Get() still gives the old state: set here means it is
// about to be cleared, and automatic login cannot stay without a saved password.
void LoginCtrl::OnRememberPasswordPush() {
    if (rememberOption.Get()) autoLoginOption.Set(0);
}

// Also sees the state before the flip: unset means automatic login is being switched on, which
// needs the password saved. Switching it off leaves the other option alone.
void LoginCtrl::OnAutoLoginPush() {
    if (!autoLoginOption.Get()) rememberOption.Set(1);
}

void LoginCtrl::OnLogin() {
    if (!IsEnabled()) return;
    // Moves the focus off the edits first; a hint then puts it on the field that is missing.
    loginButton.SetFocus();
    kit::String name = nameBox.GetText().ToString();
    if (name.empty()) {
        hint.Hint(*this, nameBox, "输入澜星网帐号");
        return;
    }
    kit::String password = passwordBox.GetText().ToString();
    if (password.empty()) {
        hint.Hint(*this, passwordBox, "输入密码");
        return;
    }
    tavlin::Account a;
    a.name = name;
    a.passwd = password;
    a.uid = 0;
    a.autologin = autoLoginOption.Get() != 0;
    // Repeats the rule of the options for the record, so it holds even if code has set them apart.
    a.savepasswd = rememberOption.Get() != 0 || a.autologin;
    a.logintime = kit::Null;
    // Locked before the event, so a handler that fails at once can unlock the panel and have that
    // last.
    EnableInputs(false);
    WhenLogin(a);
}

void LoginCtrl::EnableInputs(bool on) {
    for (kit::Ctrl* c : std::initializer_list<kit::Ctrl*>{&nameBox, &passwordBox, &rememberOption, &autoLoginOption,
                                                          &deleteButton, &loginButton, &guestButton, &multiAccountButton})
        c->Enable(on);
}

void LoginCtrl::OnDeleteAccount() {
    std::string name = nameBox.GetText().ToString();
    if (!ConfirmAndDeleteAccount(this, accounts, name)) return;
    nameBox.SetText(kit::String());
    passwordBox.SetText(kit::String());
    ReloadAccounts();
}

void LoginCtrl::ShowPanel(bool show) {
    if (!show) {
        Hide();
        return;
    }
    kit::String name = nameBox.GetText().ToString();
    kit::String password = passwordBox.GetText().ToString();
    // The reload puts the most recent account into the boxes, hence the copies taken above. The
    // name goes back before the password because setting it clears or replaces the password. The
    // options are not kept: they follow the restored name.
    ReloadAccounts();
    nameBox.SetText(name);
    passwordBox.SetText(password);
    Show();
    nameBox.SetFocus();
}

void LoginCtrl::SetAccount(const tavlin::Account& a) {
    nameBox.SetText(kit::String(a.name));
    // Setting the name has just filled in the stored record or the blank defaults; this puts the
    // given account's values over them.
    ApplyAccount(a);
}

}  // namespace lobby

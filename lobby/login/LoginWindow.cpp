#include "lobby/login/LoginWindow.h"

#include "ctrls/prompt/PromptSkin.h"
#include "lobby/login/LoginHost.h"
#include "lobby/login/LoginPrompt.h"
#include "lobby/login/MultiAccountMode.h"
#include "lobby/login/WindowPlacement.h"
#include "skin/loader/ImageLists.h"
#include "skin/loader/SkinDataLoader.h"
#include "tavlin/weblogin/WebLogin.h"

namespace lobby {

namespace {
constexpr int kFocusId = 1;
}

LoginWindow::LoginWindow(AccountManager* accounts, tavlin::WebLogin* login, LoginHost* host)
    : panel(std::make_unique<LoginCtrl>(accounts, host)),
      editor(std::make_unique<MultiAccountEditorCtrl>(accounts)),
      login(login),
      host(host) {
    TopMost(true);
    ToolWindow();
    ctrls::BindFrameWindow(*this, "window_login");
    MinimizeBox(true);
    MaximizeBox(true);
    SetCaption("澜星游戏大厅");
    Title("澜星游戏大厅");
    TakeWindowIndex();
    SetRect(PlaceLoginWindow(windowIndex, kit::Size(kWidth, kHeight), kit::GetScreenSize()));

    Add(logo.LeftPos(0, kWidth).TopPos(30, 64));
    logo.SetImage(skin::GetSkinLoader()->GetImage("login_logo"));

    Add(panel->SizePos());
    panel->WhenLogin = [this](tavlin::Account a) { OnLoginRequest(a); };
    panel->WhenRegister = [this] {
        if (this->host) this->host->OpenRegistration();
    };
    panel->WhenGuest = [this] {
        if (this->host) this->host->StartGuestSession();
    };
    panel->WhenMultiAccount = [this] { OnMultiAccountRequest(); };
    panel->passwordBox.WhenKey = [this](kit::dword) { PostCallback([this] { CheckCapsLock(); }, kFocusId + 1); };

    Add(editor->SizePos());
    editor->WhenLogin = [this](tavlin::Account a) { StartLogin(0, a); };
    editor->WhenGuest = [this] {
        if (this->host) this->host->StartGuestSession();
    };
    editor->WhenSingleAccount = [this] { OnLeaveMultiAccount(); };
    editor->WhenAddPanelClosed = [this] { SetCaret(kit::Rect()); };
    editor->Hide();

    PostCallback(
        [this] {
            if (panel->IsShown()) panel->nameBox.SetFocus();
        },
        kFocusId);
    WhenClose = [this] { Close(); };
    // Alt+F4 reaches the program as the desktop's close request: it does not close this window.
    WhenCloseRequest = [] {};
    maxbox.Disable();
    restorebox.Disable();
    if (!host || !host->IsLoginUnderWay()) SetMultiAccountMode(lobby::IsMultiAccountMode());
}

LoginWindow::~LoginWindow() {
    KillTimeCallback(kFocusId);
    KillTimeCallback(kFocusId + 1);
    capsTip.Close();
    editor.reset();
    panel.reset();
    indexLock.Release();
}

void LoginWindow::TakeWindowIndex() {
    windowIndex = 0;
    for (int n = 0; n < kLoginWindowSlots; ++n) {
        auto r = indexLock.Acquire(kWindowIndexLockPrefix + std::to_string(n));
        if (r == sys::NamedLock::Result::Held) continue;
        // A lock that cannot be made at all counts as free: this index, nothing held.
        windowIndex = n;
        return;
    }
}

bool LoginWindow::IsMultiAccountMode() { return lobby::IsMultiAccountMode(); }

bool LoginWindow::Key(kit::dword key, int count) {
    if (key == (kit::K_ALT | kit::K_F4) || key == (kit::K_ALT | kit::K_SHIFT | kit::K_F4)) return true;
    return ctrls::NcWindow::Key(key, count);
}

void LoginWindow::ChildGotFocus() {
    capsTip.Close();
    if (panel && panel->passwordBox.HasFocus()) CheckCapsLock();
    RefreshFrame();
    ctrls::NcWindow::ChildGotFocus();
}

void LoginWindow::CheckCapsLock() {
    bool on = kit::GetCapsLock();
    if (on && !capsTip.IsOpen() && panel->passwordBox.HasFocus())
        capsTip.Show(*this, panel->passwordBox, "大写锁定已经打开，这样可能使您错误输入密码！");
    else if (!on && capsTip.IsOpen())
        capsTip.Close();
}

void LoginWindow::Close() {
    if (host) host->Quit();
    else ctrls::NcWindow::Close();
}

void LoginWindow::RestoreAfterFailure() { panel->EnableInputs(true); }

void LoginWindow::OnLoginRequest(tavlin::Account a) {
    if (login && login->IsLoggedIn()) {
        if (a.name != login->account.name) {
            // A user switch: the running session ends before the new name is tested.
            if (host) host->ResetLoginState();
            login->uid = 0;
            login->SignalLoggedIn(false);
            OnLoginRequest(a);
            return;
        }
        if (host) host->ResetLoginState();
        login->Login(a);
        return;
    }
    if (sys::NamedLock::IsHeld(kAccountLockPrefix + a.name)) {
        kit::Ctrl::Ref self(this);
        LoginPrompt(this, "提示", skin::AppImgs::warn(), "此帐号已经登录，请尝试登录其它帐号！", "确定");
        if (self) RestoreAfterFailure();
        return;
    }
    if (host) host->ResetLoginState();
    if (login) login->Login(a);
}

void LoginWindow::StartLogin(int seq, tavlin::Account account) {
    SetMultiAccountMode(false);
    panel->SetAccount(account);
    if (host) {
        host->SetLoginUnderWay(true);
        if (seq == 0) host->WaitForPreviousInstance(0);
        host->ResetLoginState();
    }
    if (login) login->Login(account);
}

void LoginWindow::OnMultiAccountRequest() {
    if (!HasMultiAccountChoice()) {
        kit::Ctrl::Ref self(this);
        int answer = LoginPrompt(this, "多帐号登录提示", skin::AppImgs::warn(),
                                 "启用多帐号登录模式，您的帐号将被设置&为记住密码。", "确定");
        if (!self || answer == 0) return;
    }
    SaveMultiAccountMode(true);
    SetMultiAccountMode(true);
}

void LoginWindow::OnLeaveMultiAccount() {
    SaveMultiAccountMode(false);
    SetMultiAccountMode(false);
}

void LoginWindow::SetMultiAccountMode(bool on) {
    multiAccount = on;
    if (on) {
        SetCaret(kit::Rect());
        panel->ShowPanel(false);
        editor->LayoutSlots();
        editor->Show();
    } else {
        editor->Hide();
        panel->ShowPanel(true);
    }
}

}  // namespace lobby

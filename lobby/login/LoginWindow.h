#pragma once
// The small top-level window in which the user signs in. It hosts the single-account login
// panel and the multi-account editor (one shown at a time), turns their requests into network
// logins, refuses an account that another lobby process has logged in, remembers the
// multi-account choice, warns about Caps Lock in the password box and gives every open login
// window a place of its own on the screen.
#include <memory>
#include "ctrls/ncwindow/NcWindow.h"
#include "kit/ctrls/StaticText.h"
#include "lobby/login/HintTip.h"
#include "lobby/login/LoginCtrl.h"
#include "lobby/login/MultiAccountEditorCtrl.h"
#include "sigslot/sigslot.h"
#include "sys/lock/NamedLock.h"

namespace tavlin {
class WebLogin;
}

namespace lobby {

class AccountManager;
class LoginHost;

// The lock a logged-in lobby process holds for its account name.
inline constexpr char kAccountLockPrefix[] = "rizavoridur_";
// The lock an open login window holds for its index; a namespace of its own, so a window's
// index never looks like a logged-in account named by a number.
inline constexpr char kWindowIndexLockPrefix[] = "rizavoridur#";

class LoginWindow : public ctrls::NcWindow, public sigslot::has_slots<sigslot::single_threaded> {
public:
    static constexpr int kWidth = 358;
    static constexpr int kHeight = 248;

    LoginWindow(AccountManager* accounts, tavlin::WebLogin* login, LoginHost* host);
    ~LoginWindow() override;

    bool Key(kit::dword key, int count) override;
    void ChildGotFocus() override;
    // The program ends (the host's Quit); without a host the window just closes.
    void Close() override;
    kit::Size GetStdSize() const override { return kit::Size(kWidth, kHeight); }

    // Logs the account in on the window's own initiative (a "/multilogin" start, the editor):
    // single-account face, the account in the panel, and with sequence 0 the multi-login
    // mutex of the first process.
    void StartLogin(int seq, tavlin::Account account);
    // Gives the panel its inputs back after a failed or refused login.
    void RestoreAfterFailure();
    static bool IsMultiAccountMode();

    void OnLoginRequest(tavlin::Account a);
    void OnMultiAccountRequest();
    void OnLeaveMultiAccount();
    void SetMultiAccountMode(bool on);
    bool IsInMultiAccountMode() const { return multiAccount; }
    void CheckCapsLock();

    // The index this window took (0 when all were in use), and whether it holds its lock.
    int GetWindowIndex() const { return windowIndex; }
    bool HoldsIndexLock() const { return indexLock.IsAcquired(); }

    LoginCtrl& Panel() { return *panel; }
    MultiAccountEditorCtrl& Editor() { return *editor; }

    HintTip capsTip;
    kit::ImageCtrl logo;

private:
    void TakeWindowIndex();

    std::unique_ptr<LoginCtrl> panel;
    std::unique_ptr<MultiAccountEditorCtrl> editor;
    tavlin::WebLogin* login;
    LoginHost* host;
    bool multiAccount = false;
    int windowIndex = 0;
    sys::NamedLock indexLock;
};

}  // namespace lobby

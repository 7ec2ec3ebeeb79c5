#pragma once
// Stand-in for the login window until the login window itself is built: a plain window with
// the interface the client uses. Closing it quits the program.
#include "kit/ctrl/TopWindow.h"
#include "login/accounts/Account.h"

namespace tavlin {
class WebLogin;
}

namespace lobby {

class AccountManager;
class Client;

class LoginWindow : public kit::TopWindow {
public:
    LoginWindow(AccountManager* accounts, tavlin::WebLogin* login, Client* client);

    // Shows the account, takes the multi-login mutex 0 when flag is 0 and starts the login.
    void StartLogin(int flag, const tavlin::Account& account);
    // Gives the inputs back after a failed login.
    void RestoreAfterFailure() { Enable(); }
    // "main.multiaccount" of "lobbyma.conf" in the user-data folder; false when missing.
    static bool IsMultiAccountMode();

    void Paint(kit::Draw& w) override;

    static constexpr int kWidth = 360, kHeight = 270;

private:
    AccountManager* accounts;
    tavlin::WebLogin* login;
    Client* client;
    std::string shownAccount;
};

}  // namespace lobby

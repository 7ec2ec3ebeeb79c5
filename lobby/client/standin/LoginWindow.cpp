#include "lobby/client/standin/LoginWindow.h"

#include "base/config/Config.h"
#include "kit/core/Path.h"
#include "kit/draw/Draw.h"
#include "lobby/client/Client.h"
#include "tavlin/weblogin/WebLogin.h"

namespace lobby {

LoginWindow::LoginWindow(AccountManager* accounts, tavlin::WebLogin* login, Client* client)
    : accounts(accounts), login(login), client(client) {
    Title("澜星游戏大厅");
    SetRect(kit::Rect(0, 0, kWidth, kHeight));
    WhenClose = [this] { this->client->Quit(); };
}

void LoginWindow::StartLogin(int flag, const tavlin::Account& account) {
    shownAccount = account.name;
    Disable();
    Refresh();
    client->ResetLoginState();
    if (flag == 0) client->WaitForPreviousInstance(0);
    if (login) login->Login(account);
}

bool LoginWindow::IsMultiAccountMode() {
    qvbase::Config local;
    std::string folder = qvbase::Config::Instance().GetString("main.userdata-folder");
    if (folder.empty() || !local.Load(kit::AppendFileName(folder, "lobbyma.conf"))) return false;
    return local.GetBool("main.multiaccount");
}

void LoginWindow::Paint(kit::Draw& w) {
    kit::Size sz = GetSize();
    w.DrawRect(0, 0, sz.cx, sz.cy, kit::Color(0x2b, 0x6c, 0xb0));
    w.DrawText(24, 24, "澜星游戏大厅", kit::StdFont(20), kit::White());
    if (!shownAccount.empty()) w.DrawText(24, 64, shownAccount, kit::StdFont(), kit::White());
}

}  // namespace lobby

#include "lobby/client/standin/MainWindow.h"

#include "kit/draw/Draw.h"
#include "lobby/client/Client.h"

namespace lobby {

MainWindow::MainWindow(Client* client) : client(client) {
    Title("澜星游戏大厅");
    SetRect(kit::Rect(0, 0, 1025, 720));
    WhenClose = [this] { this->client->Quit(); };
}

void MainWindow::Paint(kit::Draw& w) {
    kit::Size sz = GetSize();
    w.DrawRect(0, 0, sz.cx, sz.cy, kit::Color(0xf0, 0xf4, 0xf8));
}

}  // namespace lobby

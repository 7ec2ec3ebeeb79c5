#include "lobby/client/standin/MainWindow.h"

#include <algorithm>

#include "kit/draw/Draw.h"
#include "lobby/client/Client.h"
#include "lobby/store/DataManager.h"

namespace lobby {

MainWindow::MainWindow(Client* client) : client(client) {
    Title("澜星游戏大厅");
    SetRect(kit::Rect(0, 0, 1025, 720));
    WhenClose = [this] { this->client->OnMainWindowClose(); };
}

void MainWindow::AttachStore(DataManager* s) {
    store = s;
    if (!store) return;
    kit::Rect r = store->dialogRect;
    kit::Rect area = kit::GetWorkArea();
    if (!area.Contains(r)) {
        kit::Size size(std::min(r.Width(), area.Width()), std::min(r.Height(), area.Height()));
        r = kit::Rect(kit::Point(area.left + (area.Width() - size.cx) / 2, area.top + (area.Height() - size.cy) / 2), size);
    }
    SetRect(r);
}

void MainWindow::OpenGameTab(const std::string& url, const std::string& cookies, bool) {
    tabs.push_back(url);
    lastCookies = cookies;
}

void MainWindow::OpenGameTabIfReady(const std::string& url, const std::string& cookies) {
    OpenGameTab(url, cookies, true);
}

void MainWindow::OpenSitePage(const std::string& url, const std::string& cookies, bool refresh) {
    if (std::find(tabs.begin(), tabs.end(), url) == tabs.end()) tabs.push_back(url);
    if (refresh) lastCookies = cookies;
}

void MainWindow::SavePlacement() {
    if (store && !IsMinimized() && !IsMaximized()) store->SaveDialogSize(GetRect());
}

void MainWindow::Paint(kit::Draw& w) {
    kit::Size sz = GetSize();
    w.DrawRect(0, 0, sz.cx, sz.cy, kit::Color(0xf0, 0xf4, 0xf8));
}

}  // namespace lobby

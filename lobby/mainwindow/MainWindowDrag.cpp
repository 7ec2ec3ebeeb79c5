// Popping game tabs out of the main window's strip (by their button or by dragging their
// header out), and taking them back. A tab's page keeps running: its host's window moves with
// the page view into the new window.
#include "kit/host/HostWindow.h"
#include "lobby/browser/Browser.h"
#include "lobby/mainwindow/DndSnapshotWnd.h"
#include "lobby/mainwindow/MainWindow.h"
#include "lobby/mainwindow/MainWindowClient.h"
#include "lobby/stat/LobbyStatToolWithTime.h"

namespace lobby {

// Moves a tab's Browser between the strip and a TabDlg. TogglePopOut, for the button, and
// FinishTabDrag, for a drop, both call PopOut, show the window, and only then take the slot from
// the strip; OpenHomeIfEmpty then refills a strip left without tabs. A drag passes through
// OnTabDragStart, EndTabDrag and a posted FinishTabDrag, which share dragging, dragBrowser and
// dropPos.
TabDlg& MainWindow::PopOut(Browser& b) {
    TabDlg& window = poppedTabs.Add(poppedTabs.GetCount());
    window.SetBrowser(&b);
    b.WhenFit = [this](Browser* x) { OnPoppedTabFit(x); };
    return window;
}

void MainWindow::OpenHomeIfEmpty() {
    if (tabs->GetCount() == 0 && store && client)
        OpenGameTab(sites.HotGamesPage(), client->GetCookieText(), true);
}

void MainWindow::TogglePopOut(Browser* b) {
    if (!b) return;
    if (!b->IsPopped()) {
        int index = tabs->FindPane(b);
        if (index < 0) return;
        b->SetPopped(true);
        TabDlg& window = PopOut(*b);
        window.OpenMain();
        b->page.SetFocus();
        window.Activate();
        RemoveTabAt(index);
        OpenHomeIfEmpty();
        statTool.AddEvent("tab_pop", 1);
        return;
    }
    // PopOut set WhenFit for the window that is about to go; in the strip a fit must not reach
    // OnPoppedTabFit.
    b->WhenFit.Clear();
    b->WhenTitle.Clear();
    b->WhenIcon.Clear();
    RestoreTab(b);
    poppedTabs.Remove(poppedTabs.Find(b));
    statTool.AddEvent("tab_restore", 1);
    b->SetPopped(false);
}

void MainWindow::RestoreTab(Browser* b) {
    if (!b) return;
    int index = InsertTab(*b);
    LayoutTabHeader(tabs->GetTab(index), *b);
    b->page.SetFocus();
    tabs->ScrollToTab(index);
    tabs->SetActive(tabs->GetCount() - 1);
}

void MainWindow::OnPoppedTabFit(Browser* b) {
    int i = poppedTabs.Find(b);
    if (i >= 0) poppedTabs[i].FitSize();
}

// A lone tab may leave only if it is a game tab: for a lone site page, OpenHomeIfEmpty would just
// put the hot-games page in its place.
bool MainWindow::CanDragTab() const {
    if (tabs->GetCount() > 1) return true;
    Browser* only = GetTabBrowser(0);
    return only && only->IsGameTab();
}

void MainWindow::OnTabDragStart(ctrls::TabsBase::Tab* tab) {
    if (!tab || !CanDragTab()) return;
    Browser* b = GetTabBrowser(tab->index);
    if (!b) return;
    kit::Rect r = b->GetScreenRect();
    dragging = true;
    kit::Image image = TakeScreenSnapshot(r);
    kit::Point m = kit::GetMousePos();
    // The cursor sits 30 right of and 10 below the snapshot's corner, and the picture is about
    // half the page's size: a page of 800 x 600 gives 432 x 302.
    snapshotWnd->SetRect(kit::Rect(m.x - 30, m.y - 10, m.x + r.Width() / 2 + 2, m.y + r.Height() / 2 - 8));
    snapshotWnd->SetTab(b->GetTitle(), b->tabIcon.GetImage());
    snapshotWnd->SetSnapshot(image);
    if (!snapshotWnd->IsShown()) snapshotWnd->Show();
    snapshotWnd->StartFollowing();
    dragBrowser = b;
    SetCapture();
    // The release reaches this window wherever it happens, window manager or not.
    if (kit::HostWindow* host = GetHostWindow()) host->GrabPointer(true);
}

void MainWindow::EndTabDrag() {
    dragging = false;
    if (!HasCapture()) return;
    kit::Point mouse = kit::GetMousePos();
    // The drop place is the snapshot's corner, not the cursor, so the new window appears where the
    // picture was.
    dropPos = snapshotWnd ? snapshotWnd->GetRect().TopLeft() : mouse;
    ReleaseCapture();
    if (kit::HostWindow* host = GetHostWindow()) host->GrabPointer(false);
    snapshotWnd->Hide();
    // A release over a visible tab header cancels the drag; the tab stays where it was.
    if (IsOverTabHeader(mouse)) return;
    PostCallback([this] { FinishTabDrag(); });
}

bool MainWindow::IsOverTabHeader(kit::Point screen) const {
    if (!GetScreenRect().Contains(screen)) return false;
    for (int i = 0; i < tabs->GetCount(); ++i) {
        const ctrls::TabsBase::Tab& tab = tabs->GetTab(i);
        if (tab.IsVisible() && tab.GetScreenRect().Contains(screen)) return true;
    }
    return false;
}

// Runs from the posted callback, after the release was handled, so the tab is looked up again: one
// closed meanwhile has no pane in the strip, and the drag ends without a window.
void MainWindow::FinishTabDrag() {
    Browser* b = dragBrowser.Get();
    int index = b ? tabs->FindPane(b) : -1;
    if (index < 0) {
        dragBrowser = nullptr;
        return;
    }
    if (!b->IsPopped()) {
        TabDlg& window = PopOut(*b);
        window.PlaceAt(dropPos);
        window.OpenMain();
        b->page.SetFocus();
        window.Activate();
        RemoveTabAt(index);
        OpenHomeIfEmpty();
        statTool.AddEvent("tab_drag", 1);
    }
    b->SetPopped(!b->IsPopped());
    dragBrowser = nullptr;
}

kit::Image MainWindow::TakeScreenSnapshot(const kit::Rect& r) { return kit::CaptureScreen(r); }

}  // namespace lobby

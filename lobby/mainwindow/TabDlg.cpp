/*
 * Holds single tabs in windows of their own and keeps the list that owns them. The list creates a
 * window and wires its close box; once it is given a tab, the tab's title and icon changes drive
 * the caption. A close runs from WhenClose through WhenCloseTab to the list's OnClose, which
 * deletes the tab first and then the window. Moves and resizes are written to the settings, which
 * the next window's constructor reads.
 */
#include "lobby/mainwindow/TabDlg.h"

#include "base/config/Config.h"
#include "base/config/SettingKeys.h"
#include "ctrls/prompt/PromptSkin.h"
#include "lobby/browser/Browser.h"
#include "lobby/mainwindow/MainWindow.h"
#include "lobby/mainwindow/WindowPlacement.h"
#include "lobby/profile/EllipsizeText.h"

namespace lobby {

TabDlg::TabDlg() {
    MinimizeBox();
    MaximizeBox();
    Sizeable();
    SetCaption("TAB Drag and Drop");
    Title("TAB Drag and Drop");
    ctrls::BindFrameWindow(*this, "window_tabpop");
    kit::Rect stored;
    const qvbase::Config& config = qvbase::Config::Instance();
    int x = config.Read(qvbase::kPopX), y = config.Read(qvbase::kPopY);
    int cx = config.Read(qvbase::kPopCx), cy = config.Read(qvbase::kPopCy);
    // The sides are raised to at least 1 so that the lookup gets a non-empty rectangle even when
    // the stored size is zero or negative; the check below still sees the raw values.
    kit::Rect area = kit::GetWorkArea(kit::RectC(x, y, std::max(cx, 1), std::max(cy, 1)));
    if (UseStoredTabGeometry(x, y, cx, cy, area, stored)) {
        NoCenter();
        SetRect(KeepInWorkArea(stored, area));
    } else {
        SetRect(0, 0, kFitWidth, kFitHeight);
        CenterScreen();
    }
    WhenClose = [this] { WhenCloseTab(browser); };
}

TabDlg::~TabDlg() = default;

void TabDlg::SetBrowser(Browser* b) {
    browser = b;
    if (!b) return;
    b->WhenTitle << [this] { UpdateCaption(); };
    b->WhenIcon << [this] { UpdateIcon(); };
    Add(b->HSizePos(6, 5).VSizePos(31, 6));
    Add(b->tabIcon.LeftPos(11, 16).TopPos(8, 16));
    UpdateIcon();
    UpdateCaption();
}

void TabDlg::UpdateCaption() {
    // Without an owner there is no user name to show, so the caption set in the constructor stays.
    if (!owner || !browser) return;
    kit::String title = browser->GetTitle();
    kit::String user = owner->GetUserName();
    // A title of 16 or more units keeps its first 15, so a 20-letter title gives 15 letters,
    // "...", "-" and the user's name.
    kit::String text = title.IsEmpty() ? user : kit::String(EllipsizeText(title, 16, true) + "-" + user);
    SetCaption(text);
    Title(text);
}

void TabDlg::UpdateIcon() {
    if (browser) Icon(browser->tabIcon.GetImage());
}

void TabDlg::FitSize() {
    if (IsMaximized()) Overlap();
    // Read after the restore, so the corner kept is that of the restored window and not of the
    // maximised one.
    kit::Rect r = GetRect();
    SetRect(r.left, r.top, kFitWidth, kFitHeight);
}

// Only stores the point; State applies it on OPEN, so it has to be called before the window opens.
void TabDlg::PlaceAt(kit::Point p) {
    placeAtPoint = true;
    placeX = p.x;
    placeY = p.y;
}

void TabDlg::State(int reason) {
    // Only an open window in its normal state is recorded: a maximised or minimised rectangle
    // would otherwise become the next window's starting place.
    if (reason == POSITION && IsOpen() && !IsMaximized() && !IsMinimized()) {
        kit::Rect r = GetRect();
        if (r.Width() > 0 && r.Height() > 0) {
            qvbase::Config& config = qvbase::Config::Instance();
            config.Write(qvbase::kPopX, r.left);
            config.Write(qvbase::kPopY, r.top);
            config.Write(qvbase::kPopCx, r.Width());
            config.Write(qvbase::kPopCy, r.Height());
        }
    }
    if (reason == OPEN && placeAtPoint) {
        kit::Rect r = GetRect();
        // Keeps the size and moves only the corner. With a work area 1920 wide starting at 0, a
        // window 835 wide asked for at x = 1900 opens at x = 1085.
        kit::Rect at = kit::RectC(placeX, placeY, r.Width(), r.Height());
        SetRect(KeepInWorkArea(at, kit::GetWorkArea(at)));
    }
    ctrls::NcWindow::State(reason);
}

TabDlgPop::~TabDlgPop() { CloseAll(); }

TabDlg& TabDlgPop::Add(int index) {
    // An index outside the list is pulled to its nearest end: 5 with two windows appends.
    index = std::clamp(index, 0, GetCount());
    auto window = std::make_unique<TabDlg>();
    TabDlg& w = *window;
    w.owner = owner;
    w.WhenCloseTab = [this](Browser* b) { OnClose(b); };
    windows.insert(windows.begin() + index, std::move(window));
    // The reference survives later insertions, because the vector moves the pointers and not the
    // windows.
    return w;
}

int TabDlgPop::Find(const Browser* b) const {
    for (size_t i = 0; i < windows.size(); ++i)
        if (windows[i]->GetBrowser() == b) return int(i);
    return -1;
}

void TabDlgPop::OnClose(Browser* b) {
    // The position is looked up while b is still a live pointer. The tab is deleted even when no
    // window holds it.
    int i = Find(b);
    delete b;
    if (i >= 0) Remove(i);
}

void TabDlgPop::Remove(int index) {
    // Deleted on the next loop pass: the window's own close box or a button of its tab may be
    // what is running now.
    if (std::unique_ptr<TabDlg> window = Take(index)) window.release()->DeleteLater();
}

// Takes the window out of the list and hands its ownership to the caller; null for an index out of
// range, which makes Remove do nothing.
std::unique_ptr<TabDlg> TabDlgPop::Take(int index) {
    if (index < 0 || index >= GetCount()) return nullptr;
    auto window = std::move(windows[size_t(index)]);
    windows.erase(windows.begin() + index);
    return window;
}

void TabDlgPop::CloseAll() {
    while (!windows.empty()) {
        delete windows.front()->GetBrowser();
        // Destroys the window at once, unlike Remove, and after its tab.
        Take(0).reset();
    }
}

}  // namespace lobby

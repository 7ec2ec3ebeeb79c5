#include "lobby/search/GameSearchPanel.h"

#include "kit/ctrl/Keys.h"
#include "kit/draw/Draw.h"
#include "lobby/stat/LobbyStatToolWithTime.h"
#include "lobby/store/DataManager.h"
#include "skin/binding/SkinBinding.h"
#include "skin/controls/KitControls.h"
#include "skin/loader/SkinDataLoader.h"

namespace lobby {

GameSearchPanel::GameSearchPanel() {
    Add(topFrame.HSizePos(0, 0).TopPos(0, kStripHeight));
    Add(edit.HSizePos(0, 4).TopPos(3, 26));
    Add(clearButton.RightPos(36, 26).TopPos(3, 26));
    Add(searchButton.RightPos(4, 28).TopPos(3, 26));
    Add(tree.HSizePos(0, 1).VSizePos(kStripHeight, 0));
    Add(splitter.RightPos(0, 1).VSizePos(kStripHeight, 0));
    skin::BindSkin<kit::StaticRect>(topFrame, "top_frame_middle");
    skin::BindSkin<kit::EditField>(edit, "search_app_edit");
    edit.NullText("查找游戏...", kit::Color(222, 222, 222));
    skin::BindSkin<kit::Button>(clearButton, "app_close_btn");
    clearButton.Hide();
    SetSearchButton(false);
    if (const kit::Image* line = skin::GetSkinLoader()->Find<kit::Image>("apppanel_spliter")) splitter.SetImage(*line);

    edit.WhenAction = [this] { ScheduleUpdate(); };
    edit.WhenKey = [this](kit::dword key) { OnKey(key); };
    edit.WhenUpDown = [this](kit::dword key, int count) { OnUpDown(key, count); };
    searchButton.WhenAction = [this] { DoSearch(); };
    clearButton.WhenAction = [this] { OnClear(); };
    auto matches = [this](const AppItem* entry, const AppItem* unused) { return Matches(entry, unused); };
    popup.list.filter = matches;
    tree.filter = matches;
    popup.list.WhenChoose = [this](int appId) { OnChoose(appId); };
    tree.WhenOpenApp = [this](int appId) { WhenOpenApp(appId); };
}

GameSearchPanel::~GameSearchPanel() { ClosePopUp(); }

void GameSearchPanel::Paint(kit::Draw& w) { w.DrawRect(kit::Rect(GetSize()), kit::White()); }

// A store bound before may be gone by now (a new session's store replaces it): its signals
// have let go of the panel then, and it is not touched.
void GameSearchPanel::BindStore(DataManager& s) {
    store = &s;
    popup.list.store = &s;
    tree.BindStore(s);
    store->SignalAppsChanged.connect(this, &GameSearchPanel::OnAppsChanged);
    store->SignalGroupChanged.connect(this, &GameSearchPanel::OnGroupChanged);
    ScheduleIndexBuild();
}

void GameSearchPanel::OnAppsChanged(const std::vector<AppItem>&) { ScheduleIndexBuild(); }

void GameSearchPanel::OnGroupChanged(const AppGroup&) { ScheduleIndexBuild(); }

// The index is dropped at once (a search before the build makes it itself) and built after the
// change's own work, so that both lists arriving together cost one build.
void GameSearchPanel::ScheduleIndexBuild() {
    index.Clear();
    indexTimer.Set(0, [this] {
        if (store) index.Build(store->apps, store->groupTree);
    });
}

std::string GameSearchPanel::GetText() const { return edit.GetText().ToString(); }

void GameSearchPanel::SetText(const std::string& text) {
    edit.SetText(kit::String(text));
    edit.Move(edit.GetText().GetLength());
    match.reset();
}

bool GameSearchPanel::Matches(const AppItem* entry, const AppItem*) {
    if (!entry) return false;
    if (!match) match = std::make_unique<GameMatch>(GetText());
    return (*match)(entry);
}

void GameSearchPanel::ClosePopUp() {
    if (popup.IsOpen()) popup.Close();
}

// Bound again only when the look changes: each keystroke asks for it.
void GameSearchPanel::SetSearchButton(bool input) {
    if (searchButtonBound && searchButtonInput == input) return;
    skin::BindSkin<kit::Button>(searchButton, input ? "app_search_btn_input" : "app_search_btn_noinput");
    searchButtonBound = true;
    searchButtonInput = input;
}

void GameSearchPanel::ScheduleUpdate() {
    match.reset();
    updateTimer.Set(1, [this] { UpdateSearch(); });
}

void GameSearchPanel::UpdateSearch() {
    // Placed under the box again; an open pop-up keeps its height until the results set it, so
    // that the window is reshaped only when its size changes.
    const kit::Rect box = edit.GetScreenRect();
    popup.SetRect(box.left, box.bottom + 1, box.Width(), popup.IsOpen() ? popup.GetRect().Height() : 30);
    if (!popup.IsOpen()) popup.PopUp(this);
    edit.SetFocus();
    match.reset();
    if (HasSearchText(GetText())) {
        SetSearchButton(true);
        clearButton.Show();
        popup.Refill([this] {
            popup.list.Clear();
            if (store) popup.list.AddFound(index, GetText(), store->apps, store->groupTree);
            const bool found = popup.list.GetRowCount() > 0;
            popup.list.Show(found);
            popup.hintText.Show(found);
            popup.noResultText.Show(!found);
            if (found && popup.list.GetCursor() < 0) popup.list.SetCursor(popup.list.GetRow(0).node);
        });
        return;
    }
    SetSearchButton(false);
    popup.Refill([this] {
        popup.list.Clear();
        popup.list.Show();
        popup.hintText.Show();
        popup.noResultText.Hide();
    });
    clearButton.Hide();
    if (treeFiltered) UnfilterTree();
}

void GameSearchPanel::UnfilterTree() {
    treeFiltered = false;
    tree.SetFilterMode(false);
    tree.ResetHover();
    tree.Rebuild();
}

void GameSearchPanel::DoSearch() {
    ClosePopUp();
    const std::string text = GetText();
    if (!HasSearchText(text)) return;
    statTool.AddEvent(SearchKeyEvent(text), 1);
    match.reset();
    treeFiltered = true;
    tree.SetFilterMode(true);
    tree.ResetHover();
    tree.Rebuild();
}

void GameSearchPanel::OnClear() {
    clearButton.Hide();
    SetSearchButton(false);
    SetText("");
    ClosePopUp();
    if (treeFiltered) UnfilterTree();
}

void GameSearchPanel::OnChoose(int appId) {
    SetText(store ? store->GetAppName(appId) : std::string());
    ClosePopUp();
    DoSearch();
    WhenOpenApp(appId);
}

void GameSearchPanel::OnKey(kit::dword key) {
    if (key == kit::K_ENTER) {
        if (popup.IsOpen() && popup.list.ChooseCurrent()) return;
        DoSearch();
    } else if (key == kit::K_ESCAPE) {
        SetText("");
        UpdateSearch();
    } else if (key == kit::K_LEFT) {
        if (popup.IsOpen()) popup.list.Key(key, 1);
    }
}

void GameSearchPanel::OnUpDown(kit::dword key, int count) { popup.list.Key(key, count); }

// The wheel over the results scrolls them while the box keeps the focus; a press anywhere but
// in the box closes the pop-up.
void GameSearchPanel::ChildMouseEvent(kit::Ctrl* child, int event, kit::Point p, int zdelta, kit::dword keyflags) {
    if (popup.IsOpen()) {
        if (event == MOUSEWHEEL && popup.list.GetScreenRect().Contains(kit::GetMousePos())) {
            popup.list.MouseWheel(p, zdelta, keyflags);
            return;
        }
        if (event == LEFTDOWN && child != &edit) ClosePopUp();
    }
    ParentCtrl<kit::ParentCtrl>::ChildMouseEvent(child, event, p, zdelta, keyflags);
}

}  // namespace lobby

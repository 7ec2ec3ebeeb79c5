/*
 * Keeps the tree's rows in step with the bound DataManager. Rebuild gets a flat list of rows from
 * AppTree and AddRows turns it into row controls and tree nodes, while a change of the user's own
 * games replaces only the rows under their group. Three arrays own the controls and two maps find
 * them by node, so arrays, maps and tree nodes have to be cleared together. A pending group gets
 * its games through a posted LoadGroupItems when it is opened.
 */
#include "lobby/applist/AppList.h"

#include <algorithm>

#include "lobby/applist/IconCache.h"
#include "lobby/store/DataManager.h"
#include "skin/binding/SkinBinding.h"
#include "skin/controls/KitControls.h"
#include "skin/styles/KitStyles.h"

namespace lobby {
namespace {

constexpr int kLoadCallbackId = 1;

}  // namespace

void TopButtonFrame::FrameLayout(kit::Rect& r) {
    // Takes the band off the top of r, so a bar that started at 0 now starts at 15, below the
    // button.
    button.SetRect(r.left, r.top, r.Width(), kHeight);
    r.top += kHeight;
}

AppList::AppList() {
    NoRoot();
    LevelCx(0);
    LeftMargin(0);
    NoBranch();
    NoBackground();
    kit::ScrollBars& bars = GetScrollBars();
    bars.x.AutoHide(false);
    bars.x.Hide();
    bars.y.AddFrame(topButton);
    topButton.button.WhenAction = [this] { ScrollTo(0); };
    skin::BindSkin<kit::Button>(topButton.button, "scroll_topbtn");
    skin::BindSkin<kit::ScrollBar>(bars.y, "ScrollBar");
    WhenOpen = [this](int id) { OnNodeOpen(id); };
    WhenClose = [this](int id) { OnNodeClose(id); };
    Rebuild();
    IconCache::Load();
}

AppList::~AppList() {
    // The rows and topButton are members and die before the TreeCtrl base, so both are detached
    // from it here.
    ClearRows();
    GetScrollBars().y.RemoveFrame(topButton);
}

void AppList::ClearRows() {
    // The nodes go first because they refer to controls that the arrays free below.
    Clear();
    groupByNode.clear();
    gameByNode.clear();
    myGameRows.Clear();
    gameRows.Clear();
    groupRows.Clear();
    myGamesNode = -1;
    hoverId = -1;
}

void AppList::BindStore(DataManager& s) {
    // Without this the former store would go on calling in, and binding the same store twice would
    // deliver each signal twice.
    if (store) {
        store->SignalAppsChanged.disconnect(this);
        store->SignalGroupChanged.disconnect(this);
    }
    store = &s;
    Rebuild();
    store->SignalAppsChanged.connect(this, &AppList::OnMenuListChanged);
    store->SignalGroupChanged.connect(this, &AppList::OnGroupsChanged);
}

std::vector<AppItem> AppList::MyGames() const {
    if (!store) return {};
    if (store->apps.empty() && !filterMode) return {LoadingPlaceholder()};
    return store->apps;
}

AppTree::ReminderCount AppList::Reminders() const {
    DataManager* s = store;
    return [s](int appId) {
        const std::vector<AppTimer>* list = s ? s->FindAppTimers(appId) : nullptr;
        return list ? int(list->size()) : 0;
    };
}

AppTree::Filter AppList::RowFilter() const {
    // The public filter takes two items; tree rows pass only the first and leave the second null.
    return [this](const AppItem& item) { return filter(&item, nullptr); };
}

bool AppList::IsMyGame(int appId) const {
    return store && std::any_of(store->apps.begin(), store->apps.end(),
                                [appId](const AppItem& item) { return item.id == appId; });
}

AppItemGroup* AppList::FindGroupRow(int node) const {
    auto it = groupByNode.find(node);
    return it == groupByNode.end() ? nullptr : it->second;
}

AppItemCtrl* AppList::FindGameRow(int node) const {
    auto it = gameByNode.find(node);
    return it == gameByNode.end() ? nullptr : it->second;
}

void AppList::Rebuild() {
    // Makes loads posted for the previous tree stale, since their node ids mean nothing in the new
    // one.
    ++generation;
    // While this is set, OnNodeOpen and OnNodeClose ignore the openings AddRows makes, so the
    // build neither alters the remembered open groups nor posts loads.
    building = true;
    ClearRows();
    const AppTree::Filter rowFilter = RowFilter();
    const AppGroup empty;
    const AppGroup& catalogue = store ? store->groupTree : empty;
    const std::vector<AppItem> mine = MyGames();
    std::vector<AppTreeRow> rows = model.Build(mine, catalogue, filterMode ? &rowFilter : nullptr, Reminders());
    if (store && store->apps.empty() && !filterMode) rows[0].count = 0;  // the placeholder is no game
    AddRows(rows, 0);
    building = false;
    // Groups that open with the build and whose games are not there yet: in filter mode the hot
    // group when nothing matched (all its games), otherwise the groups the user left open.
    const int hot = filterMode ? model.HotFallbackRow() : -1;
    const GroupPath hotPath = hot >= 0 ? rows[size_t(hot)].path : GroupPath();
    // AddItems changes gameByNode but not groupByNode, so adding rows inside this loop leaves its
    // iterators valid.
    for (const auto& [node, row] : groupByNode) {
        const bool fallback = hot >= 0 && row->path == hotPath && node != myGamesNode;
        if (!fallback && !(row->pending && IsOpen(node))) continue;
        const AppGroup* group = FindGroup(catalogue, row->path);
        if (!group) continue;
        // No filter is passed even in filter mode. When nothing matched, a hot group of three
        // games therefore shows all three, and its count becomes 3.
        AddItems(node, group->items, nullptr);
        if (fallback) row->count = GetChildCount(node);
        row->pending = false;
    }
}

void AppList::AddRows(const std::vector<AppTreeRow>& rows, int parentNode) {
    // Maps a row's index to its tree node. A parent has to come before its children in rows, or
    // its entry is still -1 when a child looks it up. A row whose parent is 0 goes under
    // nodeOf[0]; a negative parent means parentNode.
    std::vector<int> nodeOf(rows.size(), -1);
    for (size_t i = 0; i < rows.size(); ++i) {
        const AppTreeRow& row = rows[i];
        const int parent = row.parent < 0 ? parentNode : nodeOf[size_t(row.parent)];
        switch (row.kind) {
            case AppTreeRow::Kind::MyGames: nodeOf[i] = AddMyGamesGroup(row); break;
            case AppTreeRow::Kind::Group: nodeOf[i] = AddGroup(parent, row); break;
            case AppTreeRow::Kind::Game: nodeOf[i] = AddGameRow(parent, row); break;
        }
    }
    // Groups are opened in a second pass, when all their rows are in the tree.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].open) Open(nodeOf[i]);
}

int AppList::AddMyGamesGroup(const AppTreeRow& row) {
    myGamesNode = AddGroup(0, row);
    return myGamesNode;
}

int AppList::AddGroup(int parentNode, const AppTreeRow& row) {
    auto* group = new AppItemGroup(this, row.name);
    groupRows.Add(group);
    group->count = row.count;
    group->isHot = row.hot;
    group->path = row.path;
    group->pending = row.pending;
    group->node = Add(parentNode, kit::Image(), *group, 0, true);
    groupByNode[group->node] = group;
    return group->node;
}

int AppList::AddItems(int node, const std::vector<AppItem>& entries, const AppTree::Filter* filter) {
    // The level is that of the new rows, one below the group: games under a node of level 2 are
    // made for level 3.
    const std::vector<AppTreeRow> rows = model.GameRows(entries, -1, GetLevel(node) + 1, filter, Reminders());
    for (const AppTreeRow& row : rows) AddGameRow(node, row);
    return int(rows.size());
}

int AppList::AddGameRow(int parentNode, const AppTreeRow& row) {
    // The user's own games are kept in an array of their own so that OnMenuListChanged can free
    // them without touching other rows. This relies on myGamesNode being set before the first of
    // them is added.
    auto* game = new AppItemCtrl(row.item, row.reminders);
    (parentNode == myGamesNode ? myGameRows : gameRows).Add(game);
    game->owner = this;
    const int appId = row.item.id;
    // The placeholder, and an entry without an id, open nothing.
    game->WhenOpen = [this, appId] {
        if (appId > 0) WhenOpenApp(appId);
    };
    game->timerButton.WhenAction = [this, appId] {
        if (appId > 0) WhenSetTimer(appId);
    };
    game->node = Add(parentNode, kit::Image(), *game, 0, false);
    gameByNode[game->node] = game;
    game->UpdateTimerButton();
    // The row's has_slots base drops these connections when the row is destroyed, so no disconnect
    // is needed on clearing.
    if (store) {
        store->SignalTimerAdded.connect(game, &AppItemCtrl::OnTimerAdded);
        store->SignalTimerRemoved.connect(game, &AppItemCtrl::OnTimerRemoved);
    }
    return game->node;
}

// Replaces the rows under the user's own group only. IsMyGame reads store->apps, so the store must
// already hold the new list when it signals.
void AppList::OnMenuListChanged(const std::vector<AppItem>& entries) {
    if (myGamesNode < 0) return;
    // Children and hover parent are looked up before RemoveChildren, while the nodes still exist.
    // Skipping the erase would leave gameByNode pointing to freed rows.
    for (int i = 0; i < GetChildCount(myGamesNode); ++i) gameByNode.erase(GetChild(myGamesNode, i));
    if (hoverId >= 0 && GetParent(hoverId) == myGamesNode) hoverId = -1;
    RemoveChildren(myGamesNode);
    myGameRows.Clear();
    const AppTree::Filter rowFilter = RowFilter();
    const int added = AddItems(myGamesNode, entries, filterMode ? &rowFilter : nullptr);
    if (AppItemGroup* mine = FindGroupRow(myGamesNode)) {
        // With five entries of which two pass the filter, the group shows 2 in filter mode and 5
        // otherwise.
        mine->count = filterMode ? added : int(entries.size());
        mine->Refresh();
    }
    // Own games that were shown in a row of another group show their reminder button now.
    for (auto& [node, game] : gameByNode) game->UpdateTimerButton();
}

// A new catalogue shows at once, in the same mode, with the same groups open and the same scroll.
void AppList::OnGroupsChanged(const AppGroup&) {
    const int scroll = GetScroll();
    Rebuild();
    SyncTree();
    ScrollTo(scroll);
}

void AppList::OnNodeOpen(int id) {
    AppItemGroup* row = FindGroupRow(id);
    // Openings in filter mode are not recorded, which lets the user's own open groups come back
    // when the mode ends.
    if (building || !row || id == myGamesNode || filterMode) return;
    if (store) model.SetOpen(store->groupTree, row->path, true);
    // Opening, closing and opening again before the games arrive posts one load, because loading
    // is still set.
    if (!row->pending || row->loading || GetChildCount(id) > 0) return;
    row->loading = true;
    // The games are added after the open has returned. The node id is captured rather than the
    // row, as a rebuild may free the row in the meantime.
    PostCallback([this, built = generation, id] { LoadGroupItems(built, id); }, kLoadCallbackId);
}

void AppList::OnNodeClose(int id) {
    AppItemGroup* row = FindGroupRow(id);
    if (building || !row || id == myGamesNode || filterMode || !store) return;
    // A load already posted is not cancelled; its games are added to the closed group.
    model.SetOpen(store->groupTree, row->path, false);
}

void AppList::LoadGroupItems(unsigned built, int node) {
    if (built != generation || !store) return;  // the tree was rebuilt meanwhile
    AppItemGroup* row = FindGroupRow(node);
    if (!row || !row->loading) return;
    row->loading = false;
    const AppGroup* group = FindGroup(store->groupTree, row->path);
    // If the group is no longer in the catalogue, pending stays true and a later open tries again.
    if (!group || GetChildCount(node) > 0) return;
    row->pending = false;
    AddItems(node, group->items, nullptr);
}

void AppList::SetHover(int id) {
    if (id == hoverId) return;
    const int previous = hoverId;
    // Stored before the rows are told, so a nested call with the same id returns at once. Ids of 0
    // (the root) and -1 (none) have no row to tell.
    hoverId = id;
    if (previous > 0)
        if (kit::Ctrl* row = GetCtrl(previous)) row->MouseLeave();
    if (id > 0)
        if (kit::Ctrl* row = GetCtrl(id)) row->MouseEnter(kit::Point(0, 0), 0);
}

// Sends no MouseLeave, unlike SetHover(-1).
void AppList::ResetHover() { hoverId = -1; }

void AppList::MouseMove(kit::Point p, kit::dword keyflags) {
    kit::TreeCtrl::MouseMove(p, keyflags);
    SetHover(GetItemAtPoint(p));
}

void AppList::MouseLeave() {
    // The pointer may only have moved onto something inside the tree, which does not end the
    // hover.
    if (!GetScreenRect().Contains(kit::GetMousePos())) SetHover(-1);
}

void AppList::LeftDown(kit::Point p, kit::dword keyflags) {
    kit::TreeCtrl::LeftDown(p, keyflags);
    const int id = GetItemAtPoint(p);
    // Clicks on a group row arrive here through its MouseEvent. On a game row or empty space
    // FindGroupRow gives null and nothing toggles.
    if (FindGroupRow(id)) Open(id, !IsOpen(id));
}

}  // namespace lobby

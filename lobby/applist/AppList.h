#pragma once
// The game tree of the main window's left panel: "我的游戏" with the user's own games, then the
// catalogue's groups, each group row opening and closing with one click and each game row with
// its icon, name and reminder button. It mirrors the user's store and tells its owner which game
// the user wants to open or set a reminder for. The search panel switches it into filter mode.
#include <unordered_map>
#include <vector>

#include "kit/core/Callback.h"
#include "kit/core/Vector.h"
#include "kit/ctrls/Button.h"
#include "kit/ctrls/TreeCtrl.h"
#include "lobby/applist/AppItemCtrl.h"
#include "lobby/applist/AppItemGroup.h"
#include "lobby/applist/AppTree.h"
#include "sigslot/sigslot.h"

namespace lobby {

class DataManager;

// A band at the top of a scroll bar holding one button.
class TopButtonFrame : public kit::CtrlFrame {
public:
    static constexpr int kHeight = 15;
    void FrameLayout(kit::Rect& r) override;
    void FrameAddSize(kit::Size& sz) override { sz.cy += kHeight; }
    void FrameAdd(kit::Ctrl& parent) override { parent.AddFrameChild(button); }
    void FrameRemove() override { button.Remove(); }

    kit::Button button;
};

class AppList : public kit::TreeCtrl, public sigslot::has_slots<sigslot::single_threaded> {
public:
    AppList();
    ~AppList() override;

    void Paint(kit::Draw& w) override {}
    void MouseMove(kit::Point p, kit::dword keyflags) override;
    void LeftDown(kit::Point p, kit::dword keyflags) override;
    void MouseLeave() override;

    // Shows the store (its games at once, or "列表加载中" while it has none) and follows its
    // game-list and catalogue signals from now on.
    void BindStore(DataManager& store);
    // The whole tree again from the store, in the current mode: groups the user opened stay open.
    void Rebuild();
    // Filter mode shows only the games that pass `filter`, every group open (see AppTree).
    void SetFilterMode(bool on) { filterMode = on; }
    bool IsFilterMode() const { return filterMode; }
    // Forgets the row under the pointer (before a rebuild).
    void ResetHover();
    bool IsMyGame(int appId) const;

    kit::Callback1<int> WhenOpenApp;   // the user opens this game
    kit::Callback1<int> WhenSetTimer;  // the user sets a reminder for this game
    kit::Gate<const AppItem*, const AppItem*> filter;

    // For the owner and tests: the rows by tree id.
    int GetMyGamesNode() const { return myGamesNode; }
    AppItemGroup* FindGroupRow(int node) const;
    AppItemCtrl* FindGameRow(int node) const;
    int GetHoverId() const { return hoverId; }
    TopButtonFrame& GetTopButton() { return topButton; }

private:
    void OnMenuListChanged(const std::vector<AppItem>& entries);
    void OnGroupsChanged(const AppGroup& root);
    void OnNodeOpen(int id);
    void OnNodeClose(int id);
    void LoadGroupItems(unsigned generation, int node);
    void AddRows(const std::vector<AppTreeRow>& rows, int parentNode);
    // The "我的游戏" row under the root; its node becomes myGamesNode.
    int AddMyGamesGroup(const AppTreeRow& row);
    // A group row as the last child of parentNode.
    int AddGroup(int parentNode, const AppTreeRow& row);
    // Rows for the entries under node (those that pass filter, when given); answers how many.
    int AddItems(int node, const std::vector<AppItem>& entries, const AppTree::Filter* filter);
    int AddGameRow(int parentNode, const AppTreeRow& row);
    void ClearRows();
    std::vector<AppItem> MyGames() const;
    AppTree::ReminderCount Reminders() const;
    AppTree::Filter RowFilter() const;
    void SetHover(int id);

    kit::Array<AppItemCtrl> myGameRows;
    kit::Array<AppItemCtrl> gameRows;
    kit::Array<AppItemGroup> groupRows;
    std::unordered_map<int, AppItemGroup*> groupByNode;
    std::unordered_map<int, AppItemCtrl*> gameByNode;
    DataManager* store = nullptr;
    AppTree model;
    int hoverId = -1;
    int myGamesNode = -1;
    bool filterMode = false;
    bool building = false;
    unsigned generation = 0;  // a posted load of an earlier build is dropped
    TopButtonFrame topButton;
};

}  // namespace lobby

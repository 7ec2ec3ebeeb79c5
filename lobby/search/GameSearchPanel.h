#pragma once
// The left panel of the main window: the search box with its clear and search buttons over the
// game tree. Typing shows, under the box, up to 20 games whose names match (Chinese or pinyin);
// choosing one opens it. Enter or the search button filters the tree itself instead; emptying
// the box brings the whole tree back.
#include <memory>
#include <string>

#include "ctrls/ncwindow/AnimateNcWindow.h"
#include "ctrls/text/KeyCallbackCtrl.h"
#include "ctrls/text/TimeAccumulator.h"
#include "kit/core/TimeCallback.h"
#include "kit/ctrls/Button.h"
#include "kit/ctrls/StaticText.h"
#include "lobby/applist/AppList.h"
#include "lobby/search/GameSearchEdit.h"
#include "lobby/search/GameSearchIndex.h"
#include "lobby/search/GameSearchWnd.h"
#include "sigslot/sigslot.h"

namespace lobby {

class DataManager;

class GameSearchPanel : public ctrls::NcWindowT<ctrls::AnimatePicButton>::ParentCtrl<kit::ParentCtrl>,
                        public sigslot::has_slots<sigslot::single_threaded> {
public:
    static constexpr int kStripHeight = 32;

    GameSearchPanel();
    ~GameSearchPanel() override;

    void Paint(kit::Draw& w) override;
    void ChildMouseEvent(kit::Ctrl* child, int event, kit::Point p, int zdelta, kit::dword keyflags) override;

    // The user's store for the results and the tree (the tree follows its signals).
    void BindStore(DataManager& store);

    // The box's text (UTF-8); setting it runs no update.
    std::string GetText() const;
    void SetText(const std::string& text);

    // The match test of the results and of the filtered tree: no entry, or a box of blanks,
    // matches nothing.
    bool Matches(const AppItem* entry, const AppItem* unused);
    void ScheduleUpdate();
    void UpdateSearch();
    void DoSearch();
    void OnClear();
    void OnChoose(int appId);
    void OnKey(kit::dword key);
    void OnUpDown(kit::dword key, int count);

    bool IsPopUpOpen() const { return popup.IsOpen(); }
    bool IsTreeFiltered() const { return treeFiltered; }

    kit::Callback1<int> WhenOpenApp;  // open the chosen game

    ctrls::KeyCallbackCtrl<ctrls::TimeAccumulateUserEvent<GameSearchEdit>> edit;
    kit::Button searchButton;
    kit::Button clearButton;
    GameSearchWnd popup;
    AppList tree;
    kit::ImageCtrl splitter;
    kit::StaticRect topFrame;

private:
    void ClosePopUp();
    void OnAppsChanged(const std::vector<AppItem>& apps);
    void OnGroupChanged(const AppGroup& group);
    void ScheduleIndexBuild();
    void SetSearchButton(bool input);
    void UnfilterTree();

    DataManager* store = nullptr;
    kit::TimeCallback updateTimer;
    kit::TimeCallback indexTimer;
    GameSearchIndex index;  // the store's games, built again soon after they change
    bool treeFiltered = false;
    bool searchButtonBound = false;
    bool searchButtonInput = false;
    std::unique_ptr<GameMatch> match;  // prepared for the box's text; dropped when it changes
};

}  // namespace lobby

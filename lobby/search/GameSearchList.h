#pragma once
// The result list of the game search pop-up: up to 20 games whose names match the box, the
// user's own games first, each game once; a row is chosen by a click or by Enter on the cursor.
#include <memory>
#include <string>
#include <vector>

#include "ctrls/text/MouseMonitor.h"
#include "kit/core/Vector.h"
#include "kit/ctrls/ChStyle.h"
#include "kit/ctrls/StaticText.h"
#include "kit/draw/Font.h"
#include "lobby/apps/AppGroup.h"
#include "lobby/search/GameSearch.h"
#include "lobby/search/GameSearchIndex.h"
#include "lobby/search/SearchResultList.h"
#include "sigslot/sigslot.h"

namespace lobby {

class DataManager;
class GameSearchList;

class GameSearchListItem : public ctrls::MouseMonitor<kit::ParentCtrl>,
                           public sigslot::has_slots<sigslot::single_threaded> {
public:
    struct Style : kit::ChStyle<Style> {
        kit::Color textcolor;
        kit::Font font;
    };
    static const Style& StyleDefault();

    static constexpr int kHeight = 20;
    static constexpr int kTextX = 9;

    GameSearchListItem(const std::string& name, int appId, GameSearchList* owner);

    void Paint(kit::Draw& w) override;
    void LeftDown(kit::Point p, kit::dword keyflags) override;
    kit::Size GetMinSize() const override { return kit::Size(170, kHeight); }
    kit::Size GetStdSize() const override;
    void OnMouseEnter() override;

    kit::String name;
    int appId;
    const Style* style;
    GameSearchList* owner;
    int node = -1;
    kit::Callback1<int> WhenClick;
};

class GameSearchList : public SearchResultList, public sigslot::has_slots<sigslot::single_threaded> {
public:
    GameSearchList();
    ~GameSearchList() override;

    // No rows, no listed ids; then WhenCleared with -1.
    void Clear();
    // Rows for the entries that pass the filter and are not listed yet, until 20 are listed.
    void AddMatches(const std::vector<AppItem>& entries);
    // The same for a group's games, then its sub-groups depth first.
    void AddGroupMatches(const AppGroup& group);
    // Rows for the games that match the text, the user's own first, found through the index.
    void AddFound(GameSearchIndex& index, std::string_view text, const std::vector<AppItem>& myGames,
                  const AppGroup& catalogue);
    // False without results; else true, after choosing the cursor row (when it is on one).
    bool ChooseCurrent();

    int GetRowCount() const { return rows.GetCount(); }
    GameSearchListItem& GetRow(int i) { return rows[i]; }
    const std::vector<int>& ListedIds() const { return listedIds; }

    kit::Gate<const AppItem*, const AppItem*> filter;
    kit::Callback1<int> WhenCleared;   // with -1, after the list was cleared
    kit::Callback1<int> WhenRowAdded;  // with the new row's tree id
    kit::Callback1<int> WhenChoose;    // a result was chosen: the game's id (posted)
    DataManager* store = nullptr;

private:
    void AddRow(const AppItem& entry);

    kit::Array<GameSearchListItem> rows;
    std::vector<int> listedIds;
    GameSearchResults results;
};

}  // namespace lobby

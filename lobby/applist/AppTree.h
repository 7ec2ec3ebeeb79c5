#pragma once
// The game tree's content apart from its controls: "我的游戏" with the user's own games, then
// the catalogue's groups, in normal mode (leaf groups fill when opened, open groups stay open
// from one build to the next) or filtered by the search (every group open, only matching
// games, counts of matches, "热门推荐" in full when nothing matched).

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "lobby/apps/AppGroup.h"
#include "lobby/apps/AppItem.h"

namespace lobby {

inline constexpr char kMyGamesTitle[] = "我的游戏";
inline constexpr char kHotGroupName[] = "热门推荐";
inline constexpr char kLoadingTitle[] = "列表加载中";

// The entry "我的游戏" shows until the first menu list arrives when the store has none: no
// game behind it (id 0, which opens nothing).
AppItem LoadingPlaceholder();

// A group's place in the catalogue: its index among its parent's sub-groups, level by level.
// Groups are found by place, so that two groups of one name keep their own games.
using GroupPath = std::vector<int>;
const AppGroup* FindGroup(const AppGroup& root, const GroupPath& path);

struct AppTreeRow {
    enum class Kind { MyGames, Group, Game };
    Kind kind = Kind::Group;
    int parent = -1;      // index of the parent row; -1 under the tree's hidden root
    int level = 0;        // 0 for "我的游戏" and the top-level groups
    std::string name;     // groups: the title; games: the game's name
    int count = 0;        // groups: shown after the name when positive
    bool hot = false;     // the "热门推荐" group
    bool open = false;
    bool pending = false;  // a group whose games are added when it is opened
    GroupPath path;       // groups of the catalogue
    AppItem item;         // games
    int reminders = 0;    // games: reminders set for the game
};

class AppTree {
public:
    using Filter = std::function<bool(const AppItem&)>;
    using ReminderCount = std::function<int(int appId)>;

    // The rows in tree order, each after its parent. With a filter, the tree is in filter mode.
    std::vector<AppTreeRow> Build(const std::vector<AppItem>& myGames, const AppGroup& catalogue,
                                  const Filter* filter, const ReminderCount& reminders);
    // After a filtered build without a single match: the row of the top-level "热门推荐" group,
    // whose games are then added in full (GameRows without a filter); else -1.
    int HotFallbackRow() const { return hotFallback; }

    // The rows of a group's games, to add under the group's row (at parentRow), with the
    // group's count to show afterwards (in filter mode, the number of games added).
    std::vector<AppTreeRow> GameRows(const std::vector<AppItem>& items, int parentRow, int level,
                                     const Filter* filter, const ReminderCount& reminders) const;

    // Remembers the user opening or closing the catalogue group at path, for the next normal
    // build (a group is known by its place and its name, level by level).
    void SetOpen(const AppGroup& catalogue, const GroupPath& path, bool open);

private:
    using GroupKey = std::vector<std::pair<int, std::string>>;  // place and name, level by level
    void AddGroup(std::vector<AppTreeRow>& rows, const AppGroup& group, GroupPath path, GroupKey key, int parentRow,
                  int level, const Filter* filter, const ReminderCount& reminders);

    std::set<GroupKey> openGroups;
    bool openHotOnce = true;
    int hotFallback = -1;
    int matches = 0;
};

}  // namespace lobby

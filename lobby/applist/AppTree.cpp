#include "lobby/applist/AppTree.h"

namespace lobby {
namespace {

AppTreeRow::Kind Game() { return AppTreeRow::Kind::Game; }

}  // namespace

AppItem LoadingPlaceholder() {
    AppItem item;
    item.name = kLoadingTitle;
    return item;
}

const AppGroup* FindGroup(const AppGroup& root, const GroupPath& path) {
    const AppGroup* group = &root;
    for (int index : path) {
        if (index < 0 || size_t(index) >= group->subgroups.size()) return nullptr;
        group = &group->subgroups[size_t(index)];
    }
    return group;
}

std::vector<AppTreeRow> AppTree::GameRows(const std::vector<AppItem>& items, int parentRow, int level,
                                          const Filter* filter, const ReminderCount& reminders) const {
    std::vector<AppTreeRow> rows;
    for (const AppItem& item : items) {
        if (filter && !(*filter)(item)) continue;
        AppTreeRow& row = rows.emplace_back();
        row.kind = Game();
        row.parent = parentRow;
        row.level = level;
        row.name = item.name;
        row.item = item;
        row.reminders = reminders ? reminders(item.id) : 0;
    }
    return rows;
}

std::vector<AppTreeRow> AppTree::Build(const std::vector<AppItem>& myGames, const AppGroup& catalogue,
                                       const Filter* filter, const ReminderCount& reminders) {
    std::vector<AppTreeRow> rows;
    hotFallback = -1;
    matches = 0;
    AppTreeRow& mine = rows.emplace_back();
    mine.kind = AppTreeRow::Kind::MyGames;
    mine.name = kMyGamesTitle;
    mine.open = true;
    std::vector<AppTreeRow> games = GameRows(myGames, 0, 1, filter, reminders);
    rows[0].count = int(filter ? games.size() : myGames.size());
    matches += int(games.size());
    rows.insert(rows.end(), games.begin(), games.end());
    for (size_t i = 0; i < catalogue.subgroups.size(); ++i)
        AddGroup(rows, catalogue.subgroups[i], {int(i)}, {{int(i), catalogue.subgroups[i].name}}, -1, 0, filter,
                 reminders);
    if (filter && matches == 0)
        for (size_t i = 0; i < rows.size() && hotFallback < 0; ++i)
            if (rows[i].parent == -1 && rows[i].kind == AppTreeRow::Kind::Group && rows[i].name == kHotGroupName)
                hotFallback = int(i);
    return rows;
}

void AppTree::AddGroup(std::vector<AppTreeRow>& rows, const AppGroup& group, GroupPath path, GroupKey key,
                       int parentRow, int level, const Filter* filter, const ReminderCount& reminders) {
    const int at = int(rows.size());
    {
        AppTreeRow& row = rows.emplace_back();
        row.parent = parentRow;
        row.level = level;
        row.name = group.name;
        row.path = path;
        row.hot = group.name == kHotGroupName;
        row.count = filter ? 0 : group.count;
        row.open = filter || openGroups.count(key) > 0;
        if (row.hot && openHotOnce) {
            row.open = true;
            openHotOnce = false;
            if (!filter) openGroups.insert(key);
        }
    }
    if (!group.subgroups.empty()) {
        int sum = 0;
        for (size_t i = 0; i < group.subgroups.size(); ++i) {
            GroupPath subPath = path;
            subPath.push_back(int(i));
            GroupKey subKey = key;
            subKey.emplace_back(int(i), group.subgroups[i].name);
            const int subRow = int(rows.size());
            AddGroup(rows, group.subgroups[i], std::move(subPath), std::move(subKey), at, level + 1, filter, reminders);
            sum += rows[size_t(subRow)].count;
        }
        if (filter) rows[size_t(at)].count = sum;
        return;
    }
    if (!filter) {
        rows[size_t(at)].pending = true;
        return;
    }
    std::vector<AppTreeRow> games = GameRows(group.items, at, level + 1, filter, reminders);
    rows[size_t(at)].count = int(games.size());
    matches += int(games.size());
    rows.insert(rows.end(), games.begin(), games.end());
}

void AppTree::SetOpen(const AppGroup& catalogue, const GroupPath& path, bool open) {
    GroupKey key;
    const AppGroup* group = &catalogue;
    for (int index : path) {
        if (index < 0 || size_t(index) >= group->subgroups.size()) return;
        group = &group->subgroups[size_t(index)];
        key.emplace_back(index, group->name);
    }
    if (key.empty()) return;
    if (open)
        openGroups.insert(std::move(key));
    else
        openGroups.erase(key);
}

}  // namespace lobby

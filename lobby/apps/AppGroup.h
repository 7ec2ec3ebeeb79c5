#pragma once
#include <string>
#include <vector>

#include "lobby/apps/AppItem.h"

namespace lobby {

// One group of games; a group with sub-groups counts the games of its sub-groups.
struct AppGroup {
    std::string name;
    int count = 0;
    std::vector<AppGroup> subgroups;
    std::vector<AppItem> items;
};

// The first game with this id: the group's own games in order, then each sub-group depth first.
const AppItem* FindAppInGroup(int appId, const AppGroup& group);

}  // namespace lobby

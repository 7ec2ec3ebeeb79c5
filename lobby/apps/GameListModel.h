#pragma once
#include <vector>

#include "lobby/apps/AppGroup.h"
#include "lobby/apps/AppItem.h"

namespace lobby {

// What one catalogue download produces.
struct GameListModel {
    std::vector<AppItem> menuItems;  // from a menu-list answer
    AppGroup root;                   // from a game-list answer; its own name is never set
};

}  // namespace lobby

/*
 * Searches a group tree for a game by id, recursing into sub-groups; the pointer returned refers
 * into the tree itself and lasts only while its vectors stay unchanged.
 */
#include "lobby/apps/AppGroup.h"

namespace lobby {

const AppItem* FindAppInGroup(int appId, const AppGroup& group) {
    for (const AppItem& item : group.items)
        if (item.id == appId) return &item;
    for (const AppGroup& sub : group.subgroups)
        if (const AppItem* found = FindAppInGroup(appId, sub)) return found;
    return nullptr;
}

}  // namespace lobby

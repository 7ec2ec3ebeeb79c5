#pragma once
// The skin's loader of the account name box: the edit's keys, its drop button's look from the
// node, and the list's scroll bars from "ScrollBarV".
#include "lobby/login/LoginEdits.h"
#include "skin/controls/KitControls.h"

namespace qvbase {

template <>
struct DataTraits<lobby::DropChoiceWithSb> {
    static bool Parse(DataLoader& l, const std::string& path, lobby::DropChoiceWithSb& box) {
        return ParseDropChoice(l, path, box);
    }
};

}  // namespace qvbase

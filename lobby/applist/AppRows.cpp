#include "lobby/applist/AppRows.h"

namespace lobby {
namespace {

constexpr int kIconSide = 16;
constexpr int kButtonSide = 16;
constexpr int kButtonRightGap = 10;

}  // namespace

kit::Size AppRowSize(int treeWidth, bool inTree) { return kit::Size(inTree ? treeWidth : kAppRowWidthAlone, kAppRowHeight); }

kit::Rect GameIconRect(int level) { return kit::RectC(kAppRowIndent * level + 2, 2, kIconSide, kIconSide); }

int GameNameX(int level) { return kAppRowIndent * level + 28; }

ReminderButtonLook GetReminderButtonLook(bool myGame, int reminders, bool hovered) {
    if (!myGame) return {};
    if (reminders >= 1) return {true, "applist_settime_btn"};
    return {hovered, "applist_hastime_btn"};
}

kit::Rect ReminderButtonRect(kit::Size row) {
    return kit::RectC(row.cx - kButtonRightGap - kButtonSide, 2, kButtonSide, kButtonSide);
}

int GroupTextX(int level) { return kAppRowIndent * level + 2; }

const char* GroupExpandImage(int level, bool open) {
    if (level == 0) return open ? "tree_expand_l1" : "tree_retract_l1";
    return open ? "tree_expand_l2" : "tree_retract_l2";
}

bool GroupNameBold(int level) { return level == 0; }

std::string GroupCountText(int count) { return count > 0 ? "(" + std::to_string(count) + ")" : std::string(); }

}  // namespace lobby

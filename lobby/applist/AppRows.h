#pragma once
// How the game tree's rows look, apart from painting: their size, where the icon, name and
// reminder button go, which skin nodes they use, what a group row writes after its name.

#include <string>

#include "kit/core/Geom.h"

namespace lobby {

inline constexpr int kAppRowHeight = 20;
inline constexpr int kAppRowWidthAlone = 250;  // the width of a row outside a tree
inline constexpr int kAppRowIndent = 16;       // per level of the row in the tree

// A row's standard size: the tree's width (kAppRowWidthAlone without a tree) by 20.
kit::Size AppRowSize(int treeWidth, bool inTree);

// Game rows: the 16 x 16 icon, then the name link.
kit::Rect GameIconRect(int level);
int GameNameX(int level);

// The reminder button, 16 x 16 at 10 pixels from the row's right edge and 2 from its top. Only
// the user's own games have it: with reminders it shows always, without only while hovered.
struct ReminderButtonLook {
    bool visible = false;
    const char* skin = nullptr;  // "applist_hastime_btn" (none set) or "applist_settime_btn"
};
ReminderButtonLook GetReminderButtonLook(bool myGame, int reminders, bool hovered);
kit::Rect ReminderButtonRect(kit::Size row);

// Group rows: the expand image, then the name (bold at level 0), then "(count)" when positive.
int GroupTextX(int level);
const char* GroupExpandImage(int level, bool open);
bool GroupNameBold(int level);
std::string GroupCountText(int count);

}  // namespace lobby

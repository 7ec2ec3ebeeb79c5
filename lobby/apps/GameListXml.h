#pragma once
#include <string_view>

#include "lobby/apps/GameListModel.h"
#include "lobby/apps/XmlTree.h"

namespace lobby {

// Parses a game-list answer (root "gamelist") into model.root: its items and sub-groups are
// replaced, its name and count stay. False, with the model unchanged, when the text is not XML
// or the root has another name.
bool ParseGameListXml(std::string_view text, GameListModel& model);

// One element under a group: "type" becomes a sub-group, "app" a game; others are skipped.
void ParseGameListNode(AppGroup& parent, const XmlElement& element);

}  // namespace lobby

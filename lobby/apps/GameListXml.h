#pragma once
#include <string_view>
#include <vector>

#include "lobby/apps/GameListModel.h"
#include "lobby/apps/XmlTree.h"

namespace lobby {

// Parses a game-list answer (root "gamelist") into model.root: its items and sub-groups are
// replaced, its name and count stay. False, with the model unchanged, when the text is not XML
// or the root has another name.
bool ParseGameListXml(std::string_view text, GameListModel& model);

// One element under a group: "type" becomes a sub-group, "app" a game; others are skipped.
void ParseGameListNode(AppGroup& parent, const XmlElement& element);

// Parses a menu-list answer (any root with the attribute "host") into menu: each child element
// with an attribute "id" is a game. False, with menu unchanged, when the text is not XML or the
// root lacks "host".
bool ParseAppMenuXml(std::string_view text, std::vector<AppItem>& menu);

// The body texts of a game's child elements "name", "logo", "logo75", "url", and of "id" when
// the id comes from an element (game list) rather than an attribute (menu list).
enum class AppIdFrom { Element, Attribute };
void ReadAppFields(const XmlElement& element, AppItem& item, AppIdFrom idFrom);

}  // namespace lobby

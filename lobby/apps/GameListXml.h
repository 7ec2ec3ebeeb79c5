#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "lobby/apps/GameListModel.h"
#include "lobby/apps/XmlTree.h"

namespace lobby {

// What one answer may add at most: far above a real catalogue (some hundred games in a few
// dozen groups), so that a hostile or broken answer costs bounded memory. Games and groups past
// these are skipped.
inline constexpr size_t kMaxCatalogueGames = 10000;
inline constexpr size_t kMaxCatalogueGroups = 1000;
// What is kept of a game's or a group's name, in characters: names run to a few dozen, and a
// name of many thousands (combining marks, line ends, direction marks) would cost every paint.
inline constexpr size_t kMaxCatalogueNameChars = 256;

// Parses a game-list answer (root "gamelist") into model.root: its items and sub-groups are
// replaced, its name and count stay. Under a group, "type" becomes a sub-group and "app" a game
// (its child elements "id", "name", "logo", "logo75", "url"; an "app" with none of them is
// skipped); other elements are skipped with what they hold. False, with the model unchanged,
// when the text is not XML, has a document type declaration, is nested 256 deep, or the root has
// another name. Names are cut to their first kMaxCatalogueNameChars characters.
bool ParseGameListXml(std::string_view text, GameListModel& model);

// Parses a menu-list answer (any root with the attribute "host") into menu: each child element
// with an attribute "id" is a game (its "name", "logo", "logo75", "url"). False, with menu
// unchanged, when the text is not XML, has a document type declaration, or the root lacks "host".
bool ParseAppMenuXml(std::string_view text, std::vector<AppItem>& menu);

}  // namespace lobby

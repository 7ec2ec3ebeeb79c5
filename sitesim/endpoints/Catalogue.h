// The game catalogue of the demo data (games.json) as the game service's two answers.
#pragma once

#include <string>

namespace sitesim {

class Site;

// The menu-list answer: root "menu" with the attribute "host", one "app id=..." per own game.
std::string MenuListXml(const Site& site);
// The game-list answer: root "gamelist", "type name=..." per group (nested), "app" per game.
std::string GameListXml(const Site& site);

}  // namespace sitesim

#pragma once
// Pages a data folder may bring for the site's page addresses (the demo's data does; the
// tests' does not, and gets the generated pages):
//   pages/<host><path>    where a path ending in '/' adds "index.html" and any other adds ".html"
//   pages/game.html       the page of a catalogue game without a page of its own, with
//                         {{name}}, {{icon}} (its 75 px icon) and {{favicon}} (its 16 px icon)
//                         replaced by the game's, as markup
#include <string>

namespace sitesim {

class Site;
struct Request;
struct Reply;

// A game of the catalogue as its page shows it.
struct GameCard {
    std::string name, icon, favicon;
};

// Serves the data's page for this address; false (reply untouched) when it has none.
bool ServeDemoPage(const Request& request, Reply& reply, const Site& site);
// Serves the data's game page template filled in for `game`; false when the data has none.
bool ServeDemoGamePage(const GameCard& game, Reply& reply, const Site& site);

}  // namespace sitesim

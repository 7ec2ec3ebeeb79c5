#pragma once
// What a game tab reads from its page: whether the page is a game and which (the key the
// friend list is asked for), and the page title without the site's words.
#include <string>
#include <vector>

#include "lobby/sitemap/SiteMap.h"

namespace lobby {

struct GameKeyHosts {
    std::string gadgetRoot;    // the game service's root, ending with "/": never a game
    std::string appSiteRoot;   // the site's app pages, ending with "/": never a game
    std::string playHost;      // the three portal hosts
    std::string gameHost;
    std::string appsHost;
    std::string statsRoot;     // game-statistics pages, ending with "/game/"
    std::string siteDomain;    // a name label and a top label
    std::vector<std::string> specialHosts;  // game hosts named by their first label

    static GameKeyHosts FromSiteMap(const SiteMap& sites);
};

// The game key of an address on a portal host, or between the first "." and "." + the site
// domain for any other.
std::string ExtractGameKey(const std::string& url, const GameKeyHosts& hosts);

// 1 or 2 when the address is a game, with its key in gameKey; -1 when it is none. gameKey
// keeps the previous page's key between calls (one rule looks for it).
int FindGameKey(const std::string& url, std::string& gameKey, const GameKeyHosts& hosts);

// The page title without "溪庭", "澜星网", "-" and blanks.
std::string CleanTitle(std::string text);

}  // namespace lobby

#pragma once
// Whether two addresses show the same game, so that opening a game finds the tab that already
// shows it. Addresses arrive percent-encoded, wrapped in the site's sign-on transfer link, with
// or without a trailing slash, on different hosts of the site or with extra parameters.
#include <string>
#include <string_view>

#include "lobby/sitemap/SiteMap.h"

namespace lobby {

struct GameMatchHosts {
    std::string statsPrefix;       // "http://" + game-statistics host + "/game/"
    std::string appsPrefix;        // "http://" + apps host + "/"
    std::string playPrefix;        // "http://" + the host whose first path part names the game + "/"
    std::string gameCentrePrefix;  // "http://" + game-centre host + "/?c="
    std::string appCentreRoot;     // "http://" + app-centre host
    std::string mainDomain;        // the main site's domain: a name label and a top label

    static GameMatchHosts FromSiteMap(const SiteMap& sites);
};

struct GameKey {
    std::string key;
    std::string sub;
    bool operator==(const GameKey&) const = default;
};

// "+" as a blank, "%" and two hexadecimal digits as that byte; any other "%" stays.
std::string PercentDecode(std::string_view text);
// Decoded (the text itself when that gives nothing), from its last "http://" on (empty
// without one), without white space around it.
std::string CleanGameAddress(std::string_view address);
// The game an address names; empty key and sub-key for a page that is no game.
GameKey ParseGameKey(std::string_view address, const GameMatchHosts& hosts);
// The requested address against a tab's document address (or, while that is empty, the
// address the tab was opened with). siteDomain is the account's site (no leading dot).
bool IsSameGame(const std::string& requested, const std::string& document, const std::string& game,
                const GameMatchHosts& hosts, const std::string& siteDomain);

}  // namespace lobby

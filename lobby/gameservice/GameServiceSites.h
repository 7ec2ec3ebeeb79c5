#pragma once
// The game service's addresses and the site settings its requests derive game keys from.

#include <string>
#include <utility>
#include <vector>

namespace lobby {

struct GameServiceSites {
    std::string gadgetRoot = "http://gadget.site.test";  // no trailing "/"
    std::string portalHost = "web.site.test";            // the web-game portal
    std::string gameHost = "g.site.test";
    std::string appHost = "apps.site.test";
    std::string statsGamePrefix = "http://stat.site.test/game/";
    std::string siteDomainSuffix = ".site.test";
    // Game hosts directly under the site's domain, each with its fixed game key.
    std::vector<std::pair<std::string, std::string>> specialHosts = {{"xiyou.site.test", "xiyou"}};
    // The word signed requests are signed with; shared with the service, set by the build.
    std::string checkWord;

    GameServiceSites();
};

// The process's settings; the application sets them once at start-up (GUI thread).
const GameServiceSites& GetGameServiceSites();
void SetGameServiceSites(GameServiceSites sites);

// True when the address's host is the game host or lies under it.
bool IsGameHost(const std::string& url);

}  // namespace lobby

#include "lobby/gameservice/GameServiceSites.h"

#include "base/util/Url.h"

#ifndef LOBBY_SIGNING_WORD
#error "LOBBY_SIGNING_WORD comes from the build setting of the same name"
#endif

namespace lobby {
namespace {

GameServiceSites& Current() {
    static GameServiceSites sites;
    return sites;
}

}  // namespace

GameServiceSites::GameServiceSites() : checkWord(LOBBY_SIGNING_WORD) {}

const GameServiceSites& GetGameServiceSites() { return Current(); }

void SetGameServiceSites(GameServiceSites sites) { Current() = std::move(sites); }

bool IsGameHost(const std::string& url) { return qvbase::IsUrlInDomain(url, Current().gameHost); }

}  // namespace lobby

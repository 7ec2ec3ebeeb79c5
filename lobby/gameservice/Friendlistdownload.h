#pragma once
// The players of a game that the user may ask to be friends with, and the friend requests
// sent to some of them. One object serves one game page.

#include <string>
#include <vector>

#include "kit/core/Callback.h"
#include "kit/core/String.h"
#include "lobby/gameservice/GameServiceRequest.h"
#include "lobby/sitemap/SiteMap.h"
#include "sigslot/sigslot.h"

namespace lobby {

struct PlayerInfo {
    std::string playerid;  // the player's user id
    std::string nickname;  // UTF-8
    std::string headurl;   // the player's head picture
};

class Friendlistdownload : public GameServiceRequest {
public:
    static constexpr int kPlayersAsked = 50;

    kit::Callback WhenApplyTrue;               // a reply of exactly "true"
    kit::Callback WhenApplyFalse;              // a reply of exactly "false"
    sigslot::signal0<> SignalPlayersReady;     // any other reply, parsed into players
    sigslot::signal0<> SignalFailed;           // four replies in a row were not HTTP 200
    std::string idCookie;                      // the site cookies at the last request
    std::string ticketCookie;
    std::vector<PlayerInfo> players;           // every player the replies named, in order
    kit::String cookieText;
    kit::String gameUrl;
    kit::String gameKey;                       // from gameUrl, by the last players request
    kit::String server;                        // the server label of a server host; else empty

    Friendlistdownload(const SiteMap& sites, const std::string& cookieText, const std::string& gameUrl);

    // Asks for the players of the game.
    void Request();
    // Sends friend requests to the user ids in accepters, joined by "&accepter=".
    void Apply(const kit::String& accepters);
    // Appends the reply's players whose id is neither empty nor "0"; false when the reply is
    // not XML.
    bool Parse(const std::string& body);
    int ParseGameUrl(const std::string& url);

protected:
    void OnReply(const std::string& body) override;
    void OnNotOk() override;
    void OnFailed() override { SignalFailed(); }
    // Repeats the operation that failed, friend requests included.
    void Retry() override;

private:
    enum class Operation { Players, Apply };
    void Post(const char* path, const std::string& fields);

    SiteMap sites;
    Operation last = Operation::Players;
    kit::String lastAccepters;
};

}  // namespace lobby

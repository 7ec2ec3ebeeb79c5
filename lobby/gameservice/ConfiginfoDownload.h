#pragma once
// The per-user configuration of the game service: the least time between two batch
// friend-request runs, which the reply gives in minutes.

#include <cstdint>
#include <string>

#include "kit/core/String.h"
#include "lobby/gameservice/GameServiceRequest.h"
#include "lobby/sitemap/SiteMap.h"
#include "sigslot/sigslot.h"

namespace lobby {

class ConfiginfoDownload : public GameServiceRequest {
public:
    static constexpr int64_t kDefaultInterval = 300000;

    sigslot::signal0<> SignalDone;    // a reply with HTTP 200 was handled (parsed or not)
    sigslot::signal0<> SignalFailed;  // four replies in a row were not HTTP 200
    int64_t interval = kDefaultInterval;  // milliseconds; 0 when the reply held no positive number
    kit::String cookieText;
    std::string configUrl;

    ConfiginfoDownload(const SiteMap& sites, const std::string& cookieText);

    void Request();
    // Takes the last root/item/value of the reply; false, with interval unchanged, when the
    // reply is not XML.
    bool Parse(const std::string& body);

protected:
    void OnReply(const std::string& body) override;
    void OnFailed() override { SignalFailed(); }
    void Retry() override { Request(); }
};

}  // namespace lobby

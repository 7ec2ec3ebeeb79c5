#pragma once
// The logged-in user's own profile page: display name, head picture addresses and the
// service's clock. An unsigned GET with the cookies the jar holds, retried like every
// game-service request.

#include <cstdint>
#include <string>

#include "lobby/gameservice/GameServiceRequest.h"
#include "lobby/sitemap/SiteMap.h"
#include "sigslot/sigslot.h"

namespace lobby {

class Userdownload : public GameServiceRequest {
public:
    sigslot::signal0<> SignalDone;    // a reply with HTTP 200 was handled (parsed or not)
    sigslot::signal0<> SignalFailed;  // four replies in a row were not HTTP 200
    std::string name;                 // UTF-8
    std::string headUrl;              // http or https
    std::string bigHeadUrl;           // the head picture to show; http or https
    int32_t serverTime = 0;           // the service's time in seconds, as the page gave it (clamped)
    uint32_t serverTimeTick = 0;      // the tick count when serverTime was read

    explicit Userdownload(const SiteMap& sites) : pageUrl(sites.LoginPortalUrl()) {}

    void Request();
    // Reads root/body's span and img elements by the value of their first attribute. A field
    // whose value is unfit (a name with control characters, a head address other than http or
    // https) keeps what it held. False, changing nothing, when the page is not XML.
    bool Parse(const std::string& body);
    // serverTime advanced by the ticks since it was read, at most INT32_MAX.
    int32_t ServiceTimeNow() const;

protected:
    void OnReply(const std::string& body) override;
    void OnFailed() override { SignalFailed(); }
    void Retry() override { Request(); }

private:
    std::string pageUrl;
};

}  // namespace lobby

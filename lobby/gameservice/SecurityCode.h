#pragma once
// Checks a verification code the user typed with the game service.

#include <string>

#include "kit/core/Callback.h"
#include "kit/core/String.h"
#include "lobby/gameservice/GameServiceRequest.h"
#include "lobby/sitemap/SiteMap.h"
#include "sigslot/sigslot.h"

namespace lobby {

class SecurityCode : public GameServiceRequest {
public:
    static constexpr char kSuccess[] = "Success";
    static constexpr char kWrongCode[] = "Error,Message:The verification Code you provided is not correct";

    sigslot::signal0<> SignalFailed;  // four replies in a row were not HTTP 200
    kit::Callback WhenSuccess;        // the service accepted the code
    kit::Callback WhenWrongCode;      // the service rejected it; any other answer runs nothing
    std::string idCookie;
    std::string ticketCookie;
    std::string code;  // UTF-8, as typed
    kit::String cookieText;
    std::string checkUrl;

    SecurityCode(const SiteMap& sites, const std::string& code, const std::string& cookieText);

    void Check();

protected:
    void OnReply(const std::string& body) override;
    void OnFailed() override { SignalFailed(); }
    void Retry() override { Check(); }
};

}  // namespace lobby

#include "lobby/gameservice/SecurityCode.h"

#include "base/util/Url.h"
#include "lobby/gameservice/GameServiceSites.h"
#include "lobby/gameservice/RequestSigning.h"
#include "tavlin/weblogin/CookieText.h"

namespace lobby {

SecurityCode::SecurityCode(const std::string& typed, const std::string& cookies) : code(typed), cookieText(cookies) {}

void SecurityCode::Check() {
    idCookie = tavlin::GetCookieValue("id", cookieText);
    ticketCookie = tavlin::GetCookieValue("t", cookieText);
    const std::string fields =
        "code=" + qvbase::PercentEncode(code) + "&uid=" + qvbase::PercentEncode(idCookie) + "&" + SignedFields();
    StartSignedPost(request, GetGameServiceSites().gadgetRoot + "/zuviduzedu/check", fields, cookieText);
}

void SecurityCode::OnReply(const std::string& body) {
    if (body == kSuccess)
        WhenSuccess();
    else if (body == kWrongCode)
        WhenWrongCode();
}

}  // namespace lobby

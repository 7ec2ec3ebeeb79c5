#include "lobby/gameservice/SecurityCode.h"

#include "base/util/Url.h"
#include "lobby/gameservice/RequestSigning.h"
#include "tavlin/weblogin/CookieText.h"

namespace lobby {

SecurityCode::SecurityCode(const SiteMap& sites, const std::string& typed, const std::string& cookies)
    : code(typed), cookieText(cookies), checkUrl(sites.gadgetRoot + "/zuviduzedu/check") {}

void SecurityCode::Check() {
    idCookie = tavlin::GetCookieValue("id", cookieText);
    ticketCookie = tavlin::GetCookieValue("t", cookieText);
    const std::string fields =
        "code=" + qvbase::PercentEncode(code) + "&uid=" + qvbase::PercentEncode(idCookie) + "&" + SignedFields();
    StartSignedPost(request, checkUrl, fields, cookieText);
}

void SecurityCode::OnReply(const std::string& body) {
    if (body == kSuccess)
        WhenSuccess();
    else if (body == kWrongCode)
        WhenWrongCode();
}

}  // namespace lobby

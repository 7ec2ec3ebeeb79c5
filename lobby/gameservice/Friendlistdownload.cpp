#include "lobby/gameservice/Friendlistdownload.h"

#include "base/util/Url.h"
#include "lobby/gameservice/GameUrl.h"
#include "lobby/gameservice/ReplyXml.h"
#include "lobby/gameservice/RequestSigning.h"
#include "lobby/stat/LobbyStatToolWithTime.h"
#include "tavlin/weblogin/CookieText.h"

namespace lobby {
namespace {

constexpr std::string_view kAccepterSeparator = "&accepter=";

// Each id of the caller's joined list encoded on its own, so no id can add a field.
std::string EncodeAccepters(std::string_view joined) {
    std::string out;
    for (size_t start = 0;;) {
        size_t end = joined.find(kAccepterSeparator, start);
        if (start) out += kAccepterSeparator;
        out += qvbase::PercentEncode(joined.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return out;
        start = end + kAccepterSeparator.size();
    }
}

}  // namespace

Friendlistdownload::Friendlistdownload(const SiteMap& siteMap, const std::string& cookies, const std::string& url)
    : cookieText(cookies), gameUrl(url), sites(siteMap) {}

int Friendlistdownload::ParseGameUrl(const std::string& url) {
    return lobby::ParseGameUrl(url, sites, gameKey, server);
}

void Friendlistdownload::Request() {
    last = Operation::Players;
    statTool.AddEvent("request_frient_list", 1);
    const int result = ParseGameUrl(gameUrl);
    std::string fields = "game=" + qvbase::PercentEncode(gameKey) + "&number=" + std::to_string(kPlayersAsked) +
                         "&server=" + (result == 1 ? std::string("all") : qvbase::PercentEncode(server));
    Post("/zuviduzedu/players", fields + "&");
}

void Friendlistdownload::Apply(const kit::String& accepters) {
    last = Operation::Apply;
    lastAccepters = accepters;
    const std::string applicant = tavlin::GetCookieValue("id", cookieText);
    Post("/zuviduzedu/apply", "applicant=" + qvbase::PercentEncode(applicant) + "&accepter=" +
                                  EncodeAccepters(accepters) + "&game=" + qvbase::PercentEncode(gameKey) + "&");
}

void Friendlistdownload::Post(const char* path, const std::string& fields) {
    idCookie = tavlin::GetCookieValue("id", cookieText);
    ticketCookie = tavlin::GetCookieValue("t", cookieText);
    StartSignedPost(request, sites.gadgetRoot + path, fields + SignedFields(), cookieText);
}

void Friendlistdownload::Retry() {
    if (last == Operation::Apply)
        Apply(lastAccepters);
    else
        Request();
}

bool Friendlistdownload::Parse(const std::string& body) {
    std::optional<XmlElement> root = ParseReplyXml(body);
    if (!root) return false;
    for (const XmlElement& info : root->children) {
        if (info.name != "playerinfo") continue;
        PlayerInfo player;
        for (const XmlElement& field : info.children) {
            if (field.name == "playerid") player.playerid = BodyText(field);
            else if (field.name == "nickname") player.nickname = BodyText(field);
            else if (field.name == "headurl") player.headurl = BodyText(field);
        }
        if (!player.playerid.empty() && player.playerid != "0") players.push_back(std::move(player));
    }
    return true;
}

void Friendlistdownload::OnReply(const std::string& body) {
    if (body == "true") {
        WhenApplyTrue();
    } else if (body == "false") {
        WhenApplyFalse();
    } else {
        Parse(body);
        SignalPlayersReady();
    }
}

void Friendlistdownload::OnNotOk() { statTool.AddEvent("request_frient_list_failed", 1); }

}  // namespace lobby

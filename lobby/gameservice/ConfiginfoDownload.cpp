#include "lobby/gameservice/ConfiginfoDownload.h"

#include "lobby/gameservice/ReplyXml.h"
#include "lobby/gameservice/RequestSigning.h"

namespace lobby {

ConfiginfoDownload::ConfiginfoDownload(const SiteMap& sites, const std::string& text)
    : cookieText(text), configUrl(sites.gadgetRoot + "/zuviduzedu/config") {}

void ConfiginfoDownload::Request() {
    StartSignedPost(request, configUrl, SignedFields(), cookieText);
}

bool ConfiginfoDownload::Parse(const std::string& body) {
    std::optional<XmlElement> root = ParseReplyXml(body);
    if (!root) return false;
    for (const XmlElement& item : root->children) {
        if (item.name != "item") continue;
        for (const XmlElement& value : item.children) {
            if (value.name != "value") continue;
            const int64_t minutes = ParseLeadingInt(BodyText(value));
            // Zero or less is no interval: the client then keeps its default.
            interval = minutes > 0 ? minutes * 60000 : 0;
        }
    }
    return true;
}

void ConfiginfoDownload::OnReply(const std::string& body) {
    Parse(body);
    SignalDone();
}

}  // namespace lobby

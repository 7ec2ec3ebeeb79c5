#include "lobby/gameservice/ReplyXml.h"

#include "sys/log/Logging.h"

namespace lobby {

std::optional<XmlElement> ParseReplyXml(std::string_view body) {
    int error = 0;
    std::optional<XmlElement> root = ParseXmlTree(body, &error);
    if (!root) LOG(LS_ERROR) << "app list parse error:" << error;
    return root;
}

std::string BodyText(const XmlElement& element) { return element.children.empty() ? element.text : std::string(); }

}  // namespace lobby

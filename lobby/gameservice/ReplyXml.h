#pragma once
// Reading the game service's XML replies.

#include <optional>
#include <string>
#include <string_view>

#include "lobby/apps/XmlTree.h"

namespace lobby {

// The reply's root element; a reply that is not well-formed XML is logged as an error with the
// parser's code and gives nullopt.
std::optional<XmlElement> ParseReplyXml(std::string_view body);

// The element's text when text is all it holds, else empty.
std::string BodyText(const XmlElement& element);

}  // namespace lobby

#pragma once
// A small element tree parsed with expat, for the site's catalogue answers.

#include <utility>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lobby {

struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;  // in document order
    std::string text;  // character data directly inside the element, concatenated
    std::vector<XmlElement> children;

    const XmlElement* FindChild(std::string_view childName) const;
    const std::string* FindAttribute(const std::string& attribute) const;
};

// The document's root element; nullopt when the text is not well-formed XML or has a document type
// declaration, with the parser's error code in *errorCode when given (XML_ERROR_ABORTED for a
// document type, 0 for a document nested too deeply).
std::optional<XmlElement> ParseXmlTree(std::string_view text, int* errorCode = nullptr);

// The leading integer of a text: optional blanks and sign, then decimal digits; 0 without digits.
int ParseLeadingInt(std::string_view text);

}  // namespace lobby

#include "lobby/apps/XmlTree.h"

#include <climits>

#include "lobby/apps/SiteXmlParser.h"

namespace lobby {
namespace {

constexpr int kMaxDepth = 256;

struct Builder : XmlReaderState {
    XmlElement root;
    std::vector<XmlElement*> open;
    bool haveRoot = false;
    bool tooDeep = false;
};

void OnStart(void* data, const XML_Char* name, const XML_Char** attrs) {
    auto* b = &ReaderOf<Builder>(data);
    if (int(b->open.size()) >= kMaxDepth) {
        b->tooDeep = true;
        b->Stop();
        return;
    }
    XmlElement* element;
    if (b->open.empty()) {
        element = &b->root;
        b->haveRoot = true;
    } else {
        element = &b->open.back()->children.emplace_back();
    }
    element->name = name;
    for (int i = 0; attrs[i]; i += 2) element->attributes.emplace_back(attrs[i], attrs[i + 1]);
    b->open.push_back(element);
}

void OnEnd(void* data, const XML_Char*) { ReaderOf<Builder>(data).open.pop_back(); }

void OnText(void* data, const XML_Char* s, int len) {
    auto* b = &ReaderOf<Builder>(data);
    if (!b->open.empty()) b->open.back()->text.append(s, size_t(len));
}

}  // namespace

const XmlElement* XmlElement::FindChild(std::string_view childName) const {
    for (const XmlElement& child : children)
        if (child.name == childName) return &child;
    return nullptr;
}

const std::string* XmlElement::FindAttribute(const std::string& attribute) const {
    for (const auto& [name, value] : attributes)
        if (name == attribute) return &value;
    return nullptr;
}

std::optional<XmlElement> ParseXmlTree(std::string_view text, int* errorCode) {
    if (errorCode) *errorCode = 0;
    Builder b;
    XmlParserPtr parser = NewSiteXmlParser(b);
    if (!parser) return std::nullopt;
    XML_SetElementHandler(parser.get(), OnStart, OnEnd);
    XML_SetCharacterDataHandler(parser.get(), OnText);
    if (!ParseWholeText(b, text) || !b.haveRoot) {
        if (errorCode && !b.tooDeep) *errorCode = int(XML_GetErrorCode(parser.get()));
        return std::nullopt;
    }
    return std::move(b.root);
}

int ParseLeadingInt(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r' ||
                               text[i] == '\v' || text[i] == '\f'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > INT_MAX) value = INT_MAX + 1LL;  // saturate; the sign decides below
    }
    if (negative) return value > INT_MAX ? INT_MIN : int(-value);
    return value > INT_MAX ? INT_MAX : int(value);
}

}  // namespace lobby

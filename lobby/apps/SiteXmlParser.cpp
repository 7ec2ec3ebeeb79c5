#include "lobby/apps/SiteXmlParser.h"

#include <climits>

namespace lobby {
namespace {

void RefuseDoctype(void* userData, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    static_cast<XmlReaderState*>(userData)->Stop();
}

}  // namespace

void XmlReaderState::Stop() {
    stopped = true;
    XML_StopParser(parser, XML_FALSE);
}

XmlParserPtr NewSiteXmlParser(XmlReaderState& state) {
    XmlParserPtr parser(XML_ParserCreate("UTF-8"));
    if (!parser) return parser;
    state.parser = parser.get();
    XML_SetUserData(parser.get(), &state);
    XML_SetStartDoctypeDeclHandler(parser.get(), RefuseDoctype);
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
    return parser;
}

bool ParseWholeText(XmlReaderState& state, std::string_view text) {
    if (text.size() > size_t(INT_MAX)) return false;
    bool parsed = XML_Parse(state.parser, text.data(), int(text.size()), XML_TRUE) == XML_STATUS_OK;
    return parsed && !state.stopped;
}

void AppendCappedUtf8(std::string& to, size_t& chars, std::string_view text, size_t maxChars) {
    size_t kept = 0;
    for (; kept < text.size(); ++kept) {
        bool starts = (static_cast<unsigned char>(text[kept]) & 0xc0) != 0x80;
        if (starts && chars == maxChars) break;
        chars += starts;
    }
    to.append(text.substr(0, kept));
}

}  // namespace lobby

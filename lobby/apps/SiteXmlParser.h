#pragma once
// The expat parser every reader of the site's XML answers uses, with the limits they share.

#include <expat.h>

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace lobby {

// What a reader's handlers hold in common: the parser that calls them, so that they can stop it.
// A reader derives from it; its handlers get it back with ReaderOf<Reader>(userData).
struct XmlReaderState {
    XML_Parser parser = nullptr;
    bool stopped = false;

    // Ends the parse at once; it then fails.
    void Stop();
};

template <class Reader>
Reader& ReaderOf(void* userData) {
    return static_cast<Reader&>(*static_cast<XmlReaderState*>(userData));
}

struct XmlParserFree {
    void operator()(XML_Parser p) const { XML_ParserFree(p); }
};
using XmlParserPtr = std::unique_ptr<std::remove_pointer_t<XML_Parser>, XmlParserFree>;

// A UTF-8 parser whose handlers get `state` as their user data (state.parser is set). It stops at
// a document type declaration: without one there is no entity and no attribute default to expand,
// so what a reader keeps is bounded by the text. Null when expat has no memory.
XmlParserPtr NewSiteXmlParser(XmlReaderState& state);

// Parses the whole text with the state's parser. False when the text is not well-formed XML,
// is too long for expat, or a handler stopped the parse.
bool ParseWholeText(XmlReaderState& state, std::string_view text);

// Appends UTF-8 text to `to` while it holds fewer than maxChars characters (counted in `chars`,
// which the caller keeps with `to`), so that a character is never cut.
void AppendCappedUtf8(std::string& to, size_t& chars, std::string_view text, size_t maxChars);

}  // namespace lobby

/*
 * Pins down which references HtmlDecode replaces and which near misses it must copy unchanged. One
 * table of input and expected bytes covers the syntax, a second test covers the length argument,
 * and a third looks at the entity table directly.
 */
#include "base/util/HtmlDecode.h"

#include <gtest/gtest.h>

namespace {

std::string Decode(const std::string& s) { return qvbase::HtmlDecode(s.data(), int(s.size())); }

TEST(HtmlDecode, ReferencesAndNearMisses) {
    const std::pair<std::string, std::string> cases[] = {
        {"a&amp;b", "a&b"},
        {"&nbsp;", " "},
        {"&lt;&gt;", "<>"},
        {"&apos;&quot;", "'\""},
        {"&#65;", "A"},
        {"&#x41;", "A"},
        {"&#x4e2D;", "\xE4\xB8\xAD"},
        {"&#20013;", "\xE4\xB8\xAD"},
        {"&#233;", "\xC3\xA9"},
        {"&#128512;", "\xF0\x9F\x98\x80"},
        {"&#xD800;", "\xED\xA0\x80"},           // a surrogate is encoded like any 3-byte value
        {"&#x200000;x", "x"},                   // above U+1FFFFF: no output
        {"&#0;", "&#0;"},
        {"&#;", "&#;"},
        {"&#x;", "&#x;"},
        {"&#1234567890;", "&#1234567890;"},    // ten digits: the ";" is too far
        {"&#123456789;x", "x"},                // nine digits are read; above U+1FFFFF → nothing
        {"&#12a;", "&#12a;"},
        {"&# 65;", "&# 65;"},
        {"&#-65;", "&#-65;"},
        {"&#", "&#"},
        {"&#65", "&#65"},
        {"&foo;", "&foo;"},
        {"&amp", "&amp"},
        {"&epsilon;", "\xCE\xB5"},             // seven letters, the longest name
        {"&abcdefgh;", "&abcdefgh;"},          // eight letters
        {"&thetasym;", "&thetasym;"},
        {"&zwj;", "&zwj;"},
        {"&&amp;", "&&"},
        {"&a;", "&a;"},
        {"&;", "&;"},
        {"&", "&"},
        {"x&", "x&"},
        {"&Alpha;&alpha;&ALPHA;", "\xCE\x91\xCE\xB1&ALPHA;"},
        {"&euro;&hellip;&yuml;", "\xE2\x82\xAC\xE2\x80\xA6\xC3\xBF"},
        {"&lt &gt;", "&lt &gt;"},             // the name runs to the next ";"
        {"", ""},
    };
    for (const auto& [in, expected] : cases) EXPECT_EQ(Decode(in), expected) << in;
}

TEST(HtmlDecode, StopsAtTheGivenLength) {
    const char text[] = "&amp;&amp;";
    // Four bytes end just before the ';', so the reference is incomplete and stays as it is; five
    // bytes take in exactly the first one.
    EXPECT_EQ(qvbase::HtmlDecode(text, 4), "&amp");
    EXPECT_EQ(qvbase::HtmlDecode(text, 5), "&");
    EXPECT_EQ(qvbase::HtmlDecode(nullptr, 3), "");
    // A NUL is an ordinary byte to the decoder: the length, not a terminator, ends the text, and
    // the "&lt;" after it is still decoded.
    const std::string withNul("a\0&lt;", 6);
    EXPECT_EQ(Decode(withNul), std::string("a\0<", 3));
}

TEST(HtmlEntityTable, HoldsTheListedNames) {
    const qvbase::HtmlEntityTable& table = qvbase::HtmlEntityTable::Instance();
    // The count goes up once per listed row, so the five XML names that appear twice are counted
    // twice.
    EXPECT_EQ(table.GetCount(), 247);
    EXPECT_EQ(table.GetLongestName(), 7);
    EXPECT_EQ(*table.Find("nbsp"), " ");
    // Lookup is case-sensitive.
    EXPECT_EQ(table.Find("Nbsp"), nullptr);
    EXPECT_EQ(table.Find("lceil"), nullptr);
    EXPECT_EQ(*table.Find("diams"), "\xE2\x99\xA6");
}

}  // namespace

#include "webview/WebPage.h"
#include <gtest/gtest.h>

namespace webview {
namespace {

TEST(WebPage, OnlyHeaderValuesBecomeTheUserAgent) {
    struct Case {
        std::string text;
        bool ok;
    } cases[] = {
        {"LobbyTest/1.0", true}, {"", true}, {"Mozilla/5.0 (X11; Linux)\tx", true}, {"a\r\nX-Evil: 1", false},
        {std::string("a\0b", 3), false}, {"a\x7f", false}, {" leading", false}, {"trailing\t", false},
        {"\xe6\xb8\xb8\xe6\x88\x8f", true},
    };
    for (const Case& c : cases) EXPECT_EQ(IsHeaderValue(c.text), c.ok) << c.text;
}

}  // namespace
}  // namespace webview

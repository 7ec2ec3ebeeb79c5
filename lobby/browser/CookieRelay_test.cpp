#include "lobby/browser/CookieRelay.h"
#include <gtest/gtest.h>

namespace lobby {
namespace {

TEST(CookieRelay, OneResponsesCookiesApart) {
    using V = std::vector<std::string>;
    EXPECT_EQ(CookieRelay::SplitResponseCookies("a=1; path=/\r\n b=2\r\n "), (V{"a=1; path=/", "b=2"}));
    EXPECT_EQ(CookieRelay::SplitResponseCookies("c=3\r\n"), V{"c=3"});
    EXPECT_EQ(CookieRelay::SplitResponseCookies(""), V{});
    EXPECT_EQ(CookieRelay::SplitResponseCookies("\r\n \r\n d=4"), V{"d=4"});
}

}  // namespace
}  // namespace lobby

#include "tavlin/weblogin/CookieText.h"

#include <gtest/gtest.h>

namespace {

TEST(CookieText, EncodingsKeepTheirOwnCharacterSets) {
    struct Case {
        std::string in, url, form;
    } cases[] = {
        {"a b", "a+b", "a+b"},
        {"'", "%27", "'"},
        {"/", "/", "%2F"},
        {",", ",", "%2C"},
        {"~-._!*()", "~-._!*()", "~-._!*()"},
        {"?=&:#%+", "%3F%3D%26%3A%23%25%2B", "%3F%3D%26%3A%23%25%2B"},
        {"测", "%E6%B5%8B", "%E6%B5%8B"},
        {std::string("\0\n", 2), "%00%0A", "%00%0A"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tavlin::UrlEncode(c.in), c.url) << c.in;
        EXPECT_EQ(tavlin::FormEncode(c.in), c.form) << c.in;
    }
}

TEST(CookieText, GetCookieValueFindsNamesAtCookieStarts) {
    struct Case {
        const char *name, *text, *value;
    } cases[] = {
        {"id", "uid=5; id=7", "7"},
        {"id", "uid=5;id=7; Path=/", "7"},
        {"t", "t=abc; Domain=.site.test; Path=/;id=123; Domain=.site.test", "abc"},
        {"id", "t=abc; Domain=.site.test; Path=/;id=123; Domain=.site.test", "123"},
        {"t", "at=1", ""},
        {"t", "t=", ""},
        {"t", "t= spaced ;x=1", " spaced "},
        {"ick", "ick=K1; Path=/", "K1"},
        {"x", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(tavlin::GetCookieValue(c.name, c.text), c.value) << c.name << " in " << c.text;
}

}  // namespace

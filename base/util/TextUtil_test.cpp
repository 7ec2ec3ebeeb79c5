/*
 * Tests number extraction, shortening and the UTF conversions with tables of small inputs. A
 * made-up font of fixed width makes the expected cuts easy to work out by hand.
 */
#include "base/util/TextUtil.h"

#include <gtest/gtest.h>

namespace {

TEST(TakeNextInt, TakesSignedNumbersAndLeavesTheRest) {
    struct Case {
        std::string text;
        bool ok;
        int value;
        std::string rest;
    };
    const Case cases[] = {
        {"x-12,5", true, -12, ",5"},   {"abc", false, 7, "abc"},       {"", false, 7, ""},
        {"-", true, 0, ""},            {"a-b", true, 0, "b"},          {"1,2,3,4", true, 1, ",2,3,4"},
        {"  42  ", true, 42, "  "},    {"--3", true, 0, "-3"},         {"+5", true, 5, ""},
        {"99999999999", true, 2147483647, ""}, {"-99999999999x", true, -2147483647 - 1, "x"},
        {"-2147483648", true, -2147483647 - 1, ""},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        // The 7 shows that a failed call leaves out alone: the cases that return false expect it
        // back.
        int out = 7;
        EXPECT_EQ(qvbase::TakeNextInt(text, out), c.ok) << c.text;
        EXPECT_EQ(out, c.value) << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
    }
    // Repeated calls walk a list, because each one removes its number and what came before it.
    // After four numbers the text is empty and the next call fails.
    std::string list = "10, 20, 30, 40";
    int v[4] = {};
    for (int& x : v) ASSERT_TRUE(qvbase::TakeNextInt(list, x));
    EXPECT_EQ(v[0] + v[1] + v[2] + v[3], 100);
    int out = 0;
    EXPECT_FALSE(qvbase::TakeNextInt(list, out));
}

// Every UTF-16 unit is 10 pixels wide.
int TenPerUnit(const kit::WString& s) { return 10 * int(s.size()); }

TEST(EllipsizeText, KeepsTheLongestPrefixThatFits) {
    struct Case {
        kit::String text;
        int width;
        bool dots;
        kit::String expected;
    };
    // At width 59 "abc..." needs 60 and "ab..." needs 50, so two letters stay. At width 10 the
    // dots alone need 30 but are still returned.
    const Case cases[] = {
        {"abcdef", 60, true, "abcdef"},   {"abcdef", 59, true, "ab..."},  {"abcdef", 50, false, "abcde"},
        {"abcdef", 35, true, "..."},      {"abcdef", 10, true, "..."},    {"abcdef", 5, false, ""},
        {"澜星游戏大厅", 50, true, "澜星..."}, {"", 0, true, ""},
        // "a" + U+1F600 (two units) + "b": a cut after 2 units would split the pair
        {"a\xF0\x9F\x98\x80" "b", 25, false, "a"}, {"a\xF0\x9F\x98\x80" "b", 39, false, "a\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qvbase::EllipsizeText(c.text, TenPerUnit, c.width, c.dots), c.expected) << c.text << " " << c.width;
}

TEST(Utf, ConversionsBothWays) {
    std::wstring wide;
    EXPECT_TRUE(qvbase::Utf8ToWString("a\xE6\xBE\x9C\xF0\x9F\x98\x80", wide));
    EXPECT_EQ(wide, (std::wstring{L'a', wchar_t(0x6F9C), wchar_t(0x1F600)}));
    EXPECT_EQ(qvbase::WStringToUtf8(wide), "a\xE6\xBE\x9C\xF0\x9F\x98\x80");

    // The same string is used again, so this also shows that earlier content is cleared.
    EXPECT_TRUE(qvbase::Utf8ToWString("x\xFFy", wide));  // malformed byte → U+FFFD
    EXPECT_EQ(wide, (std::wstring{L'x', wchar_t(0xFFFD), L'y'}));
    // Null bytes count as empty text, whatever the length says.
    EXPECT_TRUE(qvbase::Utf8ToWString(nullptr, 5, wide));
    EXPECT_TRUE(wide.empty());

    EXPECT_EQ(qvbase::Utf8ToWide(std::string("ab\0cd", 5)), L"ab");
    EXPECT_EQ(qvbase::Utf8ToWide(""), L"");
    // Half of a surrogate pair and a value just above U+10FFFF each become U+FFFD, which is EF BF
    // BD in UTF-8.
    EXPECT_EQ(qvbase::WStringToUtf8(std::wstring{wchar_t(0xD800), wchar_t(0x110000)}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace

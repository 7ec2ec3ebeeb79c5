#include "kit/core/String.h"

#include <gtest/gtest.h>

#include "kit/core/WString.h"

using namespace kit;

TEST(String, PartsAndSearchClampInsteadOfThrowing) {
    String s = "hello world";
    EXPECT_EQ(s.Mid(6), "world");
    EXPECT_EQ(s.Mid(6, 100), "world");
    EXPECT_EQ(s.Mid(-3, 2), "he");
    EXPECT_EQ(s.Mid(50), "");
    EXPECT_EQ(s.Left(5), "hello");
    EXPECT_EQ(s.Left(-1), "");
    EXPECT_EQ(s.Right(5), "world");
    EXPECT_EQ(s.Right(99), s);
    EXPECT_EQ(s.Find('o'), 4);
    EXPECT_EQ(s.Find('o', 5), 7);
    EXPECT_EQ(s.Find("world"), 6);
    EXPECT_EQ(s.Find("o", 99), -1);
    EXPECT_EQ(s.ReverseFind('o'), 7);
    String r = "a.b.c";
    EXPECT_EQ(r.Replace(".", ".."), 2);
    EXPECT_EQ(r, "a..b..c");
    r.Remove(1, 2);
    EXPECT_EQ(r, "ab..c");
    r.Insert(0, ">");
    EXPECT_EQ(r, ">ab..c");
    EXPECT_TRUE(IsNull(String()));
    EXPECT_EQ(TrimBoth("  x y \t\n"), "x y");
    EXPECT_EQ(ToUpper("abC-1"), "ABC-1");
}

TEST(String, WholeTextNumberParsing) {
    struct Case { const char* text; int value; };
    const Case cases[] = {
        {"0", 0}, {"42", 42}, {"+7", 7}, {"-12", -12}, {"2147483647", 2147483647},
        {"", int(Null)}, {"-", int(Null)}, {"12a", int(Null)}, {" 1", int(Null)},
        {"2147483648", int(Null)}, {"-2147483648", int(Null)},  // the minimum is Null itself
    };
    for (const Case& c : cases) EXPECT_EQ(ScanInt(c.text), c.value) << c.text;
    EXPECT_EQ(ScanInt64("9000000000"), 9000000000LL);
    EXPECT_EQ(ScanDouble("2.5"), 2.5);
    EXPECT_TRUE(IsNull(ScanDouble("2.5x")));
    EXPECT_TRUE(IsNull(ScanDouble("1e999")));
    EXPECT_EQ(IntStr(Null), "");
    EXPECT_EQ(AsString(0.1), "0.1");
}

TEST(WString, Utf8AndUtf16RoundTrip) {
    const char* texts[] = {"", "plain", "中文 text", "emoji \xF0\x9F\x98\x80 end", "\xC3\xA9t\xC3\xA9"};
    for (const char* t : texts) {
        WString w = ToUtf16(t);
        EXPECT_EQ(FromUtf16(w), t);
        EXPECT_EQ(FromUtf32(ToUtf32(t)), t);
        EXPECT_TRUE(CheckUtf8(t));
    }
    WString w = ToUtf16("\xF0\x9F\x98\x80");  // one astral code point: a surrogate pair
    ASSERT_EQ(w.GetCount(), 2);
    EXPECT_EQ(w[0], 0xD83D);
    EXPECT_EQ(w[1], 0xDE00);
    EXPECT_EQ(ToUtf16("中").GetCount(), 1);
}

TEST(WString, MalformedInputBecomesReplacementUnits) {
    struct Case { const char* bytes; std::u16string units; };
    const Case cases[] = {
        {"a\xFF" "b", u"a\uFFFDb"},               // a byte that never starts a sequence
        {"\xC0\xAF", u"\uFFFD\uFFFD"},            // overlong form of '/'
        {"\xE4\xB8", u"\uFFFD\uFFFD"},            // truncated at the end
        {"\xE4" "x", u"\uFFFDx"},                 // bad continuation: one unit per bad byte
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
        {"\x80", u"\uFFFD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::u16string(ToUtf16(c.bytes)), c.units) << c.bytes;
        EXPECT_FALSE(CheckUtf8(c.bytes));
    }
    // Unpaired surrogates on the way back become U+FFFD.
    EXPECT_EQ(FromUtf16(u"a\xD800" u"b"), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(FromUtf16(std::u16string(1, char16_t(0xDC00))), "\xEF\xBF\xBD");
    std::string out;
    AppendUtf8(out, 0x110000);
    EXPECT_EQ(out, "\xEF\xBF\xBD");
}

TEST(WString, MembersWorkOnUnits) {
    WString w(std::string_view("abc中"));
    EXPECT_EQ(w.GetLength(), 4);
    EXPECT_EQ(w.Mid(1, 2), WString(u"bc"));
    EXPECT_EQ(w.Find(u'中'), 3);
    EXPECT_EQ(w.ToString(), "abc中");
    EXPECT_EQ(String("x中").ToWString().GetCount(), 2);
}

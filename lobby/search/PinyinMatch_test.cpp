#include "lobby/search/PinyinMatch.h"

#include <gtest/gtest.h>

#include <random>

#include "lobby/search/PinyinDict.h"

namespace lobby {
namespace {

struct Case {
    std::string name;
    std::string pattern;
    bool expected;
};

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST(PinyinMatch, Cases) {
    const Case cases[] = {
        {"中国", "", true},
        {"中国", "   ", true},
        {"", "", true},
        {"", "z", false},
        {"中国", "zg", true},
        {"中国", "zhg", true},
        {"中国", "zhongguo", true},
        {"中国", "zhong guo", true},
        {"中国", "zhong   guo", true},
        {"中国", "ZG", true},
        {"中国", "中国", true},
        {"中国", "zhogu", false},  // a reading may be cut short only at the end
        {"中国", "guo", true},      // the match may start at the second character
        {"中国", "zho", true},
        {"中国", "gz", false},
        {"大大话西游", "dhxy", true},
        {"大大话西游", "大话", false},  // exact matches are greedy
        {"大大话西游", "dd", true},
        {"大大话西游", "dx", false},    // no misses once matching has started
        {"大大话西游", "d xy", true},   // a pattern blank starts the match again
        {"a b", "ab", true},
        {"A B", "ab", true},
        {"ab", "AB", true},
        {"Dragon Road", "road", false},  // the r of Dragon is taken, then o misses
        {"Dragon Road", "dr road", true},
        {"行", "h", true},
        {"行", "x", true},
        {"行", "heng", true},
        {"行", "q", false},
        {"长乐", "zy", true},
        {"长乐", "cl", true},
        {"三国1", "sg1", true},
        {"①", "1", false},             // digits never use readings
        {"三国", "3", false},
        {"国", "\xE5\x9B\xBD", true},
        {"国", "\xE5\x9B", false},     // the pattern ends inside a character
        {"\xFF" "中", "z", false},     // not a lead byte
        {"\x80" "中", "z", false},
        {"中\xE4\xB8", "zz", false},   // the name ends inside a character
        {"中\xE4\xB8", "z", true},     // ... but the match was complete before it
        {"\xE4\xB8" "a", "a", false},  // a broken sequence fails the match where it stands
        {"中\xE4\x41\x41", "za", false},
        {"中", "\xE4\xB8\xAD\xFF", false},
        {std::string("中\0国", 4), "zg", false},  // a text ends at its first NUL
        // One-letter readings: every character offers the same next state twice.
        {Repeat("阿", 40), Repeat("a", 40) + "b", false},
        {Repeat("阿", 40), Repeat("a", 40), true},
        {Repeat("阿", 40), Repeat("e", 39) + "a", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchSearchText(c.name, c.pattern, false, 0), c.expected) << c.name << " / " << c.pattern;
}

TEST(PinyinMatch, ExactCaseAndBudget) {
    EXPECT_FALSE(MatchSearchText("中国", "ZG", true, 0));
    EXPECT_TRUE(MatchSearchText("中国", "zg", true, 0));
    EXPECT_FALSE(MatchSearchText("Ab", "ab", true, 0));
    EXPECT_FALSE(MatchSearchText("大话西游", "dy", false, 1));  // two characters between
    EXPECT_TRUE(MatchSearchText("大话西游", "dy", false, 2));
    EXPECT_TRUE(MatchSearchText("axxb", "ab", false, 2));
    EXPECT_FALSE(MatchSearchText("axxb", "ab", false, -5));
}

// The matching rule as plain recursion, trying every branch: exponential, so only for short
// texts. The matcher must give the same answer on every input.
class Reference {
public:
    Reference(std::string n, std::string p) : name(std::move(n)), pattern(std::move(p)) {}
    bool Run() { return Match(0, 0, kFree); }

private:
    static constexpr int kFree = -2147483647;
    static size_t Length(unsigned char d) {
        int k = (d >> 3) & 15;
        return k >= 8 && k <= 11 ? 2 : k <= 13 && k >= 12 ? 3 : k == 14 ? 4 : 0;
    }
    bool Match(size_t n, size_t p, int c) {
        for (;;) {
            if (p < pattern.size() && pattern[p] == ' ') {
                while (p < pattern.size() && pattern[p] == ' ') ++p;
                c = kFree;
            }
            if (p == pattern.size()) return true;
            if (n == name.size()) return false;
            auto d = static_cast<unsigned char>(name[n]);
            auto miss = [&] { return ++c <= 0; };
            if (d < 0x80) {
                ++n;
                if (d == static_cast<unsigned char>(pattern[p])) {
                    c = 0;
                    ++p;
                } else if (d != ' ' && !miss()) {
                    return false;
                }
                continue;
            }
            size_t len = Length(d);
            if (!len || n + len > name.size()) return false;
            for (size_t i = 1; i < len; ++i)
                if ((static_cast<unsigned char>(name[n + i]) & 0xC0) != 0x80) return false;
            std::string ch = name.substr(n, len);
            n += len;
            auto w = static_cast<unsigned char>(pattern[p]);
            if (w >= 0x80) {
                if (!Length(w)) return false;
                if (pattern.compare(p, len, ch) == 0) {
                    c = 0;
                    p += len;
                } else if (!miss()) {
                    return false;
                }
                continue;
            }
            if (w >= 'a' && w <= 'z') {
                PinyinDict::Readings readings = PinyinDict::Instance().Find(ch);
                for (size_t r = 0; r < readings.size(); ++r) {
                    std::string_view k = PinyinDict::Instance().Key(readings[r]);
                    size_t i = 0;
                    while (i < k.size() && p + i < pattern.size() && pattern[p + i] == k[i]) ++i;
                    if (i > 0 && p + i == pattern.size()) return true;
                    if (i > 0 && i == k.size() && Match(n, p + i, 0)) return true;
                    if (i >= 2 && k[1] == 'h' && Match(n, p + 2, 0)) return true;
                    if (i > 0 && Match(n, p + 1, 0)) return true;
                }
            }
            if (!miss()) return false;
        }
    }
    std::string name, pattern;
};

TEST(PinyinMatch, SameAnswersAsThePlainRule) {
    const std::vector<std::string> namePieces = {"阿", "中", "国", "行", "长", "张", "a", "h", " ", "1", "\xE4\xB8", "\xFF"};
    const std::vector<std::string> patternPieces = {"a", "e", "z", "h", "zh", "ang", "g", "x", " ", "1", "中", "ch"};
    std::mt19937 random(7);
    int matched = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string name, pattern;
        for (int i = int(random() % 7); i > 0; --i) name += namePieces[random() % namePieces.size()];
        for (int i = int(random() % 5); i > 0; --i) pattern += patternPieces[random() % patternPieces.size()];
        bool expected = Reference(name, pattern).Run();
        matched += expected;
        EXPECT_EQ(MatchSearchText(name, pattern, true, 0), expected) << name << " / " << pattern;
    }
    EXPECT_GT(matched, 600);  // both answers are well represented
    EXPECT_LT(matched, 2400);
}

TEST(PinyinMatch, OneMatcherServesManyNames) {
    PinyinMatcher matcher("zg");
    EXPECT_TRUE(matcher.Matches("中国"));
    EXPECT_FALSE(matcher.Matches("大话西游"));
    EXPECT_TRUE(matcher.Matches("战国"));
    EXPECT_FALSE(PinyinMatcher("zg").MatchesAll());
    EXPECT_TRUE(PinyinMatcher("  ").MatchesAll());
}

}  // namespace
}  // namespace lobby

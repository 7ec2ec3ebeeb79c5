/*
 * Checks the matcher against the shared case list, with chosen case and budget settings, and
 * against a second matcher written as plain recursion and run on generated texts. Both take their
 * readings from the same PinyinDict, so a wrong reading would mislead them alike: the comparison
 * tests the walk, not the table. A change of the matching rule has to be made in both.
 */
#include "lobby/search/PinyinMatch.h"

#include <gtest/gtest.h>

#include <random>

#include "lobby/search/PinyinDict.h"
#include "lobby/search/test/MatchCases.h"

namespace lobby {
namespace {

using test::Repeat;

TEST(PinyinMatch, Cases) {
    for (const test::MatchCase& c : test::MatchCases())
        EXPECT_EQ(MatchSearchText(c.name, c.pattern, false, 0), c.expected) << c.name << " / " << c.pattern;
}

TEST(PinyinMatch, ExactCaseAndBudget) {
    // With exact case the pattern keeps its capitals, and only a-z look up readings, so ZG finds
    // nothing here.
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
    // So far below zero that misses counted before the first match, or after a pattern blank,
    // cannot bring a short text's count up to 1. A match sets the count to 0, and then the next
    // miss fails.
    static constexpr int kFree = -2147483647;
    static size_t Length(unsigned char d) {
        // The mask drops the top bit, so this holds only for bytes from 0x80 up, which is what
        // both callers pass: 0xE4 >> 3 is 28, 28 & 15 is 12, length 3.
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
                // compare stops at the pattern's end, so a character cut short there is unequal
                // and counts as a miss.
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
                    // With the reading zhang and the pattern zhang1, the branches go on after
                    // zhang, after zh and after z. A one-letter reading tries the same
                    // continuation twice, which doubles the work at each such character.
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
    // The standard fixes mt19937's output, so seed 7 gives the same texts on every run and a
    // failure can be repeated.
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
    // Needs the visited bits cleared between names: after 中 the state (name 3, pattern 1, misses
    // 0) was bit (3 * 2 + 1) * 2 + 1 = 15 for 中国, and it is the same bit here. Left set, it would
    // stop this match.
    EXPECT_TRUE(matcher.Matches("战国"));
    EXPECT_FALSE(PinyinMatcher("zg").MatchesAll());
    EXPECT_TRUE(PinyinMatcher("  ").MatchesAll());
}

}  // namespace
}  // namespace lobby

#pragma once
// The search texts' match cases (name, typed pattern, expected) that every search over the
// matcher is checked against: the game search and the reminder search.
#include <string>
#include <vector>

namespace lobby::test {

struct MatchCase {
    std::string name;
    std::string pattern;
    bool expected;
};

inline std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

inline const std::vector<MatchCase>& MatchCases() {
    static const std::vector<MatchCase> cases = {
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
    return cases;
}

}  // namespace lobby::test

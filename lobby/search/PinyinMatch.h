#pragma once
// Whether a typed pattern matches a name: Chinese characters by themselves, or by their pinyin
// in full, by initials (zh, ch and sh count as one), or mixed. Both texts are UTF-8.
//
// A pattern character matches the same name character, or for a Chinese character the first
// letter of one of its readings, the first two when the reading starts with zh, ch or sh, or
// the whole reading; a reading may be cut short only at the very end of the pattern. A match
// may start at any name character, and again after any blank of the pattern; blanks of the
// name cost nothing. Once a match has started, each name character passed over without
// matching is a miss, and more misses than the budget fail it. Same bytes (ASCII or a whole
// character) are taken greedily, without a second try. A name byte that does not start a
// well-formed character fails the match at that point.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lobby {

// One pattern, prepared once and matched against many names. Work is polynomial in the
// lengths: every (name position, pattern position, miss count) is explored at most once.
class PinyinMatcher {
public:
    // Without exactCase, ASCII A-Z of both texts count as a-z (only those bytes). Texts end at
    // their first NUL byte, if any.
    explicit PinyinMatcher(std::string_view pattern, bool exactCase = false, int budget = 0);

    bool Matches(std::string_view name);
    // Blanks only, or nothing: matches every name.
    bool MatchesAll() const { return pattern.find_first_not_of(' ') == std::string::npos; }

private:
    struct State {
        std::uint32_t name;     // byte offset in the name
        std::uint32_t pattern;  // byte offset in the pattern
        int misses;             // kFree before the first match and after each pattern blank
    };
    static constexpr int kFree = -1;

    bool Search(std::string_view name);
    bool Visit(const State& s);  // false when the state was explored before
    bool Miss(State& s) const;   // false when the budget is spent

    std::string pattern;  // lower-cased unless exactCase, each run of blanks as one blank
    bool exactCase;
    int budget;
    size_t nonBlankBytes = 0;
    std::vector<State> stack;
    std::vector<std::uint64_t> visited;
    size_t missStates = 0;
};

// The searches' entry: name against pattern (see above).
bool MatchSearchText(std::string_view name, std::string_view pattern, bool exactCase, int budget);

}  // namespace lobby

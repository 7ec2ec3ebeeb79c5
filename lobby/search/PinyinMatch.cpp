#include "lobby/search/PinyinMatch.h"

#include <algorithm>

#include "lobby/search/PinyinDict.h"
#include "lobby/search/Utf8Char.h"

namespace lobby {
namespace {

// Longer texts never match: the explored states are bounded by the product of the lengths.
constexpr size_t kMaxTextBytes = 4096;

std::string_view UpToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

bool SameBytes(std::string_view text, size_t at, std::string_view bytes) {
    if (at + bytes.size() > text.size()) return false;
    for (size_t i = 0; i < bytes.size(); ++i)
        if (text[at + i] != bytes[i]) return false;
    return true;
}

size_t CommonPrefix(std::string_view pattern, size_t at, std::string_view key) {
    size_t i = 0;
    while (i < key.size() && at + i < pattern.size() && pattern[at + i] == key[i]) ++i;
    return i;
}

}  // namespace

PinyinMatcher::PinyinMatcher(std::string_view text, bool exactCase, int budget)
    : exactCase(exactCase), budget(budget < 0 ? -1 : budget) {
    text = UpToNul(text);
    pattern.reserve(text.size());
    for (char c : text) {
        if (c == ' ' && !pattern.empty() && pattern.back() == ' ') continue;  // a run acts as one
        pattern.push_back(exactCase ? c : FoldAscii(c));
        if (c != ' ') ++nonBlankBytes;
    }
}

bool PinyinMatcher::Matches(std::string_view name) {
    if (nonBlankBytes == 0) return true;
    // A name byte takes at most two pattern bytes (a 3-byte character, a 6-letter reading).
    if (nonBlankBytes > 2 * name.size() || name.size() > kMaxTextBytes || pattern.size() > kMaxTextBytes)
        return false;
    missStates = size_t(std::min<std::int64_t>(std::max(budget, 0), std::int64_t(name.size()))) + 2;
    size_t bits = name.size() * pattern.size() * missStates;
    visited.assign(bits / 64 + 1, 0);
    return Search(name);
}

bool PinyinMatcher::Visit(const State& s) {
    size_t bit = (size_t(s.name) * pattern.size() + s.pattern) * missStates + size_t(s.misses + 1);
    std::uint64_t mask = std::uint64_t(1) << (bit % 64);
    if (visited[bit / 64] & mask) return false;
    visited[bit / 64] |= mask;
    return true;
}

bool PinyinMatcher::Miss(State& s) const {
    if (s.misses == kFree) return true;
    return ++s.misses <= budget;
}

// Depth first over the states; a state's outcome depends on nothing else, so one seen before
// (and not successful, or the search would have ended) is not explored again.
bool PinyinMatcher::Search(std::string_view name) {
    const PinyinDict& dict = PinyinDict::Instance();
    const size_t end = pattern.size();
    stack.clear();
    stack.push_back(State{0, 0, kFree});
    while (!stack.empty()) {
        State s = stack.back();
        stack.pop_back();
        for (;;) {
            if (s.pattern < end && pattern[s.pattern] == ' ') {
                ++s.pattern;
                s.misses = kFree;
            }
            if (s.pattern == end) return true;
            // States at the pattern's start lie on the first walk only; they need no record.
            if (s.name == name.size() || (s.pattern != 0 && !Visit(s))) break;
            const char want = pattern[s.pattern];
            const auto d = static_cast<unsigned char>(name[s.name]);
            if (d == 0) break;  // the name ends at its first NUL
            if (d < 0x80) {
                ++s.name;
                if ((exactCase ? char(d) : FoldAscii(char(d))) == want) {
                    s.misses = 0;
                    ++s.pattern;
                } else if (d != ' ' && !Miss(s)) {
                    break;
                }
                continue;
            }
            const size_t length = SequenceLength(d);
            if (length == 0 || !IsWhole(name, s.name, length)) break;
            const std::string_view character = name.substr(s.name, length);
            s.name += std::uint32_t(length);
            const auto w = static_cast<unsigned char>(want);
            if (w >= 0x80) {
                if (SequenceLength(w) == 0) break;
                if (SameBytes(pattern, s.pattern, character)) {
                    s.misses = 0;
                    s.pattern += std::uint32_t(length);
                } else if (!Miss(s)) {
                    break;
                }
                continue;
            }
            if (want < 'a' || want > 'z') {
                if (!Miss(s)) break;
                continue;
            }
            // Each reading that the pattern starts with offers its continuations; they are
            // explored after this character has been passed over as a miss.
            const PinyinDict::Readings readings = dict.Find(character);
            for (size_t r = 0; readings.MayStartWith(want) && r < readings.size(); ++r) {
                const std::string_view key = dict.Key(readings[r]);
                const size_t i = CommonPrefix(pattern, s.pattern, key);
                if (i == 0) continue;
                if (s.pattern + i == end) return true;  // the pattern ends inside this reading
                stack.push_back(State{s.name, s.pattern + 1, 0});  // the initial
                if (i >= 2 && key[1] == 'h') stack.push_back(State{s.name, s.pattern + 2, 0});
                if (i == key.size()) stack.push_back(State{s.name, s.pattern + std::uint32_t(i), 0});
            }
            if (!Miss(s)) break;
        }
    }
    return false;
}

bool MatchSearchText(std::string_view name, std::string_view pattern, bool exactCase, int budget) {
    return PinyinMatcher(pattern, exactCase, budget).Matches(name);
}

}  // namespace lobby

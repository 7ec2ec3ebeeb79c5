/*
 * Reduces a name and a search text to bit sets that MayMatch compares with a few masks, to turn
 * names down without running the matcher. TraitsOf collects what a name offers, PatternNeeds what
 * a text requires. Both sides must use the same pair numbers, hashes and folding, or a matching
 * name could be turned down; entries that share a bit only let extra names through. The pair
 * numbers come from the readings in PinyinDict, walked once by ReadingPairs.
 */
#include "lobby/search/NameTraits.h"

#include <algorithm>
#include <array>

#include "lobby/search/PinyinDict.h"
#include "lobby/search/Utf8Char.h"

namespace lobby {
namespace {

// Pair numbers stay below 128, so they index the two 64-bit words of pairs and never equal
// kNoPair.
constexpr std::uint8_t kNoPair = 0xFF;
constexpr int kPairBits = 128;

bool IsLetter(char c) { return c >= 'a' && c <= 'z'; }

// Numbers for the letter pairs that occur inside some reading (kNoPair for the others).
class ReadingPairs {
public:
    static const ReadingPairs& Instance() {
        static const ReadingPairs pairs;
        return pairs;
    }
    // Both letters must be a-z, or the index leaves the table; z and h give 25 * 26 + 7 = 657.
    std::uint8_t Of(char a, char b) const { return numbers[size_t((a - 'a') * 26 + (b - 'a'))]; }

private:
    ReadingPairs() {
        numbers.fill(kNoPair);
        const PinyinDict& dict = PinyinDict::Instance();
        int next = 0;
        for (size_t k = 0; k < dict.KeyCount(); ++k) {
            const std::string_view key = dict.Key(std::uint16_t(k));
            for (size_t i = 0; i + 1 < key.size(); ++i) {
                if (!IsLetter(key[i]) || !IsLetter(key[i + 1])) continue;
                std::uint8_t& number = numbers[size_t((key[i] - 'a') * 26 + (key[i + 1] - 'a'))];
                if (number == kNoPair) number = std::uint8_t(next++ % kPairBits);  // shared bits only widen
            }
        }
    }
    std::array<std::uint8_t, 26 * 26> numbers;
};

// One bit of 64 for a character's bytes.
std::uint64_t CharacterBit(std::string_view bytes) {
    std::uint32_t hash = 2166136261u;
    for (char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return std::uint64_t(1) << (hash >> 26);
}

std::uint32_t LetterBit(char letter) { return std::uint32_t(1) << (letter - 'a'); }

// One bit of 128 for a pair of letters a start goes on with.
void SetFollow(std::uint64_t (&follows)[2], int start, int next) {
    // The shift leaves the top seven bits of the 32-bit product, so bit is 0 to 127.
    const std::uint32_t bit = std::uint32_t(start * 26 + next) * 2654435761u >> 25;
    follows[bit / 64] |= std::uint64_t(1) << (bit % 64);
}

// Every pair of a letter of first and a letter of then.
void SetFollows(std::uint64_t (&follows)[2], std::uint32_t first, std::uint32_t then) {
    for (int a = 0; first >> a; ++a)
        if (first >> a & 1)
            for (int b = 0; then >> b; ++b)
                if (then >> b & 1) SetFollow(follows, a, b);
}

// The first letters of a character's readings; their letter pairs go into pairs, and their
// first two letters into follows.
std::uint32_t ReadingInitials(std::string_view character, NameTraits& traits) {
    const PinyinDict& dict = PinyinDict::Instance();
    const ReadingPairs& numbers = ReadingPairs::Instance();
    const PinyinDict::Readings readings = dict.Find(character);
    // One set for the whole character: two readings with the same first letter count once, so
    // repeated and thrice count characters, not readings.
    std::uint32_t initials = 0;
    for (size_t r = 0; r < readings.size(); ++r) {
        const std::string_view key = dict.Key(readings[r]);
        if (key.empty() || !IsLetter(key[0])) continue;
        initials |= LetterBit(key[0]);
        if (key.size() > 1 && IsLetter(key[1])) SetFollow(traits.follows, key[0] - 'a', key[1] - 'a');
        for (size_t i = 0; i + 1 < key.size() && IsLetter(key[i + 1]); ++i) {
            // ReadingPairs numbered the pairs of these same keys, so kNoPair cannot come back here
            // and pair / 64 is 0 or 1. A reading zhong sets zh, ho, on and ng.
            const std::uint8_t pair = numbers.Of(key[i], key[i + 1]);
            traits.pairs[pair / 64] |= std::uint64_t(1) << (pair % 64);
        }
    }
    return initials;
}

}  // namespace

// For 战国, with the readings zhan and guo, the initials are z and g, the length is 2, and the
// follows are zh, gu and zg, the last one across the two characters.
NameTraits TraitsOf(std::string_view name) {
    NameTraits traits;
    name = name.substr(0, name.find('\0'));
    std::uint32_t before = 0;  // the initials of the character before (blanks are passed over)
    for (size_t at = 0; at < name.size();) {
        const auto lead = static_cast<unsigned char>(name[at]);
        std::uint32_t initials = 0;
        if (lead < 0x80) {
            ++at;
            // Going on here leaves before as it is, so the letters on both sides of a blank count
            // as neighbours.
            if (lead == ' ') continue;
            const char c = FoldAscii(char(lead));
            if (IsLetter(c))
                initials = LetterBit(c);
            else
                traits.others |= CharacterBit(std::string_view(&c, 1));
        } else {
            const size_t length = SequenceLength(lead);
            if (length == 0 || !IsWhole(name, at, length)) break;  // no match gets past it
            const std::string_view character = name.substr(at, length);
            at += length;
            traits.others |= CharacterBit(character);
            initials = ReadingInitials(character, traits);
        }
        SetFollows(traits.follows, before, initials);
        before = initials;
        ++traits.length;
        // The highest count is updated first: with initials set earlier, a single character would
        // count as two.
        traits.thrice |= traits.repeated & initials;
        traits.repeated |= traits.initials & initials;
        traits.initials |= initials;
    }
    return traits;
}

// If no reading contains the pair zg, the text zg needs two starts, the follow zg and length 2.
// The text zh needs the start z, then h as a start or the pair zh inside a reading, and only
// length 1, because one character may take both letters.
PatternNeeds::PatternNeeds(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    const ReadingPairs& numbers = ReadingPairs::Instance();
    char previous = 0;  // the letter before, inside the same run of letters
    bool previousStarts = false;  // that letter starts a part: the run's first
    for (size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead >= 0x80) {
            const size_t length = SequenceLength(lead);
            // A byte that starts no whole character never matches; the matcher rules on it.
            const bool whole = length != 0 && IsWhole(text, at, length);
            if (whole) {
                others |= CharacterBit(text.substr(at, length));
                ++this->length;
            }
            at += whole ? length : 1;
            previous = 0;
            continue;
        }
        ++at;
        const char c = FoldAscii(char(lead));
        if (c == ' ') {
            // A blank ends the run, so the next letter has to be a start: "ZHONG guo" needs a g
            // that begins a part.
            previous = 0;
        } else if (!IsLetter(c)) {
            others |= CharacterBit(std::string_view(&c, 1));
            ++length;
            previous = 0;
        } else {
            const std::uint8_t pair = previous ? numbers.Of(previous, c) : kNoPair;
            if (pair == kNoPair)
                NeedStart(c - 'a');
            else
                startOrPair.push_back(StartOrPair{std::uint8_t(c - 'a'), pair});
            // This reads the state of the letter before, so it must come ahead of the two
            // assignments below. Only a run's first letter sets a follow: zhong records zh, but
            // not ho.
            if (previous && previousStarts) NeedFollow(previous, c);
            previousStarts = previous == 0;
            previous = c;
        }
    }
    std::sort(startOrPair.begin(), startOrPair.end(),
              [](StartOrPair a, StartOrPair b) { return a.letter != b.letter ? a.letter < b.letter : a.pair < b.pair; });
    // The text "zh zh" yields the same need for h twice; testing it once per name is enough.
    startOrPair.erase(std::unique(startOrPair.begin(), startOrPair.end(),
                                  [](StartOrPair a, StartOrPair b) { return a.letter == b.letter && a.pair == b.pair; }),
                      startOrPair.end());
}

void PatternNeeds::NeedStart(int letter) {
    const std::uint32_t bit = std::uint32_t(1) << letter;
    thrice |= repeated & bit;
    repeated |= initials & bit;
    initials |= bit;
    ++length;
}

void PatternNeeds::NeedFollow(char start, char next) { SetFollow(follows, start - 'a', next - 'a'); }

// False is final, true is not: the matcher still has to decide. A text of blanks needs nothing and
// passes every name, so blanks have to be ruled out separately.
bool PatternNeeds::MayMatch(const NameTraits& name) const {
    if ((name.initials & initials) != initials || (name.repeated & repeated) != repeated) return false;
    if ((name.thrice & thrice) != thrice) return false;
    if ((name.others & others) != others || name.length < length) return false;
    if ((name.follows[0] & follows[0]) != follows[0] || (name.follows[1] & follows[1]) != follows[1]) return false;
    for (const StartOrPair& need : startOrPair)
        if (!(name.initials >> need.letter & 1) && !(name.pairs[need.pair / 64] >> (need.pair % 64) & 1)) return false;
    return true;
}

}  // namespace lobby

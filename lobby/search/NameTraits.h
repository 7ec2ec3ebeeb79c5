#pragma once
// A cheap test that rules names out before the matcher runs: what a name offers a pattern (its
// readings' first letters, the letter pairs inside its readings, its other characters, its
// length), worked out once per name, and what a pattern needs of that. A name that lacks what
// the pattern needs cannot match it; one that has it may still not match.
//
// Every consumed pattern letter is either the start of a character's part (the first letter of
// a reading, or an ASCII letter of the name) or follows the letter before it inside the same
// reading; every other pattern character is the same character of the name; each start takes
// a character of its own. A match has no misses (the search's): once started, it takes name
// characters one after another, so the letter after a start either goes on in the start's
// reading or starts the next character.
#include <cstdint>
#include <string_view>
#include <vector>

namespace lobby {

struct NameTraits {
    std::uint32_t initials = 0;     // a-z: first letters of the characters' readings, ASCII letters
    std::uint32_t repeated = 0;     // of those, the ones two characters or more offer
    std::uint32_t thrice = 0;       // and three or more
    std::uint32_t length = 0;       // characters a match can take (blanks are free)
    std::uint64_t others = 0;       // one bit (hashed) per other character, ASCII folded
    std::uint64_t pairs[2] = {};    // one bit per letter pair inside the readings
    std::uint64_t follows[2] = {};  // one bit (hashed) per letter pair a start can go on with:
                                    // a reading's first two letters, or the initials of two
                                    // characters next to each other
};

// Follows the matcher over the name: up to a NUL or a byte that starts no whole character.
NameTraits TraitsOf(std::string_view name);

// What a box text (any case) needs of a name's traits; nothing for a text of blanks.
class PatternNeeds {
public:
    explicit PatternNeeds(std::string_view text);

    bool MayMatch(const NameTraits& name) const;
    // The first test of MayMatch alone, on the name's initials: a scan over many names reads
    // these first, and the whole traits of the few that pass.
    bool MayMatchInitials(std::uint32_t nameInitials) const { return (nameInitials & initials) == initials; }

private:
    // A letter after a letter: a start of its own, or the pair inside one reading.
    struct StartOrPair {
        std::uint8_t letter;
        std::uint8_t pair;
    };

    void NeedStart(int letter);
    void NeedFollow(char start, char next);

    std::uint32_t initials = 0;
    std::uint32_t repeated = 0;
    std::uint32_t thrice = 0;
    std::uint64_t others = 0;
    std::uint32_t length = 0;
    std::uint64_t follows[2] = {};
    std::vector<StartOrPair> startOrPair;
};

}  // namespace lobby

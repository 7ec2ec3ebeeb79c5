#pragma once
// The game search over the user's games and the catalogue with each name's traits worked out
// beforehand (see NameTraits.h), so that a keystroke runs the matcher only on names that may
// match; and with a memory of the last search, so that a text typed on from it looks only at
// the games the shorter text matched, and at those it had not reached yet. The results are
// those of GameSearchResults with GameMatch, in the same order and number.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lobby/search/GameSearch.h"
#include "lobby/search/NameTraits.h"

namespace lobby {

class GameSearchIndex {
public:
    // Works out the traits of every game, in the order the search offers them; forgets the last
    // search. Call it whenever the games change: a search notices a change of the number of
    // games or groups, but not a name changed in place.
    void Build(const std::vector<AppItem>& myGames, const AppGroup& catalogue);
    // Forgets the traits and the last search; the next search builds them again.
    void Clear();

    // Adds the games that match the box text to results, in order, until they are full.
    void Search(std::string_view boxText, const std::vector<AppItem>& myGames, const AppGroup& catalogue,
                GameSearchResults& results);

    size_t GameCount() const { return traits.size(); }

private:
    // The last search: its text, how far it looked, and where it found matches before that.
    struct Memo {
        std::string text;
        size_t end = 0;
        std::vector<std::uint32_t> matches;
    };
    class Walk;

    bool HasShape(const std::vector<AppItem>& myGames, const AppGroup& catalogue) const;
    bool NarrowsMemo(std::string_view boxText) const;

    std::vector<NameTraits> traits;
    std::vector<std::uint32_t> initials;  // each name's traits.initials, side by side
    std::vector<std::uint32_t> shape;  // the sizes met in offer order: own games, then per group
    bool built = false;
    Memo memo;
};

// The results for a box text, as FindGames gives them, found through the index.
std::vector<AppItem> FindGames(std::string_view boxText, const std::vector<AppItem>& myGames, const AppGroup& catalogue,
                               GameSearchIndex& index);

}  // namespace lobby

#pragma once
// What the game search finds for the text in its box, apart from its windows: the match test,
// the results in their order and number, the usage event and the pop-up's height.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "lobby/apps/AppGroup.h"
#include "lobby/apps/AppItem.h"
#include "lobby/search/PinyinMatch.h"

namespace lobby {

inline constexpr size_t kMaxGameResults = 20;

// True when the text holds a character other than a blank (U+0020).
bool HasSearchText(std::string_view text);

// The search box's match test: nothing matches a box of blanks only; otherwise a game matches
// when its name matches the text (any case, no misses). The text is prepared once.
class GameMatch {
public:
    explicit GameMatch(std::string_view boxText);
    bool operator()(const AppItem* item);
    // The same test on a text (the reminder search's history).
    bool operator()(std::string_view text);
    bool IsBlank() const { return blank; }

private:
    PinyinMatcher matcher;
    bool blank;
};

// Up to kMaxGameResults games that pass a filter, each game id once, in the order offered:
// the user's own games first, then the catalogue depth first (a group's games before its
// sub-groups). Once full, nothing more is looked at.
class GameSearchResults {
public:
    using Filter = std::function<bool(const AppItem&)>;
    using Added = std::function<void(const AppItem&)>;

    explicit GameSearchResults(Filter filter, Added onAdded = {});

    void AddMatches(const std::vector<AppItem>& items);
    // One game known to match: added unless full or listed already.
    void AddMatch(const AppItem& item);
    void AddGroupMatches(const AppGroup& group);
    void Clear();

    bool IsFull() const { return items.size() >= kMaxGameResults; }
    const std::vector<AppItem>& Items() const { return items; }

private:
    Filter filter;
    Added onAdded;
    std::vector<AppItem> items;
};

// The results for a box text over the user's games and the catalogue.
std::vector<AppItem> FindGames(std::string_view boxText, const std::vector<AppItem>& myGames, const AppGroup& catalogue);

// The usage event a search counts: "search_key-" and the text, cut after 32 characters (whole
// UTF-8 characters) so that typing cannot make counter names of any length.
std::string SearchKeyEvent(std::string_view boxText);

// The pop-up's height: with results, (list items, the hidden root included) x row height +
// hint height - 5; without, hint height + 12; kept within 24..440.
int SearchPopUpHeight(int listItems, int rowHeight, int hintHeight, bool hasResults);

}  // namespace lobby

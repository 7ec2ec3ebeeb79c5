/*
 * Finds games by the text in the search box, trying the user's own games first and then the
 * catalogue tree, group by group, into one list without repeated ids that stops growing when full.
 * It also names the usage event for a search and sizes the pop-up.
 */
#include "lobby/search/GameSearch.h"

#include <algorithm>

namespace lobby {
namespace {

constexpr size_t kMaxEventChars = 32;
constexpr int kMinPopUpHeight = 24;
constexpr int kMaxPopUpHeight = 440;

bool IsListed(const std::vector<AppItem>& items, int id) {
    return std::any_of(items.begin(), items.end(), [id](const AppItem& item) { return item.id == id; });
}

}  // namespace

bool HasSearchText(std::string_view text) { return text.find_first_not_of(' ') != std::string_view::npos; }

GameMatch::GameMatch(std::string_view boxText) : matcher(boxText), blank(!HasSearchText(boxText)) {}

bool GameMatch::operator()(const AppItem* item) { return item && (*this)(item->name); }

// A box that is empty or holds only spaces matches nothing, whatever the matcher would say.
bool GameMatch::operator()(std::string_view text) { return !blank && matcher.Matches(text); }

GameSearchResults::GameSearchResults(Filter filter, Added onAdded)
    : filter(std::move(filter)), onAdded(std::move(onAdded)) {}

void GameSearchResults::AddMatches(const std::vector<AppItem>& offered) {
    for (const AppItem& item : offered) {
        if (IsFull()) return;
        if (filter && filter(item)) AddMatch(item);
    }
}

void GameSearchResults::AddMatch(const AppItem& item) {
    // The first entry with an id wins, so a game the user already has is not replaced by its
    // catalogue copy.
    if (IsFull() || IsListed(items, item.id)) return;
    items.push_back(item);
    if (onAdded) onAdded(items.back());
}

void GameSearchResults::AddGroupMatches(const AppGroup& group) {
    if (IsFull()) return;
    AddMatches(group.items);
    for (const AppGroup& sub : group.subgroups) AddGroupMatches(sub);
}

void GameSearchResults::Clear() { items.clear(); }

std::vector<AppItem> FindGames(std::string_view boxText, const std::vector<AppItem>& myGames, const AppGroup& catalogue) {
    GameMatch match(boxText);
    GameSearchResults results([&match](const AppItem& item) { return match(&item); });
    results.AddMatches(myGames);
    results.AddGroupMatches(catalogue);
    return results.Items();
}

std::string SearchKeyEvent(std::string_view boxText) {
    size_t end = 0;
    for (size_t chars = 0; end < boxText.size() && chars < kMaxEventChars; ++chars) {
        // Takes the lead byte and then its continuation bytes, so the cut never splits a UTF-8
        // character: 32 Chinese characters of 3 bytes keep 96 bytes.
        ++end;
        while (end < boxText.size() && (static_cast<unsigned char>(boxText[end]) & 0xC0) == 0x80) ++end;
    }
    return "search_key-" + std::string(boxText.substr(0, end));
}

int SearchPopUpHeight(int listItems, int rowHeight, int hintHeight, bool hasResults) {
    // With rows of 40 and a hint of 30, 3 items give 145, 20 items give 825, cut to 440, and no
    // results give 42.
    int height = hasResults ? listItems * rowHeight + hintHeight - 5 : hintHeight + 12;
    return std::clamp(height, kMinPopUpHeight, kMaxPopUpHeight);
}

}  // namespace lobby

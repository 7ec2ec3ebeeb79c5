#include "lobby/search/GameSearchIndex.h"

#include <algorithm>

namespace lobby {
namespace {

// The sizes of the lists in the order the search visits them: a group's games, its number of
// sub-groups, then each sub-group.
void AddShape(const AppGroup& group, std::vector<std::uint32_t>& shape) {
    shape.push_back(std::uint32_t(group.items.size()));
    shape.push_back(std::uint32_t(group.subgroups.size()));
    for (const AppGroup& sub : group.subgroups) AddShape(sub, shape);
}

void AddTraits(const std::vector<AppItem>& items, std::vector<NameTraits>& traits) {
    for (const AppItem& item : items) traits.push_back(TraitsOf(item.name));
}

void AddGroupTraits(const AppGroup& group, std::vector<NameTraits>& traits) {
    AddTraits(group.items, traits);
    for (const AppGroup& sub : group.subgroups) AddGroupTraits(sub, traits);
}

// Whether the next byte after prefix starts a character of its own.
bool EndsOnCharacter(std::string_view text, size_t prefix) {
    return prefix == text.size() || (static_cast<unsigned char>(text[prefix]) & 0xC0) != 0x80;
}

}  // namespace

// One search's way through the games in offer order, position by position.
class GameSearchIndex::Walk {
public:
    Walk(std::string_view boxText, const GameSearchIndex& index, bool narrow, GameSearchResults& results)
        : match(boxText), needs(boxText), index(index), narrow(narrow), results(results) {
        found.text = std::string(boxText);
    }

    void Visit(const std::vector<AppItem>& items) {
        const size_t begin = position;
        position += items.size();
        if (results.IsFull()) return;
        for (size_t at = Next(begin, position); at < position; at = Next(at + 1, position)) {
            const AppItem& item = items[at - begin];
            if (!match(&item)) continue;
            found.matches.push_back(std::uint32_t(at));
            results.AddMatch(item);
            if (results.IsFull()) {
                found.end = at + 1;
                return;
            }
        }
        found.end = position;
    }

    void VisitGroup(const AppGroup& group) {
        Visit(group.items);
        for (const AppGroup& sub : group.subgroups) VisitGroup(sub);
    }

    Memo Found() { return std::move(found); }

private:
    // The first position in [from, end) that may hold a match: from the last search's matches
    // as far as it looked, then by the traits.
    size_t Next(size_t from, size_t end) const {
        const Memo& last = index.memo;
        if (narrow && from < last.end) {
            const auto it = std::lower_bound(last.matches.begin(), last.matches.end(), from);
            for (auto m = it; m != last.matches.end() && *m < end; ++m)
                if (needs.MayMatch(index.traits[*m])) return *m;
            from = std::min(end, last.end);
        }
        while (from < end && !(needs.MayMatchInitials(index.initials[from]) && needs.MayMatch(index.traits[from]))) ++from;
        return from;
    }

    GameMatch match;
    PatternNeeds needs;
    const GameSearchIndex& index;
    const bool narrow;
    GameSearchResults& results;
    size_t position = 0;
    Memo found;
};

void GameSearchIndex::Build(const std::vector<AppItem>& myGames, const AppGroup& catalogue) {
    traits.clear();
    AddTraits(myGames, traits);
    AddGroupTraits(catalogue, traits);
    initials.resize(traits.size());
    for (size_t i = 0; i < traits.size(); ++i) initials[i] = traits[i].initials;
    shape.assign(1, std::uint32_t(myGames.size()));
    AddShape(catalogue, shape);
    built = true;
    memo = Memo();
}

void GameSearchIndex::Clear() {
    traits.clear();
    initials.clear();
    shape.clear();
    built = false;
    memo = Memo();
}

bool GameSearchIndex::HasShape(const std::vector<AppItem>& myGames, const AppGroup& catalogue) const {
    std::vector<std::uint32_t> now(1, std::uint32_t(myGames.size()));
    AddShape(catalogue, now);
    return now == shape;
}

// A text typed on from the last one matches only games the last one matched (the matcher's
// states up to the last text's end are the same), as long as it adds whole characters.
bool GameSearchIndex::NarrowsMemo(std::string_view boxText) const {
    return HasSearchText(memo.text) && boxText.starts_with(memo.text) && EndsOnCharacter(boxText, memo.text.size());
}

void GameSearchIndex::Search(std::string_view boxText, const std::vector<AppItem>& myGames, const AppGroup& catalogue,
                             GameSearchResults& results) {
    if (!HasSearchText(boxText)) {
        memo = Memo();
        return;
    }
    if (!built || !HasShape(myGames, catalogue)) Build(myGames, catalogue);
    Walk walk(boxText, *this, NarrowsMemo(boxText), results);
    walk.Visit(myGames);
    walk.VisitGroup(catalogue);
    memo = walk.Found();
}

std::vector<AppItem> FindGames(std::string_view boxText, const std::vector<AppItem>& myGames, const AppGroup& catalogue,
                               GameSearchIndex& index) {
    GameSearchResults results(nullptr);
    index.Search(boxText, myGames, catalogue, results);
    return results.Items();
}

}  // namespace lobby

/*
 * Turns found games into rows of a tree control. Plain and indexed searches both feed results,
 * which drops repeated ids, stops at its limit and calls AddRow for each game it takes. A click
 * and ChooseCurrent both go through the row's WhenClick, which posts the id to WhenChoose. Without
 * Clear before a new search, old rows keep their places.
 */
#include "lobby/search/GameSearchList.h"

#include "kit/core/TimeCallback.h"
#include "kit/draw/ChPaint.h"
#include "kit/draw/Draw.h"
#include "skin/loader/SkinDataLoader.h"

namespace lobby {
namespace {

void InitItemStyle(GameSearchListItem::Style& s) {
    s.textcolor = kit::Color(0, 0, 0);
    s.font = kit::Font().FaceName("宋体").Height(12);
}

}  // namespace

const GameSearchListItem::Style& GameSearchListItem::StyleDefault() {
    return kit::ChStyleInstance<Style, InitItemStyle>();
}

GameSearchListItem::GameSearchListItem(const std::string& name, int appId, GameSearchList* owner)
    : name(name), appId(appId), style(&StyleDefault()), owner(owner) {}

kit::Size GameSearchListItem::GetStdSize() const {
    return kit::Size(owner ? owner->GetSize().cx - 4 : 170, kHeight);
}

void GameSearchListItem::Paint(kit::Draw& w) {
    const kit::Size size = GetSize();
    if (owner && node >= 0 && owner->GetCursor() == node)
        if (const kit::Image* look = skin::GetSkinLoader()->Find<kit::Image>("search_list_selected"))
            kit::ChPaint(w, kit::Rect(size), *look);
    const int y = (size.cy - style->font.GetCy()) / 2;
    if (w.Clip(kTextX, 0, std::max(0, size.cx - kTextX), size.cy)) w.DrawText(kTextX, y, name, style->font, style->textcolor);
    w.End();
}

void GameSearchListItem::LeftDown(kit::Point, kit::dword) {
    // The handler may delete this row, so Refresh runs only if it still exists.
    kit::Ptr<kit::Ctrl> self(this);
    WhenClick(appId);
    if (self) Refresh();
}

// The cursor follows the pointer.
void GameSearchListItem::OnMouseEnter() {
    if (owner && node >= 0) owner->SetCursor(node);
}

GameSearchList::GameSearchList()
    : results([this](const AppItem& item) { return filter(&item, nullptr); }, [this](const AppItem& item) { AddRow(item); }) {}

GameSearchList::~GameSearchList() {
    // Drops choices still posted under this object, which would otherwise run on a destroyed list.
    kit::KillTimeCallback(this);
    kit::TreeCtrl::Clear();
}

void GameSearchList::Clear() {
    // The tree lets go of the row controls before rows deletes them.
    kit::TreeCtrl::Clear();
    rows.Clear();
    listedIds.clear();
    results.Clear();
    WhenCleared(-1);
}

void GameSearchList::AddRow(const AppItem& entry) {
    listedIds.push_back(entry.id);
    auto* row = new GameSearchListItem(entry.name, entry.id, this);
    // Captures the id, not the row, and runs later, so the row may be gone by then.
    row->WhenClick = [this](int id) { kit::PostCallback([this, id] { WhenChoose(id); }, this); };
    rows.Add(row);
    // Until Add returns, node is -1 and the row ignores the cursor.
    row->node = Add(0, kit::Image(), *row);
    WhenRowAdded(row->node);
}

void GameSearchList::AddMatches(const std::vector<AppItem>& entries) { results.AddMatches(entries); }

void GameSearchList::AddGroupMatches(const AppGroup& group) { results.AddGroupMatches(group); }

void GameSearchList::AddFound(GameSearchIndex& index, std::string_view text, const std::vector<AppItem>& myGames,
                              const AppGroup& catalogue) {
    // The filter is not asked here: the index matches the text itself.
    index.Search(text, myGames, catalogue, results);
}

bool GameSearchList::ChooseCurrent() {
    if (rows.IsEmpty()) return false;
    for (GameSearchListItem& row : rows)
        if (row.node == GetCursor()) {
            row.WhenClick(row.appId);
            break;
        }
    // Also true with the cursor on no row; the panel then starts no search on Enter.
    return true;
}

}  // namespace lobby

/*
 * Fills the list from the store's reminder texts and reports the user's choice. Rebuild drops the
 * old rows, loads the history and adds a row for each text the filter passes, in the order the
 * store gives. A click on a row and ChooseCurrent both run the row's WhenClick, which posts
 * WhenChoose rather than calling it.
 */
#include "lobby/reminders/RemindSearchList.h"

#include <algorithm>

#include "kit/core/TimeCallback.h"
#include "kit/ctrl/Keys.h"
#include "kit/draw/Draw.h"
#include "lobby/store/DataManager.h"
#include "skin/loader/ImageLists.h"

namespace lobby {
namespace {

constexpr int kSetTimeTip2 = 3;  // AppImgs "settimetip2", the cursor row's picture

void InitItemStyle(RemindSearchListItem::Style& s) {
    s.textcolor = kit::Color(116, 135, 144);
    s.font = kit::StdFont();
}

}  // namespace

const RemindSearchListItem::Style& RemindSearchListItem::StyleDefault() {
    return kit::ChStyleInstance<Style, InitItemStyle>();
}

RemindSearchListItem::RemindSearchListItem(const std::string& text, RemindSearchList* owner)
    : text(text), style(&StyleDefault()), owner(owner) {}

kit::Size RemindSearchListItem::GetStdSize() const {
    // In a 200 pixel wide list a row is 196 wide; without an owner it is 170.
    return kit::Size(owner ? owner->GetSize().cx - 4 : 170, kHeight);
}

void RemindSearchListItem::Paint(kit::Draw& w) {
    kit::Size sz = GetSize();
    if (owner && owner->GetCursor() == node) w.DrawImage(0, 0, sz.cx, sz.cy, skin::AppImgs::Get(kSetTimeTip2));
    int y = (sz.cy - style->font.GetCy()) / 2;
    if (w.Clip(2, 0, sz.cx - 2, sz.cy)) w.DrawText(2, y, text, style->font, style->textcolor);
    w.End();
}

void RemindSearchListItem::LeftDown(kit::Point, kit::dword) {
    WhenClick(text);
    Refresh();
}

void RemindSearchListItem::OnMouseEnter() {
    if (owner) owner->SetCursor(node);
}

RemindSearchList::RemindSearchList() {
    LeftMargin(2);  // the rows keep the tree's usual margin, unlike the game search list
    Open(0);
}

RemindSearchList::~RemindSearchList() {
    // Posted choices hold a bare pointer to this list, so those still waiting must be dropped
    // before it goes.
    kit::KillTimeCallback(this);
    Clear();
}

void RemindSearchList::RemoveRows() {
    // The tree lets go of its nodes before the row controls they show are cleared.
    Clear();
    rows.Clear();
    Open(0);
}

void RemindSearchList::Rebuild() {
    RemoveRows();
    if (!store) return;
    std::vector<std::string> texts;
    store->LoadRemindTexts(texts);
    for (const std::string& text : texts) {
        if (!filter(&text, nullptr)) continue;
        auto* row = new RemindSearchListItem(text, this);
        row->WhenClick = [this](kit::String chosen) {
            // Posted because LeftDown still uses its row after WhenClick returns, and a handler
            // that rebuilt the list would take that row away. The text is captured by value, so it
            // outlives the row.
            kit::PostCallback([this, chosen] { WhenChoose(chosen); }, this);
        };
        rows.Add(row);
        row->node = Add(0, kit::Image(), *row);
        // Runs once the row is in rows and has its node, as a handler may measure the last row or
        // look up the id.
        WhenRowAdded(row->node);
    }
}

void RemindSearchList::ChooseCurrent() {
    for (int i = 0; i < rows.GetCount(); ++i)
        if (rows[i].node == GetCursor()) {
            rows[i].WhenClick(rows[i].text);
            return;
        }
}

bool RemindSearchList::Key(kit::dword key, int count) {
    // Passes on a count of 1 whatever the repeat count was.
    return (key == kit::K_UP || key == kit::K_DOWN) && SearchResultList::Key(key, 1);
}

// 4 items of 20 give 65, raised to 80; 5 give 85; 21 give 405, cut to 400.
int RemindPopUpHeight(int items, int rowHeight) { return std::clamp(items * rowHeight - 15, 80, 400); }

}  // namespace lobby

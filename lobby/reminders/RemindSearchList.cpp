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
    NoRoot();
    LevelCx(0);
    NoBranch();
    NoBackground();
    Open(0);
    GetScrollBars().x.AutoHide(false);
    GetScrollBars().x.Hide();
}

RemindSearchList::~RemindSearchList() {
    kit::KillTimeCallback(this);
    Clear();
}

void RemindSearchList::RemoveRows() {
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
            kit::PostCallback([this, chosen] { WhenChoose(chosen); }, this);
        };
        rows.Add(row);
        row->node = Add(0, kit::Image(), *row);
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

// Up and Down move to the previous or next suggestion, round from one end to the other.
void RemindSearchList::MoveCursor(int step) {
    int n = GetChildCount(0);
    if (n == 0) return;
    int at = GetCursor() >= 0 ? GetChildIndex(0, GetCursor()) : -1;
    int next = at < 0 ? (step > 0 ? 0 : n - 1) : (at + step + n) % n;
    SetCursor(GetChild(0, next));
    ScrollIntoLine(GetLineAtItem(GetCursor()));
}

bool RemindSearchList::Key(kit::dword key, int count) {
    if (key == kit::K_UP || key == kit::K_DOWN) {
        MoveCursor(key == kit::K_UP ? -1 : 1);
        return true;
    }
    return false;
}

// Right-button events are not the list's.
kit::Image RemindSearchList::MouseEvent(int event, kit::Point p, int zdelta, kit::dword keyflags) {
    if ((event & BUTTON) == RIGHT) return kit::Image::Arrow();
    return kit::TreeCtrl::MouseEvent(event, p, zdelta, keyflags);
}

int RemindPopUpHeight(int items, int rowHeight) { return std::clamp(items * rowHeight - 15, 80, 400); }

}  // namespace lobby

#include "ctrls/list/ListView.h"
#include <algorithm>
#include "kit/core/TimeCallback.h"

namespace ctrls {

namespace {
constexpr int kLayoutId = 3;
constexpr int kLinePixels = 30;   // wheel and line step of line mode
}  // namespace

ListView::ListView() {
    Transparent();
    WantFocus();
    sb.Vert();
    sb.AutoHide();
    AddFrame(sb);
    sb.WhenScroll = [this] { ShowVisible(); };
}

ListView::~ListView() {
    clearing = true;
    ClearFrames();
}

int ListView::Find(const kit::Ctrl* item) const {
    auto it = index.find(item);
    return it == index.end() ? -1 : it->second;
}

int ListView::ItemOf(kit::Ctrl* c) const {
    while (c && c->GetParent() != this) c = c->GetParent();
    return c ? Find(c) : -1;
}

void ListView::Reindex(int from) {
    for (int i = std::max(from, 0); i < GetCount(); ++i) index[items[size_t(i)]] = i;
}

void ListView::MarkDirty(int from) { first_dirty = std::min(std::max(from, 0), first_dirty); }

void ListView::ItemsChanged(int from) {
    MarkDirty(from);
    if (!deferred_layout) {
        Layout();
        return;
    }
    // Bursts of changes lay out once, 50 ms after the last, but at most 500 ms after the first.
    if (!ExistsTimeCallback(kLayoutId)) deferred_since = kit::msecs();
    int left = 500 - kit::msecs(deferred_since);
    KillSetTimeCallback(std::clamp(left, 0, 50), [this] { Layout(); }, kLayoutId);
}

void ListView::Insert(kit::Ctrl& item, int pos) {
    if (Find(&item) >= 0) return Move(item, pos);
    if (pos < 0 || pos > GetCount()) pos = GetCount();
    items.insert(items.begin() + pos, &item);
    item_x.insert(item_x.begin() + pos, 0);
    item_y.insert(item_y.begin() + pos, 0);
    item_cy.insert(item_cy.begin() + pos, 0);
    Reindex(pos);
    item.Hide();
    AddChild(&item);
    item.WhenAction << [lv = kit::Ptr<ListView>(this), it = kit::Ptr<kit::Ctrl>(&item)] {
        if (!lv || !it || lv->Find(it) < 0) return;
        lv->SetCurrent(it);
        lv->RefreshLayout(true);
    };
    ItemsChanged(pos);
}

void ListView::Move(kit::Ctrl& item, int pos) {
    int from = Find(&item);
    if (from < 0) return Insert(item, pos);
    if (pos < 0 || pos >= GetCount()) pos = GetCount() - 1;
    items.erase(items.begin() + from);
    items.insert(items.begin() + pos, &item);
    Reindex(std::min(from, pos));
    ItemsChanged(std::min(from, pos));
}

void ListView::Remove(kit::Ctrl& item) {
    if (Find(&item) >= 0) RemoveChild(&item);
}

void ListView::Set(const std::vector<kit::Ctrl*>& list) {
    Clear();
    for (kit::Ctrl* c : list)
        if (c) Insert(*c);
}

void ListView::Clear() {
    clearing = true;
    for (kit::Ctrl* c : items) RemoveChild(c);
    clearing = false;
    items.clear();
    index.clear();
    item_x.clear();
    item_y.clear();
    item_cy.clear();
    shown.clear();
    current = nullptr;
    first_visible = 0;
    last_visible = -1;
    ItemsChanged(0);
}

void ListView::ChildRemoved(kit::Ctrl* child) {
    Ctrl::ChildRemoved(child);
    if (clearing) return;
    int i = Find(child);
    if (i < 0) return;
    items.erase(items.begin() + i);
    item_x.erase(item_x.begin() + i);
    item_y.erase(item_y.begin() + i);
    item_cy.erase(item_cy.begin() + i);
    index.erase(child);
    Reindex(i);
    if (current == child) current = nullptr;
    ItemsChanged(i);
}

ListView& ListView::EmptyEndPage(bool b) {
    empty_end_page = b;
    RefreshLayout();
    return *this;
}

ListView& ListView::CellSize(kit::Size sz) {
    cell = sz;
    if (!IsCellSizeZero()) sb.SetLine(cell.cy + space.cy);
    first_dirty = 0;
    RefreshLayout();
    return *this;
}

ListView& ListView::CellSpace(int cx, int cy) {
    space = kit::Size(cx, cy);
    first_dirty = 0;
    RefreshLayout();
    if (!IsCellSizeZero()) sb.SetLine(cell.cy + cy);
    return *this;
}

void ListView::RefreshLayout(bool keep_current) {
    first_dirty = 0;
    Layout();
    if (keep_current && current) {
        int i = Find(current);
        if (i >= 0) ScrollTo(item_y[size_t(i)] - current_offset);
    }
}

void ListView::PlaceItems(int width) {
    int n = GetCount();
    if (width != placed_width) first_dirty = 0;
    placed_width = width;
    bool lines = IsCellSizeZero();
    kit::Size step = cell + space;
    columns = lines || step.cx <= 0 ? 1 : std::max(width / step.cx, 1);
    for (int j = std::max(first_dirty, 0); j < n; ++j) {
        size_t k = size_t(j);
        if (lines) {
            item_x[k] = space.cx / 2;
            item_cy[k] = items[k]->GetStdSize().cy;
            item_y[k] = j == 0 ? space.cy / 2 : item_y[k - 1] + item_cy[k - 1] + space.cy;
        } else {
            int c = j % columns, row = j / columns;
            item_x[k] = c * cell.cx + (c + 1) * (width - cell.cx * columns) / (columns + 1);
            item_y[k] = row * step.cy + space.cy / 2;
            item_cy[k] = cell.cy;
        }
    }
    first_dirty = n;
}

int ListView::ContentHeight(int view_cy) const {
    int n = GetCount(), h = 0;
    if (IsCellSizeZero()) {
        for (int j = 0; j < n; ++j) h += item_cy[size_t(j)] + space.cy;
    } else {
        h = (n + columns - 1) / columns * (cell.cy + space.cy);
    }
    return h + (empty_end_page ? view_cy : 0);
}

kit::Rect ListView::GetItemRect(int i) const {
    size_t k = size_t(i);
    int cx = IsCellSizeZero() ? placed_width - space.cx : cell.cx;
    return kit::RectC(item_x[k], item_y[k], cx, item_cy[k]);
}

void ListView::Layout() {
    if (in_layout) return;
    in_layout = true;
    KillTimeCallback(kLayoutId);
    RunLayout();
    in_layout = false;
}

void ListView::RunLayout() {
    // Content that fits without the scroll bar lays out without it, so a bar left from
    // earlier content does not keep the items narrow.
    if (sb.IsShown()) {
        kit::Size full = GetSize() + kit::Size(sb.GetRect().Width(), 0);
        PlaceItems(full.cx);
        int total = ContentHeight(full.cy);
        if (total <= full.cy) sb.Set(sb.Get(), full.cy, total);
    }
    // The scroll bar coming or going changes the width, and with it the places.
    for (int pass = 0; pass < 100; ++pass) {
        kit::Size v = GetSize();
        PlaceItems(v.cx);
        sb.Set(sb.Get(), v.cy, ContentHeight(v.cy));
        if (GetSize() == v) break;
    }
    view = GetSize();
    ShowVisible();
}

void ListView::ShowVisible() {
    int n = GetCount();
    int top = sb.Get(), bottom = top + view.cy;
    int first = 0, last = -1;
    if (n && view.cy > 0 && first_dirty >= n) {
        // Item tops and bottoms never decrease with the index.
        auto below = [&](int j) { return item_y[size_t(j)] + item_cy[size_t(j)] <= top; };
        int lo = 0, hi = n;
        while (lo < hi) {
            int mid = (lo + hi) / 2;
            if (below(mid)) lo = mid + 1; else hi = mid;
        }
        first = lo;
        last = int(std::lower_bound(item_y.begin(), item_y.end(), bottom) - item_y.begin()) - 1;
    }
    for (auto& c : shown) {
        int i = c ? Find(c) : -1;
        // The item with the focus stays shown outside the view, so that keys still reach it.
        if (i >= 0 && (i < first || i > last) && !c->HasFocusDeep()) c->Hide();
    }
    shown.clear();
    if (kit::Ctrl* f = current; f && f->HasFocusDeep() && first_dirty >= n) {
        int i = Find(f);
        if (i >= 0 && (i < first || i > last)) {
            kit::Rect r = GetItemRect(i);
            f->SetRect(r.left, r.top - top, r.Width(), r.Height());
            f->Show();
            shown.push_back(f);
        }
    }
    for (int j = first; j <= last; ++j) {
        kit::Rect r = GetItemRect(j);
        kit::Ctrl* c = items[size_t(j)];
        c->SetRect(r.left, r.top - top, r.Width(), r.Height());
        c->Show();
        shown.push_back(c);
    }
    first_visible = first;
    last_visible = last;
}

void ListView::ScrollTo(int y) { sb.Set(y); }

void ListView::ScrollInto(kit::Ctrl* item) {
    int i = Find(item);
    if (i < 0) return;
    int y = item_y[size_t(i)], h = item_cy[size_t(i)], s = sb.Get(), v = view.cy;
    if (y < s || h > v)
        ScrollTo(y - space.cy / 2);
    else if (y + h > s + v)
        ScrollTo(y + h - v + space.cy / 2);
}

void ListView::SetCurrent(kit::Ctrl* item) {
    int i = Find(item);
    if (i < 0 || current == item) return;
    current = item;
    current_offset = item_y[size_t(i)] - sb.Get();
    int line = item_cy[size_t(i)] + space.cy;
    sb.SetLine(line <= kLinePixels ? kLinePixels : line);
    WhenSel();
}

void ListView::Focus(int i) {
    if (i < 0 || i >= GetCount()) return;
    kit::Ctrl* item = items[size_t(i)];
    ScrollInto(item);
    item->Show();
    item->SetFocus();
    SetCurrent(item);
}

bool ListView::Key(kit::dword key, int count) {
    int n = GetCount();
    int cur = current ? Find(current) : -1;
    auto move = [&](int delta) {
        int to = cur < 0 ? 0 : cur + delta;
        if (to >= 0 && to < n) Focus(to);
        return true;
    };
    switch (key) {
    case kit::K_PAGEUP: ScrollTo(sb.Get() - view.cy); return true;
    case kit::K_PAGEDOWN: ScrollTo(sb.Get() + view.cy); return true;
    case kit::K_HOME: Focus(0); return true;
    case kit::K_END: Focus(n - 1); return true;
    case kit::K_LEFT: return move(-1);
    case kit::K_RIGHT: return move(1);
    case kit::K_UP: return move(-columns);
    case kit::K_DOWN: return move(columns);
    default: return Ctrl::Key(key, count);
    }
}

void ListView::MouseWheel(kit::Point, int zdelta, kit::dword) {
    if (!HasFocusDeep()) SetFocus();
    int step = (IsCellSizeZero() ? kLinePixels : cell.cy) + space.cy;
    ScrollTo(sb.Get() - zdelta * step / 120);
}

void ListView::ChildFrameMouseEvent(kit::Ctrl* child, int event, kit::Point p, int zdelta, kit::dword keyflags) {
    // A wheel turned over a child's frame does not bubble up by itself.
    if (event == MOUSEWHEEL) MouseWheel(p, zdelta, keyflags);
    Ctrl::ChildFrameMouseEvent(child, event, p, zdelta, keyflags);
}

void ListView::ChildGotFocus() {
    int i = ItemOf(GetFocusCtrl());
    if (i >= 0) {
        kit::Ctrl* item = items[size_t(i)];
        SetCurrent(item);
        if (auto_make_visible) ScrollInto(item);
    }
    Ctrl::ChildGotFocus();
}

void ListView::ChildLostFocus() { Ctrl::ChildLostFocus(); }

}  // namespace ctrls

/*
 * Keeps a tree of items in one vector, where an item's id is its index and item 0 is the root. A
 * change to the items marks the tree dirty and posts one deferred layout. SyncLines then flattens
 * the open part of the tree into a list of lines with their tops, and scrolling, hit testing,
 * painting and the placing of child controls work from that list. Mouse and keyboard input end up
 * in SetCursor, Open or SelectOne, which report through the When callbacks. Code that reads the
 * lines has to call SyncLines first, directly or through a method that does.
 */
#include "kit/ctrls/TreeCtrl.h"
#include <algorithm>
#include "kit/draw/Draw.h"
#include "kit/draw/SColor.h"
#include "kit/image/ImageBuffer.h"
#include "kit/image/RGBA.h"

namespace kit {

namespace {
// A square with a minus (open) or plus (closed) in the text colour.
Image MarkImage(bool open) {
    // An odd size gives the bars a true middle: with 9 they lie on row and column 4 and run from 2
    // to 6.
    const int n = 9;
    ImageBuffer ib(n, n);
    RGBA edge = ToRGBA(SColorShadow()), ink = ToRGBA(SColorText()), paper = ToRGBA(SColorPaper());
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            bool border = x == 0 || y == 0 || x == n - 1 || y == n - 1;
            bool bar = (y == n / 2 && x >= 2 && x <= n - 3) || (!open && x == n / 2 && y >= 2 && y <= n - 3);
            ib[y][x] = border ? edge : bar ? ink : paper;
        }
    return Image(ib);
}
}  // namespace

TreeCtrl::TreeCtrl() {
    WantFocus();
    // Item 0 must exist before anything lays the tree out, as SyncLines starts its walk there
    // without a check.
    Clear();
    sb.AddFrames(*this);
    sb.AutoHide();
    // Line tops are kept in content coordinates, so they stay valid while scrolling; the child
    // controls have to be moved to their new places.
    sb.WhenScroll = [this] {
        SyncCtrls();
        Refresh();
    };
    mark_open = MarkImage(true);
    mark_closed = MarkImage(false);
}

// The bars leave the frames while the tree is whole: removing a frame lays the tree out.
TreeCtrl::~TreeCtrl() { ClearFrames(); }

TreeCtrl& TreeCtrl::SetMarks(const Image& open, const Image& closed) {
    mark_open = open;
    mark_closed = closed;
    Dirty();
    return *this;
}

// --- items ---

int TreeCtrl::NewItem(int parent, int i, const Image& img, const Value& v, Ctrl* ctrl, int cx, bool canopen) {
    if (!IsValid(parent)) return -1;
    int id;
    // The id freed last is given out first. An id kept after its item was removed can therefore
    // come to name another item.
    if (!freelist.empty()) {
        id = freelist.back();
        freelist.pop_back();
        items[id] = Item();
    } else {
        id = int(items.size());
        items.emplace_back();
    }
    Item& m = items[id];
    m.img = img;
    m.value = v;
    m.ctrl = ctrl;
    m.cx = cx;
    m.parent = parent;
    m.canopen = canopen;
    // Taken after the vector may have grown, since growing moves the items and would leave an
    // earlier reference dangling.
    auto& ch = items[parent].children;
    // Add passes INT_MAX, which the clamp turns into the end of the list; a negative index inserts
    // at the front.
    ch.insert(ch.begin() + std::clamp(i, 0, int(ch.size())), id);
    if (ctrl) {
        Ctrl::Add(*ctrl);
        // Hidden until SyncCtrls finds the item on a line in view and gives the control its place.
        ctrl->Hide();
    }
    Dirty();
    return id;
}

int TreeCtrl::Add(int parent, const Image& img, const Value& value, bool canopen) {
    return NewItem(parent, INT_MAX, img, value, nullptr, 0, canopen);
}
int TreeCtrl::Add(int parent, const Image& img, Ctrl& ctrl, int cx, bool canopen) {
    return NewItem(parent, INT_MAX, img, Value(), &ctrl, cx, canopen);
}
int TreeCtrl::Insert(int parent, int i, const Image& img, const Value& value, bool canopen) {
    return NewItem(parent, i, img, value, nullptr, 0, canopen);
}
int TreeCtrl::Insert(int parent, int i, const Image& img, Ctrl& ctrl, int cx, bool canopen) {
    return NewItem(parent, i, img, Value(), &ctrl, cx, canopen);
}

// Frees the item and everything below it, but leaves the parent's child list alone: the caller
// must take the id out of it. The slot stays in the vector, so the other ids keep their meaning. A
// cursor on a freed item is dropped without WhenCursor being called.
void TreeCtrl::FreeItem(int id) {
    Item& m = items[id];
    for (int c : m.children) FreeItem(c);
    if (m.ctrl) m.ctrl->Remove();
    if (cursor == id) cursor = -1;
    m = Item();
    m.free = true;
    freelist.push_back(id);
}

void TreeCtrl::RemoveChildren(int id) {
    if (!IsValid(id)) return;
    // The list is moved out first, so the item no longer refers to its children while they are
    // being freed.
    std::vector<int> ch = std::move(items[id].children);
    items[id].children.clear();
    for (int c : ch) FreeItem(c);
    Dirty();
}

void TreeCtrl::Remove(int id) {
    // The root itself cannot go; removing it empties the tree but keeps its image, value and open
    // state.
    if (id == 0) {
        RemoveChildren(0);
        return;
    }
    if (!IsValid(id)) return;
    auto& ch = items[items[id].parent].children;
    ch.erase(std::find(ch.begin(), ch.end(), id));
    FreeItem(id);
    Dirty();
}

// Starts over with a lone open root. The ids begin again at 1, so none held from before may be
// used. Controls are detached, not deleted.
void TreeCtrl::Clear() {
    for (Item& m : items)
        if (!m.free && m.ctrl) m.ctrl->Remove();
    items.clear();
    freelist.clear();
    items.emplace_back();
    items[0].open = true;
    items[0].canopen = true;
    cursor = -1;
    Dirty();
}

void TreeCtrl::SetRoot(const Image& img, const Value& value) {
    items[0].img = img;
    items[0].value = value;
    Dirty();
}

bool TreeCtrl::IsValid(int id) const { return id >= 0 && id < int(items.size()) && !items[id].free; }
void TreeCtrl::Set(int id, const Value& v) {
    if (IsValid(id)) {
        items[id].value = v;
        Dirty();
    }
}
Value TreeCtrl::Get(int id) const { return IsValid(id) ? items[id].value : Value(); }
Ctrl* TreeCtrl::GetCtrl(int id) const { return IsValid(id) ? items[id].ctrl : nullptr; }
int TreeCtrl::GetParent(int id) const { return IsValid(id) ? items[id].parent : -1; }
int TreeCtrl::GetChildCount(int id) const { return IsValid(id) ? int(items[id].children.size()) : 0; }
int TreeCtrl::GetChild(int id, int i) const {
    return IsValid(id) && i >= 0 && i < GetChildCount(id) ? items[id].children[i] : -1;
}
int TreeCtrl::GetChildIndex(int parent, int id) const {
    if (!IsValid(parent)) return -1;
    const auto& ch = items[parent].children;
    auto it = std::find(ch.begin(), ch.end(), id);
    return it == ch.end() ? -1 : int(it - ch.begin());
}
int TreeCtrl::GetLevel(int id) const {
    // Matches the levels SyncLines gives: a child of the root is at level 1, or at 0 when the root
    // is not shown.
    int n = noroot ? -1 : 0;
    for (int p = GetParent(id); p >= 0; p = GetParent(p)) ++n;
    return n;
}
// Counts the root as well, so an empty tree gives 1.
int TreeCtrl::GetItemCount() const { return int(items.size() - freelist.size()); }
bool TreeCtrl::IsOpen(int id) const { return IsValid(id) && items[id].open; }

void TreeCtrl::Open(int id, bool open) {
    if (!IsValid(id) || items[id].open == open) return;
    items[id].open = open;
    Dirty();
    // A callback may delete the tree, so no member is touched afterwards until the reference
    // proves it is still there.
    Ref self(this);
    if (open) WhenOpen(id);
    else WhenClose(id);
    if (!self) return;
    // Closing an item takes the lines of its descendants away. A cursor among them moves up to the
    // closed item, so it stays on a line.
    if (!open && cursor >= 0) {
        for (int p = GetParent(cursor); p >= 0; p = GetParent(p))
            if (p == id) {
                SetCursor(id);
                break;
            }
    }
}

void TreeCtrl::OpenDeep(int id, bool open) {
    Open(id, open);
    for (int i = 0; i < GetChildCount(id); ++i) OpenDeep(GetChild(id, i), open);
}

// --- lines ---

void TreeCtrl::Dirty() {
    dirty = true;
    Refresh();
    // Many changes in a row post a single callback; only the first one finds the flag clear.
    if (!sync_pending) {
        sync_pending = true;
        PostCallback([this] { SyncTree(); });
    }
}

int TreeCtrl::ItemCy(const Item& m) const { return ItemSize(m).cy; }

// The image and the control or text stand side by side: widths add up and the taller one sets the
// height. Text gets 2 pixels on each side and 2 more in height, so a 16x16 image with 30x13 text
// gives 50x16.
Size TreeCtrl::ItemSize(const Item& m) const {
    Size s = m.img.GetSize();
    if (m.ctrl) {
        Size c = m.ctrl->GetStdSize();
        // A width of 0 given with the control means its own standard width.
        s.cx += m.cx ? m.cx : c.cx;
        s.cy = std::max(s.cy, c.cy);
    } else if (!m.value.IsVoid()) {
        Size t = GetTextSize(m.value.ToString(), StdFont());
        s.cx += t.cx + 4;
        s.cy = std::max(s.cy, t.cy + 2);
    }
    return s;
}

// Rebuilds the line list when something has changed, and costs next to nothing otherwise. The
// stored tops rest on the item heights at this moment, so a change that affects a height must call
// Dirty.
void TreeCtrl::SyncLines() const {
    if (!dirty) return;
    dirty = false;
    lines.clear();
    int y = 0;
    auto walk = [&](auto&& self, int id, int level) -> void {
        if (level >= 0) {
            lines.push_back({id, level, y});
            y += ItemCy(items[id]);
        }
        if (items[id].open)
            for (int c : items[id].children) self(self, c, level + 1);
    };
    // A hidden root starts at level -1, which adds no line for it but puts its children at level
    // 0. It must still be open for them to show.
    walk(walk, 0, noroot ? -1 : 0);
    total_cy = y;
}

int TreeCtrl::GetLineCount() const {
    SyncLines();
    return int(lines.size());
}
int TreeCtrl::GetItemAtLine(int line) const {
    SyncLines();
    return line >= 0 && line < int(lines.size()) ? lines[line].id : -1;
}
int TreeCtrl::GetLineAtItem(int id) const {
    SyncLines();
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].id == id) return int(i);
    return -1;
}

// The left edge of an item's image in view coordinates. The open mark sits in the levelcx pixels
// before it, and Paint and DoClick both rely on that.
int TreeCtrl::ItemX(int level) const { return leftmargin + level * levelcx - sb.x.Get(); }

Rect TreeCtrl::GetLineRect(int line) const {
    SyncLines();
    if (line < 0 || line >= int(lines.size())) return Rect();
    const Line& l = lines[line];
    return RectC(0, l.y - sb.y.Get(), GetSize().cx, ItemCy(items[l.id]));
}

int TreeCtrl::LineAtY(int y) const {
    SyncLines();
    y += sb.y.Get();
    auto it = std::upper_bound(lines.begin(), lines.end(), y, [](int v, const Line& l) { return v < l.y; });
    if (it == lines.begin()) return -1;
    int i = int(it - lines.begin()) - 1;
    return y < lines[i].y + ItemCy(items[lines[i].id]) ? i : -1;
}

int TreeCtrl::GetItemAtPoint(Point p) const {
    int l = LineAtY(p.y);
    return l < 0 ? -1 : lines[l].id;
}

void TreeCtrl::ScrollIntoLine(int line) {
    Rect r = GetLineRect(line);
    if (r.IsEmpty()) return;
    // GetLineRect is in view coordinates while the bar works in content coordinates, so the scroll
    // position is added back.
    sb.y.ScrollInto(r.top + sb.y.Get(), r.Height());
}

void TreeCtrl::SyncScroll() {
    SyncLines();
    const Size sz = GetSize();
    // Bars that show only when needed are decided against the whole area: measured against the
    // view left by bars shown for an earlier, smaller size, each would keep the other shown.
    Size full = sz;
    if (sb.x.IsAutoHide()) sb.x.FrameAddSize(full);
    if (sb.y.IsAutoHide()) sb.y.FrameAddSize(full);
    // Widths only of the lines in view: the horizontal range is a hint, not a full pass.
    int cx = 0;
    int first = std::max(0, LineAtY(0));
    for (int i = first; i < int(lines.size()) && lines[i].y - sb.y.Get() < full.cy; ++i)
        cx = std::max(cx, ItemX(lines[i].level) + sb.x.Get() + ItemSize(items[lines[i].id]).cx);
    const int barCx = sb.y.GetStdSize().cx, barCy = sb.x.GetStdSize().cy;
    // Each bar takes room from the other. In a 100x100 area with bars 16 thick, content 110 wide
    // and 90 high needs the horizontal bar, which leaves 84 of height, so the vertical one is
    // needed too.
    bool needY = total_cy > full.cy;
    const bool needX = cx > full.cx - (needY ? barCx : 0);
    needY = needY || (needX && total_cy > full.cy - barCy);
    const int pageCx = sb.y.IsAutoHide() ? full.cx - (needY ? barCx : 0) : sz.cx;
    const int pageCy = sb.x.IsAutoHide() ? full.cy - (needX ? barCy : 0) : sz.cy;
    sb.y.Set(sb.y.Get(), pageCy, total_cy);
    sb.y.SetLine(std::max(1, StdFont().GetCy()));
    sb.x.Set(sb.x.Get(), pageCx, cx);
}

void TreeCtrl::SyncCtrls() {
    SyncLines();
    ++sync_count;
    Size sz = GetSize();
    // Marks by id the controls placed in this pass. The loop at the end hides the others, whose
    // lines were scrolled out of view or lie under a closed item.
    std::vector<char> visible(items.size(), 0);
    int first = std::max(0, LineAtY(0));
    for (int i = first; i < int(lines.size()) && lines[i].y - sb.y.Get() < sz.cy; ++i) {
        const Line& l = lines[i];
        Item& m = items[l.id];
        if (!m.ctrl) continue;
        visible[l.id] = 1;
        int x = ItemX(l.level) + (levelcx >= mark_open.GetSize().cx ? 0 : 0) + m.img.GetSize().cx;
        Size cs = m.ctrl->GetStdSize();
        int cx = m.cx ? m.cx : cs.cx;
        m.ctrl->SetRect(x, l.y - sb.y.Get(), cx, ItemCy(m));
        m.ctrl->Show();
    }
    for (size_t id = 0; id < items.size(); ++id)
        if (!items[id].free && items[id].ctrl && !visible[id] && items[id].ctrl->IsShown()) items[id].ctrl->Hide();
}

void TreeCtrl::Layout() {
    SyncScroll();
    SyncCtrls();
}

void TreeCtrl::SyncTree() {
    // Cleared before the layout, so a change made during it can post another one.
    sync_pending = false;
    Layout();
}

// --- painting ---

void TreeCtrl::Paint(Draw& w) {
    // A paint may come before the posted callback; syncing here keeps it from drawing old
    // positions.
    if (sync_pending) SyncTree();
    Size sz = GetSize();
    if (!nobg) w.DrawRect(Rect(sz), SColorPaper());
    Rect clip = w.GetClip();
    int first = std::max(0, LineAtY(std::max(0, clip.top)));
    Color hl = HasFocus() ? SColorHighlight() : SColorFace();
    Size ms = mark_open.GetSize();
    for (int i = first; i < int(lines.size()); ++i) {
        const Line& l = lines[i];
        int y = l.y - sb.y.Get();
        if (y >= clip.bottom) break;
        const Item& m = items[l.id];
        int cy = ItemCy(m);
        int x = ItemX(l.level);
        Size is = ItemSize(m);
        bool marked = (l.id == cursor && !nocursor) || m.sel;
        if (marked) w.DrawRect(wholeline ? Rect(0, y, sz.cx, y + cy) : RectC(x, y, is.cx, cy), hl);
        bool has_mark = levelcx >= ms.cx && (m.canopen || !m.children.empty());
        // Centres the mark in its column: a 9 pixel mark in a 16 pixel level starts 3 pixels in.
        if (has_mark) w.DrawImage(x - levelcx + (levelcx - ms.cx) / 2, y + (cy - ms.cy) / 2, m.open ? mark_open : mark_closed);
        if (!nobranch && levelcx > 0 && l.level > 0 && !has_mark)
            w.DrawRect(x - levelcx / 2, y + cy / 2, levelcx / 2 - 1, 1, SColorShadow());
        if (!m.img.IsEmpty()) w.DrawImage(x, y + (cy - m.img.GetSize().cy) / 2, m.img);
        if (!m.ctrl && !m.value.IsVoid()) {
            String t = m.value.ToString();
            Size ts = GetTextSize(t, StdFont());
            w.DrawText(x + m.img.GetSize().cx + 2, y + (cy - ts.cy) / 2, t, StdFont(),
                       marked && HasFocus() ? SColorHighlightText() : SColorText());
        }
        if (l.id == cursor && HasFocus() && !nocursor)
            DrawFocus(w, wholeline ? Rect(0, y, sz.cx, y + cy) : RectC(x, y, is.cx, cy), SColorText());
    }
}

// --- cursor and selection ---

void TreeCtrl::SetCursor(int id) {
    if (id >= 0 && !IsValid(id)) return;
    if (id == cursor) return;
    cursor = id;
    if (id >= 0) {
        // A line under a closed parent does not exist, so the parents are opened before its line
        // is looked up for scrolling.
        for (int p = GetParent(id); p >= 0; p = GetParent(p))
            if (!IsOpen(p)) Open(p);
        ScrollIntoLine(GetLineAtItem(id));
    }
    Refresh();
    Ref self(this);
    WhenCursor();
    if (self) WhenSel();
}

// The cursor item counts as selected even without its own flag, and GetSelectCount follows this.
bool TreeCtrl::IsSel(int id) const { return IsValid(id) && (items[id].sel || id == cursor); }

void TreeCtrl::SelectOne(int id, bool sel) {
    if (!IsValid(id) || items[id].sel == sel) return;
    items[id].sel = sel;
    Refresh();
    WhenSel();
}

void TreeCtrl::ClearSelection() {
    for (Item& m : items) m.sel = false;
    Refresh();
}

int TreeCtrl::GetSelectCount() const {
    int n = 0;
    for (size_t i = 0; i < items.size(); ++i)
        if (!items[i].free && IsSel(int(i))) ++n;
    return n;
}

void TreeCtrl::Toggle(int id) {
    if (IsValid(id) && (items[id].canopen || !items[id].children.empty())) Open(id, !IsOpen(id));
}

void TreeCtrl::DoClick(int id, Point p, dword keyflags) {
    if (id < 0) return;
    int line = GetLineAtItem(id);
    int x = ItemX(lines[line].level);
    // A click in the mark's column never moves the cursor, even on an item without a mark, where
    // Toggle does nothing.
    if (levelcx >= mark_open.GetSize().cx && p.x >= x - levelcx && p.x < x) {
        Toggle(id);
        return;
    }
    if (multiselect && (keyflags & K_CTRL)) {
        SelectOne(id, !items[id].sel);
        return;
    }
    // A plain click drops the flags of all items, which leaves the cursor item as the whole
    // selection.
    if (multiselect) ClearSelection();
    SetCursor(id);
    WhenLeftClick();
}

void TreeCtrl::LeftDown(Point p, dword keyflags) {
    if (IsWantFocus()) SetFocus();
    DoClick(GetItemAtPoint(p), p, keyflags);
}

void TreeCtrl::LeftDouble(Point p, dword keyflags) {
    int id = GetItemAtPoint(p);
    if (id < 0) return;
    if (id != cursor) SetCursor(id);
    WhenLeftDouble();
}

void TreeCtrl::RightDown(Point p, dword) {
    int id = GetItemAtPoint(p);
    if (popupex && id >= 0) SetCursor(id);
    // Called over empty space too, with -1 as the id.
    WhenBar(id);
}

void TreeCtrl::MouseMove(Point p, dword) {
    if (mousemovecursor) {
        int id = GetItemAtPoint(p);
        if (id >= 0) SetCursor(id);
    }
}

void TreeCtrl::MouseWheel(Point, int zdelta, dword) {
    sb.y.Wheel(zdelta);
}

void TreeCtrl::ChildMouseEvent(Ctrl* child, int event, Point p, int zdelta, dword keyflags) {
    // A press on an item's control reaches the tree here, so the cursor follows to the item that
    // holds it.
    if (event == LEFTDOWN || event == RIGHTDOWN)
        for (size_t id = 0; id < items.size(); ++id)
            if (!items[id].free && items[id].ctrl == child) {
                SetCursor(int(id));
                break;
            }
    if (event == MOUSEWHEEL) sb.y.Wheel(zdelta);
    Ctrl::ChildMouseEvent(child, event, p, zdelta, keyflags);
}

void TreeCtrl::MoveCursorLine(int line) {
    int n = GetLineCount();
    // Without lines the clamp below would get an upper bound under its lower one, which is
    // undefined.
    if (!n) return;
    SetCursor(GetItemAtLine(std::clamp(line, 0, n - 1)));
}

bool TreeCtrl::Key(dword key, int) {
    int line = GetLineAtItem(cursor);
    // An estimate from the height of a text line, since items can differ in height: a 200 pixel
    // view and a 16 pixel font give 200 / 18 = 11 lines.
    int page = std::max(1, GetSize().cy / std::max(1, StdFont().GetCy() + 2));
    switch (key) {
    case K_UP: MoveCursorLine(line < 0 ? 0 : line - 1); return true;
    // Without a cursor the line is -1, so this goes to the first line.
    case K_DOWN: MoveCursorLine(line + 1); return true;
    case K_PAGEUP: MoveCursorLine(line - page); return true;
    case K_PAGEDOWN: MoveCursorLine(line + page); return true;
    case K_HOME: MoveCursorLine(0); return true;
    case K_END: MoveCursorLine(GetLineCount() - 1); return true;
    case K_LEFT:
        // The first press closes an open item and the next goes to its parent. A hidden root is
        // never made the cursor, and the root is not closed from here.
        if (IsOpen(cursor) && cursor > 0) Close(cursor);
        else if (GetParent(cursor) > 0 || (GetParent(cursor) == 0 && !noroot)) SetCursor(GetParent(cursor));
        return true;
    case K_RIGHT: if (cursor >= 0) Open(cursor); return true;
    case K_ENTER: if (cursor < 0) return false; WhenLeftDouble(); return true;
    case K_SPACE:
        if (multiselect && cursor >= 0) {
            SelectOne(cursor, !items[cursor].sel);
            return true;
        }
        break;
    }
    // With Accel a typed letter moves to the next line whose text starts with it.
    if (accel && !(key & (K_DELTA | K_CTRL | K_ALT | K_KEYUP)) && key > 32 && key < 128) {
        int n = GetLineCount();
        auto lower = [](int c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
        for (int k = 1; k <= n; ++k) {
            int id = GetItemAtLine((line + k) % n);
            String t = items[id].value.ToString();
            if (!t.IsEmpty() && lower((unsigned char)t[0]) == lower(int(key))) {
                SetCursor(id);
                return true;
            }
        }
    }
    return false;
}

}  // namespace kit

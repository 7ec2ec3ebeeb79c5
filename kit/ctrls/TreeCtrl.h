#pragma once
// A tree of items (image, value or an embedded control) in lines; only the lines in view are
// laid out and painted, so trees of thousands of items stay cheap.
#include <vector>
#include "kit/ctrls/ScrollBar.h"

namespace kit {

class TreeCtrl : public Ctrl {
public:
    TreeCtrl();
    ~TreeCtrl() override;

    void Paint(Draw& w) override;
    void Layout() override;
    void LeftDown(Point p, dword keyflags) override;
    void LeftDouble(Point p, dword keyflags) override;
    void RightDown(Point p, dword keyflags) override;
    void MouseMove(Point p, dword keyflags) override;
    void MouseWheel(Point p, int zdelta, dword keyflags) override;
    bool Key(dword key, int count) override;
    void GotFocus() override { Refresh(); }
    void LostFocus() override { Refresh(); }
    void ChildMouseEvent(Ctrl* child, int event, Point p, int zdelta, dword keyflags) override;

    using Ctrl::Add;
    using Ctrl::GetParent;
    using Ctrl::IsOpen;
    using Ctrl::Remove;

    // Lays out scroll bars and the controls of the lines in view now (otherwise done after
    // changes on the next loop pass, or when painting).
    void SyncTree();

    // --- items; 0 is the root ---
    int Add(int parent, const Image& img = Image(), const Value& value = Value(), bool canopen = false);
    int Add(int parent, const Image& img, Ctrl& ctrl, int cx = 0, bool canopen = false);
    int Insert(int parent, int i, const Image& img, const Value& value, bool canopen = false);
    int Insert(int parent, int i, const Image& img, Ctrl& ctrl, int cx = 0, bool canopen = false);
    void Remove(int id);
    void RemoveChildren(int id);
    void Clear();
    void SetRoot(const Image& img, const Value& value);
    void Set(int id, const Value& value);
    Value Get(int id) const;
    Ctrl* GetCtrl(int id) const;
    bool IsValid(int id) const;
    int GetParent(int id) const;
    int GetChildCount(int id) const;
    int GetChild(int id, int i) const;
    int GetChildIndex(int parent, int id) const;
    int GetLevel(int id) const;   // the root's children are level 0 without a root line
    void Open(int id, bool open = true);
    void Close(int id) { Open(id, false); }
    bool IsOpen(int id) const;
    void OpenDeep(int id, bool open = true);
    int GetItemCount() const;     // live items, the root included

    // --- lines (open items in order) ---
    int GetLineCount() const;
    int GetItemAtLine(int line) const;
    int GetLineAtItem(int id) const;       // -1 when not shown
    Rect GetLineRect(int line) const;      // view coordinates (scroll applied)
    int GetItemAtPoint(Point p) const;     // -1 for none
    void ScrollIntoLine(int line);
    void ScrollTo(int y) { sb.y.Set(y); }
    int GetScroll() const { return sb.y.Get(); }

    // --- cursor and selection ---
    void SetCursor(int id);
    int GetCursor() const { return cursor; }
    void KillCursor() { SetCursor(-1); }
    bool IsSel(int id) const;
    void SelectOne(int id, bool sel = true);
    void ClearSelection();
    int GetSelectCount() const;

    // --- options ---
    TreeCtrl& NoRoot(bool b = true) { noroot = b; Dirty(); return *this; }
    TreeCtrl& LevelCx(int cx) { levelcx = cx; Dirty(); return *this; }
    TreeCtrl& LeftMargin(int m) { leftmargin = m; Dirty(); return *this; }
    TreeCtrl& NoBranch(bool b = true) { nobranch = b; Refresh(); return *this; }
    TreeCtrl& NoFocus(bool b = true) { WantFocus(!b); return *this; }
    TreeCtrl& WholeLineSelection(bool b = true) { wholeline = b; Refresh(); return *this; }
    TreeCtrl& NoDnDInsert(bool b = true) { nodndinsert = b; return *this; }
    TreeCtrl& NoDnDAutoOpen(bool b = true) { nodndautoopen = b; return *this; }
    TreeCtrl& NoCursor(bool b = true) { nocursor = b; Refresh(); return *this; }
    TreeCtrl& MultiSelect(bool b = true) { multiselect = b; return *this; }
    TreeCtrl& NoBackground(bool b = true) { nobg = b; Transparent(b); Refresh(); return *this; }
    TreeCtrl& PopUpEx(bool b = true) { popupex = b; return *this; }
    TreeCtrl& NoPopUpEx() { return PopUpEx(false); }
    TreeCtrl& MouseMoveCursor(bool b = true) { mousemovecursor = b; return *this; }
    TreeCtrl& Accel(bool b = true) { accel = b; return *this; }
    // Expand and collapse marks (defaults drawn from the system colours).
    TreeCtrl& SetMarks(const Image& open, const Image& closed);

    ScrollBars& GetScrollBars() { return sb; }

    Callback1<int> WhenOpen, WhenClose;
    Callback WhenCursor, WhenSel, WhenLeftDouble, WhenLeftClick;
    // Right click (after moving the cursor there with PopUpEx): the caller opens its menu.
    Callback1<int> WhenBar;

    // Line painting for benchmarks: rows built and laid out in a pass.
    int GetSyncCount() const { return sync_count; }

private:
    struct Item {
        Image img;
        Value value;
        Ctrl* ctrl = nullptr;
        int cx = 0;
        int parent = -1;
        std::vector<int> children;
        bool canopen = false;
        bool open = false;
        bool sel = false;
        bool free = false;
    };
    struct Line {
        int id;
        int level;
        int y;
    };
    int NewItem(int parent, int i, const Image& img, const Value& v, Ctrl* ctrl, int cx, bool canopen);
    void FreeItem(int id);
    void Dirty();
    void SyncLines() const;
    void SyncCtrls();
    void SyncScroll();
    int ItemCy(const Item& m) const;
    Size ItemSize(const Item& m) const;
    int ItemX(int level) const;
    int LineAtY(int y) const;
    void Toggle(int id);
    void DoClick(int id, Point p, dword keyflags);
    void MoveCursorLine(int line);

    std::vector<Item> items;
    std::vector<int> freelist;
    mutable std::vector<Line> lines;
    mutable bool dirty = true;
    bool sync_pending = false;
    mutable int total_cy = 0;
    ScrollBars sb;
    Image mark_open, mark_closed;
    int cursor = -1;
    int levelcx = 16;
    int leftmargin = 2;
    int sync_count = 0;
    bool noroot = false, nobranch = false, wholeline = false, nodndinsert = false, nodndautoopen = false;
    bool nocursor = false, multiselect = false, nobg = false, popupex = true, mousemovecursor = false;
    bool accel = false;
};

}  // namespace kit

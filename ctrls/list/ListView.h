#pragma once
// A scrolling container of item controls laid out as full-width lines or as a grid of equal
// cells, with a current item that follows the focus, and keyboard and wheel navigation. Only
// the items in view are shown.
#include <unordered_map>
#include <vector>
#include "kit/core/Callback.h"
#include "kit/core/Ptr.h"
#include "kit/ctrl/Ctrl.h"
#include "kit/ctrls/ScrollBar.h"

namespace ctrls {

class ListView : public kit::Ctrl {
public:
    ListView();
    ~ListView() override;

    void MouseWheel(kit::Point p, int zdelta, kit::dword keyflags) override;
    bool Key(kit::dword key, int count) override;
    void ChildFrameMouseEvent(kit::Ctrl* child, int event, kit::Point p, int zdelta, kit::dword keyflags) override;
    void ChildGotFocus() override;
    void ChildLostFocus() override;
    void ChildRemoved(kit::Ctrl* child) override;
    void Layout() override;

    // Items: added as hidden children; pos -1 appends.
    void Insert(kit::Ctrl& item, int pos = -1);
    void Add(kit::Ctrl& item) { Insert(item); }
    void Move(kit::Ctrl& item, int pos);
    void Remove(kit::Ctrl& item);
    void Set(const std::vector<kit::Ctrl*>& items);
    void Clear();
    int GetCount() const { return int(items.size()); }
    kit::Ctrl* GetItem(int i) const { return items[size_t(i)]; }
    int Find(const kit::Ctrl* item) const;

    ListView& AutoMakeVisible(bool b = true) { auto_make_visible = b; return *this; }
    ListView& LineMode() { return CellSize(kit::Size(0, 0)); }
    ListView& EmptyEndPage(bool b = true);
    ListView& CellSize(kit::Size sz);
    ListView& CellSize(int cx, int cy) { return CellSize(kit::Size(cx, cy)); }
    ListView& CellSpace(int cx, int cy);
    ListView& CellSpace(kit::Size sz) { return CellSpace(sz.cx, sz.cy); }
    ListView& DeferredLayout(bool b = true) { deferred_layout = b; return *this; }
    bool IsCellSizeZero() const { return cell.cx == 0 && cell.cy == 0; }
    kit::Size GetCellSize() const { return cell; }
    kit::Size GetCellSpace() const { return space; }
    bool IsAutoMakeVisible() const { return auto_make_visible; }
    bool IsEmptyEndPage() const { return empty_end_page; }

    // Lays the items out again; with keep_current the current item stays where it was in view.
    void RefreshLayout(bool keep_current = false);

    void SetCurrent(kit::Ctrl* item);
    kit::Ctrl* GetCurrent() const { return current; }
    int GetColumns() const { return columns; }
    kit::Rect GetItemRect(int i) const;   // in content coordinates
    int GetScroll() const { return sb.Get(); }
    void ScrollTo(int y);
    void ScrollInto(kit::Ctrl* item);
    const kit::ScrollBar& GetScrollBar() const { return sb; }
    int GetFirstVisible() const { return first_visible; }
    int GetLastVisible() const { return last_visible; }

    kit::Callback WhenSel;

private:
    void MarkDirty(int from);
    void ItemsChanged(int from);
    void PlaceItems(int width);
    int ContentHeight(int view_cy) const;
    void ShowVisible();
    void RunLayout();
    void Focus(int index);
    int ItemOf(kit::Ctrl* c) const;
    void Reindex(int from);

    std::vector<kit::Ctrl*> items;
    std::unordered_map<const kit::Ctrl*, int> index;
    std::vector<int> item_x, item_y, item_cy;
    kit::Size cell;
    kit::Size space;
    kit::Size view;
    kit::Ptr<kit::Ctrl> current;
    int current_offset = 0;
    int columns = 1;
    int first_dirty = 0;
    int placed_width = -1;
    int first_visible = 0, last_visible = -1;
    std::vector<kit::Ptr<kit::Ctrl>> shown;
    bool empty_end_page = false;
    bool auto_make_visible = true;
    bool deferred_layout = false;
    bool in_layout = false;
    bool clearing = false;
    kit::dword deferred_since = 0;
    kit::ScrollBar sb;
};

}  // namespace ctrls

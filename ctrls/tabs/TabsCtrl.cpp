#include "ctrls/tabs/TabsCtrl.h"
#include <algorithm>
#include "kit/draw/ChPaint.h"
#include "kit/draw/SColor.h"

namespace ctrls {

namespace {

void InitTabsStyle(TabsCtrl::Style& s) {
    s.tab_sel_margin = kit::Rect(-12, 0, -12, 0);
    s.tab_margin = kit::Rect(-8, 0, -8, 0);
    s.tabs_margin = kit::Rect(36, 0, 36, 0);
    s.view_margin = kit::Rect(0, 0, 0, 0);
    s.tabs_bg = kit::SColorFace();
    s.view_bg = kit::SColorFace();
    s.normal = s.selected = s.prev = s.next = kit::Button::StyleNormal();
    s.prev_pos = kit::LogPos(kit::Ctrl::PosLeft(0, 16), kit::Ctrl::PosTop(0, 30));
    s.next_pos = kit::LogPos(kit::Ctrl::PosRight(0, 16), kit::Ctrl::PosTop(0, 30));
}

bool IsVert(const TabsCtrl::Style& s) { return s.dir == TabsCtrl::LEFT || s.dir == TabsCtrl::RIGHT; }

// A division truncating toward zero (as C++ does), named where it matters.
int TruncDiv(int a, int b) { return a / b; }

}  // namespace

const TabsCtrl::Style& TabsCtrl::StyleDefault() { return kit::ChStyleInstance<Style, InitTabsStyle>(); }

std::vector<int> TabsCtrl::DistributeWidths(const std::vector<int>& text, int strip, int min_margin, int max_size,
                                            int min_size) {
    int n = int(text.size());
    std::vector<int> width(size_t(n), 0);
    if (!n) return width;
    int sum = 0;
    for (int t : text) sum += t;
    // Ordered by width, each tab going before the first one at least as wide.
    std::vector<int> order;
    for (int i = 0; i < n; ++i) {
        auto at = std::find_if(order.begin(), order.end(), [&](int j) { return text[size_t(j)] >= text[size_t(i)]; });
        order.insert(at, i);
    }
    if (strip - sum - 2 * min_margin > 0) {
        for (int i = 0; i < n; ++i) width[size_t(i)] = text[size_t(i)] + (strip - sum) / n;
    } else {
        int rest = strip, left = n;
        for (int i : order) {
            int t = text[size_t(i)];
            int w = left * t > rest || sum <= 0 ? rest / left : int(int64_t(strip) * t / sum);
            width[size_t(i)] = w;
            rest -= w;
            --left;
        }
    }
    for (int& w : width) w = std::max(std::min(w, max_size), min_size);
    return width;
}

TabsCtrl::Geometry TabsCtrl::ComputeGeometry(const Style& s, kit::Size sz, int active, int offset,
                                             const std::vector<int>& text_widths) {
    Geometry g;
    int th = s.tabs_height;
    switch (s.dir) {
    case BOTTOM: g.tab_band = kit::Rect(0, sz.cy - th, sz.cx, sz.cy); g.view_band = kit::Rect(0, 0, sz.cx, sz.cy - th); break;
    case LEFT: g.tab_band = kit::Rect(0, 0, th, sz.cy); g.view_band = kit::Rect(th, 0, sz.cx, sz.cy); break;
    case RIGHT: g.tab_band = kit::Rect(sz.cx - th, 0, sz.cx, sz.cy); g.view_band = kit::Rect(0, 0, sz.cx - th, sz.cy); break;
    default: g.tab_band = kit::Rect(0, 0, sz.cx, th); g.view_band = kit::Rect(0, th, sz.cx, sz.cy); break;
    }
    g.tab_area = g.tab_band;
    g.tab_area.Deflate(s.tabs_margin);
    g.client = g.view_band;
    g.client.Deflate(s.view_margin);
    g.offset = offset;
    int count = int(text_widths.size());
    if (!count) return g;

    bool vert = IsVert(s);
    const kit::Rect& a = g.tab_area;
    g.strip = vert ? a.Height() : a.Width();
    // A pitch below one pixel would divide by zero below.
    g.pitch = std::max(std::min(std::max(g.strip / count, s.tab_min_size), s.tab_max_size), 1);
    int min_margin = vert ? std::min({s.tab_sel_margin.top, s.tab_sel_margin.bottom, s.tab_margin.top, s.tab_margin.bottom})
                          : std::min({s.tab_sel_margin.left, s.tab_sel_margin.right, s.tab_margin.left, s.tab_margin.right});
    bool widths = s.different_width && !vert;
    std::vector<int> width;
    if (widths) width = DistributeWidths(text_widths, g.strip, min_margin, s.tab_max_size, s.tab_min_size);

    g.free_space = g.strip - count * g.pitch;
    g.arrows = g.free_space < 0;
    int& off = g.offset;
    if (s.hide_outside_tab) {
        off = TruncDiv(off - g.pitch / 2, g.pitch) * g.pitch;
        while (off <= g.free_space - g.pitch) off += g.pitch;
    } else if (off < g.free_space) {
        off = g.free_space;
    }
    if (off > 0) off = 0;
    g.prev_enabled = off < 0;
    g.next_enabled = off > g.free_space;

    int dirsign = s.opposite_heading ? -1 : 1;
    int near = vert ? a.top : a.left, far = vert ? a.bottom : a.right;
    // The slot's start along the strip, before the scroll offset.
    int pos = s.opposite_heading ? far : near;
    for (int i = 0; i < count; ++i) {
        int len = widths ? width[size_t(i)] : g.pitch;
        int lo = s.opposite_heading ? pos - len : pos;
        lo += off * dirsign;
        kit::Rect slot = vert ? kit::Rect(a.left, lo, a.right, lo + len) : kit::Rect(lo, a.top, lo + len, a.bottom);
        kit::Rect r = slot;
        r.Deflate(i == active ? s.tab_sel_margin : s.tab_margin);
        if (s.hide_outside_tab && !a.Contains(slot)) {
            kit::Point c = slot.CenterPoint();
            r = kit::Rect(c.x, c.y, c.x, c.y);
        }
        g.tabs.push_back(r);
        pos += len * dirsign;
    }
    return g;
}

TabsCtrl::TabsCtrl() : style(&StyleDefault()) {
    Add(prev);
    Add(next);
    prev.NoWantFocus();
    next.NoWantFocus();
    prev.WhenRepeat = [this] { ScrollBy(pitch); };
    next.WhenRepeat = [this] { ScrollBy(-pitch); };
    SetStyle(style);
}

TabsCtrl::~TabsCtrl() = default;

const kit::Button::Style& TabsCtrl::GetTabStyle(bool selected) const { return selected ? style->selected : style->normal; }

void TabsCtrl::SetStyle(const Style* s) {
    style = s ? s : &StyleDefault();
    for (int i = 0; i < GetCount(); ++i) tabs[i].SetStyle(GetTabStyle(active == &tabs[i]));
    prev.SetStyle(style->prev);
    next.SetStyle(style->next);
    prev.SetPos(style->prev_pos);
    next.SetPos(style->next_pos);
    Relayout();
    Refresh();
}

std::vector<int> TabsCtrl::TextWidths() const {
    std::vector<int> w;
    for (int i = 0; i < GetCount(); ++i) {
        const Tab& t = tabs[i];
        kit::Font f = t.GetFont();
        w.push_back(kit::GetTextSize(t.GetLabel(), f).cx);
    }
    return w;
}

void TabsCtrl::LayoutTabs(std::vector<kit::LogPos>& tab_pos, kit::LogPos& client_pos) {
    kit::Size sz = GetSize();
    Geometry g = ComputeGeometry(*style, sz, GetActiveIndex(), offset, TextWidths());
    client_pos = kit::LogPos(PosSize(g.client.left, sz.cx - g.client.right), PosSize(g.client.top, sz.cy - g.client.bottom));
    strip = g.strip;
    pitch = g.pitch;
    offset = g.offset;
    for (size_t i = 0; i < g.tabs.size() && i < tab_pos.size(); ++i) {
        const kit::Rect& r = g.tabs[i];
        tab_pos[i] = kit::LogPos(PosLeft(r.left, r.Width()), PosTop(r.top, r.Height()));
    }
    prev.Show(g.arrows);
    next.Show(g.arrows);
    prev.Enable(g.prev_enabled);
    next.Enable(g.next_enabled);
}

void TabsCtrl::ScrollBy(int delta) {
    offset += delta;
    Relayout();
}

void TabsCtrl::ScrollToTab(int index) {
    Relayout();
    int p = index * pitch + offset;
    if (p < 0)
        offset = -index * pitch;
    else if (p + pitch >= strip)
        offset = strip - (index + 1) * pitch;   // snapped to whole tabs by the layout
    Relayout();
}

void TabsCtrl::Paint(kit::Draw& w) {
    Geometry g = ComputeGeometry(*style, GetSize(), -1, 0, {});
    kit::ChPaint(w, g.tab_band, style->tabs_bg);
    kit::ChPaint(w, g.view_band, style->view_bg);
}

}  // namespace ctrls

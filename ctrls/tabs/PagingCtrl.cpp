#include "ctrls/tabs/PagingCtrl.h"

namespace ctrls {

namespace {
void InitPagingStyle(PagingCtrl::Style& s) {
    s.tab_margin = kit::Rect(2, 2, 2, 2);
    s.view_margin = kit::Rect(2, 2, 2, 2);
    s.normal = s.selected = kit::Button::StyleNormal();
}
}  // namespace

const PagingCtrl::Style& PagingCtrl::StyleDefault() { return kit::ChStyleInstance<Style, InitPagingStyle>(); }

PagingCtrl::PagingCtrl() : style(&StyleDefault()) {}

const kit::Button::Style& PagingCtrl::GetTabStyle(bool selected) const {
    return selected ? style->selected : style->normal;
}

void PagingCtrl::SetStyle(const Style* s) {
    style = s ? s : &StyleDefault();
    for (int i = 0; i < GetCount(); ++i) tabs[i].SetStyle(GetTabStyle(active == &tabs[i]));
    Relayout();
}

void PagingCtrl::LayoutTabs(std::vector<kit::LogPos>& tab_pos, kit::LogPos& client_pos) {
    kit::Size sz = GetSize();
    int len = style->horz ? sz.cx : sz.cy;
    int n = GetCount(), act = std::max(GetActiveIndex(), 0), ts = style->tabsize;
    int head = std::min(n, act + 1) * ts;   // buttons 0 .. active from the near end
    int tail = std::max(n - act - 1, 0) * ts;
    auto slot = [&](int lo) {
        kit::Rect r = style->horz ? kit::Rect(lo, 0, lo + ts, sz.cy) : kit::Rect(0, lo, sz.cx, lo + ts);
        r.Deflate(style->tab_margin);
        return kit::LogPos(PosLeft(r.left, r.Width()), PosTop(r.top, r.Height()));
    };
    for (int i = 0; i < n && size_t(i) < tab_pos.size(); ++i)
        tab_pos[size_t(i)] = slot(i <= act ? i * ts : len - tail + (i - act - 1) * ts);
    kit::Rect c = style->horz ? kit::Rect(head, 0, len - tail, sz.cy) : kit::Rect(0, head, sz.cx, len - tail);
    c.Deflate(style->view_margin);
    client_pos = kit::LogPos(PosSize(c.left, sz.cx - c.right), PosSize(c.top, sz.cy - c.bottom));
}

}  // namespace ctrls

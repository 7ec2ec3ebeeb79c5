#include "ctrls/layout/Layout.h"
#include <algorithm>
#include "kit/ctrl/TopWindow.h"

namespace ctrls {

namespace {
int At(const SizeList& l, size_t i) { return i < l.size() ? l[i] : 0; }
}  // namespace

void BringToFront(kit::TopWindow& w) {
    if (!w.IsShown()) w.Show();
    if (w.IsMinimized()) {
        w.Overlap();
        return;
    }
    if (!w.IsForeground()) w.SetForeground();
}

void AdjustVertPos(kit::Ctrl* ctrl, int v) {
    if (!ctrl) return;
    kit::Logc y = ctrl->GetPos().y;
    switch (y.GetAlign()) {
    case kit::Ctrl::CENTER: y.SetA(v); break;
    case kit::Ctrl::TOP:
    case kit::Ctrl::BOTTOM: y.SetB(v); break;
    default: y = kit::Ctrl::PosTop(y.GetA(), v); break;
    }
    ctrl->SetPosY(y);
}

bool SetPosXIfChanged(kit::Ctrl* ctrl, kit::Logc pos) {
    if (!ctrl || ctrl->GetPos().x == pos) return false;
    ctrl->SetPosX(pos);
    return true;
}

bool SetPosYIfChanged(kit::Ctrl* ctrl, kit::Logc pos) {
    if (!ctrl || ctrl->GetPos().y == pos) return false;
    ctrl->SetPosY(pos);
    return true;
}

int LayoutLine(PosSetter set, const CtrlList& leading, const SizeList& leading_sizes, const CtrlList& trailing,
               const SizeList& trailing_sizes, kit::Ctrl* centre, int centre_min, int limit) {
    int p = At(leading_sizes, 0);
    for (size_t i = 0; i < leading.size(); ++i) {
        if (!leading[i]) continue;
        int s = At(leading_sizes, 2 * i + 1);
        set(leading[i], kit::Logc(kit::Ctrl::LEFT, p, s));
        p += s + At(leading_sizes, 2 * i + 2);
    }
    int q = At(trailing_sizes, 0);
    for (size_t i = 0; i < trailing.size(); ++i) {
        if (!trailing[i]) continue;
        int s = At(trailing_sizes, 2 * i + 1);
        set(trailing[i], kit::Logc(kit::Ctrl::RIGHT, q, s));
        q += s + At(trailing_sizes, 2 * i + 2);
    }
    if (centre) set(centre, kit::Logc(kit::Ctrl::SIZE, p, q));
    int total = p + q + (centre && centre_min >= 0 ? centre_min : 0);
    return limit < 0 ? total : std::min(total, limit);
}

int LayoutRow(const CtrlList& left, const SizeList& left_sizes, const CtrlList& right, const SizeList& right_sizes,
              kit::Ctrl* centre, int centre_min, int limit) {
    return LayoutLine(SetPosXIfChanged, left, left_sizes, right, right_sizes, centre, centre_min, limit);
}

int LayoutColumn(const CtrlList& top, const SizeList& top_sizes, const CtrlList& bottom, const SizeList& bottom_sizes,
                 kit::Ctrl* centre, int centre_min, int limit) {
    return LayoutLine(SetPosYIfChanged, top, top_sizes, bottom, bottom_sizes, centre, centre_min, limit);
}

void LayoutStrip(const Strip& s) {
    if (s.direction != Strip::RIGHTWARD && s.direction != Strip::LEFTWARD) return;
    bool leftward = s.direction == Strip::LEFTWARD;
    int x = s.origin.x;
    for (size_t i = 0; i < s.ctrls.size(); ++i) {
        kit::Ctrl* c = s.ctrls[i];
        if (!c) continue;
        size_t k = 2 * i;
        int h = c->GetRect().Height();
        int w;
        if (s.own_widths) {
            w = c->GetRect().Width();
        } else {
            if (k >= s.sizes.size()) return;
            w = s.sizes[k];
        }
        if (leftward) x -= w;
        c->SetPos(kit::Ctrl::PosLeft(x, w), kit::Ctrl::PosTop(s.origin.y - h, h));
        if (k + 1 >= s.sizes.size()) return;
        int g = s.sizes[k + 1];
        x = leftward ? x - g : x + w + g;
    }
}

}  // namespace ctrls

#include "ctrls/balloon/BalloonCtrl.h"
#include <algorithm>
#include <vector>
#include "kit/draw/ChPaint.h"
#include "kit/draw/ImageDraw.h"
#include "kit/draw/SColor.h"
#include "kit/draw/TextUtil.h"

namespace ctrls {

namespace {
std::vector<BalloonCtrl*>& OpenBalloons() {
    static std::vector<BalloonCtrl*> open;
    return open;
}

void InitDefault(BalloonCtrl::Style& s) {
    s.bg = kit::SColorPaper();
    s.text_color = kit::Color(0, 0, 128);
    s.font = kit::StdFont();
    s.margin = kit::Rect(4, 4, 4, 4);
}
}  // namespace

const BalloonCtrl::Style& BalloonCtrl::StyleDefault() { return kit::ChStyleInstance<Style, InitDefault>(); }

BalloonCtrl::BalloonCtrl() : style(&StyleDefault()) {}

BalloonCtrl::~BalloonCtrl() { Watch(false); }

void BalloonCtrl::Watch(bool on) {
    auto& open = OpenBalloons();
    auto it = std::find(open.begin(), open.end(), this);
    if (on && it == open.end()) open.push_back(this);
    if (!on && it != open.end()) open.erase(it);
    if (open.empty()) kit::Ctrl::DeinstallMouseHook(DismissOnPress);
    else kit::Ctrl::InstallMouseHook(DismissOnPress);
}

bool BalloonCtrl::DismissOnPress(kit::Ctrl* ctrl, bool, int event, kit::Point, int, kit::dword) {
    int action = event & kit::Ctrl::ACTION;
    if (action != kit::Ctrl::DOWN && action != kit::Ctrl::DOUBLE) return false;
    kit::Ctrl* top = ctrl ? ctrl->GetTopCtrl() : nullptr;
    for (BalloonCtrl* b : std::vector<BalloonCtrl*>(OpenBalloons()))
        if (b != top) b->PostCallback([b] { if (b->IsOpen()) b->Close(); });
    return false;
}

BalloonCtrl& BalloonCtrl::SetStyle(const Style* s) {
    style = s ? s : &StyleDefault();
    Refresh();
    return *this;
}

kit::Size BalloonCtrl::GetMinSize() const {
    kit::Size t = kit::GetTLTextSize(text, style->font);
    const kit::Rect& m = style->margin;
    return kit::Size(t.cx + m.left + m.right, t.cy + m.top + m.bottom);
}

void BalloonCtrl::Paint(kit::Draw& w) {
    kit::Size sz = GetSize();
    const kit::Rect& m = style->margin;
    kit::ChPaint(w, kit::Rect(sz), style->bg);
    kit::DrawTLText(w, m.left, m.top, sz.cx - m.right, text, style->font, style->text_color);
}

kit::Point BalloonCtrl::Place(const kit::Rect& a, kit::Point p, kit::Size s) {
    int x = p.x + s.cx > a.right ? a.right - s.cx : p.x;
    int y = p.y + s.cy > a.bottom ? a.bottom - s.cy : p.y;
    return kit::Point(std::max(x, a.left), std::max(y, a.top));
}

// Painted straight into a transparent picture: what the background leaves untouched stays
// transparent, opaque paint gets alpha 255.
kit::Image BalloonCtrl::RenderLayered() const {
    kit::ImageDraw iw(GetSize());
    const_cast<BalloonCtrl*>(this)->Paint(iw);
    return iw;
}

void BalloonCtrl::PopUp(kit::Ctrl* owner, int x, int y) {
    kit::Size s = GetMinSize();
    kit::Point at = Place(kit::GetWorkArea(), kit::Point(x, y), s);
    SetRect(at.x, at.y, s.cx, s.cy);
    kit::Ctrl* owner_window = owner ? owner->GetTopCtrl() : kit::Ctrl::GetActiveCtrl();
    PopUpLayered(owner_window);
    Watch(true);
    SetFocus();
    UpdateLayered(RenderLayered());
}

void BalloonCtrl::Close() {
    Watch(false);
    kit::Ctrl::Close();
}

void BalloonCtrl::LostFocus() {
    if (IsOpen()) Close();
}

// Another window took the input: the focus is gone even when no control of ours took it.
void BalloonCtrl::HostActivated(bool active) {
    kit::Ctrl::HostActivated(active);
    if (!active && IsOpen()) PostCallback([this] { if (IsOpen()) Close(); });
}

}  // namespace ctrls

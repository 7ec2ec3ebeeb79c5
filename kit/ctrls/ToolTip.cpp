#include "kit/ctrls/ToolTip.h"
#include <memory>
#include "kit/core/TimeCallback.h"
#include "kit/ctrls/Looks.h"
#include "kit/draw/ChPaint.h"
#include "kit/draw/SColor.h"
#include "kit/draw/TextUtil.h"

namespace kit {

namespace {
void InitToolTip(ToolTip::Style& s) {
    s.bg = SColorInfo();
    s.text_color = SColorInfoText();
    s.font = StdFont();
    s.margin = Rect(4, 2, 4, 2);
}

constexpr int kPollMs = 100;
constexpr int kMaxTipCx = 400;

struct TipState {
    const ToolTip::Style* style = nullptr;
    std::unique_ptr<ToolTip> open;
    Ctrl::Ref hovered;
    dword since = 0;
    bool installed = false;
    bool pressed = false;
};
TipState& Tips() {
    static auto* s = new TipState;
    return *s;
}
int poll_key;
bool AnyWindowOpen();
}  // namespace

const ToolTip::Style& ToolTip::StyleDefault() { return ChStyleInstance<Style, InitToolTip>(); }
void ToolTip::SetTipStyle(const Style& s) { Tips().style = &s; }
const ToolTip::Style& ToolTip::GetTipStyle() { return Tips().style ? *Tips().style : StyleDefault(); }

ToolTip::ToolTip() : style(&GetTipStyle()) {}

ToolTip& ToolTip::SetStyle(const Style& s) {
    if (style != &s) {
        style = &s;
        Refresh();
    }
    return *this;
}

Size ToolTip::GetSizeFor(int maxcx) const {
    const Rect& m = style->margin;
    Size t = GetTLTextSize(text, style->font, std::max(1, maxcx - m.left - m.right));
    return Size(t.cx + m.left + m.right, t.cy + m.top + m.bottom);
}

Size ToolTip::GetMinSize() const { return GetSizeFor(kMaxTipCx); }

void ToolTip::Paint(Draw& w) {
    Size sz = GetSize();
    const Rect& m = style->margin;
    ChPaint(w, Rect(sz), style->bg);
    DrawTLText(w, m.left, m.top, std::max(1, sz.cx - m.right - m.left), text, style->font, style->text_color);
}

void ToolTip::PopUpAt(Point p, Ctrl* owner) {
    Size sz = GetMinSize();
    Rect wa = GetWorkArea();
    int x = p.x, y = p.y + GetStdFontCy() + 4;
    if (!wa.IsEmpty()) {
        x = std::max(wa.left, std::min(x, wa.right - sz.cx));
        if (y + sz.cy > wa.bottom) y = p.y - sz.cy - 4;
    }
    SetRect(x, y, sz.cx, sz.cy);
    PopUp(owner, false, false, false, true);
}

ToolTip* ToolTip::GetOpen() { return Tips().open.get(); }

void ToolTip::CloseOpen() {
    auto& s = Tips();
    if (s.open) {
        s.open->Ctrl::Close();
        s.open.reset();
    }
}

void ToolTip::Poll() {
    auto& s = Tips();
    if (!AnyWindowOpen()) {
        CloseOpen();
        kit::KillTimeCallback(&poll_key);
        return;
    }
    Ctrl* c = Ctrl::GetMouseCtrl();
    while (c && c->GetTip().IsEmpty()) c = c->GetParent();
    // The buttons matter only over a control with a tip; asking costs a round trip to the display.
    bool down = c && (GetMouseLeft() || GetMouseRight());
    if (c != s.hovered.Get() || down || (c && !c->IsVisible())) {
        if (s.open) CloseOpen();
        s.hovered = c;
        s.since = msecs();
        s.pressed = down;   // a press keeps the tip away until the pointer moves to another control
    } else if (c && !s.pressed && !s.open && msecs(s.since) >= kDelayMs) {
        s.open = std::make_unique<ToolTip>();
        s.open->Set(c->GetTip());
        s.open->PopUpAt(GetMousePos(), c->GetTopCtrl());
    }
    // Nothing to show until another control comes under the pointer: the watch sleeps until the
    // kit says so.
    if (!s.open && (!c || s.pressed)) kit::KillTimeCallback(&poll_key);
}

namespace {
// The first look comes at once, so a tip's delay counts from the pointer's arrival.
void StartPolling() {
    if (ExistsTimeCallback(&poll_key)) return;
    SetTimeCallback(-kPollMs, [] { ToolTip::Poll(); }, &poll_key);
    PostCallback([] { ToolTip::Poll(); }, &poll_key);
}

// Whether a window other than the tip itself is open.
bool AnyWindowOpen() {
    for (Ctrl* c : Ctrl::GetTopCtrls())
        if (c != Tips().open.get() && c->IsOpen()) return true;
    return false;
}

// The tip goes and stays away while the pointer rests on its control: a click quicker than the
// watch's look at the buttons, or a window the control opened, ends it.
void KeepTipAway() {
    auto& s = Tips();
    ToolTip::CloseOpen();
    s.pressed = true;
}

bool TipStateHook(Ctrl* c, int reason) {
    if (reason == Ctrl::OPEN && !c->GetParent() && c != Tips().open.get()) {
        if (Tips().open) KeepTipAway();
        StartPolling();
    }
    return false;
}

bool TipMouseHook(Ctrl*, bool, int event, Point, int, dword) {
    int action = event & Ctrl::ACTION;
    if (action == Ctrl::DOWN || action == Ctrl::DOUBLE || action == Ctrl::TRIPLE) KeepTipAway();
    return false;
}
}  // namespace

// Every control's Tip shows through here. The pointer is watched only while a window is open
// and a control with a tip is under the pointer (or its tip shows): opening a window or the kit
// telling of another control under the pointer starts the watch, and it ends itself when
// nothing is left to show.
void InstallToolTips() {
    auto& s = Tips();
    if (s.installed) return;
    s.installed = true;
    Ctrl::InstallStateHook(&TipStateHook);
    Ctrl::InstallMouseHook(&TipMouseHook);
    Ctrl::SetMouseCtrlWatch([] {
        if (AnyWindowOpen()) StartPolling();
    });
    if (AnyWindowOpen()) StartPolling();
}

}  // namespace kit

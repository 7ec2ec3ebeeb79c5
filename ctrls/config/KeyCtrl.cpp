#include "ctrls/config/KeyCtrl.h"
#include "kit/ctrl/Keys.h"
#include "kit/ctrls/EditFieldFrame.h"
#include "kit/draw/ChPaint.h"
#include "kit/draw/Draw.h"
#include "kit/draw/SColor.h"

namespace ctrls {

namespace {

void InitKeyCtrlStyle(KeyCtrl::Style& s) {
    s.enabled_textcolor = kit::SColorText();
    s.focused_textcolor = kit::SColorLight();
    s.disabled_textcolor = kit::SColorPaper();
    s.enabled_bg = kit::SColorPaper();
    s.focused_bg = kit::SColorHighlight();
    s.disabled_bg = kit::SColorPaper();
}

bool IsModifierAlone(kit::dword k) {
    int vk = int(k & 0xFFFF);
    return (k & kit::K_DELTA) && (vk == 0x10 || vk == 0x11 || vk == 0x12);
}

}  // namespace

const KeyCtrl::Style& KeyCtrl::StyleDefault() { return kit::ChStyleInstance<Style, InitKeyCtrlStyle>(); }

KeyCtrl::KeyCtrl() : style(&StyleDefault()) {
    SetFrame(kit::EditFieldFrame());
    WantFocus();
}

void KeyCtrl::SetStyle(const Style* s) {
    style = s ? s : &StyleDefault();
    Refresh();
}

void KeyCtrl::SetData(const kit::Value& v) {
    key = v.IsNullInstance() ? 0 : v.To<int>();
    Refresh();
}

void KeyCtrl::LeftDown(kit::Point, kit::dword) { SetFocus(); }

void KeyCtrl::GotFocus() {
    Refresh();
    WhenGotFocus();
}

void KeyCtrl::LostFocus() {
    Refresh();
    WhenLostFocus();
}

bool KeyCtrl::Key(kit::dword k, int) {
    // Enter arrives as the key and then as its character; neither is taken, nor Escape, so the
    // dialog still answers them.
    if (k == kit::K_ENTER || k == (kit::K_DELTA | 0x0D) || k == kit::K_ESCAPE) return false;
    if ((k & kit::K_KEYUP) || k < kit::K_DELTA || IsModifierAlone(k)) return true;
    key = k == kit::K_BACK || k == kit::K_DELETE ? 0 : int(k);
    UpdateRefresh();
    return true;
}

void KeyCtrl::UpdateRefresh() {
    Action();
    Refresh();
}

void KeyCtrl::Paint(kit::Draw& w) {
    kit::Rect r(GetSize());
    kit::Color ink;
    if (!IsShowEnabled()) {
        kit::ChPaint(w, r, style->disabled_bg);
        ink = style->disabled_textcolor;
    } else if (HasFocus()) {
        kit::ChPaint(w, r, style->focused_bg);
        ink = style->focused_textcolor;
    } else {
        kit::ChPaint(w, r, style->enabled_bg);
        ink = style->enabled_textcolor;
    }
    KeyDisplay::Instance().Paint(w, r, key, ink, kit::Null, 0);
}

const KeyDisplay& KeyDisplay::Instance() {
    static const KeyDisplay* display = new KeyDisplay;  // made once, thread-safely; never freed
    return *display;
}

void KeyDisplay::Paint(kit::Draw& w, const kit::Rect& r, const kit::Value& q, kit::Color ink, kit::Color,
                       std::uint32_t) const {
    kit::String text = kit::GetKeyDesc(kit::dword(q.IsNullInstance() ? 0 : q.To<int>()));
    kit::Font font = kit::StdFont();
    w.DrawText(r.left + 2, r.top + (r.Height() - font.GetCy()) / 2, text, font, ink);
}

}  // namespace ctrls

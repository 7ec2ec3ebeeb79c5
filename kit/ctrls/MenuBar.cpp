#include "kit/ctrls/MenuBar.h"
#include "kit/ctrls/MenuPopUp.h"
#include "kit/ctrl/TopWindow.h"
#include "kit/ctrls/Looks.h"
#include "kit/draw/ChPaint.h"
#include "kit/draw/Draw.h"
#include "kit/draw/SColor.h"
#include "kit/draw/TextUtil.h"

namespace kit {

namespace {
void InitMenuBar(MenuBar::Style& s) {
    s.item = SColorHighlight();
    s.topitem[0] = Value();
    s.topitem[1] = SColorLight();
    s.topitem[2] = SColorHighlight();
    s.topbar = SColorFace();
    s.itemtext = SColorHighlightText();
    s.topitemtext[0] = s.topitemtext[1] = SColorMenuText();
    s.topitemtext[2] = SColorHighlightText();
    s.breaksep = SeparatorCtrl::StyleDefault();
    s.look = SColorFace();
    s.arealook = Value();
    s.popupframe = BorderLook(SColorShadow());
    s.popupbody = SColorMenu();
    s.popupiconbar = Value();
    s.separator = SeparatorCtrl::StyleDefault();
    for (SeparatorCtrl::Style* sep : {&s.breaksep, &s.separator}) {
        sep->status = sep->registered = 0;
        sep->standard = nullptr;
    }
    s.maxiconsize = Size(16, 16);
    s.leftgap = 24;
    s.textgap = 6;
    s.lsepm = s.rsepm = 2;
    s.pullshift = Point(0, -2);
}
}  // namespace

const MenuBar::Style& MenuBar::StyleDefault() { return ChStyleInstance<Style, InitMenuBar>(); }

MenuPopUp* MenuBar::GetOpenMenu() { return MenuPopUp::GetOpen(); }

MenuBar::MenuBar() : style(&StyleDefault()) { NoWantFocus(); }
MenuBar::~MenuBar() = default;

// Also for the record the bar has: a skin refills records in place, and the bar's separators
// and item places follow the record's margins and separator style.
MenuBar& MenuBar::SetStyle(const Style& s) {
    style = &s;
    SyncLayout();
    Refresh();
    return *this;
}

void MenuBar::Set(CallbackN<Bar&> proc) {
    ClearItems();
    proc(*this);
    hot = open = -1;
    Refresh();
}

Size MenuBar::GetStdSize() const {
    int cx = 0;
    for (int i = 0; i < GetItemCount(); ++i) cx += GetTopItemRect(i).Width();
    return Size(cx, GetStdFontCy() + 2 * style->textgap / 2 + 4);
}

Rect MenuBar::GetTopItemRect(int i) const {
    int x = 0;
    for (int j = 0; j < GetItemCount(); ++j) {
        const Item& m = items[j];
        int cx = m.separator ? style->textgap : GetTextSize(m.text, StdFont()).cx + 2 * style->textgap;
        if (j == i) return Rect(x, 0, x + cx, GetSize().cy);
        x += cx;
    }
    return Rect();
}

int MenuBar::TopItemAt(Point p) const {
    for (int i = 0; i < GetItemCount(); ++i)
        if (!items[i].separator && GetTopItemRect(i).Contains(p)) return i;
    return -1;
}

int MenuBar::GetTopItemState(int i) const { return i == open ? 2 : i == hot ? 1 : 0; }

void MenuBar::Paint(Draw& w) {
    Size sz = GetSize();
    ChPaint(w, Rect(sz), style->arealook);
    ChPaint(w, Rect(sz), style->look);
    ChPaint(w, Rect(sz), style->topbar);
    Font f = StdFont();
    for (int i = 0; i < GetItemCount(); ++i) {
        const Item& m = items[i];
        Rect r = GetTopItemRect(i);
        if (m.separator) {
            SeparatorCtrl::PaintLines(w, r.Deflated(0, style->lsepm, 0, style->rsepm), style->separator);
            continue;
        }
        int st = GetTopItemState(i);
        ChPaint(w, r, style->topitem[st]);
        Color ink = m.enabled ? style->topitemtext[st] : SColorDisabled();
        DrawSmartText(w, r.left + style->textgap, r.top + (r.Height() - f.GetCy()) / 2, INT_MAX, m.text, f, ink,
                      m.accesskey);
    }
}

void MenuBar::MouseMove(Point p, dword) {
    int h = TopItemAt(p);
    if (h != hot) {
        hot = h;
        Refresh();
    }
}

void MenuBar::MouseLeave() {
    hot = -1;
    Refresh();
}

void MenuBar::LeftDown(Point p, dword) {
    int i = TopItemAt(p);
    if (i >= 0) OpenTopItem(i);
}

bool MenuBar::HotKey(dword key) {
    for (int i = 0; i < GetItemCount(); ++i)
        if (items[i].accesskey && key == (K_ALT | K_DELTA | dword(items[i].accesskey)) && items[i].enabled) {
            OpenTopItem(i);
            return true;
        }
    return Ctrl::HotKey(key);
}

void MenuBar::OpenTopItem(int i) {
    if (i < 0 || i >= GetItemCount() || !items[i].enabled || items[i].separator) return;
    if (!items[i].IsSubMenu()) {
        Callback a = items[i].action;
        a();
        return;
    }
    open = i;
    Refresh();
    Ref self(this);
    Rect r = GetTopItemRect(i);
    Rect sr = GetScreenView();
    MenuPopUp menu(*style);
    items[i].submenu(menu);
    Callback chosen = menu.Run(this, Point(sr.left + r.left, sr.top + r.bottom));
    if (!self) return;
    open = -1;
    Refresh();
    chosen();
}

bool MenuBar::Execute(Ctrl* owner, CallbackN<Bar&> proc, Point p, const Style* style) {
    MenuPopUp menu(style ? *style : StyleDefault());
    proc(menu);
    if (!menu.GetItemCount()) return false;
    Callback chosen = menu.Run(owner, p);
    bool any = menu.has_choice;
    chosen();
    return any;
}

}  // namespace kit

#include "kit/ctrls/MenuBar.h"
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

MenuPopUp* open_menu = nullptr;   // the innermost open pop-up
}  // namespace

const MenuBar::Style& MenuBar::StyleDefault() { return ChStyleInstance<Style, InitMenuBar>(); }

MenuPopUp* MenuBar::GetOpenMenu() { return open_menu; }

// ---------------- MenuPopUp ----------------

MenuPopUp::MenuPopUp(const MenuBar::Style& style, MenuPopUp* parent_menu) : style(style), parent_menu(parent_menu) {
    WantFocus();
}

MenuPopUp::~MenuPopUp() {
    sub.reset();
    if (open_menu == this) open_menu = parent_menu;
    if (IsOpen()) Close();
}

int MenuPopUp::ItemCy(const Item& m) const {
    if (m.separator) return std::max(4, GetStdFontCy() / 2);
    int icon = std::min(m.img.GetSize().cy, style.maxiconsize.cy);
    return std::max(GetStdFontCy() + 6, icon + 4);
}

Size MenuPopUp::GetStdSize() const {
    Rect fm = ChMargins(style.popupframe);
    int text = 0, keys = 0, cy = 0;
    bool subs = false;
    for (const Item& m : items) {
        cy += ItemCy(m);
        if (m.separator) continue;
        text = std::max(text, GetTextSize(m.text, StdFont()).cx);
        if (m.key) keys = std::max(keys, GetTextSize(GetKeyDesc(m.key), StdFont()).cx + style.textgap);
        subs |= m.IsSubMenu();
    }
    int cx = style.leftgap + style.textgap + text + keys + style.textgap + (subs ? GetStdFontCy() : 0);
    return Size(cx + fm.left + fm.right, cy + fm.top + fm.bottom);
}

Rect MenuPopUp::GetItemRect(int i) const {
    Rect fm = ChMargins(style.popupframe);
    Size sz = GetSize();
    int y = fm.top;
    for (int j = 0; j < i && j < int(items.size()); ++j) y += ItemCy(items[j]);
    if (i < 0 || i >= int(items.size())) return Rect();
    return Rect(fm.left, y, sz.cx - fm.right, y + ItemCy(items[i]));
}

int MenuPopUp::GetItemAt(Point p) const {
    for (int i = 0; i < int(items.size()); ++i)
        if (!items[i].separator && GetItemRect(i).Contains(p)) return i;
    return -1;
}

void MenuPopUp::Paint(Draw& w) {
    Size sz = GetSize();
    Rect fm = ChMargins(style.popupframe);
    ChPaint(w, Rect(sz), style.popupframe);
    Rect body = Rect(sz).Deflated(fm.left, fm.top, fm.right, fm.bottom);
    ChPaint(w, body, style.popupbody);
    ChPaint(w, RectC(body.left, body.top, style.leftgap, body.Height()), style.popupiconbar);
    Font f = StdFont();
    for (int i = 0; i < int(items.size()); ++i) {
        const Item& m = items[i];
        Rect r = GetItemRect(i);
        if (m.separator) {
            SeparatorCtrl::PaintLines(w, Rect(r.left + style.leftgap + style.lsepm, r.top, r.right - style.rsepm, r.bottom),
                                      style.separator);
            continue;
        }
        bool hot_item = i == hot && m.enabled;
        if (hot_item) ChPaint(w, r, style.item);
        Color ink = !m.enabled ? SColorDisabled() : hot_item ? style.itemtext : SColorMenuText();
        Size isz = m.img.GetSize();
        if (!m.img.IsEmpty()) {
            Size show(std::min(isz.cx, style.maxiconsize.cx), std::min(isz.cy, style.maxiconsize.cy));
            w.DrawImage(r.left + (style.leftgap - show.cx) / 2, r.top + (r.Height() - show.cy) / 2, show.cx, show.cy, m.img);
        } else if (m.checked) {
            int n = GetStdFontCy() / 2;
            Rect c = RectC(r.left + (style.leftgap - n) / 2, r.top + (r.Height() - n) / 2, n, n);
            if (m.radio) w.DrawEllipse(c, ink);
            else w.DrawRect(c, ink);
        }
        int ty = r.top + (r.Height() - f.GetCy()) / 2;
        DrawSmartText(w, r.left + style.leftgap + style.textgap, ty, INT_MAX, m.text, f, ink, m.accesskey);
        if (m.key) {
            String k = GetKeyDesc(m.key);
            w.DrawText(r.right - style.textgap - GetTextSize(k, f).cx, ty, k, f, ink);
        }
        if (m.IsSubMenu()) {   // a small triangle pointing right
            int h = f.GetCy() / 3, x = r.right - style.textgap - h, cy = r.top + r.Height() / 2;
            for (int d = 0; d < h; ++d) w.DrawRect(x + d, cy - (h - d), 1, 2 * (h - d), ink);
        }
    }
}

void MenuPopUp::SetHot(int i) {
    if (i == hot) return;
    hot = i;
    Refresh();
    if (sub && sub_item != i) CloseSub();
    if (i >= 0 && items[i].IsSubMenu() && items[i].enabled) OpenSub(i);
}

void MenuPopUp::OpenSub(int i) {
    CloseSub();
    sub = std::make_unique<MenuPopUp>(style, this);
    items[i].submenu(*sub);
    sub_item = i;
    Rect r = GetItemRect(i);
    Rect sr = GetScreenView();
    Size ssz = sub->GetStdSize();
    sub->SetRect(RectC(sr.left + r.right + style.pullshift.x, sr.top + r.top + style.pullshift.y, ssz.cx, ssz.cy));
    sub->PopUp(this, true, false, false, true);
    open_menu = sub.get();
}

void MenuPopUp::CloseSub() {
    if (!sub) return;
    sub->CloseSub();
    sub.reset();
    sub_item = -1;
    open_menu = this;
}

MenuPopUp* MenuPopUp::Root() {
    MenuPopUp* m = this;
    while (m->parent_menu) m = m->parent_menu;
    return m;
}

void MenuPopUp::Choose(int i) {
    if (i < 0 || i >= int(items.size()) || items[i].separator || !items[i].enabled) return;
    if (items[i].IsSubMenu()) {
        SetHot(i);
        if (!sub) OpenSub(i);
        return;
    }
    MenuPopUp* root = Root();
    root->chosen = items[i].action;
    root->has_choice = true;
    root->Dismiss();
}

void MenuPopUp::Dismiss() {
    MenuPopUp* root = Root();
    if (root != this) {
        root->Dismiss();
        return;
    }
    CloseSub();
    done = true;
    if (IsOpen()) Close();
}

void MenuPopUp::LeftDown(Point p, dword) { SetHot(GetItemAt(p)); }

void MenuPopUp::LeftUp(Point p, dword) {
    int i = GetItemAt(p);
    if (i >= 0) Choose(i);
}

void MenuPopUp::MouseMove(Point p, dword) {
    int i = GetItemAt(p);
    if (i >= 0) SetHot(i);
}

bool MenuPopUp::Key(dword key, int) {
    if (sub) return sub->Key(key, 1);
    int n = int(items.size());
    auto step = [&](int d) {
        for (int k = 1; k <= n; ++k) {
            int i = ((hot < 0 ? (d > 0 ? -1 : n) : hot) + d * k + 2 * n) % n;
            if (!items[i].separator && items[i].enabled) {
                hot = i;
                Refresh();
                return;
            }
        }
    };
    switch (key) {
    case K_DOWN: step(1); return true;
    case K_UP: step(-1); return true;
    case K_ENTER: case K_RIGHT:
        if (hot >= 0 && (key == K_ENTER || items[hot].IsSubMenu())) Choose(hot);
        return true;
    case K_ESCAPE: case K_LEFT:
        if (parent_menu) parent_menu->CloseSub();
        else if (key == K_ESCAPE) Dismiss();
        return true;
    }
    int ch = int(key & ~K_ALT);
    if (ch < 0x10000 && !(key & K_DELTA)) ch = ch >= 'a' && ch <= 'z' ? ch - 32 : ch;
    else ch = GetVirtualKey(key);
    for (int i = 0; i < n; ++i)
        if (items[i].accesskey && items[i].accesskey == ch) {
            Choose(i);
            return true;
        }
    return false;
}

void MenuPopUp::HostActivated(bool active) {
    Ctrl::HostActivated(active);
    if (!active && !parent_menu && !done) Dismiss();
}

Callback MenuPopUp::Run(Ctrl* owner, Point p) {
    Size sz = GetStdSize();
    Rect wa = GetWorkArea();
    if (!wa.IsEmpty()) {
        p.x = std::max(wa.left, std::min(p.x, wa.right - sz.cx));
        p.y = std::max(wa.top, std::min(p.y, wa.bottom - sz.cy));
    }
    SetRect(RectC(p.x, p.y, sz.cx, sz.cy));
    MenuPopUp* outer = open_menu;
    open_menu = this;
    PopUp(owner, true, true, false, true);
    SetFocus();
    Ref self(this);
    if (!done) EventLoop(this);
    if (!self) return Callback();
    open_menu = outer;
    CloseSub();
    if (IsOpen()) Close();
    return has_choice ? chosen : Callback();
}

// ---------------- MenuBar ----------------

MenuBar::MenuBar() : style(&StyleDefault()) { NoWantFocus(); }
MenuBar::~MenuBar() = default;

MenuBar& MenuBar::SetStyle(const Style& s) {
    if (style != &s) {
        style = &s;
        Refresh();
    }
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
            SeparatorCtrl::PaintLines(w, r, style->breaksep);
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

#include "kit/ctrls/MenuPopUp.h"
#include "kit/host/HostWindow.h"
#include "kit/ctrl/TopWindow.h"
#include "kit/ctrls/Looks.h"
#include "kit/draw/ChPaint.h"
#include "kit/draw/Draw.h"
#include "kit/draw/SColor.h"
#include "kit/draw/TextUtil.h"

namespace kit {

namespace {
MenuPopUp* open_menu = nullptr;  // the innermost open pop-up
}  // namespace

MenuPopUp* MenuPopUp::GetOpen() { return open_menu; }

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
    // Another window may take the focus as the menu opens (a tray embedding its icon does on
    // the click that opened it); a menu holding the desktop's input closes on a press instead.
    if (!active && !parent_menu && !done && !input_grabbed) Dismiss();
}

bool MenuPopUp::DismissOnPressOutside(Ctrl*, bool, int event, Point screen_p, int, dword) {
    int action = event & ACTION;
    if (action != DOWN && action != DOUBLE && action != TRIPLE) return false;
    if (!open_menu) return false;
    for (MenuPopUp* m = open_menu; m; m = m->parent_menu)
        if (m->GetScreenRect().Contains(screen_p)) return false;
    open_menu->Dismiss();
    return true;
}

void MenuPopUp::GrabInput(bool grab) {
    HostWindow* h = GetHostWindow();
    input_grabbed = grab && h && h->GrabInput(true);
    if (!grab && h) h->GrabInput(false);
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
    GrabInput(true);
    InstallMouseHook(&DismissOnPressOutside);
    Ref self(this);
    if (!done) EventLoop(this);
    if (!self) return Callback();
    GrabInput(false);
    open_menu = outer;
    if (outer)
        outer->Root()->GrabInput(true);
    else
        DeinstallMouseHook(&DismissOnPressOutside);
    CloseSub();
    if (IsOpen()) Close();
    return has_choice ? chosen : Callback();
}

}  // namespace kit

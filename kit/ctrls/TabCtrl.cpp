/*
 * Draws a strip of tabs above a body and shows the chosen tab's page in that body. The pages are
 * held by pointer and not owned; sel, hot and scroll are positions in the tabs vector. Layout
 * compares the summed tab widths with the control's width to decide on the scroll buttons, then
 * has SyncPages place the pages. GetTabRect serves both painting and hit testing. Mouse, keys and
 * SetData all choose through Set, which calls WhenSet and then Action.
 */
#include "kit/ctrls/TabCtrl.h"
#include "kit/draw/ChPaint.h"
#include "kit/draw/SColor.h"
#include "kit/draw/TextUtil.h"
#include "kit/ctrls/Looks.h"

namespace kit {

namespace {
void InitTabCtrl(TabCtrl::Style& s) {
    s.tabheight = GetStdFontCy() + 8;
    s.margin = 2;
    s.extendleft = 0;
    s.sel = Rect(2, 2, 2, 0);
    s.edge = Rect(1, 1, 1, 1);
    for (int i = 0; i < 4; ++i) {
        // The chosen state takes the paper colour, the same as the body below, so the chosen tab
        // and the body look like one surface.
        Color c = i == 2 ? SColorPaper() : i == 1 ? SColorLight() : SColorFace();
        s.normal[i] = s.first[i] = s.last[i] = s.both[i] = c;
        s.text_color[i] = i == 3 ? SColorDisabled() : SColorText();
    }
    s.body = SColorPaper();
    s.font = StdFont();
    for (Button::Style* b : {&s.left, &s.right}) {
        *b = Button::StyleScroll();
        // The copy brings along the bookkeeping of the registered scroll style, whose standard
        // points at that record. It is cleared so that this embedded copy does not pass for the
        // registered one.
        b->status = b->registered = 0;
        b->standard = nullptr;
    }
    s.left_image = Image();
    s.right_image = Image();
}
}  // namespace

const TabCtrl::Style& TabCtrl::StyleDefault() { return ChStyleInstance<Style, InitTabCtrl>(); }

TabCtrl::TabCtrl() : style(&StyleDefault()) {
    WantFocus();
    // The qualifier is needed because the Add functions of this class hide the base one and would
    // create tabs.
    Ctrl::Add(bleft);
    Ctrl::Add(bright);
    // The scroll buttons take no focus, so a click on them does not move the arrow keys away from
    // the tabs.
    bleft.NoWantFocus();
    bright.NoWantFocus();
    bleft.WhenPush = [this] { Scroll(-1); };
    bright.WhenPush = [this] { Scroll(1); };
}

TabCtrl& TabCtrl::SetStyle(const Style& s) {
    if (style != &s) {
        style = &s;
        Layout();
        Refresh();
    }
    return *this;
}

int TabCtrl::Add(const String& text) {
    tabs.push_back({text, nullptr, true});
    // The first tab becomes the chosen one without a call to WhenSet or Action.
    if (sel < 0) sel = 0;
    Layout();
    Refresh();
    return GetCount() - 1;
}

int TabCtrl::Add(Ctrl& page, const String& text) {
    int i = Add(text);
    tabs[i].page = &page;
    Ctrl::Add(page);
    // Add(text) has already synchronised once, but the page was not yet attached then, so it has
    // to be placed and shown or hidden now.
    SyncPages();
    return i;
}

void TabCtrl::Remove(int i) {
    if (i < 0 || i >= GetCount()) return;
    // The page is only detached from the control; it is not deleted.
    if (tabs[i].page) tabs[i].page->Remove();
    tabs.erase(tabs.begin() + i);
    // Removing the last remaining tab gives 0 - 1, so sel returns to -1, meaning no choice.
    if (sel >= GetCount()) sel = GetCount() - 1;
    scroll = std::clamp(scroll, 0, std::max(0, GetCount() - 1));
    SyncPages();
    Layout();
    Refresh();
}

void TabCtrl::Reset() {
    while (GetCount()) Remove(GetCount() - 1);
}

void TabCtrl::Set(int i) {
    // Whether the tab is enabled is not tested here; LeftDown and Key do that before they call, so
    // code can choose a disabled tab.
    if (i < 0 || i >= GetCount() || i == sel) return;
    sel = i;
    SyncPages();
    Refresh();
    // WhenSet may destroy this control, so the reference is tested before Action is called on it.
    Ref self(this);
    WhenSet();
    if (self) Action();
}

void TabCtrl::EnableTab(int i, bool e) {
    if (i >= 0 && i < GetCount()) {
        tabs[i].enabled = e;
        Refresh();
    }
}

void TabCtrl::SyncPages() {
    Rect body = GetBodyRect();
    for (int i = 0; i < GetCount(); ++i)
        if (Ctrl* p = tabs[i].page) {
            // Hidden pages are given the rectangle too, so a page already has its size when its
            // tab is chosen.
            p->SetRect(body);
            p->Show(i == sel);
        }
}

int TabCtrl::TabWidth(int i) const {
    // The margins come from normal[0] for each tab, so a tab keeps its width when its state
    // changes. With tabheight 20, the last term adds 13 pixels.
    Rect m = ChMargins(style->normal[0]);
    return GetTextSize(tabs[i].text, style->font).cx + m.left + m.right + 2 * style->margin + 2 * style->tabheight / 3;
}

Rect TabCtrl::GetBodyRect() const {
    Rect r(GetSize());
    r.top += style->tabheight;
    r.Deflate(style->edge);
    return r;
}

Rect TabCtrl::GetTabRect(int i) const {
    if (i < scroll || i >= GetCount()) return Rect();
    const Style& s = *style;
    int x = s.margin + s.extendleft;
    // Widths are added from the first shown tab, so tab number scroll starts at the left margin.
    for (int j = scroll; j < i; ++j) x += TabWidth(j);
    // The tab starts sel.top below the edge, which leaves room for the chosen one to grow upward:
    // with 2, it goes from y 2 to y 0.
    Rect r(x, s.sel.top, x + TabWidth(i), s.tabheight);
    if (i == sel) r.Inflate(s.sel);
    return r;
}

int TabCtrl::TabAt(Point p) const {
    // The chosen tab is asked first because it may overlap its neighbours, and it is painted on
    // top of them.
    if (sel >= 0 && GetTabRect(sel).Contains(p)) return sel;
    for (int i = scroll; i < GetCount(); ++i)
        if (GetTabRect(i).Contains(p)) return i;
    return -1;
}

int TabCtrl::GetTabState(int i) const {
    if (!IsShowEnabled() || !tabs[i].enabled) return 3;
    if (i == sel) return 2;
    return i == hot ? 1 : 0;
}

const Value& TabCtrl::TabLook(int i, int st) const {
    const Style& s = *style;
    bool first = i == 0, last = i == GetCount() - 1;
    return first && last ? s.both[st] : first ? s.first[st] : last ? s.last[st] : s.normal[st];
}

void TabCtrl::Layout() {
    const Style& s = *style;
    int total = s.margin + s.extendleft;
    for (int i = 0; i < GetCount(); ++i) total += TabWidth(i);
    Size sz = GetSize();
    // A single tab gets no scroll buttons, however wide it is.
    scroll_shown = total > sz.cx && GetCount() > 1;
    int bcx = s.tabheight;
    bleft.SetStyle(s.left).SetImage(s.left_image);
    bright.SetStyle(s.right).SetImage(s.right_image);
    bleft.SetRect(sz.cx - 2 * bcx, 0, bcx, s.tabheight).Show(scroll_shown);
    bright.SetRect(sz.cx - bcx, 0, bcx, s.tabheight).Show(scroll_shown);
    // Once all tabs fit, the offset goes back to 0; otherwise the first tabs would stay hidden
    // with no button to bring them back.
    if (!scroll_shown) scroll = 0;
    SyncPages();
}

void TabCtrl::Scroll(int d) {
    scroll = std::clamp(scroll + d, 0, std::max(0, GetCount() - 1));
    Refresh();
}

void TabCtrl::Paint(Draw& w) {
    const Style& s = *style;
    Size sz = GetSize();
    ChPaint(w, Rect(0, s.tabheight, sz.cx, sz.cy), s.body);
    auto paint_tab = [&](int i) {
        Rect r = GetTabRect(i);
        if (r.IsEmpty()) return;
        int st = GetTabState(i);
        ChPaint(w, r, TabLook(i, st));
        Size t = GetTextSize(tabs[i].text, s.font);
        w.DrawText(r.left + (r.Width() - t.cx) / 2, r.top + (r.Height() - t.cy) / 2, tabs[i].text, s.font,
                   s.text_color[st]);
        if (i == sel && HasFocus()) DrawFocus(w, r.Deflated(2), s.text_color[st]);
    };
    int right = scroll_shown ? sz.cx - 2 * s.tabheight : sz.cx;
    // The clip keeps the tabs from painting over the area of the scroll buttons.
    w.Clip(0, 0, right, sz.cy);
    for (int i = scroll; i < GetCount(); ++i)
        if (i != sel) paint_tab(i);
    // The chosen tab is painted last so that its grown edges cover the neighbours. As scroll is
    // never negative, the test also rules out a sel of -1.
    if (sel >= scroll) paint_tab(sel);
    w.End();
}

void TabCtrl::LeftDown(Point p, dword) {
    int i = TabAt(p);
    if (i < 0 || !tabs[i].enabled) return;
    if (IsWantFocus()) SetFocus();
    Set(i);
}

void TabCtrl::MouseMove(Point p, dword) {
    int h = TabAt(p);
    if (h != hot) {
        hot = h;
        Refresh();
    }
}

void TabCtrl::MouseLeave() {
    hot = -1;
    Refresh();
}

bool TabCtrl::Key(dword key, int) {
    int d = key == K_LEFT ? -1 : key == K_RIGHT ? 1 : 0;
    if (!d || !GetCount()) return false;
    // Disabled tabs are stepped over: with tab 1 disabled, Right goes from 0 to 2. If there is
    // none to go to, the choice stays and the key still counts as handled.
    for (int i = sel + d; i >= 0 && i < GetCount(); i += d)
        if (tabs[i].enabled) {
            Set(i);
            break;
        }
    return true;
}

}  // namespace kit

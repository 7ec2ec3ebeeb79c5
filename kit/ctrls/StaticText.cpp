#include "kit/ctrls/ToolTip.h"
#include "kit/ctrls/StaticText.h"
#include "kit/ctrls/Align.h"
#include "kit/draw/ChPaint.h"
#include "kit/draw/SColor.h"
#include "kit/draw/TextUtil.h"

namespace kit {

StaticText::StaticText() : font(StdFont()), align(ALIGN_LEFT), valign(ALIGN_CENTER) {
    InstallToolTips();
    Transparent();
    NoWantFocus();
    // A label lets the mouse through to whatever lies under it.
    IgnoreMouse();
}

StaticText& StaticText::SetText(const String& t) {
    if (text != t) {
        text = t;
        Refresh();
    }
    return *this;
}
StaticText& StaticText::SetFont(Font f) { font = f; Refresh(); return *this; }
StaticText& StaticText::SetInk(Color c) { ink = c; Refresh(); return *this; }
StaticText& StaticText::SetAlign(int a) { align = a; Refresh(); return *this; }
StaticText& StaticText::SetVAlign(int a) { valign = a; Refresh(); return *this; }
StaticText& StaticText::SetImage(const Image& i) { img = i; Refresh(); return *this; }

Color StaticText::TextInk() const {
    if (!IsShowEnabled()) return SColorDisabled();
    return IsNull(ink) ? SColorText() : ink;
}

Size StaticText::GetStdSize() const {
    Size t = GetSmartTextSize(text, font);
    Size i = img.GetSize();
    return Size(t.cx + i.cx + (i.cx && t.cx ? 4 : 0), std::max(t.cy, i.cy));
}

void StaticText::Paint(Draw& w) {
    Size sz = GetSize();
    Size isz = img.GetSize();
    int gap = isz.cx && !text.IsEmpty() ? 4 : 0;
    Size t = GetSmartTextSize(text, font, std::max(1, sz.cx - isz.cx - gap));
    int cx = isz.cx + gap + t.cx;
    int x = AlignOffset(align, sz.cx, cx);
    if (!img.IsEmpty()) w.DrawImage(x, AlignOffset(valign, sz.cy, isz.cy), img);
    DrawSmartText(w, x + isz.cx + gap, AlignOffset(valign, sz.cy, t.cy), std::max(1, sz.cx - isz.cx - gap), text, font,
                  TextInk(), accesskey);
}

Label& Label::SetLabel(const String& t) {
    SetText(ExtractAccessKey(t, accesskey));
    return *this;
}

bool Label::HotKey(dword key) {
    if (accesskey && key == (K_ALT | K_DELTA | dword(accesskey))) {
        for (Ctrl* c = GetNext(); c; c = c->GetNext())
            if (c->IsWantFocus() && c->IsEnabled() && c->IsVisible()) return c->SetFocus();
    }
    return false;
}

StaticRect::StaticRect() : bg(SColorFace()) { NoWantFocus(); }

StaticRect& StaticRect::Background(const Value& look) {
    bg = look;
    Refresh();
    return *this;
}

void StaticRect::Paint(Draw& w) { ChPaint(w, Rect(GetSize()), bg); }

ImageCtrl& ImageCtrl::SetImage(const Image& i) {
    img = i;
    Refresh();
    return *this;
}

void ImageCtrl::Paint(Draw& w) {
    Size sz = GetSize(), isz = img.GetSize();
    w.DrawImage((sz.cx - isz.cx) / 2, (sz.cy - isz.cy) / 2, img);
}

}  // namespace kit

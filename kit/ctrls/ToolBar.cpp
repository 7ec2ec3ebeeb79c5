/*
 * Builds a bar of buttons and separators from a callback, places them from left to right and
 * paints the background. Set lets the callback fill the item list, then creates one control per
 * item. buttons and seps keep equal length, with a null in one where the other has a control, so
 * position i is item i in both. Layout hands the style to the children before it asks for their
 * sizes, because those depend on it.
 */
#include "kit/ctrls/ToolBar.h"
#include "kit/ctrls/Align.h"
#include "kit/draw/ChPaint.h"
#include "kit/draw/Draw.h"
#include "kit/draw/SColor.h"
#include "kit/image/ImageBuffer.h"
#include "kit/image/RGBA.h"

namespace kit {

namespace {
void InitToolButton(ToolButton::Style& s) {
    for (int i = 0; i < 6; ++i) {
        if (i == 2 || i == 4) s.look[i] = SColorShadow();
        else if (i == 1 || i == 5) s.look[i] = SColorLight();
        else s.look[i] = Value();
        s.textcolor[i] = i == 3 ? SColorDisabled() : SColorText();
        s.light[i] = false;
        s.contrast[i] = 0;
        s.offset[i] = i == 2 ? Point(1, 1) : Point(0, 0);
    }
    s.font = StdFont();
}

void InitToolBar(ToolBar::Style& s) {
    s.buttonstyle = ToolButton::StyleDefault();
    // The copied record must not keep the registration marks of the default it came from, or its
    // standard would point at another record. The separators below get the same treatment.
    s.buttonstyle.status = s.buttonstyle.registered = 0;
    s.buttonstyle.standard = nullptr;
    s.buttonminsize = Size(16, 16);
    s.maxiconsize = Size(24, 24);
    s.buttonkind = 0;
    s.look = SColorFace();
    s.arealook = Value();
    s.breaksep = s.separator = SeparatorCtrl::StyleDefault();
    for (SeparatorCtrl::Style* sep : {&s.breaksep, &s.separator}) {
        sep->status = sep->registered = 0;
        sep->standard = nullptr;
    }
}

// Lightening and contrast of a tool image, per state.
Image Adjust(const Image& img, bool light, int contrast) {
    // With nothing to adjust, the image is returned without a pixel pass.
    if (!light && !contrast) return img;
    Size sz = img.GetSize();
    ImageBuffer ib(sz.cx, sz.cy);
    ib.SetHotSpot(img.GetHotSpot());
    // The channels are treated as premultiplied, so alpha is their upper limit and half of it the
    // pivot for contrast. With a = 255, v = 200 and contrast 20 the result is 127 + 73 * 120 / 100
    // = 214; light then moves it half of the way to 255, giving 234.
    auto f = [&](int v, int a) {
        if (contrast) v = std::clamp(a / 2 + (v - a / 2) * (100 + contrast) / 100, 0, a);
        if (light) v = v + (a - v) / 2;
        return std::uint8_t(v);
    };
    for (int y = 0; y < sz.cy; ++y)
        for (int x = 0; x < sz.cx; ++x) {
            RGBA p = img[y][x];
            ib[y][x] = RGBA{f(p.b, p.a), f(p.g, p.a), f(p.r, p.a), p.a};
        }
    return Image(ib);
}
}  // namespace

const ToolButton::Style& ToolButton::StyleDefault() { return ChStyleInstance<Style, InitToolButton>(); }
const ToolBar::Style& ToolBar::StyleDefault() { return ChStyleInstance<Style, InitToolBar>(); }

ToolButton::ToolButton() : style(&StyleDefault()) {
    NoWantFocus();
    Transparent();
}

ToolButton& ToolButton::SetStyle(const Style& s) {
    if (style != &s) {
        style = &s;
        Refresh();
    }
    return *this;
}

int ToolButton::ToolState() const {
    int v = GetVisualState();
    // A checked button is state 4, or 5 when hot. Pushed and disabled keep their own look, checked
    // or not.
    if (checked && v != 3 && v != 2) return v == 1 ? 5 : 4;
    return v;
}

Size ToolButton::GetStdSize() const {
    Size i = image.GetSize();
    // Each axis is limited by itself, so with a limit of 24 by 24 an image of 32 by 20 counts as
    // 24 by 20.
    i.cx = std::min(i.cx, maxicon.cx);
    i.cy = std::min(i.cy, maxicon.cy);
    Size t = showlabel && !label.IsEmpty() ? GetTextSize(label, style->font) : Size(0, 0);
    // The 6 pixels are the room around the content: a 16 by 16 icon without a label gives 22 by 22
    // before the minimum is applied.
    Size s(i.cx + t.cx + (t.cx ? 4 : 0) + 6, std::max(i.cy, t.cy) + 6);
    return Size(std::max(s.cx, minsize.cx), std::max(s.cy, minsize.cy));
}

void ToolButton::Paint(Draw& w) {
    const Style& s = *style;
    int st = ToolState();
    Size sz = GetSize();
    ChPaint(w, Rect(sz), s.look[st]);
    Size isz(std::min(image.GetSize().cx, maxicon.cx), std::min(image.GetSize().cy, maxicon.cy));
    Size t = showlabel && !label.IsEmpty() ? GetTextSize(label, s.font) : Size(0, 0);
    int cx = isz.cx + t.cx + (t.cx && isz.cx ? 4 : 0);
    // Icon and label are centred as one group and then shifted by the state's offset, so the
    // content moves when the button is pushed.
    Point o((sz.cx - cx) / 2 + s.offset[st].x, (sz.cy - isz.cy) / 2 + s.offset[st].y);
    if (!image.IsEmpty()) w.DrawImage(o.x, o.y, isz.cx, isz.cy, Adjust(image, s.light[st], s.contrast[st]));
    if (t.cx) w.DrawText(o.x + isz.cx + (isz.cx ? 4 : 0), (sz.cy - t.cy) / 2 + s.offset[st].y, label, s.font, s.textcolor[st]);
}

// ---------------- ToolBar ----------------

ToolBar::ToolBar() : style(&StyleDefault()) { NoWantFocus(); }
ToolBar::~ToolBar() = default;

ToolBar& ToolBar::SetStyle(const Style& s) {
    if (style != &s) {
        style = &s;
        Layout();
        Refresh();
    }
    return *this;
}

void ToolBar::ApplyStyle() {
    // The button style keeps its address when the record is refilled, so SetStyle then does
    // nothing; the icon limit and minimum size are handed over each time.
    for (auto& b : buttons)
        if (b) b->SetStyle(style->buttonstyle).MaxIconSize(style->maxiconsize).MinSize(style->buttonminsize);
    for (auto& sep : seps)
        if (sep) sep->SetStyle(style->separator);
}

void ToolBar::Set(CallbackN<Bar&> proc) {
    // The old controls are destroyed before the callback runs, so pointers from GetButton are not
    // valid after Set.
    buttons.clear();
    seps.clear();
    ClearItems();
    proc(*this);
    for (const Item& m : items) {
        if (m.separator) {
            // The empty entry keeps both vectors in step; the button branch does the same for
            // seps.
            buttons.emplace_back();
            seps.push_back(std::make_unique<SeparatorCtrl>());
            Ctrl::Add(*seps.back());
            continue;
        }
        seps.emplace_back();
        auto b = std::make_unique<ToolButton>();
        b->SetImage(m.img).ShowLabel(style->buttonkind != 0).Check(m.checked);
        b->SetLabel(m.text);
        // An item without a tip of its own shows its text, which is useful while labels are
        // hidden.
        b->Tip(m.tip.IsEmpty() ? m.text : m.tip);
        b->Enable(m.enabled);
        b->WhenPush = m.action;
        Ctrl::Add(*b);
        buttons.push_back(std::move(b));
    }
    Layout();
    Refresh();
}

// The result is null for an index out of range and also for a separator.
ToolButton* ToolBar::GetButton(int i) const { return i >= 0 && i < int(buttons.size()) ? buttons[i].get() : nullptr; }

Size ToolBar::GetStdSize() const {
    int cx = 0, cy = style->buttonminsize.cy;
    for (size_t i = 0; i < buttons.size(); ++i) {
        Size s = buttons[i] ? buttons[i]->GetStdSize() : Size(6, 0);
        cx += s.cx;
        cy = std::max(cy, s.cy);
    }
    // The extra 4 pixels leave 2 above and 2 below the tallest button.
    return Size(cx, cy + 4);
}

void ToolBar::Layout() {
    ApplyStyle();  // the record may have been refilled in place since the last layout
    Size sz = GetSize();
    // With two buttons 22 wide and a separator between them, the positions are 2, 24 and 30.
    int x = 2;
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i]) {
            Size s = buttons[i]->GetStdSize();
            buttons[i]->SetRect(x, (sz.cy - s.cy) / 2, s.cx, s.cy);
            x += s.cx;
        } else if (seps[i]) {
            // A bar lower than 4 pixels gives a separator of height 0, not a negative one.
            seps[i]->SetRect(x, 2, 6, std::max(0, sz.cy - 4));
            x += 6;
        }
    }
}

void ToolBar::Paint(Draw& w) {
    // The area look goes first, so look is painted over it.
    ChPaint(w, Rect(GetSize()), style->arealook);
    ChPaint(w, Rect(GetSize()), style->look);
}

}  // namespace kit

#include "kit/richtext/RichTextView.h"
#include "kit/draw/ChPaint.h"
#include "kit/draw/Draw.h"
#include "kit/draw/SColor.h"

namespace kit {

RichTextView::RichTextView() : zoom(GetRichTextStdScreenZoom()), bg(SColorPaper()) {
    AddFrame(sb);
    sb.AutoHide();
    sb.WhenScroll = [this] { Refresh(); };
}

// The bar leaves the frames while the view is whole: removing a frame lays the view out.
RichTextView::~RichTextView() { ClearFrames(); }

RichTextView& RichTextView::SetQTF(const String& q, Zoom z) {
    qtf = q;
    text.SetQtf(q);
    if (z.d) zoom = z;
    sb.Set(0);
    Layout();
    Refresh();
    return *this;
}

RichTextView& RichTextView::SetZoom(Zoom z) {
    zoom = z;
    Layout();
    Refresh();
    return *this;
}

RichTextView& RichTextView::NoSb(bool b) {
    nosb = b;
    if (b) sb.Set(0, 0, 0);
    Layout();
    return *this;
}

int RichTextView::TextWidth() const { return std::max(1, GetSize().cx - margins.left - margins.right); }

void RichTextView::Layout() {
    if (nosb) return;
    int view = GetSize().cy - margins.top - margins.bottom;
    sb.Set(sb.Get(), view, text.GetHeight(zoom, TextWidth()));
    sb.SetLine(std::max(1, 100 * zoom));
}

void RichTextView::Paint(Draw& w) {
    Size sz = GetSize();
    ChPaint(w, Rect(sz), bg);
    text.Paint(w, margins.left, margins.top - sb.Get(), TextWidth(), zoom, ink);
}

void RichTextView::LeftDown(Point p, dword) {
    String link = text.GetLinkAt(Point(p.x - margins.left, p.y - margins.top + sb.Get()), zoom, TextWidth());
    if (!link.IsEmpty()) WhenLink(link);
}

Image RichTextView::CursorImage(Point p, dword) {
    String link = text.GetLinkAt(Point(p.x - margins.left, p.y - margins.top + sb.Get()), zoom, TextWidth());
    return link.IsEmpty() ? Image::Arrow() : Image::Hand();
}

void RichTextView::MouseWheel(Point, int zdelta, dword) { sb.Wheel(zdelta); }

bool RichTextView::Key(dword key, int) { return sb.VertKey(key); }

RichTextCtrl::RichTextCtrl() {
    Background(Value());
    Transparent();
    NoWantFocus();
}

}  // namespace kit

// Painting the tree and collecting what must be painted again.
#include "kit/ctrl/Ctrl.h"
#include "kit/ctrl/CtrlFrame.h"
#include "kit/draw/Draw.h"
#include "kit/host/HostWindow.h"

namespace kit {

void Ctrl::CtrlPaint(Draw& w, const Rect& clip) {
    Rect whole(rect.GetSize());
    Rect c = clip & whole;
    if (!visible || c.IsEmpty()) return;
    w.Clip(c);  // each Clip and Offset opens a level that End closes
    Rect view = whole;
    for (auto& f : frames) {
        f.frame->FramePaint(w, view);
        view = f.view;
    }
    Rect vc = c & view;
    if (!vc.IsEmpty()) {
        w.Clip(vc);
        w.Offset(view.TopLeft());
        Paint(w);
        w.End();
        w.End();
    }
    PaintChildren(w, c, view);
    w.End();
}

void Ctrl::PaintChildren(Draw& w, const Rect& clip, const Rect& view) {
    Rect vc = clip & view;
    for (Ctrl* ch = first_child; ch; ch = ch->next) {
        if (!ch->visible) continue;
        Rect cr = ch->inframe ? ch->rect : ch->rect + view.TopLeft();
        Rect cc = (ch->inframe ? clip : vc) & cr;
        if (cc.IsEmpty()) continue;
        w.Offset(cr.TopLeft());
        ch->CtrlPaint(w, cc - cr.TopLeft());
        w.End();
    }
}

void Ctrl::DrawCtrl(Draw& w, int x, int y) {
    w.Offset(x, y);
    CtrlPaint(w, Rect(rect.GetSize()));
    w.End();
}

void Ctrl::RefreshTop(const Rect& r) {
    Ctrl* top = GetTopCtrl();
    if (!top->host || r.IsEmpty()) return;
    top->host->Invalidate(r & Rect(top->rect.GetSize()));
}

void Ctrl::Refresh() { RefreshFrame(Rect(rect.GetSize())); }

void Ctrl::Refresh(const Rect& r) {
    if (!visible) return;
    RefreshTop(r + GetView().TopLeft() + GetOffsetInTop());
}

void Ctrl::RefreshFrame() { RefreshFrame(Rect(rect.GetSize())); }

void Ctrl::RefreshFrame(const Rect& r) {
    if (!visible) return;
    RefreshTop(r + GetOffsetInTop());
}

void Ctrl::Sync() {
    Ctrl* top = GetTopCtrl();
    if (top->host) top->host->Sync();
}

void CtrlFrame::FramePaint(Draw&, const Rect&) {}
void CtrlFrame::FrameAdd(Ctrl&) {}
void CtrlFrame::FrameRemove() {}

namespace {
class NullFrameClass : public CtrlFrame {
    void FrameLayout(Rect&) override {}
    void FrameAddSize(Size&) override {}
};
}  // namespace

CtrlFrame& NullFrame() {
    static NullFrameClass f;
    return f;
}

void BorderFrame::FrameLayout(Rect& r) { r.Deflate(left, top, right, bottom); }

void BorderFrame::FrameAddSize(Size& sz) {
    sz.cx += left + right;
    sz.cy += top + bottom;
}

void BorderFrame::FramePaint(Draw& w, const Rect& r) {
    Color c = Color::FromRaw(color);
    w.DrawRect(r.left, r.top, r.Width(), top, c);
    w.DrawRect(r.left, r.bottom - bottom, r.Width(), bottom, c);
    w.DrawRect(r.left, r.top + top, left, r.Height() - top - bottom, c);
    w.DrawRect(r.right - right, r.top + top, right, r.Height() - top - bottom, c);
}

}  // namespace kit

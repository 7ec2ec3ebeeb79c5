#include "ctrls/urlimage/AsyncImageCtrl.h"
#include <algorithm>
#include "base/util/HtmlDecode.h"
#include "ctrls/image/ImageUtil.h"
#include "ctrls/urlimage/PicFrameImgs.h"
#include "kit/draw/ChPaint.h"
#include "kit/draw/Draw.h"
#include "kit/image/ImageOps.h"

namespace ctrls {

namespace {

kit::String WithScheme(const kit::String& text) {
    bool has = text.StartsWith("http://") || text.StartsWith("https://");
    std::string full = has ? std::string(text) : "http://" + std::string(text);
    return qvbase::HtmlDecode(full.data(), int(full.size()));
}

int ShortSide(kit::Size s) { return std::min(s.cx, s.cy); }

kit::Rect FrameMargins() { return kit::ChMargins(PicFrameImgs::Get(PicFrameImgs::PIC0)); }

}  // namespace

AsyncImageCtrl::AsyncImageCtrl() {
    Transparent();
    WhenClick = [this] { OnClick(); };
}

AsyncImageCtrl::~AsyncImageCtrl() { ReleaseEntry(); }

void AsyncImageCtrl::ReleaseEntry() {
    if (!entry) return;
    // Signals first: the entry may outlive this control in the cache.
    entry->SignalLoaded.disconnect(this);
    entry->SignalFailed.disconnect(this);
    entry->SignalCookie.disconnect(this);
    entry = qvbase::ImageRef();
}

void AsyncImageCtrl::SetUrl(const kit::String& text) {
    kit::String full = WithScheme(text);
    if (full == url) return;
    if (full.GetLength() <= 10) full.Clear();
    url = full;
    direct = kit::Image();
    ReleaseEntry();
    Relayout();
    StartLoading();
}

void AsyncImageCtrl::SetLinkUrl(const kit::String& text) { link_url = text.GetLength() <= 2 ? kit::String() : WithScheme(text); }

void AsyncImageCtrl::SetImage(const kit::Image& img) {
    direct = img;
    ReleaseEntry();
    Relayout();
}

void AsyncImageCtrl::SetImageSize(int cx, int cy) {
    if (display == kit::Size(cx, cy)) return;
    display = kit::Size(cx, cy);
    Relayout();
}

void AsyncImageCtrl::SetWaitImage(const kit::Image& img) {
    waiting = img;
    fallback = kit::Image();
}

void AsyncImageCtrl::SetFailImage(const kit::Image& img) {
    failure = img;
    fallback = kit::Image();
}

std::string AsyncImageCtrl::GetEntryKey() const { return entry ? entry->cookie : std::string(); }

kit::Image AsyncImageCtrl::GetImage() const { return entry ? entry->image : direct; }

void AsyncImageCtrl::StartLoading() {
    if (entry || url.IsEmpty()) return;
    entry = qvbase::CachedImageDownloader::Instance().Get(url);
    if (!entry) return;
    entry->SignalLoaded.connect(this, &AsyncImageCtrl::OnImageReady);
    entry->SignalFailed.connect(this, &AsyncImageCtrl::OnImageFailed);
    entry->SignalCookie.connect(this, &AsyncImageCtrl::IgnoreSignal);
    Relayout();
}

void AsyncImageCtrl::OnImageReady() {
    kit::Ptr<kit::Ctrl> self(this);
    Relayout();
    if (self) WhenLoaded();
}

void AsyncImageCtrl::OnImageFailed() {
    if (failure.IsEmpty()) return;
    fallback = failure;
    Relayout();
}

void AsyncImageCtrl::Relayout() {
    kit::Size pic = GetImage().GetSize();
    int W = display.cx, H = display.cy;
    kit::Size n;
    if (pic.cx <= 0 || pic.cy <= 0)
        n = W && H ? kit::Size(W, H) : W ? kit::Size(W, W) : H ? kit::Size(H, H) : kit::Size(1, 1);
    else
        n = W && H ? kit::Size(W, H) : W ? kit::Size(W, pic.cy * W / pic.cx) : H ? kit::Size(pic.cx * H / pic.cy, H) : pic;
    if (mode == TWO_STATE && pic.cx > 0 && pic.cy > 0) n.cy /= 2;
    if (mode > 0) {
        kit::Rect m = FrameMargins();
        n = kit::Size(n.cx + m.left + m.right, n.cy + m.top + m.bottom);
    }
    natural = n;
    Ref self(this);
    if (natural != GetSize()) WhenAction();  // the owner may delete the control
    if (self) Refresh();
}

kit::Size AsyncImageCtrl::GetStdSize() const {
    // Placing the control asks for its standard size again: answer that one plainly.
    if (natural != GetSize() && !sizing) {
        if (natural.cx == 0 || natural.cy == 0) return kit::Size(1, 1);
        kit::Rect r = GetRect();
        sizing = true;
        const_cast<AsyncImageCtrl*>(this)->SetRect(r.left, r.top, natural.cx, natural.cy);
        sizing = false;
    }
    return natural;
}

bool AsyncImageCtrl::HitsPicture(kit::Point p) const {
    kit::Rect r(GetSize());
    if (mode > 0) r.Deflate(FrameMargins());
    return r.Contains(p);
}

kit::Image AsyncImageCtrl::CursorImage(kit::Point p, kit::dword) {
    return !link_url.IsEmpty() && HitsPicture(p) ? kit::Image::Hand() : kit::Image::Arrow();
}

void AsyncImageCtrl::OnClick() {
    if (link_url.IsEmpty()) return;
    kit::Point p = kit::GetMousePos() - GetScreenView().TopLeft();
    if (HitsPicture(p)) WhenLink(link_url);
}

void AsyncImageCtrl::Paint(kit::Draw& w) {
    kit::Rect area(GetSize());
    if (area.IsEmpty()) return;
    StartLoading();
    kit::Image pic = GetImage();
    if (pic.IsEmpty()) pic = fallback;
    if (pic.IsEmpty()) pic = waiting;
    bool hover = HasMouseDeep();
    if (mode == PORTRAIT && pic.IsEmpty()) {
        pic = PicFrameImgs::Get(PicFrameImgs::WAITING2);
    } else if (mode == TWO_STATE && !pic.IsEmpty()) {
        kit::Size s = pic.GetSize();
        pic = kit::Crop(pic, 0, hover ? s.cy / 2 : 0, s.cx, s.cy / 2);
    } else if (mode > 0) {
        kit::ChPaint(w, area, PicFrameImgs::Get(hover ? PicFrameImgs::PIC1 : PicFrameImgs::PIC0));
        area.Deflate(FrameMargins());
    }
    if (pic.IsEmpty()) pic = PicFrameImgs::Get(PicFrameImgs::WAITING);
    if (area.IsEmpty() || pic.IsEmpty()) return;
    if (ShortSide(area.GetSize()) < 50 && ShortSide(pic.GetSize()) >= 50)
        pic = kit::Sharpen(kit::Rescale(pic, area.GetSize()), 300);
    if (ShortSide(area.GetSize()) > 74 && ShortSide(pic.GetSize()) > 74) pic = imgutil::MakeSquareThumbnail(pic, area.Width());
    if (mode == PORTRAIT) pic = imgutil::RoundCorners(pic);
    w.DrawImage(area, pic);
}

}  // namespace ctrls

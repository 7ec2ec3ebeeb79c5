#include "lobby/friends/usersel.h"

#include "base/util/HtmlDecode.h"
#include "ctrls/config/skin/ConfigSkin.h"
#include "ctrls/image/ImageUtil.h"
#include "ctrls/urlimage/PicFrameImgs.h"
#include "kit/draw/Draw.h"
#include "kit/shell/LaunchUrl.h"
#include "skin/binding/SkinBinding.h"

namespace lobby {
namespace {

kit::String Decoded(const std::string& text) { return qvbase::HtmlDecode(text.data(), int(text.size())); }

int Chars(const kit::String& text) { return kit::ToUtf16(text).GetLength(); }

}  // namespace

void RegisterPicframes() {
    static bool done = [] {
        kit::Register("Picframes", ctrls::PicFrameImgs::Get());
        return true;
    }();
    (void)done;
}

void usersel::OptionN::MouseEnter(kit::Point p, kit::dword keyflags) {
    hover = true;
    ctrls::Option::MouseEnter(p, keyflags);
}

void usersel::OptionN::MouseLeave() {
    hover = false;
    ctrls::Option::MouseLeave();
}

// The box turns over on the press itself (the kit's box would on the release).
void usersel::OptionN::LeftDown(kit::Point, kit::dword) {
    if (!hover) return;
    Set(Get() ? 0 : 1);
    WhenToggle();
}

usersel::usersel() {
    RegisterPicframes();
    skin::BindSkin<ctrls::Option>(check, "OptionEx");
    check.Set(1);
    check.WhenToggle = [] {};
    WhenClick = [this] { OpenLink(); };
}

usersel::~usersel() { ReleaseEntry(); }

void usersel::ReleaseEntry() {
    if (!cacheEntry) return;
    cacheEntry->SignalLoaded.disconnect(this);
    cacheEntry = qvbase::ImageRef();
}

void usersel::PlaceCheck() {
    if (GetSize().cx <= 0 || GetSize().cy <= 0) return;
    if (check.GetParent() != this) Add(check.RightPos(2, 16).BottomPos(2, 16));
    Refresh();
}

void usersel::Layout() { PlaceCheck(); }

void usersel::SetPicture(const kit::Image& img, const kit::String& id, const kit::String& nick) {
    picture = img;
    playerId = id;
    nickname = nick;
    ImageChanged();
    PlaceCheck();
}

void usersel::SetIds(const kit::String& id, const kit::String& nick) {
    playerId = id;
    nickname = nick;
    PlaceCheck();
}

void usersel::SetLink(const kit::String& url) {
    if (Chars(url) < 3) {
        link.Clear();
        return;
    }
    std::string full = url.StartsWith("http://") ? std::string(url) : "http://" + std::string(url);
    link = Decoded(full);
}

void usersel::SetImageUrl(const kit::String& url) {
    bool schemed = url.StartsWith("http://") || url.StartsWith("https://");
    kit::String full = Decoded(schemed ? std::string(url) : "http://" + std::string(url));
    if (full == imageUrl) return;
    if (Chars(full) <= 10) full.Clear();
    imageUrl = full;
    picture = kit::Image();
    ReleaseEntry();
    ImageChanged();
    StartDownload();
}

void usersel::StartDownload() {
    if (cacheEntry || imageUrl.IsEmpty()) return;
    cacheEntry = qvbase::CachedImageDownloader::Instance().Get(std::string(imageUrl));
    cacheEntry->SignalLoaded.connect(this, &usersel::ImageChanged);
    ImageChanged();
}

kit::Image usersel::GetShownImage() const {
    kit::Image img = cacheEntry ? cacheEntry->image : picture;
    if (img.IsEmpty()) img = ctrls::PicFrameImgs::Get(ctrls::PicFrameImgs::WAITING2);
    if (img.IsEmpty()) img = ctrls::PicFrameImgs::Get(ctrls::PicFrameImgs::WAITING);
    return img;
}

void usersel::ImageChanged() {
    kit::Image img = cacheEntry ? cacheEntry->image : picture;
    kit::Size box = boxSize, sz;
    if (img.IsEmpty()) {
        sz = box;
        if (sz.cx == 0 && sz.cy == 0) sz = kit::Size(1, 1);
        else if (sz.cx == 0) sz.cx = sz.cy;
        else if (sz.cy == 0) sz.cy = sz.cx;
    } else {
        kit::Size isz = img.GetSize();
        if (box.cx && box.cy) sz = box;
        else if (box.cx) sz = kit::Size(box.cx, isz.cx ? box.cx * isz.cy / isz.cx : box.cx);
        else if (box.cy) sz = kit::Size(isz.cy ? box.cy * isz.cx / isz.cy : box.cy, box.cy);
        else sz = isz;
    }
    shownSize = sz;
    Refresh();
}

void usersel::Paint(kit::Draw& w) {
    kit::Image img = GetShownImage();
    if (img.IsEmpty()) return;
    if (!(img == roundedFrom)) {
        roundedFrom = img;
        rounded = imgutil::RoundCorners(img);
    }
    kit::Size sz = GetSize();
    w.DrawImage(0, 0, sz.cx, sz.cy, rounded);
}

void usersel::MouseEnter(kit::Point p, kit::dword keyflags) {
    mouseInside = true;
    Refresh();
    ClickTrackingCtrl<kit::Ctrl>::MouseEnter(p, keyflags);
}

void usersel::MouseLeave() {
    mouseInside = false;
    Refresh();
    ClickTrackingCtrl<kit::Ctrl>::MouseLeave();
}

// Opens the page only when the pointer is over the tile at the release.
void usersel::OpenLink() {
    if (link.IsEmpty()) return;
    kit::Point p = kit::GetMousePos() - GetScreenRect().TopLeft();
    kit::Size sz = GetSize();
    if (p.x >= 0 && p.y >= 0 && p.x < sz.cx && p.y < sz.cy) kit::LaunchUrl(link);
}

}  // namespace lobby

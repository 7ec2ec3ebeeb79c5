#pragma once
// A picture that lives at a web address, taken from the shared image cache: a placeholder
// until the cache has it, then drawn framed, two-state, as a rounded portrait or plain, scaled
// to the control. Optionally the picture is a link.
#include <string>
#include "base/image/CachedImageDownloader.h"
#include "ctrls/text/ClickTrackingCtrl.h"
#include "kit/ctrl/Ctrl.h"
#include "sigslot/sigslot.h"

namespace ctrls {

class AsyncImageCtrl : public ClickTrackingCtrl<kit::Ctrl>, public sigslot::has_slots<> {
public:
    // Looks: greater than 0 framed, -1 two-state (upper half, lower half under the mouse),
    // -2 rounded portrait, any other value plain.
    enum { TWO_STATE = -1, PORTRAIT = -2 };

    AsyncImageCtrl();
    ~AsyncImageCtrl() override;

    void Paint(kit::Draw& w) override;
    void MouseEnter(kit::Point p, kit::dword keyflags) override { Refresh(); }
    void MouseLeave() override { Refresh(); }
    kit::Image CursorImage(kit::Point p, kit::dword keyflags) override;
    kit::Size GetStdSize() const override;

    // The picture shown: the cache entry's when one is held, else the one given directly.
    virtual kit::Image GetImage() const;
    // Recomputes the natural size; tells the owner (WhenAction) when it differs from the size.
    virtual void Relayout();

    // Without a scheme "http://" goes in front; character references are decoded; an
    // address of 10 characters or fewer counts as none.
    void SetUrl(const kit::String& url);
    void SetLinkUrl(const kit::String& url);
    void SetImage(const kit::Image& img);
    void SetImageSize(int cx, int cy);
    void SetWaitImage(const kit::Image& img);
    void SetFailImage(const kit::Image& img);
    // The "Set-Cookie" value of the picture's response (the captcha's key).
    std::string GetEntryKey() const;

    const kit::String& GetUrl() const { return url; }
    const kit::String& GetLinkUrl() const { return link_url; }
    kit::Size GetNaturalSize() const { return natural; }
    bool HoldsEntry() const { return static_cast<bool>(entry); }
    // Whether p (control coordinates) lies on the picture: inside the frame in the framed look.
    bool HitsPicture(kit::Point p) const;

    kit::Callback WhenLoaded;
    kit::CallbackN<const kit::String&> WhenLink;
    int mode = 5;

protected:
    void StartLoading();
    void OnImageReady();
    void OnImageFailed();
    void IgnoreSignal() {}
    void ReleaseEntry();
    void OnClick();

    kit::String url;
    kit::String link_url;
    kit::Image direct;
    kit::Image waiting;
    kit::Image fallback;
    kit::Image failure;
    qvbase::ImageRef entry;
    kit::Size display = kit::Size(30, 30);
    kit::Size natural = kit::Size(0, 0);

private:
    mutable bool sizing = false;
};

}  // namespace ctrls

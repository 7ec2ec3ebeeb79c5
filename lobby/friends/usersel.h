#pragma once
// One player's tile in the batch add-friend window: the player's head picture with rounded
// corners (a placeholder until it has one), a check box in its bottom-right corner saying
// whether the player is in the next batch, and a link to the player's page opened by a click.
#include <string>

#include "base/image/CachedImageDownloader.h"
#include "ctrls/config/Option.h"
#include "ctrls/text/ClickTrackingCtrl.h"
#include "kit/core/Callback.h"
#include "kit/ctrl/Ctrl.h"
#include "kit/image/Image.h"
#include "sigslot/sigslot.h"

namespace lobby {

class usersel : public ctrls::ClickTrackingCtrl<kit::Ctrl>, public sigslot::has_slots<sigslot::single_threaded> {
public:
    // The check box: a press toggles it only while the mouse is over it.
    class OptionN : public ctrls::Option {
    public:
        void MouseEnter(kit::Point p, kit::dword keyflags) override;
        void LeftDown(kit::Point p, kit::dword keyflags) override;
        void MouseLeave() override;

        bool hover = false;
        kit::Callback WhenToggle;
    };

    usersel();
    ~usersel() override;

    void Paint(kit::Draw& w) override;
    void MouseEnter(kit::Point p, kit::dword keyflags) override;
    void MouseLeave() override;
    void Layout() override;
    virtual void ImageChanged();

    void SetPicture(const kit::Image& img, const kit::String& playerId, const kit::String& nickname);
    void SetIds(const kit::String& playerId, const kit::String& nickname);
    void SetImageUrl(const kit::String& url);
    void SetLink(const kit::String& url);
    void OpenLink();

    bool IsSelected() const { return check.Get() != 0; }
    const kit::String& GetImageUrl() const { return imageUrl; }
    const kit::String& GetLink() const { return link; }
    kit::Size GetShownSize() const { return shownSize; }
    bool HoldsEntry() const { return static_cast<bool>(cacheEntry); }
    bool IsMouseInside() const { return mouseInside; }
    // The picture drawn: the downloaded one, the one given, else a placeholder.
    kit::Image GetShownImage() const;

    kit::Image picture;
    kit::Size boxSize = kit::Size(50, 50);
    kit::Size shownSize;
    kit::String playerId;
    kit::String nickname;
    OptionN check;

private:
    void StartDownload();
    void ReleaseEntry();
    void PlaceCheck();

    bool mouseInside = false;
    kit::String imageUrl;
    qvbase::ImageRef cacheEntry;
    kit::String link;
    kit::Image rounded;       // the rounded picture, made once per picture
    kit::Image roundedFrom;
};

// Registers the tile's placeholder pictures as the image list "Picframes" (once).
void RegisterPicframes();

}  // namespace lobby

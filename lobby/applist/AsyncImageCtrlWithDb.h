#pragma once
// A game icon: the cached picture of its address at once, then the downloaded one; a download
// whose pixels differ from the picture shown replaces the cached icon.
#include "ctrls/urlimage/AsyncImageCtrl.h"

namespace lobby {

class AsyncImageCtrlWithDb : public ctrls::AsyncImageCtrl {
public:
    AsyncImageCtrlWithDb();

    // An empty address shows nothing (the address is kept). Otherwise, normalised as the base
    // control does: the same address again changes nothing; a new one shows its cached icon
    // (or nothing) and starts its download.
    void SetUrl(const kit::String& url);
    // The downloaded picture once there is one, else the cached one.
    kit::Image GetImage() const override;

private:
    void OnDownloaded();
};

}  // namespace lobby

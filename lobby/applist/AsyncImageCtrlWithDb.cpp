#include "lobby/applist/AsyncImageCtrlWithDb.h"

#include "ctrls/urlimage/PicFrameImgs.h"
#include "lobby/applist/IconCache.h"

namespace lobby {

AsyncImageCtrlWithDb::AsyncImageCtrlWithDb() {
    // The placeholder is looked up by name ("PicFrameImgs:waiting") too: make sure the list is
    // registered whoever shows an icon first.
    static const bool registered = [] {
        ctrls::PicFrameImgs::Register();
        return true;
    }();
    (void)registered;
    WhenLoaded = [this] { OnDownloaded(); };
}

void AsyncImageCtrlWithDb::SetUrl(const kit::String& text) {
    if (text.IsEmpty()) {
        direct = kit::Image();
        ReleaseEntry();
        Relayout();
        return;
    }
    const kit::String before = url;
    AsyncImageCtrl::SetUrl(text);
    if (url == before || url.IsEmpty()) return;
    kit::Image cached;
    if (IconCache::Find(std::string(url), cached)) {
        direct = cached;
        Relayout();
    }
}

kit::Image AsyncImageCtrlWithDb::GetImage() const {
    if (entry && !entry->image.IsEmpty()) return entry->image;
    return direct;
}

void AsyncImageCtrlWithDb::OnDownloaded() {
    kit::Image downloaded = GetImage();
    if (downloaded.IsEmpty() || url.IsEmpty() || downloaded.IsSame(direct)) return;
    IconCache::Put(downloaded, std::string(url));
    direct = downloaded;
}

}  // namespace lobby

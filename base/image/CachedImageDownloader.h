#pragma once
#include <map>
#include <string>
#include "base/image/CacheManager.h"
#include "base/keeper/AsyncHttpRequest.h"
#include "kit/image/Image.h"
#include "sigslot/sigslot.h"

namespace qvbase {

// The cached image of one URL.
class ImageEntry {
public:
    sigslot::signal0<> SignalLoaded;  // image was set by a download
    sigslot::signal0<> SignalFailed;  // a download failed or gave no image
    sigslot::signal0<> SignalCookie;  // cookie was set
    kit::Image image;
    std::string cookie;               // the Set-Cookie value of the image's response
};

using ImageRef = CacheRef<ImageEntry>;

// The process's URL-keyed image cache (GUI thread only). Get hands out a counted entry and
// downloads its image when it has none; an entry nobody holds is dropped 1,000 ms later,
// cancelling a download that still runs.
class CachedImageDownloader : public CacheManagerDelayDelete<std::string, ImageEntry> {
public:
    static CachedImageDownloader& Instance();

    ImageRef Get(const std::string& url);
    void Request(const std::string& url);
    // Cancels every running download and forgets them; called once at exit, before the
    // network thread stops.
    void Clear();
    void OnEntryEvicted(const std::string& url);
    bool IsDownloading(const std::string& url) const { return running.count(url) > 0; }

    class ImageHttpRequest : public AsyncHttpRequest {
    public:
        explicit ImageHttpRequest(CachedImageDownloader* o) : owner(o) {}
        ~ImageHttpRequest() override;
        CachedImageDownloader* owner;

    protected:
        void OnComplete(int status, sys::StreamInterface* document, int error) override;
    };

    CachedImageDownloader();
    ~CachedImageDownloader() override;

private:
    void Forget(const std::string& url, ImageHttpRequest* request);
    std::map<std::string, ImageHttpRequest*> running;
};

}  // namespace qvbase

#pragma once
#include <map>
#include <string>
#include "base/image/CacheManager.h"
#include "base/image/PictureDecoder.h"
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
// downloads its image when it has none; the picture is decoded off the GUI thread within a
// pixel budget and kept at most kKeptPictureSide a side (DownloadedPicture.h). An entry nobody
// holds is dropped 1,000 ms later, cancelling a download or decoding that still runs.
class CachedImageDownloader : public CacheManagerDelayDelete<std::string, ImageEntry> {
public:
    static CachedImageDownloader& Instance();

    ImageRef Get(const std::string& url);
    void Request(const std::string& url);
    // Cancels every running download and forgets them; called once at exit, before the
    // network thread stops.
    void Clear();
    void OnEntryEvicted(const std::string& url);
    // Whether the URL's picture is still on its way: downloading or decoding.
    bool IsDownloading(const std::string& url) const { return running.count(url) > 0 || decoding.count(url) > 0; }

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
    void StartDecoding(const std::string& url, std::string bytes);
    void OnDecoded(const std::string& url, const kit::Image& image);
    std::map<std::string, ImageHttpRequest*> running;
    std::map<std::string, std::uint64_t> decoding;  // URL to its decoder ticket
    PictureDecoder decoder;
};

}  // namespace qvbase

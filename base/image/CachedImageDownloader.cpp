#include "base/image/CachedImageDownloader.h"
#include "base/image/DownloadedPicture.h"
#include "sys/log/Logging.h"
#include "base/monitor/Monitor.h"

namespace qvbase {

namespace {

const char kTimerName[] = "100210";
constexpr int kTimerLimitMs = 5000;

}  // namespace

CachedImageDownloader& CachedImageDownloader::Instance() {
    static CachedImageDownloader downloader;
    return downloader;
}

CachedImageDownloader::CachedImageDownloader() : CacheManagerDelayDelete(1000) {
    WhenEvicted = [this](const std::string& url) { OnEntryEvicted(url); };
}

CachedImageDownloader::~CachedImageDownloader() {
    Clear();
    Sweep();
    kit::KillTimeCallback(this);
}

ImageRef CachedImageDownloader::Get(const std::string& url) {
    Data* h = GetOrCreate(url);
    if (h->value->image.IsEmpty()) Request(url);
    Data* second = GetOrCreate(url);
    h->Release();
    return ImageRef::Adopt(second);
}

void CachedImageDownloader::Request(const std::string& url) {
    if (IsDownloading(url)) return;
    if (MonitorRegistry* registry = MonitorRegistry::Instance()) registry->StartTimer(url, kTimerName, kTimerLimitMs);
    auto* request = new ImageHttpRequest(this);
    running[url] = request;
    request->SetUrl(url);
    request->SetBodyLimit(kImageLimits.maxBodyBytes);
    request->SetTimeout(kImageTimeoutMs);
    request->responseDocument = new sys::MemoryStream;
    request->failRedirect = true;
    request->autoDelete = true;
    request->Start();
}

void CachedImageDownloader::Forget(const std::string& url, ImageHttpRequest* request) {
    auto it = running.find(url);
    if (it != running.end() && it->second == request) running.erase(it);
}

void CachedImageDownloader::OnEntryEvicted(const std::string& url) {
    if (auto d = decoding.find(url); d != decoding.end()) {
        decoder.Cancel(d->second);
        decoding.erase(d);
    }
    auto it = running.find(url);
    if (it == running.end()) return;
    ImageHttpRequest* request = it->second;
    running.erase(it);
    request->owner = nullptr;  // its release must not touch a newer download of the URL
    request->Cancel();
}

void CachedImageDownloader::Clear() {
    for (auto it = running.rbegin(); it != running.rend(); ++it) {
        it->second->owner = nullptr;
        it->second->Cancel();
    }
    running.clear();
    decoder.CancelAll();
    decoding.clear();
    WhenEvicted.Clear();
}

CachedImageDownloader::ImageHttpRequest::~ImageHttpRequest() {
    if (owner) owner->Forget(GetUrl(), this);
}

void CachedImageDownloader::ImageHttpRequest::OnComplete(int status, sys::StreamInterface* document, int error) {
    if (!owner) return;
    CachedImageDownloader* downloader = owner;
    owner = nullptr;
    const std::string url = GetUrl();
    downloader->Forget(url, this);
    ImageRef entry = ImageRef::Adopt(downloader->GetOrCreate(url));
    // A time-out or a capped body keeps the status it had: its part of a picture is no picture.
    if (status != 200 || error != 0) {
        entry->SignalFailed();
        LOG(LS_INFO) << "[Download Failed]" << url;
        return;
    }
    entry->cookie = GetCookie();
    entry->SignalCookie();
    auto* memory = dynamic_cast<sys::MemoryStream*>(document);
    if (!memory) return;
    if (MonitorRegistry* registry = MonitorRegistry::Instance()) registry->StopTimer(url);
    downloader->StartDecoding(url, memory->GetData());
}

void CachedImageDownloader::StartDecoding(const std::string& url, std::string bytes) {
    // Icons are told by the URL, as the server names them.
    const bool icon = url.find(".ico") != std::string::npos;
    decoding[url] = decoder.Start([bytes = std::move(bytes), icon] { return DecodeDownloadedPicture(bytes, icon); },
                                  [this, url](const kit::Image& image) { OnDecoded(url, image); });
}

void CachedImageDownloader::OnDecoded(const std::string& url, const kit::Image& image) {
    decoding.erase(url);
    ImageRef entry = ImageRef::Adopt(GetOrCreate(url));
    if (image.IsEmpty()) {
        LOG(LS_INFO) << "[Decode Failed]" << url;
        entry->SignalFailed();
        return;
    }
    entry->image = image;
    entry->SignalLoaded();
}

}  // namespace qvbase

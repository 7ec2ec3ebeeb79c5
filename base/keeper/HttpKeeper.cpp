#include "base/keeper/HttpKeeper.h"
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <utility>
#include "sys/log/Logging.h"
#include "net/cache/DiskCache.h"
#include "net/http/NetworkThread.h"

namespace qvbase {

namespace {

constexpr uint32_t kInitDiskCache = 86;
constexpr uint32_t kQueueRun = 87;
// How long the shutdown waits for the messages already queued on the network thread.
constexpr auto kQueueRunLimit = std::chrono::seconds(10);
std::atomic<HttpKeeper*> keeper{nullptr};

// The count of started requests outlives the keeper: a request may end after the keeper went.
struct PendingCount {
    std::mutex lock;
    std::condition_variable ended;
    int count = 0;
};

PendingCount& Pending() {
    static auto* pending = new PendingCount;  // immortal
    return *pending;
}

}  // namespace

HttpKeeper::HttpKeeper(const std::string& folder, int size, SiteReferer siteReferer)
    : cacheFolder(folder), cacheSize(size), referer(std::move(siteReferer)) {}

HttpKeeper::~HttpKeeper() {
    if (thread) {
        // Messages already queued run first: a request cancelled just before frees itself on
        // its stop message, which stopping the thread would otherwise drop.
        std::future<void> queueRun = queueRunDone.get_future();
        thread->Post(this, kQueueRun);
        if (queueRun.wait_for(kQueueRunLimit) != std::future_status::ready)
            LOG(LS_WARNING) << "network thread stopped before its queued messages ran";
        thread->Stop();
    }
    thread.reset();
    diskCache.reset();
}

HttpKeeper* HttpKeeper::Instance(const std::string& cacheFolder, int cacheSize, SiteReferer referer) {
    if (!keeper) keeper = new HttpKeeper(cacheFolder, cacheSize, std::move(referer));
    return keeper;
}

void HttpKeeper::Init(const std::string& cacheFolder, int cacheSize, bool lazy, SiteReferer referer) {
    HttpKeeper* k = Instance(cacheFolder, cacheSize, std::move(referer));
    if (!lazy) k->Start();
}

HttpKeeper* HttpKeeper::Current() {
    return keeper;
}

void HttpKeeper::Shutdown(int drainMs) {
    if (keeper && drainMs > 0) {
        PendingCount& p = Pending();
        std::unique_lock<std::mutex> hold(p.lock);
        if (!p.ended.wait_for(hold, std::chrono::milliseconds(drainMs), [&] { return p.count == 0; }))
            LOG(LS_WARNING) << "network stopped with " << p.count << " requests still running";
    }
    delete keeper.exchange(nullptr);
}

int HttpKeeper::PendingRequests() {
    std::lock_guard<std::mutex> hold(Pending().lock);
    return Pending().count;
}

void HttpKeeper::RequestStarted() {
    std::lock_guard<std::mutex> hold(Pending().lock);
    ++Pending().count;
}

void HttpKeeper::RequestEnded() {
    PendingCount& p = Pending();
    {
        std::lock_guard<std::mutex> hold(p.lock);
        if (p.count > 0) --p.count;
    }
    p.ended.notify_all();
}

void HttpKeeper::Start() {
    if (started) return;
    started = true;
    if (!cacheFolder.empty()) diskCache = std::make_unique<net::DiskCache>();
    thread = std::make_unique<net::NetworkThread>();
    thread->Start();
    thread->Post(this, kInitDiskCache);
}

sys::Thread* HttpKeeper::GetThread() {
    return GetNetworkThread();
}

net::NetworkThread* HttpKeeper::GetNetworkThread() {
    if (!started) Start();
    return thread.get();
}

net::DiskCache* HttpKeeper::GetDiskCache() {
    return diskCacheReady ? diskCache.get() : nullptr;
}

void HttpKeeper::OnMessage(sys::Message* msg) {
    if (msg->message_id == kQueueRun) {
        queueRunDone.set_value();
        return;
    }
    if (msg->message_id != kInitDiskCache || !diskCache) return;
    diskCacheReady = diskCache->Initialize(cacheFolder, cacheSize);
    if (!diskCacheReady) LOG(LS_WARNING) << "disk cache unusable: " << cacheFolder;
}

}  // namespace qvbase

#pragma once
#include <future>
#include <memory>
#include <string>
#include "base/keeper/SiteReferer.h"
#include "sys/thread/Thread.h"

namespace net {
class DiskCache;
class NetworkThread;
}

namespace qvbase {

// Owns the process's one network thread, on which every AsyncHttpRequest runs, and the
// optional HTTP disk cache they share. Created and shut down on the GUI thread.
class HttpKeeper : public sys::MessageHandler {
public:
    // The keeper, created with these values on the first call; later calls ignore them.
    static HttpKeeper* Instance(const std::string& cacheFolder = std::string(), int cacheSize = 0,
                                SiteReferer referer = {});
    // Instance, then Start unless lazy.
    static void Init(const std::string& cacheFolder, int cacheSize, bool lazy, SiteReferer referer = {});
    // The keeper when one exists, else null.
    static HttpKeeper* Current();
    // Stops the network thread and deletes the keeper. With drainMs above 0 it first waits, at
    // most that long, until every request started so far has ended (answered, failed, timed
    // out or cancelled), so a report sent just before is not lost.
    static void Shutdown(int drainMs = 0);

    // Requests started and not yet ended, process-wide (AsyncHttpRequest keeps the count).
    static int PendingRequests();
    static void RequestStarted();
    static void RequestEnded();

    void Start();
    // The network thread, started first when needed.
    sys::Thread* GetThread();
    net::NetworkThread* GetNetworkThread();
    // The disk cache once the network thread prepared it; use on the network thread only.
    net::DiskCache* GetDiskCache();
    // The Referer of requests to the site's hosts; fixed for the keeper's life.
    const SiteReferer& Referer() const { return referer; }

    void OnMessage(sys::Message* msg) override;
    ~HttpKeeper() override;

private:
    HttpKeeper(const std::string& cacheFolder, int cacheSize, SiteReferer referer);

    std::unique_ptr<net::NetworkThread> thread;
    std::unique_ptr<net::DiskCache> diskCache;
    bool diskCacheReady = false;
    std::string cacheFolder;
    int cacheSize;
    const SiteReferer referer;
    bool started = false;
    std::promise<void> queueRunDone;  // the network thread reached the shutdown's message
};

}  // namespace qvbase

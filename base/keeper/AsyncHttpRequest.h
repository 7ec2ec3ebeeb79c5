#pragma once
#include <mutex>
#include <string>
#include <vector>
#include "base/http/RequestLimits.h"
#include "sigslot/sigslot.h"
#include "sys/thread/Message.h"
#include "sys/thread/Stream.h"
#include "sys/thread/Thread.h"

namespace net {
class HttpClient;
}

namespace qvbase {

// A non-blocking request on the keeper's network thread. The creating thread starts it
// and gets the result as a message (SignalDone, then OnComplete), so that thread must
// process its sys::Thread queue (the GUI thread's tick does). The request has its own
// time-out, sends its cookie text, adds the keeper's Referer (HttpKeeper::Referer) for the site's domains,
// and may delete itself after its delivery or its cancellation.
class AsyncHttpRequest : public sys::MessageHandler, public sigslot::has_slots<> {
public:
    enum {
        MSG_START = 81,
        MSG_STOP = 82,
        MSG_DELIVER = 83,
        MSG_CLEANUP = 84,
        MSG_TIMEOUT = 85,
    };
    static constexpr int kTimeoutError = 12;

    AsyncHttpRequest();
    // Safe at any time on the creating thread, except from the request's own SignalDone
    // or OnComplete: waits until the network thread has let the request go.
    ~AsyncHttpRequest() override;

    // Status code and response body, on the creating thread. The document belongs to the
    // request: copy what is needed during the call.
    sigslot::signal2<int, sys::StreamInterface*> SignalDone;

    void SetUrl(const std::string& url);  // a GET
    // A POST of body (taken) with this content type.
    void SetPost(const std::string& url, const std::string& contentType, sys::StreamInterface* body);
    void SetTimeout(int ms) { timeoutMs = ms; }
    // A body longer than this ends the request with an error (net::HE_STREAM); 0: no cap.
    void SetBodyLimit(size_t bytes) { bodyLimit = bytes; }
    void SetCookie(const std::string& text);
    std::string GetCookie();  // after delivery: the response's Set-Cookie value, if any
    int GetError();
    const std::string& GetUrl() const { return url; }

    void Start();
    // On the creating thread: no signal and no hook run afterwards.
    void Cancel();

    void OnClientComplete(net::HttpClient* client, int err);
    void OnClientClosed(net::HttpClient* client, int err);
    void OnMessage(sys::Message* msg) override;

    bool failRedirect = false;
    sys::StreamInterface* responseDocument = nullptr;  // taken at the start
    bool autoDelete = false;
    bool useDiskCache = true;

protected:
    virtual void OnComplete(int status, sys::StreamInterface* document, int error) {}

private:
    void Complete(net::HttpClient* client, int err, bool takeCookie);
    void StartTransfer();
    void Deliver();
    void CleanUp();
    void StopTransfer();
    void DeleteClientOnNetworkThread();
    sys::Thread* NetworkThread();

    net::HttpClient* client = nullptr;
    int timeoutMs = 30000;
    size_t bodyLimit = kSiteAnswerLimits.maxBodyBytes;
    std::string cookie;
    int error = 0;
    bool done = false;
    sys::Thread* originThread;
    std::string url;
    int method = 0;  // 0 GET, 1 POST
    sys::StreamInterface* requestDocument = nullptr;
    std::string contentType;
    std::recursive_mutex lock;
    bool cancelled = false;
    bool posted = false;  // the network thread was handed a message for this request
    bool counted = false;  // counted among the keeper's running requests (under lock)
    void Uncount();
};

}  // namespace qvbase

#pragma once
#include <memory>
#include <string>
#include <vector>
#include "net/http/HttpHeaders.h"
#include "sigslot/sigslot.h"
#include "sys/thread/Message.h"
#include "sys/thread/Stream.h"

namespace net {

class DiskCache;
class NetworkThread;

// Error codes of a completed transfer.
enum HttpError {
    HE_NONE = 0,
    HE_PROTOCOL = 1,        // malformed answer or too many redirects
    HE_DISCONNECTED = 2,    // the connection ended early
    HE_CONNECT_FAILED = 3,  // host unknown or not reachable
    HE_SOCKET_ERROR = 4,
    HE_STREAM = 5,          // the response document refused the body, or it passed the limit
    HE_DEFAULT = 7,
    HE_TIMEOUT = 12,        // no progress within the limits
};

// One non-blocking request on a NetworkThread: configured, started and deleted on that
// thread; the end comes as SignalHttpClientComplete(client, error). Redirects are
// followed (unless fail-redirect is set) and lose Cookie and Referer on another host.
// With a disk cache, a GET is answered from it while fresh and revalidated when stale.
class HttpClient : public sys::MessageHandler {
public:
    HttpClient(NetworkThread* thread, const std::string& agent);
    ~HttpClient() override;

    void set_fail_redirect(bool fail) { failRedirect = fail; }
    void set_cache(DiskCache* cache) { diskCache = cache; }
    // A response whose body passes this many bytes ends with HE_STREAM; 0: no limit.
    void set_body_limit(size_t bytes) { bodyLimit = bytes; }

    // Back to an empty request; keeps the agent, the flags and the cache.
    void reset();
    bool prepare_get(const std::string& url);
    // Takes the body stream.
    bool prepare_post(const std::string& url, const std::string& contentType, sys::StreamInterface* body);
    // Replaces a request header; false (nothing set) when the text carries a line break.
    bool set_header(const std::string& name, const std::string& value);
    // Takes the stream that receives the body of the final response.
    void set_response_document(sys::StreamInterface* document);
    sys::StreamInterface* response_document() const { return document.get(); }

    void start();
    // Ends a running transfer without a signal; status, headers and body so far stay.
    void abort();
    bool is_running() const { return running; }
    int status() const { return statusCode; }
    const HttpHeaders& response_headers() const { return headers; }
    bool from_cache() const { return servedFromCache; }

    sigslot::signal2<HttpClient*, int> SignalHttpClientComplete;
    sigslot::signal2<HttpClient*, int> SignalHttpClientClosed;

    // Called by the network thread's engine.
    void OnTransferDone(int curlResult);
    size_t OnBody(const char* data, size_t length);
    void OnHeaderLine(const char* data, size_t length);
    void OnMessage(sys::Message* msg) override;
    void RemoveTransfer();

private:
    void StartHop();
    void Finish(int error);
    bool WillFollow() const;
    void TryStore();

    NetworkThread* thread;
    std::string agent;
    bool failRedirect = false;
    DiskCache* diskCache = nullptr;
    size_t bodyLimit = 0;

    std::string url;
    std::string originHost;
    std::string verb = "GET";
    std::string contentType;
    std::string postBody;
    std::vector<HttpHeader> requestHeaders;
    std::unique_ptr<sys::StreamInterface> document;

    void* easy = nullptr;  // the transfer handle while one runs
    void* headerList = nullptr;
    bool running = false;
    int hops = 0;
    int statusCode = 0;
    HttpHeaders headers;
    bool servedFromCache = false;
    bool revalidating = false;
    bool keepBody = false;  // a copy of the body is kept for the cache
    std::string bodyCopy;
    std::string cachedBody;  // the stale entry being revalidated
    std::string cachedContentType;
    std::vector<HttpHeader> conditionalHeaders;
    bool streamFailed = false;
    size_t hopBodyBytes = 0;  // body bytes of this hop's response, kept or not
};

}  // namespace net

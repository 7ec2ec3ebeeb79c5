/*
 * Runs an HTTP request on the network thread's engine, with redirects and an optional disk cache.
 * start either answers from a fresh cache entry or calls StartHop, which hands a libcurl handle to
 * the engine; header and body callbacks then fill this client until OnTransferDone is called. That
 * method serves the cached body after a 304, starts the next hop for a redirect, or stores the
 * answer and finishes. At most one transfer exists at a time, and RemoveTransfer must take it out
 * of the engine before the buffers it points to change. Finish comes last on every path, since its
 * receiver may delete the client.
 */
#include "net/http/HttpClient.h"
#include <algorithm>
#include <ctime>
#include "net/cache/DiskCache.h"
#include "net/cookie/Url.h"
#include "net/http/EngineInternal.h"

namespace net {

namespace {

// The eleventh redirect ends the request with HE_PROTOCOL.
constexpr int kMaxRedirects = 10;
// Id of the message that a client posts to itself to finish a request answered from the cache.
constexpr uint32_t kServeCached = 1;
// 16777216 bytes. A longer body still reaches the document in full; it just isn't cached.
constexpr size_t kMaxCachedBody = 16 << 20;

size_t HeaderThunk(char* data, size_t size, size_t count, void* user) {
    static_cast<HttpClient*>(user)->OnHeaderLine(data, size * count);
    return size * count;
}

size_t BodyThunk(char* data, size_t size, size_t count, void* user) {
    return static_cast<HttpClient*>(user)->OnBody(data, size * count);
}

// Groups libcurl's results into the client's own errors. A failure raised by OnBody is recognised
// by streamFailed before this is asked.
int MapError(int curlResult) {
    switch (curlResult) {
    case CURLE_OK: return HE_NONE;
    case CURLE_OPERATION_TIMEDOUT: return HE_TIMEOUT;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT: return HE_CONNECT_FAILED;
    case CURLE_WRITE_ERROR: return HE_STREAM;
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING: return HE_DISCONNECTED;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
    case CURLE_TOO_MANY_REDIRECTS: return HE_PROTOCOL;
    default: return HE_DEFAULT;
    }
}

int64_t Now() {
    return static_cast<int64_t>(std::time(nullptr));
}

void EraseHeader(std::vector<HttpHeader>& headers, const char* name) {
    headers.erase(std::remove_if(headers.begin(), headers.end(),
                                 [name](const HttpHeader& h) { return SameHeaderName(h.name, name); }),
                  headers.end());
}

}  // namespace

HttpClient::HttpClient(NetworkThread* t, const std::string& a) : thread(t), agent(a) {}

// The engine and libcurl hold plain pointers to this client, so its transfer must go before the
// object does.
HttpClient::~HttpClient() {
    RemoveTransfer();
}

void HttpClient::reset() {
    // Comes first, because a running transfer still reads postBody and writes through this object.
    // The document, agent and cache are left as they are.
    RemoveTransfer();
    thread->Clear(this);
    url.clear();
    originHost.clear();
    verb = "GET";
    contentType.clear();
    postBody.clear();
    requestHeaders.clear();
    statusCode = 0;
    headers.Clear();
    servedFromCache = revalidating = keepBody = streamFailed = false;
    bodyCopy.clear();
    hops = 0;
}

// A URL that can't be parsed changes nothing. The host is remembered as the one the caller's
// Cookie and Referer were meant for.
bool HttpClient::prepare_get(const std::string& u) {
    UrlParts parts;
    if (!ParseUrl(u, parts)) return false;
    url = u;
    originHost = parts.host;
    verb = "GET";
    postBody.clear();
    return true;
}

bool HttpClient::prepare_post(const std::string& u, const std::string& type, sys::StreamInterface* body) {
    // Takes ownership at once, so body is deleted on the failing returns too.
    std::unique_ptr<sys::StreamInterface> owned(body);
    if (!prepare_get(u) || HasLineBreak(type)) return false;
    verb = "POST";
    contentType = type;
    postBody.clear();
    if (owned) {
        owned->Rewind();
        owned->ReadAll(postBody);
    }
    return true;
}

bool HttpClient::set_header(const std::string& name, const std::string& value) {
    // Header lines are later built as name, colon and value, so a colon in the name or a line
    // break would change what the server reads. An accepted header replaces an earlier one of the
    // same name.
    if (name.empty() || HasLineBreak(name) || HasLineBreak(value) || name.find(':') != std::string::npos)
        return false;
    EraseHeader(requestHeaders, name.c_str());
    requestHeaders.push_back({name, value});
    return true;
}

// The client owns the document from here on and deletes the one it held before.
void HttpClient::set_response_document(sys::StreamInterface* d) {
    document.reset(d);
}

void HttpClient::start() {
    statusCode = 0;
    headers.Clear();
    hops = 0;
    servedFromCache = revalidating = streamFailed = false;
    conditionalHeaders.clear();
    // Only GET requests look at the cache.
    if (diskCache && diskCache->IsReady() && verb == "GET") {
        CacheEntry entry;
        if (diskCache->Lookup(url, entry)) {
            if (entry.freshUntil > Now()) {
                if (document) document->WriteAll(entry.body.data(), entry.body.size());
                statusCode = 200;
                if (!entry.contentType.empty()) headers.Add("Content-Type", entry.contentType);
                servedFromCache = true;
                running = true;
                // The answer is ready already, but completion goes through the thread's queue and
                // OnMessage, so this path doesn't call Finish, whose receiver may delete the
                // client, from within start.
                thread->Post(this, kServeCached);
                return;
            }
            // A stale entry with a validator is kept in memory and the server is asked whether it
            // changed; a 304 then saves the download. A stale entry without one leads to an
            // ordinary request.
            if (!entry.etag.empty() || !entry.lastModified.empty()) {
                revalidating = true;
                cachedBody = std::move(entry.body);
                cachedContentType = entry.contentType;
                if (!entry.etag.empty()) conditionalHeaders.push_back({"If-None-Match", entry.etag});
                if (!entry.lastModified.empty())
                    conditionalHeaders.push_back({"If-Modified-Since", entry.lastModified});
            }
        }
    }
    StartHop();
}

// Ends the request without signalling completion. Clearing the queue also drops a cached answer
// that was posted but not yet delivered.
void HttpClient::abort() {
    RemoveTransfer();
    thread->Clear(this);
    running = false;
}

void HttpClient::StartHop() {
    CURL* e = curl_easy_init();
    if (!e) {
        running = true;
        // Finish may delete this client, so nothing but the return may follow.
        Finish(HE_DEFAULT);
        return;
    }
    detail::ApplyCommonOptions(e);
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, this);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, HeaderThunk);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, BodyThunk);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(e, CURLOPT_TCP_KEEPALIVE, 1L);
    if (!agent.empty()) curl_easy_setopt(e, CURLOPT_USERAGENT, agent.c_str());
    curl_slist* list = nullptr;
    for (const HttpHeader& h : requestHeaders) list = curl_slist_append(list, (h.name + ": " + h.value).c_str());
    for (const HttpHeader& h : conditionalHeaders) list = curl_slist_append(list, (h.name + ": " + h.value).c_str());
    list = curl_slist_append(list, "Expect:");
    if (verb == "POST") {
        // libcurl reads straight from postBody, which therefore must not change until
        // RemoveTransfer.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, postBody.data());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody.size()));
        list = curl_slist_append(list, ("Content-Type: " + contentType).c_str());
    }
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, list);
    easy = e;
    headerList = list;
    statusCode = 0;
    headers.Clear();
    bodyCopy.clear();
    hopBodyBytes = 0;
    running = true;
    // Handing over comes last, once the handle, the list and the counters are all in place for the
    // callbacks.
    thread->GetEngine().Add(e, this);
}

// Leaves the engine first, then frees the handle, and then the list that the handle pointed to.
// Without a transfer it does nothing, so it can be called at any time.
void HttpClient::RemoveTransfer() {
    if (!easy) return;
    CURL* e = static_cast<CURL*>(easy);
    thread->GetEngine().Remove(e);
    curl_easy_cleanup(e);
    curl_slist_free_all(static_cast<curl_slist*>(headerList));
    easy = nullptr;
    headerList = nullptr;
}

// Depends on the status and headers received so far, so the answer is final only when the header
// block has ended.
bool HttpClient::WillFollow() const {
    return !failRedirect && detail::IsRedirect(statusCode) && headers.Has("Location");
}

void HttpClient::OnHeaderLine(const char* data, size_t length) {
    detail::TakeHeaderLine(data, length, headers, statusCode);
    // Worked out again on each header line, as the status becomes known. An answer reached through
    // a redirect is not kept for the cache.
    keepBody = diskCache && verb == "GET" && statusCode == 200 && hops == 0;
}

size_t HttpClient::OnBody(const char* data, size_t length) {
    // hopBodyBytes never exceeds bodyLimit, so the subtraction can't wrap: with a limit of 100 and
    // 90 received, a piece of 20 is refused and one of 10 accepted. A limit of 0 means none.
    if (bodyLimit > 0 && length > bodyLimit - hopBodyBytes) {
        streamFailed = true;
        return 0;
    }
    hopBodyBytes += length;
    // The body of a redirect or a 304 counts towards the limit but is dropped, so the document
    // receives just the final answer.
    if (WillFollow() || (revalidating && statusCode == 304)) return length;
    if (keepBody) {
        if (bodyCopy.size() + length <= kMaxCachedBody)
            bodyCopy.append(data, length);
        else
            keepBody = false;
    }
    if (document && !document->WriteAll(data, length)) {
        streamFailed = true;
        return 0;
    }
    return length;
}

void HttpClient::OnTransferDone(int curlResult) {
    // The URL is copied first, because RemoveTransfer frees the handle that owns the text.
    std::string next;
    char* location = nullptr;
    if (easy && curl_easy_getinfo(static_cast<CURL*>(easy), CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location)
        next = location;
    RemoveTransfer();
    if (curlResult != CURLE_OK) {
        Finish(streamFailed ? HE_STREAM : MapError(curlResult));
        return;
    }
    if (revalidating && statusCode == 304) {
        if (document) document->WriteAll(cachedBody.data(), cachedBody.size());
        // A 304 confirms the stored answer, so the new expiry is decided as for a 200. The headers
        // are read here before they are cleared, and the caller then sees a plain 200 with the
        // stored type.
        CachePolicy p = DecideCaching(200, false, headers.Get("Cache-Control"), headers.Get("Expires"), "", true, Now());
        diskCache->Refresh(url, p.freshUntil);
        statusCode = 200;
        headers.Clear();
        if (!cachedContentType.empty()) headers.Add("Content-Type", cachedContentType);
        servedFromCache = true;
        Finish(HE_NONE);
        return;
    }
    UrlParts target;
    // A redirect without a usable http or https target falls through and finishes as HE_NONE with
    // its own status.
    if (WillFollow() && !next.empty() && ParseUrl(next, target) &&
        (target.scheme == "http" || target.scheme == "https")) {
        if (++hops > kMaxRedirects) {
            Finish(HE_PROTOCOL);
            return;
        }
        if (target.host != originHost) {
            EraseHeader(requestHeaders, "Cookie");
            EraseHeader(requestHeaders, "Referer");
        }
        // A POST that becomes a GET loses its body. Other redirects, such as 307, repeat the verb
        // and body.
        if (statusCode == 303 || ((statusCode == 301 || statusCode == 302) && verb == "POST")) {
            verb = "GET";
            postBody.clear();
        }
        url = next;
        // The validators belong to the previous URL. If they stayed, a 304 from the new one would
        // be answered with the wrong cached body.
        revalidating = false;
        conditionalHeaders.clear();
        StartHop();
        return;
    }
    // Storing has to come before Finish, after which this client may no longer exist.
    TryStore();
    Finish(HE_NONE);
}

void HttpClient::TryStore() {
    if (!keepBody || !diskCache || statusCode != 200) return;
    // Tells DecideCaching whether the server could later confirm a stale copy, by ETag or by date.
    bool validator = headers.Has("ETag") || headers.Has("Last-Modified");
    CachePolicy p = DecideCaching(statusCode, headers.Has("Set-Cookie"), headers.Get("Cache-Control"),
                                  headers.Get("Expires"), headers.Get("Vary"), validator, Now());
    if (!p.storable) return;
    CacheEntry e;
    e.url = url;
    // Moving is enough, since the document already received the same bytes in OnBody.
    e.body = std::move(bodyCopy);
    e.contentType = headers.Get("Content-Type");
    e.etag = headers.Get("ETag");
    e.lastModified = headers.Get("Last-Modified");
    e.storedAt = Now();
    e.freshUntil = p.freshUntil;
    diskCache->Store(e);
}

void HttpClient::OnMessage(sys::Message* msg) {
    if (msg->message_id == kServeCached && running) Finish(HE_NONE);
}

void HttpClient::Finish(int error) {
    // Cleared before the signal, so the receiver finds the client idle and may start it again.
    running = false;
    SignalHttpClientComplete(this, error);  // the slot may delete this client
}

}  // namespace net

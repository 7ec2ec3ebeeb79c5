/*
 * Carries out an HTTP exchange on the calling thread, with a fresh libcurl handle for each hop.
 * PerformBlocking owns the loop: it filters the headers, works out the time left, merges cookies,
 * calls PerformOne, stores the cookies that came back and decides whether to follow a redirect.
 * During a hop, libcurl calls the callbacks here with a Transfer, through which they fill the
 * response or stop the transfer. The redirect rules change local copies of the URL, verb, body and
 * headers, so the caller's request stays as it was.
 */
#include "net/http/BlockingRequest.h"
#include <algorithm>
#include <chrono>
#include "net/cookie/CookieStore.h"
#include "net/cookie/Url.h"
#include "net/http/CurlCommon.h"
#include "net/http/NetSettings.h"

namespace net {

namespace {

// Counts redirects, not requests: hops run from 0 to 10, so up to 11 requests go out. A redirect
// answered on the last hop is returned as the result, not as an error.
constexpr int kMaxRedirects = 10;

// Borrowed pointers for the callbacks. The struct lives on PerformOne's stack, which is enough
// because curl_easy_perform returns only when the transfer is over.
struct Transfer {
    const BlockingRequest* request;
    BlockingResponse* response;
};

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    detail::TakeHeaderLine(data, size * count, t->response->headers, t->response->status);
    return size * count;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t limit = t->request->maxBodyBytes;
    // The body never grows past limit, so the subtraction can't wrap, while adding the sizes
    // could. With a limit of 65536 and 65000 bytes held, a piece of 1000 exceeds the 536 left and
    // is dropped whole; a piece of 536 still fits.
    if (limit > 0 && size * count > limit - t->response->body.size()) {
        t->response->tooLarge = true;
        return 0;  // libcurl ends the transfer with a write error
    }
    t->response->body.append(data, size * count);
    t->response->chunks.push_back(size * count);
    return size * count;
}

// libcurl calls this during the transfer, also while no data arrives, so a silent server doesn't
// keep an abort from being noticed. A result other than 0 ends the transfer with an error.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    if (t->request->isAborted && t->request->isAborted()) {
        t->response->aborted = true;
        return 1;
    }
    return 0;
}

// What is left of the request's time-out for the next hop: 0 without a time-out, -1 when
// nothing is left.
int RemainingMs(const BlockingRequest& request, std::chrono::steady_clock::time_point start) {
    if (request.totalTimeoutMs <= 0) return 0;
    auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    auto left = request.totalTimeoutMs - spent.count();
    // With 1500 ms allowed and 400 spent, 1100 are left. Exactly 0 left must become -1, since 0
    // stands for no time-out, here and in libcurl.
    return left > 0 ? static_cast<int>(left) : -1;
}

// The request's floor replaces the process's stall limit (one byte a second), over the shorter
// of the two windows.
void ApplyLowSpeedLimit(CURL* e, const BlockingRequest& request) {
    // Both values must be positive; otherwise the handle keeps the limits it already has. This has
    // to run after ApplyCommonOptions, because the later setting of an option wins.
    if (request.lowSpeedBytesPerSecond <= 0 || request.lowSpeedSeconds <= 0) return;
    const int stallMs = GetNetTimeouts().stallMs;
    long seconds = request.lowSpeedSeconds;
    // libcurl counts this window in whole seconds, so the stall time is rounded up: 1500 ms
    // becomes 2 s, and a request that asks for 30 s then gets 2. The floor of 1 keeps the window
    // from becoming 0, which would switch the check off.
    if (stallMs > 0) seconds = std::min<long>(seconds, std::max(1, (stallMs + 999) / 1000));
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, request.lowSpeedBytesPerSecond);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, seconds);
}

bool IsWebUrl(const std::string& url, UrlParts& parts) {
    return ParseUrl(url, parts) && (parts.scheme == "http" || parts.scheme == "https");
}

// One hop: sends the request to url and reads the whole response.
CURLcode PerformOne(const BlockingRequest& request, const std::string& url, const std::string& verb,
                    const std::string& body, const std::vector<HttpHeader>& headers, BlockingResponse& response,
                    int timeoutMs, std::string& redirectUrl) {
    detail::EasyHandle h(curl_easy_init());
    if (!h) return CURLE_FAILED_INIT;
    CURL* e = h.get();
    detail::ApplyCommonOptions(e);
    Transfer transfer{&request, &response};
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &transfer);
    // libcurl leaves the progress callback uncalled unless this is 0, and isAborted would then go
    // unasked during a transfer.
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    if (!request.userAgent.empty()) curl_easy_setopt(e, CURLOPT_USERAGENT, request.userAgent.c_str());
    if (timeoutMs > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs));
    ApplyLowSpeedLimit(e, request);

    if (verb == "HEAD") {
        curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else if (verb == "POST" || !body.empty()) {
        // libcurl keeps this pointer and copies nothing, so body must stay unchanged until the
        // transfer ends. The explicit size lets it hold zero bytes.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        // POSTFIELDS turns the request into a POST; this replaces just the verb on the wire. A PUT
        // keeps its body that way, and an empty verb with a body goes out as a GET with a body.
        if (verb != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, verb.empty() ? "GET" : verb.c_str());
    } else if (!verb.empty() && verb != "GET") {
        curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, verb.c_str());
    }

    curl_slist* list = nullptr;
    bool hasContentType = false;
    for (const HttpHeader& hd : headers) {
        list = curl_slist_append(list, (hd.name + ": " + hd.value).c_str());
        hasContentType = hasContentType || SameHeaderName(hd.name, "Content-Type");
    }
    // A name with nothing after the colon tells libcurl to leave out a header it would add itself.
    // Without these lines a large POST could wait for a "100 Continue", and a POST without a type
    // would be labelled as form data.
    list = curl_slist_append(list, "Expect:");
    list = curl_slist_append(list, "Accept:");
    if (!hasContentType) list = curl_slist_append(list, "Content-Type:");
    // The handle refers to the list without copying it, so the list is held until this function
    // returns, after the transfer.
    detail::Slist owned(list);
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, list);

    // Each hop starts empty, so the response describes the last hop alone and maxBodyBytes applies
    // to each hop's body separately.
    response.headers.Clear();
    response.body.clear();
    response.chunks.clear();
    response.status = 0;
    CURLcode rc = curl_easy_perform(e);
    curl_off_t length = -1;
    if (curl_easy_getinfo(e, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK) response.contentLength = length;
    char* location = nullptr;
    // The string belongs to the handle, so it is copied before the handle is cleaned up. libcurl
    // has already resolved a relative Location against the current URL.
    if (curl_easy_getinfo(e, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location) redirectUrl = location;
    // The cap is tested first, since libcurl's own text would speak only of a write error.
    if (response.tooLarge)
        response.error = "body larger than " + std::to_string(request.maxBodyBytes) + " bytes";
    else if (rc != CURLE_OK)
        response.error = curl_easy_strerror(rc);
    return rc;
}

}  // namespace

bool PerformBlocking(const BlockingRequest& request, BlockingResponse& response) {
    InitNetwork();
    response = BlockingResponse();
    UrlParts origin;
    if (!IsWebUrl(request.url, origin)) {
        response.error = "unsupported URL";
        return false;
    }
    std::vector<HttpHeader> headers;
    for (const HttpHeader& h : request.headers) {
        // A line break would let a value start a header of its own. Such a header is left out and
        // the request still goes.
        if (h.name.empty() || HasLineBreak(h.name) || HasLineBreak(h.value)) continue;
        headers.push_back(h);
    }
    std::string url = request.url, verb = request.verb, body = request.body;
    const auto start = std::chrono::steady_clock::now();
    for (int hop = 0;; ++hop) {
        if (request.isAborted && request.isAborted()) {
            response.aborted = true;
            return false;
        }
        // All hops draw on one budget counted from start, so a chain of slow redirects can't renew
        // its time.
        const int timeoutMs = RemainingMs(request, start);
        if (timeoutMs < 0) {
            response.error = curl_easy_strerror(CURLE_OPERATION_TIMEDOUT);
            return false;
        }
        UrlParts here;
        IsWebUrl(url, here);
        // A fresh copy for each hop: the jar's cookies depend on the hop's URL and must not pile
        // up in headers.
        std::vector<HttpHeader> sent = headers;
        if (request.useCookies) {
            auto own = std::find_if(sent.begin(), sent.end(), [](const HttpHeader& h) {
                return SameHeaderName(h.name, "Cookie");
            });
            // The caller's own cookies go whole; the jar's share the rest of the header's room.
            const size_t ownRoom = own == sent.end() ? 0 : own->value.size() + 2;
            // The 2 added to ownRoom is for the "; " between both parts. A 44-character value thus
            // leaves the jar the cap less 46; std::min keeps a value longer than the cap from
            // wrapping the unsigned subtraction, leaving 0.
            std::string jar = Cookies().GetCookieHeader(url, kMaxCookieHeader - std::min(ownRoom, kMaxCookieHeader));
            if (!jar.empty()) {
                if (own != sent.end())
                    own->value = jar + "; " + own->value;
                else
                    sent.push_back({"Cookie", jar});
            }
        }
        std::string next;
        CURLcode rc = PerformOne(request, url, verb, body, sent, response, timeoutMs, next);
        response.finalUrl = url;
        if (request.useCookies) {
            // Stored before the result is checked, so cookies of a failed or redirecting answer
            // are kept too and the next hop can send them. The batch spans the loop, so the
            // cookies of one answer are saved together.
            CookieStore::Batch oneWrite(Cookies());
            for (const std::string& c : response.headers.GetAll("Set-Cookie")) Cookies().SetCookieText(url, c);
        }
        if (rc != CURLE_OK) return false;
        response.complete = true;
        UrlParts target;
        if (!request.followRedirects || !detail::IsRedirect(response.status) || next.empty() ||
            !IsWebUrl(next, target) || hop >= kMaxRedirects)
            return true;
        // Never carry the caller's cookie or referer to another host.
        if (target.host != origin.host) {
            // Erased from headers itself and not just from this hop's copy, so they don't come
            // back if a later redirect returns to the first host.
            headers.erase(std::remove_if(headers.begin(), headers.end(), [](const HttpHeader& h) {
                return SameHeaderName(h.name, "Cookie") || SameHeaderName(h.name, "Referer");
            }), headers.end());
        }
        // A 303 turns other verbs into GET but leaves HEAD alone; a 301 or 302 does so just for
        // POST. On other redirects, such as 307, verb and body are sent again as they are.
        if (response.status == 303 || ((response.status == 301 || response.status == 302) && verb == "POST")) {
            if (verb != "HEAD") verb = "GET";
            body.clear();
            headers.erase(std::remove_if(headers.begin(), headers.end(), [](const HttpHeader& h) {
                return SameHeaderName(h.name, "Content-Type");
            }), headers.end());
        }
        url = next;
        // The redirect's answer was complete, but the exchange isn't: if the next hop fails or
        // runs out of time, the caller must not see true here.
        response.complete = false;
    }
}

}  // namespace net

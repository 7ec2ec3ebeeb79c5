#pragma once
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include "base/http/RequestLimits.h"

namespace net {
struct BlockingResponse;
}

namespace qvbase {

// Header levels that QueryHeader understands.
enum HttpQueryLevel {
    HTTP_QUERY_CONTENT_TYPE = 1,
    HTTP_QUERY_CONTENT_LENGTH = 5,
    HTTP_QUERY_STATUS_CODE = 19,
    HTTP_QUERY_LOCATION = 33,
    HTTP_QUERY_SET_COOKIE = 43,
};

// One blocking HTTP or HTTPS request. Never used on the GUI thread: AsyncHttp runs it on a
// worker. The process's cookies are sent with it and the cookies it receives are kept.
class HttpReq {
public:
    HttpReq();
    virtual ~HttpReq();
    HttpReq(const HttpReq&) = delete;
    HttpReq& operator=(const HttpReq&) = delete;

    virtual bool IsAborted() { return false; }
    virtual void OnProgress(int contentLength, int chunkBytes) {}

    void SetUrl(const char* u) { url = u ? u : ""; }
    void SetVerb(const std::string& v) { verb = v; }
    void SetPostData(const std::string& body) { postData = body; }
    void SetHeader(const std::string& name, const std::string& value) { headers[name] = value; }
    void SetFollowRedirects(bool follow) { followRedirects = follow; }
    // Body cap and low-speed limit; a new request has the site-answer limits.
    void SetLimits(const RequestLimits& newLimits) { limits = newLimits; }
    int GetStatusCode() const { return statusCode; }
    std::string& GetResponseBody() { return responseBody; }
    const std::string& GetUrl() const { return url; }

    // Performs the exchange; statusCode stays 0 on any failure, also when the body broke off,
    // passed the cap or fell below the low-speed limit (ReadBody then hands over what came).
    void Send();
    // Hands over (moves) the body Send received; true when it arrived whole.
    bool ReadBody();
    // Every value of one response header, joined with ";".
    std::string QueryHeader(unsigned long infoLevel);
    void Close();

protected:
    std::map<std::string, std::string> headers;
    std::string postData;
    std::string url;
    std::string verb;
    bool followRedirects = false;
    int statusCode = 0;
    uint32_t startTick = 0;
    RequestLimits limits = kSiteAnswerLimits;
    std::string responseBody;

private:
    std::unique_ptr<net::BlockingResponse> response;
};

// The request of an AsyncHttp: `detached` tells a running job that its owner let it go.
class HttpReqEx : public HttpReq {
public:
    bool IsAborted() override { return detached; }
    std::atomic<bool> detached{false};
};

// Stores a cookie for url in the process's cookie jar. With an empty name the value is a
// whole Set-Cookie text (several cookies may be joined by ";").
bool SetCookie(std::string url, std::string name, std::string value);

// Blocking downloads; one that passes the limits fails. The int arguments are accepted for
// callers' sake and have no effect.
bool DownloadToString(const std::string& url, std::string& out, int,
                      const RequestLimits& limits = kServicePackageLimits);
// Downloads into a temporary file next to path and moves it over path only when complete.
bool DownloadToFile(const std::string& url, const std::string& path, int timeValue,
                    const RequestLimits& limits = kServicePackageLimits);

}  // namespace qvbase

#include "base/http/HttpReq.h"
#include <chrono>
#include "net/cookie/CookieStore.h"
#include "net/http/BlockingRequest.h"

namespace qvbase {

namespace {

constexpr size_t kHostLimit = 256;
constexpr size_t kPathLimit = 256;

uint32_t TickCount() {
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Header names are sent only when made of printable ASCII without a double quote.
bool IsSendableName(const std::string& name) {
    if (name.empty()) return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x22 || c > 0x7f) return false;
    return true;
}

// The scheme must be exactly "http" or "https"; host and path with query must fit.
bool IsSendableUrl(const std::string& url) {
    size_t sep = url.find("://");
    if (sep == std::string::npos) return false;
    std::string scheme = url.substr(0, sep);
    if (scheme != "http" && scheme != "https") return false;
    size_t hostStart = sep + 3;
    size_t pathStart = url.find_first_of("/?#", hostStart);
    std::string authority = url.substr(hostStart, pathStart == std::string::npos ? std::string::npos : pathStart - hostStart);
    size_t at = authority.rfind('@');
    std::string host = at == std::string::npos ? authority : authority.substr(at + 1);
    if (size_t colon = host.rfind(':'); colon != std::string::npos && host.find(']') == std::string::npos)
        host = host.substr(0, colon);
    std::string path = pathStart == std::string::npos ? std::string() : url.substr(pathStart);
    return !host.empty() && host.size() < kHostLimit && path.size() < kPathLimit;
}

const char* HeaderForLevel(unsigned long level) {
    switch (level) {
    case HTTP_QUERY_CONTENT_TYPE: return "Content-Type";
    case HTTP_QUERY_CONTENT_LENGTH: return "Content-Length";
    case HTTP_QUERY_LOCATION: return "Location";
    case HTTP_QUERY_SET_COOKIE: return "Set-Cookie";
    default: return nullptr;
    }
}

}  // namespace

HttpReq::HttpReq() = default;

HttpReq::~HttpReq() {
    Close();
}

void HttpReq::Send() {
    startTick = TickCount();
    statusCode = 0;
    response = std::make_unique<net::BlockingResponse>();
    if (!IsSendableUrl(url) || IsAborted()) return;
    net::BlockingRequest request;
    request.url = url;
    request.verb = verb;
    request.body = postData;
    request.userAgent = "TavLinClient";
    request.followRedirects = followRedirects;
    request.maxBodyBytes = limits.maxBodyBytes;
    request.lowSpeedBytesPerSecond = limits.lowSpeed.bytesPerSecond;
    request.lowSpeedSeconds = limits.lowSpeed.seconds;
    for (const auto& [name, value] : headers)
        if (IsSendableName(name)) request.headers.push_back({name, value});
    request.isAborted = [this] { return IsAborted(); };
    // A body that broke off, passed the cap or fell below the low-speed limit fails the exchange
    // as a whole.
    if (net::PerformBlocking(request, *response)) statusCode = response->status;
}

bool HttpReq::ReadBody() {
    // A failed exchange has no body: nothing of an earlier one may stay.
    responseBody.clear();
    if (!response || response->status == 0) return false;
    responseBody = std::move(response->body);
    const int length = static_cast<int>(response->contentLength);
    for (size_t chunk : response->chunks) OnProgress(length, static_cast<int>(chunk));
    if (!response->complete) return false;
    return response->contentLength < 0 || static_cast<int64_t>(responseBody.size()) == response->contentLength;
}

std::string HttpReq::QueryHeader(unsigned long infoLevel) {
    if (!response) return {};
    if (infoLevel == HTTP_QUERY_STATUS_CODE) return statusCode ? std::to_string(statusCode) : std::string();
    const char* name = HeaderForLevel(infoLevel);
    if (!name) return {};
    std::string result;
    for (const std::string& value : response->headers.GetAll(name)) {
        if (value.empty()) continue;
        if (!result.empty()) result += ";";
        result += value;
    }
    return result;
}

void HttpReq::Close() {
    response.reset();
}

bool SetCookie(std::string url, std::string name, std::string value) {
    return net::Cookies().SetCookie(url, name, value);
}

}  // namespace qvbase

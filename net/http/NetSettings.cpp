/*
 * Keeps the process-wide proxy and timeouts behind one mutex and turns them into libcurl options.
 * ApplyCommonOptions reads them when it sets up a handle, so a later change does not reach that
 * handle. The other helpers parse header lines and recognise redirects.
 */
#include "net/http/NetSettings.h"
#include <signal.h>
#include <algorithm>
#include <mutex>
#include "net/http/CurlCommon.h"

namespace net {

namespace {

struct Settings {
    std::mutex lock;
    std::string proxy;
    NetTimeouts timeouts;
};

Settings& GetSettings() {
    static Settings* settings = new Settings;  // immortal: workers may outlive main
    return *settings;
}

}  // namespace

void InitNetwork() {
    static std::once_flag once;
    // Writing to a connection the peer has closed raises SIGPIPE, which by default ends the
    // process; when ignored, the write fails with EPIPE instead.
    std::call_once(once, [] {
        ::signal(SIGPIPE, SIG_IGN);  // libcurl itself is loaded and set up by its first call
    });
}

void SetProxy(const std::string& proxy) {
    std::lock_guard<std::mutex> hold(GetSettings().lock);
    GetSettings().proxy = proxy;
}

std::string GetProxy() {
    std::lock_guard<std::mutex> hold(GetSettings().lock);
    return GetSettings().proxy;
}

void SetNetTimeouts(const NetTimeouts& timeouts) {
    std::lock_guard<std::mutex> hold(GetSettings().lock);
    GetSettings().timeouts = timeouts;
}

NetTimeouts GetNetTimeouts() {
    std::lock_guard<std::mutex> hold(GetSettings().lock);
    return GetSettings().timeouts;
}

namespace detail {

void ApplyCommonOptions(CURL* h) {
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // curl must not follow redirects itself: HttpClient does, and drops Cookie and Referer on
    // another host.
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    std::string proxy = GetProxy();
    // An empty string turns proxies off; leaving the option unset would let curl take one from the
    // environment.
    curl_easy_setopt(h, CURLOPT_PROXY, proxy.empty() ? "" : proxy.c_str());  // copied by curl
    NetTimeouts t = GetNetTimeouts();
    if (t.connectMs > 0) curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(t.connectMs));
    if (t.stallMs > 0) {
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
        // curl counts whole seconds here, so the limit is rounded up: 1500 ms gives 2499 / 1000 =
        // 2 seconds.
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, static_cast<long>(std::max(1, (t.stallMs + 999) / 1000)));
    }
}

void TakeHeaderLine(const char* data, size_t length, HttpHeaders& headers, int& status) {
    std::string line(data, length);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (line.compare(0, 5, "HTTP/") == 0) {
        // A status line opens a new header block, so headers of an earlier one, such as a 100
        // Continue, are dropped. "HTTP/1.1 404 Not Found" gives 404.
        headers.Clear();
        size_t space = line.find(' ');
        status = space == std::string::npos ? 0 : std::atoi(line.c_str() + space + 1);
        return;
    }
    size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0) return;
    std::string value = line.substr(colon + 1);
    size_t b = value.find_first_not_of(" \t");
    value = b == std::string::npos ? std::string() : value.substr(b);
    headers.Add(line.substr(0, colon), value);
}

bool IsRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace detail
}  // namespace net

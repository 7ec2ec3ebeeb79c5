/*
 * Splits and resolves URLs with libcurl's URL API, so that cookies and requests read an address by
 * the same rules. Every call works on its own handle, freed by UrlHandle, and copies the parts out
 * before the handle goes.
 */
#include "net/cookie/Url.h"
#include <curl/curl.h>
#include <algorithm>
#include <memory>
#include <utility>

namespace net {

namespace {

struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

// An absent part and a failed call both give an empty string.
std::string Part(CURLU* u, CURLUPart part, unsigned flags = 0) {
    char* text = nullptr;
    if (curl_url_get(u, part, &text, flags) != CURLUE_OK || !text) return {};
    std::string result(text);
    curl_free(text);
    return result;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

}  // namespace

bool ParseUrl(const std::string& url, UrlParts& out) {
    UrlHandle u(curl_url());
    // The flag admits schemes that libcurl cannot transfer, so success does not mean http or
    // https.
    if (!u || curl_url_set(u.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return false;
    out.scheme = Lower(Part(u.get(), CURLUPART_SCHEME));
    out.host = Lower(Part(u.get(), CURLUPART_HOST));
    if (out.host.size() > 1 && out.host.front() == '[') out.host = out.host.substr(1, out.host.size() - 2);
    // Gives the scheme's usual port when the URL names none.
    std::string port = Part(u.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
    out.port = port.empty() ? 0 : std::atoi(port.c_str());
    // Moved in rather than assigned from a literal: GCC 12 at -O3 warns falsely (-Wrestrict)
    // about assigning "/" over the part just read.
    std::string path = Part(u.get(), CURLUPART_PATH);
    out.path = path.empty() ? std::string(1, '/') : std::move(path);
    out.query = Part(u.get(), CURLUPART_QUERY);
    return !out.scheme.empty() && !out.host.empty();
}

std::string ResolveUrl(const std::string& base, const std::string& location) {
    UrlHandle u(curl_url());
    if (!u || curl_url_set(u.get(), CURLUPART_URL, base.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return {};
    // Setting a relative URL on a handle that already holds one resolves it against that one.
    if (curl_url_set(u.get(), CURLUPART_URL, location.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return {};
    std::string result = Part(u.get(), CURLUPART_URL);
    return result;
}

// The length 3 keeps the NUL in the set.
bool HasLineBreak(const std::string& text) {
    return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

}  // namespace net

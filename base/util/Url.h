#pragma once
// Splitting a URL into its parts, testing whether it belongs to a domain, and encoding values.

#include <string>
#include <string_view>

namespace qvbase {

// "scheme://host/path?query#fragment"; every part empty after a failed parse. The host keeps
// a port; query and fragment keep their "?" and "#".
struct Url {
    std::string scheme;
    std::string host;
    std::string path;
    std::string query;
    std::string fragment;

    Url() = default;
    explicit Url(const char* text) { Parse(text); }
    explicit Url(const std::string& text) { Parse(text.c_str()); }

    // Sets nothing when text is null or has no "://".
    void Parse(const char* text);
    std::string GetHost() const { return host; }
};

// True when the URL's host is the domain or ends with "." and the domain (case-sensitive).
// A port after the host, or a URL without "://", gives false. The host ends only at "/", so
// "http://evil.test?x=.site.test/" is in "site.test": a decision that hands out a login uses
// IsUrlOnDomain (UrlHost.h).
bool IsUrlInDomain(const std::string& url, const std::string& domain);

// A query or form value with every byte but the unreserved ones (letters, digits, "-._~")
// written as %XX (upper-case hex), so it cannot end its field or add one.
std::string PercentEncode(std::string_view value);

}  // namespace qvbase

#pragma once
#include <string>

namespace net {

// The parts of an absolute http or https URL that requests and cookies need.
struct UrlParts {
    std::string scheme;  // lower case
    std::string host;    // lower case, without brackets
    int port = 0;
    std::string path;    // begins with "/", without the query
    std::string query;   // without "?"
    std::string PathAndQuery() const { return query.empty() ? path : path + "?" + query; }
};

// False for anything that is not an absolute URL.
bool ParseUrl(const std::string& url, UrlParts& out);
// Resolves a Location value against the URL it came from; empty when it cannot.
std::string ResolveUrl(const std::string& base, const std::string& location);
// True when the text holds a byte that would end or split an HTTP header line.
bool HasLineBreak(const std::string& text);

}  // namespace net

#pragma once
// The texts the HTTP monitor reads and writes: message heads, the Set-Cookie report, the rule
// for Flash files that are always fetched anew, redirect targets.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tlb::monitor {

// A request or response head: the first line's three parts and the header lines as received.
// A request's first line is "method target version", a response's "version status reason".
struct Head {
    std::string methodOrVersion;
    std::string targetOrStatus;
    std::string versionOrReason;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string raw;      // the header lines as received, each with its CR LF

    // The first value of a header (name compared without regard to case).
    std::optional<std::string> Get(std::string_view name) const;
    bool Has(std::string_view name) const { return Get(name).has_value(); }
    // Whether a comma-separated header (Connection, Transfer-Encoding) holds the token.
    bool HasToken(std::string_view name, std::string_view token) const;
    void Remove(std::string_view name);
    // The head as it goes out: first line, headers, blank line.
    std::string Text() const;
};

// The end of a head (the index after its blank line) in buffer; npos while incomplete.
size_t HeadEnd(std::string_view buffer);
// Parses a complete head; nullopt when it is no HTTP head.
std::optional<Head> ParseHead(std::string_view text);

// The Set-Cookie values of a response's header lines, each with its line end and one blank
// after it: a line counts when it starts with "Set-Cookie: " (the name as written, one blank);
// empty without one. A line ends with CR LF; the last one may lack it.
std::string CollectSetCookies(std::string_view rawHeaders);

// Whether a response for this address is made uncacheable, so the file is always fetched anew:
// the lower-case address holds ".swf" and "?v" or the host fragment.
bool AlwaysRefetched(std::string_view url, std::string_view hostFragment);

// An absolute http address split into host, port and the path with its query.
struct HttpTarget {
    std::string host;
    int port = 80;
    std::string path;
};
std::optional<HttpTarget> ParseHttpTarget(std::string_view url);

// A Location value resolved against the address it answered.
std::string ResolveLocation(std::string_view base, std::string_view location);

}  // namespace tlb::monitor

#pragma once
// The host of an address and the domain it belongs to: one split of "scheme://authority/rest"
// for every reader of addresses, and the strict domain test for decisions that hand out a login.

#include <cstddef>
#include <optional>
#include <string_view>

namespace qvbase {

// Where the authority starts: just after the first "://"; npos without one.
std::size_t AuthorityStart(std::string_view url);

// "scheme://[userinfo@]host[:port]rest" as RFC 3986 reads it: the authority ends at the first
// "/", "?" or "#" (or "\", which browsers read as "/"), the user information at its last "@",
// and the port starts at the host's last ":" (after "]" for a bracketed address).
struct UrlAuthority {
    std::string_view host;  // as written
    std::string_view port;  // without ":"
    bool hasPort = false;
    bool hasUserInfo = false;
    std::string_view rest;  // from the authority's end on
};
std::optional<UrlAuthority> SplitAuthority(std::string_view url);

// The host is the domain or ends with "." and the domain; letters match without case.
bool IsHostInDomain(std::string_view host, std::string_view domain);

// The strict form of IsUrlInDomain: the RFC 3986 host of the address is in the domain, and the
// address names no port. "http://evil.test?x=.site.test/" is not in "site.test".
bool IsUrlOnDomain(std::string_view url, std::string_view domain);

// "scheme://first.second.rest": the address's first two dot-separated pieces after "://" and
// all that follows the second dot; none with fewer than two dots there.
struct LeadingLabels {
    std::string_view first;
    std::string_view second;
    std::string_view rest;
};
std::optional<LeadingLabels> SplitLeadingLabels(std::string_view url);

// A site domain "name.top" (top may hold further dots; empty without a dot).
struct DomainLabels {
    std::string_view name;
    std::string_view top;
};
DomainLabels SplitDomain(std::string_view domain);

}  // namespace qvbase

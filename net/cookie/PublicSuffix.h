#pragma once
// The Public Suffix List: the domains under which anyone may register a name ("co.uk",
// "github.io"), so that no cookie may cover all of them.
#include <string>

namespace net {

// True for a public suffix, an unlisted top-level name included ("test").
bool IsPublicSuffix(const std::string& domain);
// The name registered under a public suffix that the host belongs to ("example.co.uk" for
// "www.example.co.uk", "site.test" for "g.site.test"); the host itself when it is an IP address
// or a public suffix.
std::string RegistrableDomain(const std::string& host);

}  // namespace net

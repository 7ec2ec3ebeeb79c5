#pragma once
#include <string>

namespace lobby {

// The partner site's domain suffix; its addresses fold onto the account's site.
inline constexpr char kPartnerSiteSuffix[] = ".site2.test";

// The comparison form of a game address: on the site, scheme, host and first path segment
// without query or fragment; elsewhere the address without its fragment; "" for an address
// without "http://". `site` is the site's domain without a leading dot.
std::string NormalizeAppUrl(const std::string& url, const std::string& site);

}  // namespace lobby

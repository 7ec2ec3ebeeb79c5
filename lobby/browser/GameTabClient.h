#pragma once
// What a game tab asks of the application.
#include <string>

#include "lobby/sitemap/SiteMap.h"

namespace lobby {

class GameTabClient {
public:
    virtual ~GameTabClient() = default;
    // The cookie domain of the site the logged-in account belongs to, without a leading dot.
    virtual std::string GetSiteDomain() const = 0;
    // The site's addresses.
    virtual const SiteMap& Sites() const = 0;
};

}  // namespace lobby

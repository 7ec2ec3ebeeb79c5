#pragma once
// The game key (and, for games on a server host, the server label) of a game page address.

#include <string>

#include "lobby/sitemap/SiteMap.h"

namespace lobby {

// Sets key from url by the first matching rule of the site's hosts and answers 1, or sets key
// and server from a "<server>.<game>.<site domain>" host and answers 2. server is left as it
// was otherwise. An address no rule can cut cleanly gives an empty key and 1.
int ParseGameUrl(const std::string& url, const SiteMap& sites, std::string& key, std::string& server);

}  // namespace lobby

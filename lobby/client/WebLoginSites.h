#pragma once
// The network login's addresses, taken from the site map.
#include "lobby/sitemap/SiteMap.h"
#include "tavlin/weblogin/LoginSites.h"

namespace lobby {

tavlin::LoginSites WebLoginSites(const SiteMap& sites);

}  // namespace lobby

/*
 * Computes its answers from the map's current fields at each call, so a changed field takes effect
 * at once.
 */
#include "lobby/sitemap/SiteMap.h"

#include "base/util/Url.h"

namespace lobby {

bool SiteMap::IsFixedSitePage(const std::string& url) const {
    return url == AppCentrePage() || url == MenuListPage() || url == HotGamesPage();
}

std::string SiteMap::HomePage(const std::string& accountDomain) const {
    // An empty domain counts as the site's own, as do "site.test" and ".site.test" with the
    // default siteDomain.
    bool own = accountDomain.empty() || accountDomain == siteDomain || accountDomain == "." + siteDomain;
    return "http://" + (own ? mainHomeHost : otherHomeHost) + "/Home.do";
}

std::string SiteMap::AppCentreHost() const { return qvbase::Url(appUrl).GetHost(); }

std::string SiteMap::AppsHost() const { return qvbase::Url(appsUrl).GetHost(); }

bool IsGameHost(const SiteMap& sites, const std::string& url) { return qvbase::IsUrlInDomain(url, sites.gameHost); }

}  // namespace lobby

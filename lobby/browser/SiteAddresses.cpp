/*
 * Builds the fixed page addresses from one process-wide set of hosts, which SetSiteAddresses
 * replaces whole; the hot-games page takes its root from the game service's sites instead.
 */
#include "lobby/browser/SiteAddresses.h"

#include "lobby/gameservice/GameServiceSites.h"

namespace lobby {
namespace {

// Made on first use, so the defaults hold until something is set. References handed out see later
// changes.
SiteAddresses& Current() {
    static SiteAddresses addresses;
    return addresses;
}

}  // namespace

std::string SiteAddresses::AppCentrePage() const { return "http://" + appCentreHost + "/?app_ref=im"; }

std::string SiteAddresses::MenuListPage() const { return "http://" + serviceHost + "/menulist/beta1"; }

std::string SiteAddresses::HotGamesPage() const { return GetGameServiceSites().gadgetRoot + "/zuviduzedu/hot"; }

bool SiteAddresses::IsFixedSitePage(const std::string& url) const {
    return url == AppCentrePage() || url == MenuListPage() || url == HotGamesPage();
}

std::string SiteAddresses::HomePage(const std::string& accountDomain) const {
    // With main domain "site.test", an empty domain, "site.test" and ".site.test" all count as
    // main.
    bool main = accountDomain.empty() || accountDomain == mainDomain || accountDomain == "." + mainDomain;
    return "http://" + (main ? mainHomeHost : otherHomeHost) + "/Home.do";
}

const SiteAddresses& GetSiteAddresses() { return Current(); }

void SetSiteAddresses(SiteAddresses addresses) { Current() = std::move(addresses); }

}  // namespace lobby

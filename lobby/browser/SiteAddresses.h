#pragma once
// The site addresses by which game tabs and the main window judge pages, beside the game
// service's own hosts (lobby/gameservice/GameServiceSites.h). The application sets them once
// at start-up; GUI thread only.
#include <string>

namespace lobby {

struct SiteAddresses {
    std::string mainDomain = "site.test";              // a name label and a top label
    std::string appCentreHost = "app.site.test";       // every page of the app centre is one page
    std::string appSiteRoot = "http://app.site.test/"; // the site's app pages: never a game
    std::string gameCentreHost = "gc.site.test";       // games named by "?c=" on its root
    std::string serviceHost = "svc.site.test";         // the menu-list page
    std::string mainHomeHost = "home.site.test";       // "/Home.do" of the main site's accounts
    std::string otherHomeHost = "home.site2.test";     // "/Home.do" of the partner site's accounts

    // The three fixed site pages a site-page tab shows.
    std::string AppCentrePage() const;
    std::string MenuListPage() const;
    std::string HotGamesPage() const;  // on the game service's host
    bool IsFixedSitePage(const std::string& url) const;
    // The account's home page: the main site's unless the account's domain is another one.
    std::string HomePage(const std::string& accountDomain) const;
};

const SiteAddresses& GetSiteAddresses();
void SetSiteAddresses(SiteAddresses addresses);

}  // namespace lobby

#pragma once
// Every address of the site the lobby reaches: its domains, hosts and pages. Built once from
// the "site.*" settings at start-up (SiteMapFromSettings), owned by the client and handed to
// each user as a value or a const reference; layers below the lobby get plain values from it.
// The defaults point at the site's hosts under "site.test"; paths and queries the site fixes
// are part of the defaults' values or of the pages built here.
#include <string>
#include <utility>
#include <vector>

#include "base/keeper/SiteReferer.h"

namespace lobby {

struct SiteMap {
    std::string siteDomain = "site.test";  // the cookie domain of the site's accounts
    // The site's own domain, its former domain and the sister site's domain.
    std::vector<std::string> siteDomains = {"site.test", "old-site.test", "site2.test"};
    // Root addresses of the payment hosts of the site and of the sister site.
    std::vector<std::string> payPrefixes = {"http://pay.site.test/", "http://pay.site2.test/"};
    std::string gameHost = "g.site.test";                 // the host whose first path part names the game
    std::string gadgetRoot = "http://gadget.site.test";   // the game service's host, no trailing "/"
    std::string helpRoot;  // the host of the help and feedback pages, no trailing "/"; empty: gadgetRoot
    const std::string& HelpRoot() const { return helpRoot.empty() ? gadgetRoot : helpRoot; }
    std::string homePage = "http://www.site.test/";
    std::string gameListPage = "http://app.site.test/app/apps/list?origin=106";
    std::string registrationHost = "http://reg.site.test";
    std::string passwordPage = "http://www.site.test/GetPasswd.do";
    std::string securityPage = "http://safe.site.test/help_jsp/safety_help.jsp";
    // The login's cookie hosts: the site's root, www, app (the site's app pages) and apps hosts.
    std::string rootUrl = "http://site.test/";
    std::string wwwUrl = "http://www.site.test/";
    std::string appUrl = "http://app.site.test/";
    std::string appsUrl = "http://apps.site.test/";
    std::string passportRoot = "http://passport.site.test";

    // Hosts no setting names.
    std::string captchaRoot = "http://captcha.site.test/";  // + "getcode.do?t=..."
    std::string portalHost = "web.site.test";               // the web-game portal
    std::string gameCentreHost = "gc.site.test";            // games named by "?c=" on its root
    std::string serviceHost = "svc.site.test";              // the menu-list page
    std::string mainHomeHost = "home.site.test";            // "/Home.do" of the site's accounts
    std::string otherHomeHost = "home.site2.test";          // "/Home.do" of the sister site's accounts
    std::string statsGamePrefix = "http://stat.site.test/game/";
    // Game hosts directly under the site's domain, each with its fixed game key.
    std::vector<std::pair<std::string, std::string>> specialHosts = {{"xiyou.site.test", "xiyou"}};

    // Pages of the game service.
    std::string HotGamesPage() const { return gadgetRoot + "/zuviduzedu/hot"; }
    std::string HelpPage() const { return HelpRoot() + "/help.html?login"; }
    std::string FeedbackPage() const { return HelpRoot() + "/feedback.html"; }
    std::string MenuListUrl() const { return gadgetRoot + "/getappmenulist.do?l=game"; }
    std::string GameListUrl() const { return gadgetRoot + "/zuviduzedu/gamelist"; }
    std::string AdConfigUrl() const { return gadgetRoot + "/zuviduzedu/window"; }
    std::string LoginPortalUrl() const { return gadgetRoot + "/login.do"; }
    // + sub-version.
    std::string RegistrationPage() const { return registrationHost + "/qv6242.do?ss=17044&rt=27&g="; }

    // The three fixed site pages a site-page tab shows.
    std::string AppCentrePage() const { return appUrl + "?app_ref=im"; }
    std::string MenuListPage() const { return "http://" + serviceHost + "/menulist/beta1"; }
    bool IsFixedSitePage(const std::string& url) const;
    // The account's home page: the site's unless the account's domain is another one.
    std::string HomePage(const std::string& accountDomain) const;

    std::string AppCentreHost() const;  // the host of appUrl
    std::string AppsHost() const;       // the host of appsUrl
    std::string SiteDomainSuffix() const { return "." + siteDomain; }

    // What the network keeper needs: the site's domains get the home page as their Referer.
    qvbase::SiteReferer Referer() const { return {siteDomains, homePage}; }
};

// True when the address's host is the map's game host or lies under it.
bool IsGameHost(const SiteMap& sites, const std::string& url);

// The map as the settings give it: defaults for absent or empty keys; a list setting holds
// its entries separated by blanks.
SiteMap SiteMapFromSettings();

}  // namespace lobby

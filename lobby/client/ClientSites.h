#pragma once
// The site's addresses the client reaches: its domains, hosts and pages. Each is a setting
// ("site.<name>") whose default points at the site's hosts under "site.test"; paths and
// queries the site fixes are part of the defaults' values. ApplySiteSettings, once at
// start-up on the GUI thread, reads them and hands the game service, the catalogue downloads
// and the network login theirs.
#include <string>
#include <vector>

#include "tavlin/weblogin/LoginSites.h"

namespace lobby {

struct ClientSites {
    std::string siteDomain = "site.test";  // the cookie domain of the site's accounts
    // The site's own domain, its former domain and the sister site's domain.
    std::vector<std::string> siteDomains = {"site.test", "old-site.test", "site2.test"};
    // Root addresses of the payment hosts of the site and of the sister site.
    std::vector<std::string> payPrefixes = {"http://pay.site.test/", "http://pay.site2.test/"};
    std::string gameHost = "g.site.test";
    std::string gadgetRoot = "http://gadget.site.test";  // the game service's host, no trailing "/"
    std::string homePage = "http://www.site.test/";
    std::string gameListPage = "http://app.site.test/app/apps/list?origin=106";
    std::string registrationHost = "http://reg.site.test";
    std::string passwordPage = "http://www.site.test/GetPasswd.do";
    std::string securityPage = "http://safe.site.test/help_jsp/safety_help.jsp";
    // Where the login completion stores its cookies: the site's root, www, app and apps hosts.
    std::string rootUrl = "http://site.test/";
    std::string wwwUrl = "http://www.site.test/";
    std::string appUrl = "http://app.site.test/";
    std::string appsUrl = "http://apps.site.test/";

    std::string HotGamesPage() const { return gadgetRoot + "/zuviduzedu/hot"; }
    std::string HelpPage() const { return gadgetRoot + "/help.html?login"; }
    std::string FeedbackPage() const { return gadgetRoot + "/feedback.html"; }
    std::string RegistrationPage() const { return registrationHost + "/qv6242.do?ss=17044&rt=27&g="; }
};

// The addresses as the settings give them (defaults for absent or empty keys; a list setting
// holds its entries separated by blanks).
ClientSites ClientSitesFromSettings();
// The network login's addresses, derived from the same settings.
tavlin::LoginSites LoginSitesFromSettings();

// The process's addresses (the defaults until ApplySiteSettings ran or a test set others).
const ClientSites& GetClientSites();
void SetClientSites(ClientSites sites);

// Reads the settings and hands them on: the client's addresses, the game service's root and
// the catalogue service (with the signed form and the statistics counters).
void ApplySiteSettings();

}  // namespace lobby

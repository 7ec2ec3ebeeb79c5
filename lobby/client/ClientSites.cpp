#include "lobby/client/ClientSites.h"

#include <sstream>
#include <utility>

#include "base/config/Config.h"
#include "base/config/SettingKeys.h"
#include "lobby/applist/CatalogueService.h"
#include "lobby/gameservice/GameServiceSites.h"
#include "lobby/gameservice/RequestSigning.h"
#include "lobby/login/LoginPages.h"
#include "lobby/stat/LobbyStatToolWithTime.h"

namespace lobby {
namespace {

constexpr char kDefaultPassportRoot[] = "http://passport.site.test";

ClientSites& Current() {
    static ClientSites sites;
    return sites;
}

void ReadText(const char* key, std::string& field) {
    std::string value = qvbase::Config::Instance().GetString(key);
    if (!value.empty()) field = value;
}

void ReadList(const char* key, std::vector<std::string>& field) {
    std::istringstream in(qvbase::Config::Instance().GetString(key));
    std::vector<std::string> entries;
    for (std::string entry; in >> entry;) entries.push_back(entry);
    if (!entries.empty()) field = std::move(entries);
}

}  // namespace

ClientSites ClientSitesFromSettings() {
    ClientSites s;
    ReadText(qvbase::kSiteDomain.key, s.siteDomain);
    ReadList(qvbase::kSiteDomains.key, s.siteDomains);
    ReadList(qvbase::kSitePayPrefixes.key, s.payPrefixes);
    ReadText(qvbase::kSiteGameHost.key, s.gameHost);
    ReadText(qvbase::kSiteGadgetRoot.key, s.gadgetRoot);
    ReadText(qvbase::kSiteHomePage.key, s.homePage);
    ReadText(qvbase::kSiteGameListPage.key, s.gameListPage);
    ReadText(qvbase::kSiteRegistrationHost.key, s.registrationHost);
    ReadText(qvbase::kSitePasswordPage.key, s.passwordPage);
    ReadText(qvbase::kSiteSecurityPage.key, s.securityPage);
    ReadText(qvbase::kSiteRoot.key, s.rootUrl);
    ReadText(qvbase::kSiteWww.key, s.wwwUrl);
    ReadText(qvbase::kSiteApp.key, s.appUrl);
    ReadText(qvbase::kSiteApps.key, s.appsUrl);
    return s;
}

tavlin::LoginSites LoginSitesFromSettings() {
    ClientSites s = ClientSitesFromSettings();
    std::string passportRoot = kDefaultPassportRoot;
    ReadText(qvbase::kSitePassportRoot.key, passportRoot);
    tavlin::LoginSites login;
    login.loginUrl = s.wwwUrl + "RL.do";
    login.siteDomain = s.siteDomain;
    login.siteRootUrl = s.rootUrl;
    login.mainRootUrl = s.wwwUrl;
    login.passportCheckUrl = s.gadgetRoot + "/passport/verify";
    login.transferUrl = passportRoot + "/transfer.do";
    return login;
}

const ClientSites& GetClientSites() { return Current(); }

void SetClientSites(ClientSites sites) { Current() = std::move(sites); }

void ApplySiteSettings() {
    SetClientSites(ClientSitesFromSettings());
    const ClientSites& s = GetClientSites();

    LoginPages pages = GetLoginPages();
    pages.siteRootUrl = s.rootUrl;
    pages.registrationPage = s.RegistrationPage();
    pages.siteDomains = {s.siteDomain};
    SetLoginPages(pages);

    GameServiceSites service = GetGameServiceSites();
    service.gadgetRoot = s.gadgetRoot;
    SetGameServiceSites(std::move(service));

    CatalogueService catalogue;
    catalogue.menuListUrl = s.gadgetRoot + "/getappmenulist.do?l=game";
    catalogue.gameListUrl = s.gadgetRoot + "/zuviduzedu/gamelist";
    catalogue.signedForm = [] { return SignedFields(); };
    catalogue.addEvent = [](const std::string& event, int count) { statTool.AddEvent(event, unsigned(count)); };
    SetCatalogueService(std::move(catalogue));
}

}  // namespace lobby

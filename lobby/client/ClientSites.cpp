#include "lobby/client/ClientSites.h"

#include <sstream>
#include <utility>

#include "base/config/Config.h"
#include "lobby/applist/CatalogueService.h"
#include "lobby/gameservice/GameServiceSites.h"
#include "lobby/gameservice/RequestSigning.h"
#include "lobby/login/LoginPages.h"
#include "lobby/stat/LobbyStatToolWithTime.h"

namespace lobby {
namespace {

constexpr char kPassportRootSetting[] = "site.passport-root";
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
    ReadText("site.domain", s.siteDomain);
    ReadList("site.domains", s.siteDomains);
    ReadList("site.pay-prefixes", s.payPrefixes);
    ReadText("site.game-host", s.gameHost);
    ReadText("site.gadget-root", s.gadgetRoot);
    ReadText("site.home-page", s.homePage);
    ReadText("site.game-list-page", s.gameListPage);
    ReadText("site.registration-host", s.registrationHost);
    ReadText("site.password-page", s.passwordPage);
    ReadText("site.security-page", s.securityPage);
    ReadText("site.root", s.rootUrl);
    ReadText("site.www", s.wwwUrl);
    ReadText("site.app", s.appUrl);
    ReadText("site.apps", s.appsUrl);
    return s;
}

tavlin::LoginSites LoginSitesFromSettings() {
    ClientSites s = ClientSitesFromSettings();
    std::string passportRoot = kDefaultPassportRoot;
    ReadText(kPassportRootSetting, passportRoot);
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

#include "lobby/client/WebLoginSites.h"

namespace lobby {

tavlin::LoginSites WebLoginSites(const SiteMap& sites) {
    tavlin::LoginSites login;
    login.loginUrl = sites.wwwUrl + "RL.do";
    login.siteDomain = sites.siteDomain;
    login.siteRootUrl = sites.rootUrl;
    login.mainRootUrl = sites.wwwUrl;
    login.passportCheckUrl = sites.gadgetRoot + "/passport/verify";
    login.transferUrl = sites.passportRoot + "/transfer.do";
    return login;
}

}  // namespace lobby

/*
 * Fills the router with every endpoint group in turn; the login endpoints and the game service
 * receive the same LoginState, so both work on one set of sessions.
 */
#include "sitesim/endpoints/Endpoints.h"
#include "sitesim/endpoints/LoginState.h"

namespace sitesim {

void RegisterEndpoints(Router& router) {
    RegisterGeneric(router);
    RegisterImages(router);
    RegisterStatistics(router);
    RegisterServicePackage(router);
    auto logins = std::make_shared<LoginState>();
    RegisterLogin(router, logins);
    RegisterGameService(router, logins);
    RegisterBrowserPages(router);
    RegisterCatalogue(router);
    RegisterAdvertisements(router);
    RegisterSitePages(router);
}

}  // namespace sitesim

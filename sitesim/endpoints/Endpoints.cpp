#include "sitesim/endpoints/Endpoints.h"

namespace sitesim {

void RegisterEndpoints(Router& router) {
    RegisterGeneric(router);
    RegisterImages(router);
    RegisterStatistics(router);
    RegisterServicePackage(router);
    RegisterLogin(router);
    RegisterBrowserPages(router);
    RegisterCatalogue(router);
}

}  // namespace sitesim

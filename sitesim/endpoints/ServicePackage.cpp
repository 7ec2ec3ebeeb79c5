// The background service's package: "/product/program/TavLinServicePackage.zip" on any site host
// (the update host) answers with data/service/TavLinServicePackage.zip, or 404 when the data
// folder holds none. Tests put the package there (SiteSim::DataDir) before the lobby asks.
#include "sitesim/endpoints/Endpoints.h"
#include "sitesim/server/Site.h"

namespace sitesim {
namespace {

void ServicePackage(const Request& request, Reply& reply, Site& site) {
    std::string body;
    if (!site.ReadData("service/TavLinServicePackage.zip", body)) {
        reply.Text(404, "sitesim: no service package\n");
        return;
    }
    reply.Header("Cache-Control", "no-store");
    reply.status = 200;
    reply.content_type = "application/zip";
    reply.body = std::move(body);
}

}  // namespace

void RegisterServicePackage(Router& router) {
    router.Add("GET", "", "/product/program/TavLinServicePackage.zip", ServicePackage);
}

}  // namespace sitesim

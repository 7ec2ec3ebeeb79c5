// The game service's advertisement configuration and the advertisements' pages.
//   GET gadget.site.test/zuviduzedu/window   data/ads.xml (unsigned); faults switch it to other
//                                            statuses or bodies (malformed XML)
//   GET ads.site.test/<n>.html               the pages, from data/static/ads.site.test/
#include "sitesim/endpoints/Endpoints.h"
#include "sitesim/server/Site.h"

namespace sitesim {
namespace {

void Configuration(const Request&, Reply& reply, Site& site) {
    std::string xml;
    if (!site.ReadData("ads.xml", xml)) {
        reply.Text(500, "sitesim: no ads.xml\n");
        return;
    }
    reply.Text(200, std::move(xml));
    reply.content_type = "text/xml; charset=utf-8";
    reply.Header("Cache-Control", "no-store");
}

}  // namespace

void RegisterAdvertisements(Router& router) {
    router.Add("GET", "gadget.site.test", "/zuviduzedu/window", Configuration);
}

}  // namespace sitesim

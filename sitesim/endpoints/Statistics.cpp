// Statistics reports: "stat?event=<codes>&val=<values>&ver=..&subver=..&uid=..", "alert?event=..",
// and the crash-report address. The record keeps them; the reply is never read.
#include "sitesim/endpoints/Endpoints.h"
#include "sitesim/server/Site.h"

namespace sitesim {
namespace {

void Report(const Request& request, Reply& reply, Site&) {
    reply.Header("Cache-Control", "no-store");
    if (request.Param("event").empty()) {
        reply.Text(400, "missing event\n");
        return;
    }
    reply.Text(200, "ok");
}

void CrashSubmit(const Request&, Reply& reply, Site&) { reply.Text(200, "ok"); }

}  // namespace

void RegisterStatistics(Router& router) {
    router.Add("GET", "", "/stat", Report);
    router.Add("GET", "", "/alert", Report);
    router.Add("POST", "", "/crash/submit", CrashSubmit);
}

}  // namespace sitesim

// The control endpoint tests use: read and clear the record, count hits, set faults, release hangs.
#pragma once

#include "sitesim/server/Exchange.h"

namespace sitesim {

class Site;

// True when the request is for the control endpoint: host control.site.test, or a path
// under /__control/ on any site host.
bool IsControlRequest(const Request& request);

// Commands (GET, fields in the query):
//   record[?path=P]            the record in RecordedRequest's text form
//   clear                      forget the record and the hit counters
//   hits?path=P                requests received for path P
//   wait?path=P&count=N&timeout_ms=T   waits until N requests for P arrived; answers the count
//   fault?path=P&...           switches a fault on (see Fault::Parse)
//   faults/clear[?path=P&host=H]       switches one fault or all of them off
//   release                    lets delayed and hanging requests answer now
//   held[?timeout_ms=T]        waits until no reply is held back by a delay or hang (the client
//                              leaving ends the hold too); answers how many still are
//   reset                      clear + faults/clear + release
//   ping                       answers "sitesim"
void HandleControl(const Request& request, Reply& reply, Site& site);

}  // namespace sitesim

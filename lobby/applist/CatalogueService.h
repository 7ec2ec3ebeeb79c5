#pragma once
// Where the catalogue downloads go and what they need of the session's services: the game
// service's two addresses, the signed form of its requests and the usage counters. The
// application sets it once at start; tests set their own.

#include <functional>
#include <string>

namespace lobby {

struct CatalogueService {
    std::string menuListUrl = "http://gadget.site.test/getappmenulist.do?l=game";  // GET
    std::string gameListUrl = "http://gadget.site.test/zuviduzedu/gamelist";       // signed POST
    // The signed fields "time=<T>&date=<D>" for a request made now; without it the game-list
    // request goes out with an empty body, which the service refuses.
    std::function<std::string()> signedForm;
    // Adds count to the named usage counter; without it nothing is counted.
    std::function<void(const std::string& event, int count)> addEvent;
};

void SetCatalogueService(CatalogueService service);
const CatalogueService& GetCatalogueService();

}  // namespace lobby

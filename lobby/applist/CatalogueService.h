#pragma once
// What a catalogue download needs of the session: the game service's two addresses (from the
// client's SiteMap), the signed form of its requests and the usage counters. Handed to each
// AppDownloader as a value.

#include <functional>
#include <string>

namespace lobby {

struct CatalogueService {
    std::string menuListUrl;  // GET
    std::string gameListUrl;  // signed POST
    // The signed fields "time=<T>&date=<D>" for a request made now; without it the game-list
    // request goes out with an empty body, which the service refuses.
    std::function<std::string()> signedForm;
    // Adds count to the named usage counter; without it nothing is counted.
    std::function<void(const std::string& event, int count)> addEvent;
};

}  // namespace lobby

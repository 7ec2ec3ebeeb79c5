#include "lobby/applist/CatalogueService.h"

namespace lobby {
namespace {

CatalogueService& Current() {
    static CatalogueService service;
    return service;
}

}  // namespace

void SetCatalogueService(CatalogueService service) { Current() = std::move(service); }

const CatalogueService& GetCatalogueService() { return Current(); }

}  // namespace lobby

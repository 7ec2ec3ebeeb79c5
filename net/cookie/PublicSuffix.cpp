#include "net/cookie/PublicSuffix.h"
#include <libpsl.h>

namespace net {

namespace {

// The system's current list, else the one built into the library. Never freed.
const psl_ctx_t* List() {
    static const psl_ctx_t* list = [] {
        const psl_ctx_t* latest = psl_latest(nullptr);
        return latest ? latest : psl_builtin();
    }();
    return list;
}

}  // namespace

bool IsPublicSuffix(const std::string& domain) {
    return List() ? psl_is_public_suffix(List(), domain.c_str()) != 0 : false;
}

std::string RegistrableDomain(const std::string& host) {
    const char* domain = List() ? psl_registrable_domain(List(), host.c_str()) : nullptr;
    return domain ? std::string(domain) : host;
}

}  // namespace net

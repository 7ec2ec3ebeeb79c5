#include "lobby/store/NormalizeAppUrl.h"

namespace lobby {
namespace {

// w up to (not including) the first `stop`, or all of w.
std::string UpTo(const std::string& w, char stop) {
    auto at = w.find(stop);
    return at == std::string::npos ? w : w.substr(0, at);
}

}  // namespace

std::string NormalizeAppUrl(const std::string& url, const std::string& site) {
    std::string w = url;
    std::string partner = kPartnerSiteSuffix;
    if (auto at = w.find(partner); at != std::string::npos) w.replace(at, partner.size(), "." + site);
    if (w.find("http://") == std::string::npos) return {};

    std::string r = w.substr(0, 7);
    w = w.substr(7);
    std::string t = "." + site;
    auto g = w.find('/');
    auto n = w.size();
    if (n == 0) return r;
    if (g == std::string::npos) return r + w + "/";
    if (g + 1 == n) return r + w;
    if (g == 0) return r;
    if (w.find(t) != std::string::npos) {
        r += w.substr(0, g + 1);
        w = w.substr(g + 1);
        if (w.find('/') != std::string::npos) return r + UpTo(w, '/');
        if (w.find('?') != std::string::npos) return r + UpTo(w, '?');
        return r + UpTo(w, '#');
    }
    return r + UpTo(w, '#');
}

}  // namespace lobby

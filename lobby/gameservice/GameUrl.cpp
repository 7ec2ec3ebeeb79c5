#include "lobby/gameservice/GameUrl.h"

#include <optional>
#include <string_view>

#include "base/util/UrlHost.h"

namespace lobby {
namespace {

using std::string_view;
constexpr size_t npos = string_view::npos;

// What follows the first occurrence of what after the address's first character.
std::optional<string_view> RestAfter(string_view url, string_view what) {
    if (what.empty()) return std::nullopt;
    size_t at = url.find(what);
    if (at == npos || at == 0) return std::nullopt;
    return url.substr(at + what.size());
}

string_view CutBefore(string_view text, char c) { return text.substr(0, text.find(c)); }

// Text after the first '/', or nullopt without one.
std::optional<string_view> AfterSlash(string_view rest) {
    size_t slash = rest.find('/');
    if (slash == npos) return std::nullopt;
    return rest.substr(slash + 1);
}

string_view PortalKey(string_view rest) {
    auto path = AfterSlash(rest);
    if (!path) return rest;
    return path->find('?') != npos ? CutBefore(*path, '?') : CutBefore(*path, '/');
}

// The query's first value after a one-letter name: "play?g=key&x=1" gives "key".
std::optional<string_view> GameHostKey(string_view rest) {
    auto path = AfterSlash(rest);
    if (!path) return rest;
    size_t q = path->find('?');
    if (q == npos) return CutBefore(*path, '/');
    size_t start = q + 3, amp = path->find('&');
    if (start > path->size()) return string_view();
    if (amp != npos && amp > 0) {
        if (amp < start) return std::nullopt;
        return path->substr(start, amp - start);
    }
    return path->substr(start);
}

string_view AppKey(string_view rest) {
    auto path = AfterSlash(rest);
    if (!path) return rest;
    string_view t = path->find('?') != npos ? CutBefore(*path, '?') : CutBefore(*path, '/');
    return CutBefore(t, '/');
}

// Where the host starts: after "://", or at 7 as for "http://" when there is none.
size_t HostStart(string_view url) {
    const size_t start = qvbase::AuthorityStart(url);
    return start == npos ? 7 : start;
}

}  // namespace

int ParseGameUrl(const std::string& url, const SiteMap& sites, std::string& key, std::string& server) {
    const string_view u(url);
    if (auto rest = RestAfter(u, sites.portalHost)) {
        key = PortalKey(*rest);
        return 1;
    }
    if (auto rest = RestAfter(u, sites.gameHost)) {
        auto cut = GameHostKey(*rest);
        key = cut ? std::string(*cut) : std::string();
        return 1;
    }
    if (auto rest = RestAfter(u, sites.AppsHost())) {
        key = AppKey(*rest);
        return 1;
    }
    if (!sites.statsGamePrefix.empty() && u.starts_with(sites.statsGamePrefix)) {
        string_view rest = u.substr(sites.statsGamePrefix.size());
        if (rest.ends_with('/')) rest.remove_suffix(1);
        key = rest;
        return 1;
    }
    key.clear();
    const size_t host = HostStart(u);
    const size_t h = sites.siteDomain.empty() ? npos : u.find(sites.SiteDomainSuffix());
    const size_t d = u.find('.');
    if (d == npos || d < host) return 1;
    if (h != d) {
        if (h == npos || h < d) return 1;
        key = u.substr(d + 1, h - d - 1);
        server = u.substr(host, d - host);
        return 2;
    }
    for (const auto& [special, specialKey] : sites.specialHosts) {
        if (RestAfter(u, special)) {
            key = specialKey;
            return 1;
        }
    }
    key = u.substr(host, d - host);
    return 1;
}

}  // namespace lobby

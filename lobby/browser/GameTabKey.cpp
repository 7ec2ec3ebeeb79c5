/*
 * Works out from a page address whether it shows a game and under which key, by plain text search
 * instead of parsing the address. FindGameKey tries its rules in a fixed order and the first that
 * fits decides; for the portal hosts and the previous key's host it leaves the key to
 * ExtractGameKey, which has one rule per host. CleanTitle is separate and only strips words from a
 * title.
 */
#include "lobby/browser/GameTabKey.h"

#include <string_view>

#include "base/util/UrlHost.h"

namespace lobby {
namespace {

using std::string_view;
constexpr size_t npos = std::string::npos;

// "Contains" in the game-key rules: found after the first character.
size_t FoundAfterStart(string_view text, string_view what) {
    if (what.empty()) return npos;
    size_t at = text.find(what);
    // Only the first occurrence counts: when it is at 0, a later one is not looked for.
    return at == 0 ? npos : at;
}

string_view CutAt(string_view text, char c) { return text.substr(0, text.find(c)); }

// Text after the first occurrence of what; empty when there is none.
string_view After(string_view text, string_view what) {
    size_t at = text.find(what);
    return at == npos ? string_view() : text.substr(at + what.size());
}

// r is what follows the host. With a query the whole path is the key: "/abc/def?x=1" gives
// "abc/def", while "/abc/def" gives "abc".
std::string PlayKey(string_view r) {
    if (r.find('/') == npos) return std::string(r);
    r = After(r, "/");
    if (r.find('?') != npos) return std::string(CutAt(r, '?'));
    return std::string(CutAt(r, '/'));
}

std::string GameHostKey(string_view r) {
    if (r.find('/') == npos) return std::string(r);
    r = After(r, "/");
    size_t q = r.find('?');
    if (q == npos) return std::string(CutAt(r, '/'));
    size_t amp = r.find('&');
    // Skips "?", a one-letter name and "=". In "index?g=xyz&y=1" q is 5, so the value starts at 8
    // and is cut at its own "&" to "xyz"; "x?g" is too short and gives an empty key.
    string_view value = q + 3 <= r.size() ? r.substr(q + 3) : string_view();
    if (amp != npos && amp > 0) {
        size_t own = value.find('&');
        value = own == npos ? string_view() : value.substr(0, own);
    }
    return std::string(value);
}

std::string AppsKey(string_view r) {
    if (r.find('/') == npos) return std::string(r);
    r = After(r, "/");
    r = r.find('?') != npos ? CutAt(r, '?') : CutAt(r, '/');
    // Unlike PlayKey, a path before a query is cut to its first part too: "/abc/def?x=1" gives
    // "abc".
    return std::string(CutAt(r, '/'));
}

std::string DomainKey(string_view url, const std::string& siteDomain) {
    size_t dot = url.find('.');
    size_t domain = url.find("." + siteDomain);
    if (dot == npos || domain == npos || domain <= dot) return {};
    return std::string(url.substr(dot + 1, domain - dot - 1));
}

// The closing slash keeps a root from matching a longer host name that begins alike. An empty root
// stays empty, which FindGameKey takes as unset.
std::string Slash(std::string root) {
    if (!root.empty() && root.back() != '/') root += '/';
    return root;
}

// what must not be empty: an empty text is found at every step and the loop would not end.
void RemoveAll(std::string& text, string_view what) {
    for (size_t at = text.find(what); at != npos; at = text.find(what, at)) text.erase(at, what.size());
}

}  // namespace

GameKeyHosts GameKeyHosts::FromSiteMap(const SiteMap& sites) {
    GameKeyHosts h;
    h.gadgetRoot = Slash(sites.gadgetRoot);
    h.appSiteRoot = Slash(sites.appUrl);
    h.playHost = sites.portalHost;
    h.gameHost = sites.gameHost;
    h.appsHost = sites.AppsHost();
    h.statsRoot = sites.statsGamePrefix;
    h.siteDomain = sites.siteDomain;
    for (const auto& special : sites.specialHosts) h.specialHosts.push_back(special.first);
    return h;
}

std::string ExtractGameKey(const std::string& url, const GameKeyHosts& hosts) {
    string_view u(url);
    if (size_t at = FoundAfterStart(u, hosts.playHost); at != npos) return PlayKey(u.substr(at + hosts.playHost.size()));
    if (size_t at = FoundAfterStart(u, hosts.gameHost); at != npos) return GameHostKey(u.substr(at + hosts.gameHost.size()));
    if (size_t at = FoundAfterStart(u, hosts.appsHost); at != npos) return AppsKey(u.substr(at + hosts.appsHost.size()));
    return DomainKey(u, hosts.siteDomain);
}

int FindGameKey(const std::string& url, std::string& gameKey, const GameKeyHosts& hosts) {
    string_view u(url);
    auto startsWith = [&](const std::string& root) { return !root.empty() && u.starts_with(root); };
    // Ahead of the portal hosts, because these pages can carry a portal host's name in their path
    // or query.
    if (startsWith(hosts.gadgetRoot) || startsWith(hosts.appSiteRoot)) return -1;

    if (FoundAfterStart(u, hosts.playHost) != npos || FoundAfterStart(u, hosts.gameHost) != npos ||
        FoundAfterStart(u, hosts.appsHost) != npos) {
        gameKey = ExtractGameKey(url, hosts);
        return gameKey.empty() ? -1 : 1;
    }
    if (startsWith(hosts.statsRoot)) {
        string_view rest = u.substr(hosts.statsRoot.size());
        if (rest.ends_with('/')) rest.remove_suffix(1);
        gameKey = rest;
        return 2;
    }
    if (FoundAfterStart(u, "." + gameKey + "." + hosts.siteDomain) != npos) {
        gameKey = ExtractGameKey(url, hosts);
        return 2;
    }
    if (u.starts_with("http://")) {
        if (auto labels = qvbase::SplitLeadingLabels(u)) {
            string_view domain(hosts.siteDomain);
            const auto [name, top] = qvbase::SplitDomain(domain);
            if (!domain.empty() && labels->rest.starts_with(domain)) {
                gameKey = labels->second;
                return 2;
            }
            if (!top.empty() && labels->rest.starts_with(top) && labels->second == name) {
                gameKey = labels->first;
                return labels->first == "g" ? -1 : 2;
            }
        }
    }
    // Last, since the host may stand anywhere after the start, even in the query of a foreign
    // page.
    for (const std::string& special : hosts.specialHosts) {
        if (FoundAfterStart(u, special) != npos) {
            gameKey = special.substr(0, special.find('.'));
            return 2;
        }
    }
    return -1;
}

std::string CleanTitle(std::string text) {
    // Blanks inside a name go as well: "Foo Bar" becomes "FooBar".
    for (string_view word : {"溪庭", "澜星网", "-", " "}) RemoveAll(text, word);
    return text;
}

}  // namespace lobby

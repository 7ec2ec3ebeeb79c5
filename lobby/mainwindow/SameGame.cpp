#include "lobby/mainwindow/SameGame.h"

#include <optional>

#include "base/util/UrlHost.h"
#include "lobby/store/NormalizeAppUrl.h"

namespace lobby {
namespace {

using std::string_view;
constexpr size_t npos = string_view::npos;
constexpr string_view kScheme = "http://";
constexpr string_view kDownloadHall = "gamehall_dlby";

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

string_view DropTrailingSlash(string_view s) {
    if (s.ends_with('/')) s.remove_suffix(1);
    return s;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The key of an address on one of the prefixed hosts; none for any other address.
std::optional<std::string> PrefixKey(string_view address, const GameMatchHosts& hosts) {
    // The rest of the address after a prefix, when it starts with one.
    auto rest = [&](const std::string& prefix, string_view& out) {
        if (prefix.empty() || !address.starts_with(prefix)) return false;
        out = address.substr(prefix.size());
        return true;
    };
    string_view r;
    if (rest(hosts.statsPrefix, r)) return std::string(DropTrailingSlash(r));
    if (rest(hosts.appsPrefix, r) || rest(hosts.playPrefix, r)) {
        string_view key = DropTrailingSlash(r);
        size_t app = key.find("_app");
        if (key.ends_with("_app") && app != 0) {
            key = key.substr(0, app);
            if (key.starts_with("tl")) key.remove_prefix(2);
        }
        return std::string(key);
    }
    if (rest(hosts.gameCentrePrefix, r)) {
        string_view key = r.substr(0, r.find('&'));
        if (key.starts_with(kDownloadHall)) key.remove_prefix(kDownloadHall.size());
        return std::string(key);
    }
    return std::nullopt;
}

}  // namespace

GameMatchHosts GameMatchHosts::FromSiteMap(const SiteMap& sites) {
    GameMatchHosts h;
    h.statsPrefix = sites.statsGamePrefix;
    h.appsPrefix = "http://" + sites.AppsHost() + "/";
    h.playPrefix = "http://" + sites.gameHost + "/";
    h.gameCentrePrefix = "http://" + sites.gameCentreHost + "/?c=";
    h.appCentreRoot = "http://" + sites.AppCentreHost();
    h.mainDomain = sites.siteDomain;
    return h;
}

std::string PercentDecode(string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out += char(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::string CleanGameAddress(string_view address) {
    std::string decoded = PercentDecode(address);
    if (decoded.empty()) decoded = address;
    size_t last = decoded.rfind(kScheme);
    if (last == npos) return {};
    string_view s(decoded);
    s.remove_prefix(last);
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return std::string(s);
}

GameKey ParseGameKey(string_view address, const GameMatchHosts& hosts) {
    GameKey result;
    if (auto key = PrefixKey(address, hosts)) {
        result.key = std::move(*key);
        return result;
    }
    if (!address.starts_with(kScheme)) return result;
    const auto labels = qvbase::SplitLeadingLabels(address);
    if (!labels) return result;
    string_view domain(hosts.mainDomain);
    const auto [name, top] = qvbase::SplitDomain(domain);
    if (!domain.empty() && labels->rest.starts_with(domain)) {
        if (labels->second == "game") {
            result.key = labels->first;
        } else {
            result.key = labels->second;
            result.sub = labels->first;
        }
    } else if (!top.empty() && labels->rest.starts_with(top) && labels->second == name) {
        result.key = labels->first;
    }
    return result;
}

bool IsSameGame(const std::string& requested, const std::string& document, const std::string& game,
                const GameMatchHosts& hosts, const std::string& siteDomain) {
    std::string a = CleanGameAddress(requested);
    std::string b = CleanGameAddress(document.empty() ? game : document);
    if (a == b || a == b + "/" || b == a + "/") return true;
    std::string na = NormalizeAppUrl(a, siteDomain);
    std::string nb = NormalizeAppUrl(b, siteDomain);
    const std::string& root = hosts.appCentreRoot;
    if (!root.empty() && na.starts_with(root) && nb.starts_with(root) && nb != root + "/apps") return true;
    return ParseGameKey(b, hosts) == ParseGameKey(a, hosts);
}

}  // namespace lobby

#include "sitesim/server/Target.h"

#include <algorithm>

#include "sitesim/common/Escape.h"
#include "sitesim/server/Site.h"

namespace sitesim {
namespace {

// The host of "name", "name:port" or "[v6]:port", lower case, and the port (-1 when none).
void SplitAuthority(const std::string& authority, std::string& host, int& port) {
    port = -1;
    std::string rest;
    if (!authority.empty() && authority[0] == '[') {
        size_t close = authority.find(']');
        host = authority.substr(1, close == std::string::npos ? std::string::npos : close - 1);
        rest = close == std::string::npos ? "" : authority.substr(close + 1);
    } else {
        size_t colon = authority.find(':');
        host = authority.substr(0, colon);
        rest = colon == std::string::npos ? "" : authority.substr(colon);
    }
    host = Lower(host);
    if (!host.empty() && host.back() == '.') host.pop_back();
    if (rest.size() > 1 && rest[0] == ':') port = std::atoi(rest.c_str() + 1);
}

bool IsLoopback(const std::string& host) {
    return host == "127.0.0.1" || host == "localhost" || host == "::1";
}

// Splits "/path?query#fragment"; the fragment is dropped.
void SplitPathQuery(std::string rest, Target& t) {
    rest.resize(std::min(rest.find('#'), rest.size()));
    size_t mark = rest.find('?');
    t.raw_path = rest.substr(0, mark);
    if (mark != std::string::npos) t.query = rest.substr(mark + 1);
    if (t.raw_path.empty()) t.raw_path = "/";
}

Target Refuse(int status, std::string reason, Target t = {}) {
    t.refusal = status;
    t.reason = std::move(reason);
    return t;
}

}  // namespace

bool IsSiteHost(const std::string& host) {
    const std::string domain = kSiteDomain;
    if (host == domain) return true;
    if (host.size() <= domain.size() + 1) return false;
    if (host.compare(host.size() - domain.size() - 1, std::string::npos, "." + domain) != 0) return false;
    for (char c : host)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.')) return false;
    return host.find("..") == std::string::npos && host[0] != '.';
}

Target ResolveTarget(const std::string& target, const std::string& host_header, int own_port) {
    Target t;
    std::string lower = Lower(target.substr(0, 8));
    int port = -1;
    if (lower.compare(0, 7, "http://") == 0) {
        t.proxy = true;
        size_t start = 7;
        size_t end = target.find_first_of("/?#", start);
        std::string authority = target.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (authority.find('@') != std::string::npos) return Refuse(400, "user information in a proxy target", t);
        SplitAuthority(authority, t.host, port);
        SplitPathQuery(end == std::string::npos ? "" : target.substr(end), t);
        if (IsLoopback(t.host) && port == own_port) t.host = std::string("www.") + kSiteDomain;
    } else if (!target.empty() && target[0] == '/') {
        SplitPathQuery(target, t);
        SplitAuthority(host_header, t.host, port);
        if (t.host.empty() || IsLoopback(t.host)) t.host = std::string("www.") + kSiteDomain;
    } else if (lower.compare(0, 8, "https://") == 0) {
        return Refuse(501, "https is not served; use http through the proxy");
    } else {
        return Refuse(400, "unsupported request target");
    }
    if (!IsSiteHost(t.host)) return Refuse(403, "host not served: " + t.host, t);
    return t;
}

}  // namespace sitesim

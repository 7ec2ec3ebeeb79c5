#include "sitesim/server/Router.h"

namespace sitesim {
namespace {

// Higher is more specific; -1 when the route does not match the path and host.
int Specificity(const Route& r, const std::string& host, const std::string& path) {
    if (!r.host.empty() && r.host != host) return -1;
    int score = r.host.empty() ? 0 : 1 << 20;
    if (!r.path.empty() && r.path.back() == '*') {
        std::string prefix = r.path.substr(0, r.path.size() - 1);
        if (path.compare(0, prefix.size(), prefix) != 0) return -1;
        return score + static_cast<int>(prefix.size());
    }
    if (r.path != path) return -1;
    return score + (1 << 19);
}

bool MethodMatches(const Route& r, const std::string& method) {
    return r.method.empty() || r.method == method || (r.method == "GET" && method == "HEAD");
}

}  // namespace

void Router::Add(std::string method, std::string host, std::string path, Handler handler) {
    routes.push_back({std::move(method), std::move(host), std::move(path), std::move(handler)});
}

Router::Match Router::Find(const std::string& method, const std::string& host, const std::string& path,
                           const Route*& route) const {
    int best = -1;
    bool path_seen = false;
    route = nullptr;
    for (const auto& r : routes) {
        int score = Specificity(r, host, path);
        if (score < 0) continue;
        path_seen = true;
        if (MethodMatches(r, method) && score > best) {
            best = score;
            route = &r;
        }
    }
    if (route) return Match::Found;
    return path_seen ? Match::WrongMethod : Match::NoPath;
}

}  // namespace sitesim

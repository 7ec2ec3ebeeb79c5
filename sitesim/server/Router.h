// The endpoint table: (method, host, path) -> handler.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "sitesim/server/Exchange.h"

namespace sitesim {

class Site;

using Handler = std::function<void(const Request&, Reply&, Site&)>;

struct Route {
    std::string method;  // "" = any; "GET" also serves HEAD
    std::string host;    // "" = any site host, else a full name such as "captcha.site.test"
    std::string path;    // exact, or a prefix when it ends in '*'
    Handler handler;
};

class Router {
public:
    void Add(std::string method, std::string host, std::string path, Handler handler);
    // Any method, any host.
    void Add(std::string path, Handler handler) { Add("", "", std::move(path), std::move(handler)); }

    enum class Match { Found, NoPath, WrongMethod };
    // The most specific route: a named host before any host, an exact path before the longest prefix.
    Match Find(const std::string& method, const std::string& host, const std::string& path,
               const Route*& route) const;

private:
    std::vector<Route> routes;
};

}  // namespace sitesim

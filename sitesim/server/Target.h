// Which site host and path a request names: absolute-form targets (the client uses us as its
// proxy) and origin-form targets with a Host header both route by host + path.
#pragma once

#include <string>

namespace sitesim {

struct Target {
    int refusal = 0;       // 0 = served; else the status to refuse with
    std::string reason;    // why it was refused
    std::string host;      // lower case, no port
    std::string raw_path;  // as sent, before decoding
    std::string query;
    bool proxy = false;    // absolute form
};

// `own_port` lets absolute-form requests that name this server itself through.
Target ResolveTarget(const std::string& target, const std::string& host_header, int own_port);

// "site.test" and names below it.
bool IsSiteHost(const std::string& host);

}  // namespace sitesim

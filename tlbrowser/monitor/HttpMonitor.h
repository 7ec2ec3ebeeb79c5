#pragma once
// The HTTP monitor: a small forwarding proxy on 127.0.0.1 through which the page's http
// requests go. It tells the HTTP observers the address of every request and every redirect
// target, and the Set-Cookie values of each response, and makes the Flash files of the eviction
// rule uncacheable. It forwards to an upstream proxy, or directly (always directly for loopback
// addresses). Only clients that give the monitor's own credentials (Proxy-Authorization, Basic)
// are served. https does not come here.
#include <memory>
#include <string>

namespace tlb::monitor {

struct MonitorOptions {
    std::string upstreamProxy;    // "http://host:port"; empty: connect directly
    std::string swfHostFragment;  // the game host fragment of the eviction rule; empty: none
};

class HttpMonitor {
public:
    // Listens on a free port of 127.0.0.1; null when it cannot.
    static std::unique_ptr<HttpMonitor> Start(const MonitorOptions& options);
    // Stops listening and ends every connection.
    ~HttpMonitor();
    HttpMonitor(const HttpMonitor&) = delete;
    HttpMonitor& operator=(const HttpMonitor&) = delete;

    int Port() const;
    std::string ProxyUrl() const;  // "http://127.0.0.1:PORT"
    // The credentials a client must give; the password is a secret of this process.
    const std::string& User() const;
    const std::string& Password() const;

    struct State;

private:
    explicit HttpMonitor(std::shared_ptr<State> state);
    std::shared_ptr<State> state;
};

}  // namespace tlb::monitor

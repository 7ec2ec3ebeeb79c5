#pragma once
#include <string>

namespace net {

// Prepares the process for requests once (ignores SIGPIPE); every request does it on first
// use, and main may call it before starting threads. libcurl is loaded by its first call
// (net/curl/LibcurlOnDemand.h), on the thread that makes it.
void InitNetwork();

// Proxy for every request of the process, for instance "http://127.0.0.1:8080";
// empty for direct connections.
void SetProxy(const std::string& proxy);
std::string GetProxy();

// Limits that keep a silent server from holding a request forever: connecting may take
// connectMs, and a transfer that moves no byte for stallMs fails.
struct NetTimeouts {
    int connectMs = 30000;
    int stallMs = 60000;
};
void SetNetTimeouts(const NetTimeouts& timeouts);
NetTimeouts GetNetTimeouts();

}  // namespace net

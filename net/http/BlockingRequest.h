#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "net/http/HttpHeaders.h"

namespace net {

// One HTTP exchange performed on the calling thread.
struct BlockingRequest {
    std::string url;
    std::string verb;                 // empty: GET
    std::vector<HttpHeader> headers;  // sent in order; a header with a line break is refused
    std::string body;
    std::string userAgent;            // empty: no User-Agent header
    bool followRedirects = false;     // redirects to another host lose Cookie and Referer
    bool useCookies = true;           // send the process's cookies and keep those set
    int totalTimeoutMs = 0;           // the whole exchange, redirects too; 0: only connect and stall limits
    // > 0: a hop that moves fewer than lowSpeedBytesPerSecond bytes a second, on average over
    // lowSpeedSeconds (or the process's shorter stall time), fails; a slow but steady one goes on.
    long lowSpeedBytesPerSecond = 0;
    int lowSpeedSeconds = 0;
    size_t maxBodyBytes = 0;          // > 0: a longer body ends the transfer as a failure
    std::function<bool()> isAborted;  // asked while the transfer runs; true stops it
};

struct BlockingResponse {
    int status = 0;              // 0 when no status line arrived
    HttpHeaders headers;         // of the last response
    std::string body;
    std::vector<size_t> chunks;  // sizes of the pieces of the body as they arrived
    int64_t contentLength = -1;  // announced length, -1 when none
    bool complete = false;       // the transfer ended without an error
    bool aborted = false;
    bool tooLarge = false;       // the body passed maxBodyBytes; body holds what came before
    std::string finalUrl;
    std::string error;           // text of a transfer error
};

// Performs the request. False when no response was completed; response holds what came.
bool PerformBlocking(const BlockingRequest& request, BlockingResponse& response);

}  // namespace net

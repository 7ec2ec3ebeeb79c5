// What an endpoint sees of a request and what it hands back; no HTTP library in sight.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "sitesim/common/Escape.h"
#include "sitesim/common/RecordedRequest.h"

namespace sitesim {

// A request routed to a site host. `host` is always a name under site.test.
struct Request : RecordedRequest {
    // Form-decoded fields of an "application/x-www-form-urlencoded" body.
    Fields FormFields() const { return SplitFields(body, true); }
    // Fields of the body split on '&' and the first '=', not decoded (signed forms).
    Fields RawFormFields() const { return SplitFields(body, false); }
};

// How the body travels.
enum class Framing {
    Length,   // Content-Length
    Chunked,  // Transfer-Encoding: chunked
    Close,    // neither: the body ends when the connection closes
};

struct Reply {
    int status = 200;
    Fields headers;  // extra headers, in order; Content-Type and framing are set from the fields below
    std::string content_type = "text/plain; charset=utf-8";
    std::string body;
    Framing framing = Framing::Length;
    size_t trickle_bytes = 0;   // > 0: send the body in pieces of this size ...
    int trickle_ms = 0;         // ... this far apart
    long delay_ms = 0;          // wait before answering
    bool hang = false;          // never answer (until released or stopped)
    long cut_after = -1;        // >= 0: send this many body bytes, then drop the connection
    size_t repeat_to = 0;       // > 0: the body repeated until the whole is this many bytes long
    bool endless = false;       // the body repeated for ever (never in Length framing)
    std::string head, tail;     // around a repeated body: sent before and after it (no tail when endless)

    Reply& Header(std::string name, std::string value) {
        headers.emplace_back(std::move(name), std::move(value));
        return *this;
    }
    Reply& Text(int code, std::string text) {
        status = code;
        content_type = "text/plain; charset=utf-8";
        body = std::move(text);
        return *this;
    }
    Reply& Redirect(std::string location, int code = 302) {
        status = code;
        body.clear();
        return Header("Location", std::move(location));
    }
    bool HasHeader(std::string_view name) const {
        for (const auto& h : headers)
            if (SameName(h.first, name)) return true;
        return false;
    }
};

}  // namespace sitesim

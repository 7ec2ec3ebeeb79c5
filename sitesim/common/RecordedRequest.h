// One request as the simulator received it, and the line form the control endpoint serves it in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sitesim/common/Escape.h"

namespace sitesim {

struct RecordedRequest {
    int64_t seq = 0;      // 1, 2, ... in order of arrival
    int64_t time_ms = 0;  // wall clock, milliseconds since 1970
    std::string method;
    std::string target;   // as on the request line: "/p?q" or "http://host/p?q"
    std::string version;  // "HTTP/1.1"
    std::string host;     // lower case, without port; empty when none was given
    std::string path;     // decoded, without the query
    std::string query;    // raw, without '?'
    std::string remote;   // "127.0.0.1:PORT"
    bool proxy = false;   // the target was in absolute form
    Fields headers;       // as received (the server keeps them sorted by name)
    std::string body;

    // First header of that name (case-insensitive), or empty.
    std::string Header(std::string_view name) const;
    std::vector<std::string> HeaderValues(std::string_view name) const;
    bool HasHeader(std::string_view name) const;
    // Every name=value pair of the Cookie headers, in order.
    Fields Cookies() const;
    // The first cookie of that name, or empty.
    std::string Cookie(std::string_view name) const;
    // Form-decoded query fields.
    Fields Params() const;
    std::string Param(std::string_view name) const;
};

// Text form: per request the lines "request <seq>", "<key> <escaped value>" ... and "end".
std::string FormatRecord(const std::vector<RecordedRequest>& requests);
// Parses FormatRecord's text; unknown keys are skipped; false on a malformed record.
bool ParseRecord(std::string_view text, std::vector<RecordedRequest>& out);

}  // namespace sitesim

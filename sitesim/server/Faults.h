// Faults a test switches on per path: they reshape the reply an endpoint produced.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "sitesim/server/Exchange.h"

namespace sitesim {

struct Fault {
    std::string host;          // "" = any host
    std::string path;          // exact, or a prefix when it ends in '*'
    int times = -1;            // how many requests it still applies to; -1 = until cleared
    int status = 0;            // 0 = keep the endpoint's
    std::string location;
    std::optional<std::string> body;
    std::string content_type;
    long delay_ms = 0;
    bool hang = false;
    size_t trickle_bytes = 0;
    int trickle_ms = 0;
    std::optional<Framing> framing;
    bool corrupt = false;      // keep the length and the first 8 bytes, scramble the rest
    long cut_after = -1;
    size_t repeat_to = 0;      // > 0: the body repeated to this many bytes
    bool endless = false;      // the body repeated for ever, chunked unless no_length
    std::string head, tail;    // before and after the repeated body
    std::vector<std::string> set_cookies;
    size_t long_cookie = 0;    // > 0: one more Set-Cookie whose value has this many characters
    // > 0: that many more Set-Cookie, "<cookie_name><i>=<cookie_size letters>; <cookie_attributes>"
    size_t cookie_count = 0;
    std::string cookie_name = "c";
    size_t cookie_size = 1;
    std::string cookie_attributes;
    Fields headers;
    std::string etag;          // adds an ETag and answers 304 to a matching If-None-Match
    // > 0: the body is a zip of that many entries of zip_entry_bytes zeros, named zip_name,
    // zip_name.1... (ZipOfZeros.h)
    size_t zip_entries = 0;
    size_t zip_entry_bytes = 1;
    std::string zip_name = "zeros";

    // Reads a fault from control fields: path, host, times, status, location, body, content_type,
    // delay_ms, hang, trickle_bytes, trickle_ms, chunked, no_length, corrupt, cut_after,
    // repeat_to, endless, head, tail, set_cookie (repeated), long_cookie, cookie_count, cookie_name,
    // cookie_size, cookie_attributes, header (repeated, "Name: value"), etag, cache_control,
    // zip_entries, zip_entry_bytes, zip_name.
    // Returns an error text, empty when the fields were valid.
    std::string Parse(const Fields& fields);
    bool Matches(const std::string& req_host, const std::string& req_path) const;
    void Apply(const Request& request, Reply& reply) const;
};

class FaultTable {
public:
    // Replaces a fault with the same host and path.
    void Set(Fault fault);
    void Clear();
    void Clear(const std::string& host, const std::string& path);
    // The most specific matching fault, counting one use of it; with namedHost, only one that
    // names the host.
    std::optional<Fault> Take(const std::string& host, const std::string& path, bool namedHost = false);

private:
    std::mutex mutex;
    std::vector<Fault> faults;
};

}  // namespace sitesim

// Endpoints that exercise HTTP clients: echo, fixed status, redirects, cookies, hit counters,
// cache validation and body framing.
#include <algorithm>
#include <charconv>
#include <functional>

#include "sitesim/endpoints/Endpoints.h"
#include "sitesim/server/Site.h"

namespace sitesim {
namespace {

// 64 MiB, the upper limit for sizes a client may ask for, so one request cannot make the simulator
// allocate more than that for a body or a cookie.
constexpr long kMaxBytes = 64L << 20;

// The whole text must be a number: absent, "12x", "+5" and values too large for a long all give
// the fallback. Negative numbers are let through, so callers limit the range themselves.
long NumberParam(const Request& request, const char* name, long fallback) {
    std::string text = request.Param(name);
    long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : fallback;
}

// Only "1" and "true" switch a flag on; any other text, "yes" or "TRUE" included, leaves it off.
bool FlagParam(const Request& request, const char* name) {
    std::string v = request.Param(name);
    return v == "1" || v == "true";
}

// The request line, the headers and the body, as received.
void Echo(const Request& request, Reply& reply, Site&) {
    std::string text = request.method + " " + request.target + " " + request.version + "\n";
    for (const auto& [name, value] : request.headers) text += name + ": " + value + "\n";
    text += "\n" + request.body;
    reply.Text(200, text);
    reply.Header("Cache-Control", "no-store");
}

// /status/<code>[?location=URL&body=TEXT]
void Status(const Request& request, Reply& reply, Site&) {
    // Cuts the 8 characters of the prefix, the minus one leaving out the literal's terminating
    // zero: /status/404 leaves "404".
    std::string code = request.path.substr(sizeof "/status/" - 1);
    int status = 0;
    auto [end, ec] = std::from_chars(code.data(), code.data() + code.size(), status);
    // Only three-digit codes pass, and nothing may follow the digits; "404x" or "99" is answered
    // with 400.
    if (ec != std::errc() || end != code.data() + code.size() || status < 100 || status > 999) {
        reply.Text(400, "bad status: " + code + "\n");
        return;
    }
    reply.Text(status, request.Param("body"));
    if (std::string location = request.Param("location"); !location.empty()) reply.Header("Location", location);
}

// /redirect?to=URL[&status=302]
void Redirect(const Request& request, Reply& reply, Site&) {
    std::string to = request.Param("to");
    if (to.empty()) to = "http://www.site.test/echo";
    long status = NumberParam(request, "status", 302);
    // A status outside 300 to 399 falls back to 302, which also makes the cast to int below
    // lossless.
    if (status < 300 || status > 399) status = 302;
    reply.Redirect(to, static_cast<int>(status));
}

// /cookies?set=a%3D1&set=b%3D2[&long=N]: one Set-Cookie per "set"; the body shows the Cookie header.
void Cookies(const Request& request, Reply& reply, Site&) {
    // Loops over all parameters because "set" may repeat, where a lookup by name gives a single
    // value.
    for (const auto& [name, value] : request.Params())
        if (name == "set") reply.Header("Set-Cookie", value);
    // The lower bound matters as much as the upper one: a negative count would turn into a huge
    // unsigned length for the string.
    long size = std::clamp(NumberParam(request, "long", 0), 0L, kMaxBytes);
    if (size > 0) reply.Header("Set-Cookie", "long=" + std::string(size, 'x') + "; Path=/");
    // Shows what the client sent with this request; cookies set by this answer can appear only
    // from its next request on.
    reply.Text(200, request.Header("Cookie"));
    reply.Header("Cache-Control", "no-store");
}

// /counter/<anything>: how many times this path was asked for.
void Counter(const Request& request, Reply& reply, Site& site) {
    reply.Text(200, std::to_string(site.Hits(request.path)));
    reply.Header("Cache-Control", "no-store");
}

// /cache/<anything>[?version=V&max_age=S]: a cacheable text with an ETag and Last-Modified;
// 304 when the client's copy is current.
void Cache(const Request& request, Reply& reply, Site&) {
    std::string version = request.Param("version");
    std::string body = "cached " + request.path + " " + version + "\n";
    // The tag is a hash of the body, which contains the path and the version, so asking with
    // another version changes the tag and brings a full answer. The quotes are part of the tag and
    // keep a search from matching inside a longer number.
    std::string tag = "\"" + std::to_string(std::hash<std::string>()(body) & 0xffffffffu) + "\"";
    const std::string modified = "Sat, 01 Jan 2022 00:00:00 GMT";
    long max_age = NumberParam(request, "max_age", 0);
    // The validators are set before the decision, so a 304 carries them as well.
    reply.Header("ETag", tag);
    reply.Header("Last-Modified", modified);
    reply.Header("Cache-Control", max_age > 0 ? "max-age=" + std::to_string(max_age) : "no-cache");
    std::string none_match = request.Header("If-None-Match");
    // If-None-Match takes precedence: when it is present the date is not looked at. Searching for
    // the tag also accepts a list of tags or one marked weak, and "*" matches any copy. The date
    // must equal the sent text exactly.
    bool current = none_match.empty() ? request.Header("If-Modified-Since") == modified
                                      : none_match.find(tag) != std::string::npos || none_match == "*";
    if (current) {
        reply.status = 304;
        return;
    }
    reply.Text(200, body);
}

// /bytes?size=N[&chunked=1|no_length=1&trickle_bytes=B&trickle_ms=T&cut_after=C&type=MIME]:
// N bytes of "abc...z" in the framing asked for.
void Bytes(const Request& request, Reply& reply, Site&) {
    long size = std::clamp(NumberParam(request, "size", 1024), 0L, kMaxBytes);
    std::string body(size, 'a');
    // The alphabet repeats every 26 bytes: byte 25 is 'z' and byte 26 is 'a' again, so a client
    // can tell a lost or shifted piece from its position.
    for (long i = 0; i < size; ++i) body[i] = static_cast<char>('a' + i % 26);
    reply.Text(200, std::move(body));
    if (std::string type = request.Param("type"); !type.empty()) reply.content_type = type;
    if (FlagParam(request, "chunked")) reply.framing = Framing::Chunked;
    // Comes second, so it wins when both flags are given.
    if (FlagParam(request, "no_length")) reply.framing = Framing::Close;
    reply.trickle_bytes = std::clamp(NumberParam(request, "trickle_bytes", 0), 0L, kMaxBytes);
    reply.trickle_ms = static_cast<int>(std::clamp(NumberParam(request, "trickle_ms", 0), 0L, 60000L));
    // Unlike the other values this one starts at -1, so that an absent parameter stays distinct
    // from a cut after 0 bytes.
    reply.cut_after = std::clamp(NumberParam(request, "cut_after", -1), -1L, kMaxBytes);
    reply.Header("Cache-Control", "no-store");
}

// /delay?ms=N: answers after N ms (sooner when released).
void Delay(const Request& request, Reply& reply, Site&) {
    // Limited to ten minutes; a negative value becomes 0. The body reports the limited value, not
    // the one asked for.
    reply.delay_ms = std::clamp(NumberParam(request, "ms", 1000), 0L, 600000L);
    reply.Text(200, "delayed " + std::to_string(reply.delay_ms) + "\n");
}

// /hang: answers only when released or stopped.
void Hang(const Request&, Reply& reply, Site&) {
    // Only marks the reply and returns; the body is prepared now and goes out once the reply is
    // released.
    reply.hang = true;
    reply.Text(200, "released\n");
}

void Home(const Request& request, Reply& reply, Site&) {
    reply.Text(200, "<!DOCTYPE html>\n<html><head><title>" + request.host +
                        "</title></head><body><h1>" + request.host + "</h1></body></html>\n");
    reply.content_type = "text/html; charset=utf-8";
}

}  // namespace

// Cache validation and the home page are limited to GET; the other routes name no method or host.
void RegisterGeneric(Router& router) {
    router.Add("/echo", Echo);
    router.Add("/echo/*", Echo);
    router.Add("/status/*", Status);
    router.Add("/redirect", Redirect);
    router.Add("/cookies", Cookies);
    router.Add("/counter/*", Counter);
    router.Add("GET", "", "/cache/*", Cache);
    router.Add("/bytes", Bytes);
    router.Add("/delay", Delay);
    router.Add("/hang", Hang);
    router.Add("GET", "", "/", Home);
}

}  // namespace sitesim

#include "sitesim/server/Server.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string_view>

#include "sitesim/server/Connections.h"
#include "sitesim/server/Control.h"
#include "sitesim/server/Site.h"
#include "sitesim/server/Target.h"

namespace sitesim {
namespace {

// Enough workers that hanging requests never starve the others.
constexpr size_t kWorkers = 32;
// Requests one kept-alive connection may carry, like a real site rather than the library's 5.
constexpr size_t kKeepAliveRequests = 1000;
constexpr auto kHangLimit = std::chrono::minutes(10);
// How often a waiting reply looks whether its client is still there.
constexpr auto kClientCheck = std::chrono::milliseconds(50);

int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The HTTP library files the connection's addresses among the headers, after the client's own.
bool IsAddedByServer(const httplib::Headers& headers, httplib::Headers::const_iterator it) {
    static const char* const kAdded[] = {"REMOTE_ADDR", "REMOTE_PORT", "LOCAL_ADDR", "LOCAL_PORT"};
    for (const char* name : kAdded)
        if (SameName(it->first, name))
            return std::next(it) == headers.end() || !SameName(std::next(it)->first, name);
    return false;
}

Request ToRequest(const httplib::Request& in, const Target& target) {
    Request r;
    r.time_ms = NowMs();
    r.method = in.method;
    r.target = in.target;
    r.version = in.version;
    r.host = target.host;
    r.path = Unescape(target.raw_path);
    r.query = target.query;
    r.remote = in.remote_addr + ":" + std::to_string(in.remote_port);
    r.proxy = target.proxy;
    for (auto it = in.headers.begin(); it != in.headers.end(); ++it)
        if (!IsAddedByServer(in.headers, it)) r.headers.emplace_back(it->first, it->second);
    r.body = in.body;
    return r;
}

// Bytes a body written at full speed goes out in; a repeated body's pattern is at least this long.
constexpr size_t kPiece = 64 * 1024;

// How a body goes out: up to `end` bytes in pieces of `step` bytes `gap_ms` apart, and whether
// the connection is dropped after `end` instead of finishing the message. The bytes are `head`,
// then `pattern` over and over (the body itself, or a repeated body's pattern), then `tail`.
struct BodyPlan {
    std::shared_ptr<const std::string> pattern;
    std::shared_ptr<const std::string> head, tail;
    size_t size = 0;  // the whole body's length
    size_t end = 0;
    bool cut = false;
    size_t step = 0;
    int gap_ms = 0;
};

size_t BodySize(const Reply& reply) {
    if (reply.endless) return SIZE_MAX;
    if (reply.repeat_to == 0) return reply.body.size();
    return std::max(reply.repeat_to, reply.head.size() + reply.tail.size());
}

// The body, repeated whole until it fills a piece, so that a piece takes at most two writes.
std::string Pattern(const Reply& reply) {
    if (!reply.endless && reply.repeat_to == 0) return reply.body;
    std::string pattern = reply.body;
    while (pattern.size() < kPiece) pattern += reply.body;
    return pattern;
}

BodyPlan PlanBody(const Reply& reply) {
    BodyPlan plan;
    plan.pattern = std::make_shared<const std::string>(Pattern(reply));
    plan.head = std::make_shared<const std::string>(reply.head);
    plan.tail = std::make_shared<const std::string>(reply.tail);
    plan.size = BodySize(reply);
    plan.cut = reply.cut_after >= 0;
    plan.end = plan.cut ? std::min(plan.size, static_cast<size_t>(reply.cut_after)) : plan.size;
    plan.step = reply.trickle_bytes > 0 ? reply.trickle_bytes : std::min(plan.end, kPiece);
    plan.gap_ms = reply.trickle_bytes > 0 ? reply.trickle_ms : 0;
    return plan;
}

// The run of bytes at `offset` that one buffer holds: in the head, the tail or the pattern.
std::string_view RunAt(const BodyPlan& plan, size_t offset) {
    const std::string& head = *plan.head;
    const std::string& tail = *plan.tail;
    if (offset < head.size()) return std::string_view(head).substr(offset);
    size_t tailStart = plan.size - tail.size();
    if (offset >= tailStart) return std::string_view(tail).substr(offset - tailStart);
    const std::string& pattern = *plan.pattern;
    size_t at = (offset - head.size()) % pattern.size();
    return std::string_view(pattern).substr(at, std::min(pattern.size() - at, tailStart - offset));
}

// Writes the piece at `offset`; false when the connection broke.
bool WritePiece(Site& site, const BodyPlan& plan, size_t offset, httplib::DataSink& sink) {
    size_t count = std::min(plan.step, plan.end - offset);
    if (offset > 0 && plan.gap_ms > 0) site.Pause(std::chrono::milliseconds(plan.gap_ms));
    while (count > 0) {
        std::string_view run = RunAt(plan, offset);
        run = run.substr(0, count);
        if (!sink.write(run.data(), run.size())) return false;
        offset += run.size();
        count -= run.size();
    }
    return true;
}

// Sends the body in the reply's framing, pacing and cut.
void SetBody(Site& site, const Reply& reply, httplib::Response& out) {
    BodyPlan plan = PlanBody(reply);
    if (reply.framing == Framing::Length) {
        if (plan.size == 0 && !plan.cut) {
            out.set_content("", reply.content_type);
            return;
        }
        out.set_content_provider(plan.size, reply.content_type,
                                 [&site, plan](size_t offset, size_t, httplib::DataSink& sink) {
                                     if (offset >= plan.end) return !plan.cut;
                                     return WritePiece(site, plan, offset, sink);
                                 });
        return;
    }
    auto sent = std::make_shared<size_t>(0);
    auto provider = [&site, plan, sent](size_t, httplib::DataSink& sink) {
        if (*sent >= plan.end) {
            if (plan.cut) return false;
            sink.done();
            return true;
        }
        size_t offset = *sent;
        *sent = std::min(offset + plan.step, plan.end);
        return WritePiece(site, plan, offset, sink);
    };
    if (reply.framing == Framing::Chunked)
        out.set_chunked_content_provider(reply.content_type, provider);
    else
        out.set_content_provider(reply.content_type, provider);
}

}  // namespace

struct Server::Impl {
    Site& site;
    httplib::Server http;
    int port = -1;

    explicit Impl(Site& s) : site(s) {
        http.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
        http.set_keep_alive_max_count(kKeepAliveRequests);
        // One catch-all handler per method does the routing: the library matches its patterns
        // against the path, which for a proxy request is the whole "http://host/path", and its
        // pre-routing hook runs before the body has been read.
        auto handler = [this](const httplib::Request& in, httplib::Response& out) { Handle(in, out); };
        const char* any = ".*";
        http.Get(any, handler);
        http.Post(any, handler);
        http.Put(any, handler);
        http.Patch(any, handler);
        http.Delete(any, handler);
        http.Options(any, handler);
    }

    void Handle(const httplib::Request& in, httplib::Response& out) {
        Target target = ResolveTarget(in.target, in.get_header_value("Host"), port);
        Request request = ToRequest(in, target);
        // Replies go out exactly as the endpoint made them, never compressed.
        const_cast<httplib::Request&>(in).headers.erase("Accept-Encoding");
        Reply reply;
        if (target.refusal == 403) {
            site.Record(request);
            site.ServeForeign(request, reply);
        } else if (target.refusal) {
            site.Record(request);
            reply.Text(target.refusal, "sitesim: " + target.reason + "\n");
        } else if (IsControlRequest(request)) {
            HandleControl(request, reply, site);
        } else {
            site.Record(request);
            site.Serve(request, reply);
        }
        Deliver(reply, in, out);
    }

    // Waits `length` unless released, stopped or left by the client (then false).
    bool Wait(std::chrono::milliseconds length, const httplib::Request& in) {
        uint64_t releases = site.Releases();
        int fd = FindConnection(in.local_port, in.remote_port);
        auto end = std::chrono::steady_clock::now() + length;
        while (true) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0) return true;
            if (!site.Pause(std::min(left, std::chrono::milliseconds(kClientCheck)), releases)) return !site.Stopping();
            if (fd >= 0 && PeerClosed(fd)) return false;
        }
    }

    void Deliver(const Reply& reply, const httplib::Request& in, httplib::Response& out) {
        bool waited = true;
        if (reply.hang || reply.delay_ms > 0) {
            site.Hold(1);
            if (reply.hang) waited = Wait(kHangLimit, in);
            if (waited && reply.delay_ms > 0) waited = Wait(std::chrono::milliseconds(reply.delay_ms), in);
            site.Hold(-1);
        }
        if (!waited) {
            // The client left or we are stopping: nobody reads the reply.
            out.status = 503;
            return;
        }
        out.status = reply.status;
        for (const auto& [name, value] : reply.headers) out.headers.emplace(name, value);
        bool bodiless = reply.status == 204 || reply.status == 304 || reply.status < 200;
        if (bodiless)
            out.body.clear();
        else
            SetBody(site, reply, out);
    }
};

Server::Server(Site& site) : impl(std::make_unique<Impl>(site)) {}

Server::~Server() = default;

int Server::Bind(int port) {
    if (port == 0)
        impl->port = impl->http.bind_to_any_port("127.0.0.1");
    else
        impl->port = impl->http.bind_to_port("127.0.0.1", port) ? port : -1;
    return impl->port;
}

bool Server::Run() { return impl->http.listen_after_bind(); }

void Server::Stop() {
    impl->site.Stop();
    impl->http.stop();
    ShutdownConnections(impl->port);
}

}  // namespace sitesim

#include "tlbrowser/monitor/HttpMonitor.h"
#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <set>
#include <thread>
#include "sys/log/Logging.h"
#include "tlbrowser/monitor/HttpObservers.h"
#include "tlbrowser/monitor/HttpText.h"
#include "webview/WebPage.h"

namespace tlb::monitor {

namespace {

constexpr size_t kMaxHead = 64 * 1024;
constexpr int kMaxConnections = 64;
constexpr int kIdleMs = 120000;       // a client's wait between requests; a peer's silence mid-message
constexpr int kConnectMs = 30000;
constexpr size_t kMaxRedirectsKept = 64;

std::string Base64(std::string_view in) {
    static constexpr char k[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < in.size(); i += 3) {
        unsigned v = unsigned(std::uint8_t(in[i])) << 16 | unsigned(std::uint8_t(in[i + 1])) << 8 | std::uint8_t(in[i + 2]);
        out += {k[v >> 18], k[(v >> 12) & 63], k[(v >> 6) & 63], k[v & 63]};
    }
    if (i + 1 == in.size()) {
        unsigned v = unsigned(std::uint8_t(in[i])) << 16;
        out += {k[v >> 18], k[(v >> 12) & 63], '=', '='};
    } else if (i + 2 == in.size()) {
        unsigned v = unsigned(std::uint8_t(in[i])) << 16 | unsigned(std::uint8_t(in[i + 1])) << 8;
        out += {k[v >> 18], k[(v >> 12) & 63], k[(v >> 6) & 63], '='};
    }
    return out;
}

std::string RandomSecret() {
    unsigned char bytes[16];
    size_t got = 0;
    while (got < sizeof bytes) {
        ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
        if (n <= 0) break;
        got += size_t(n);
    }
    std::string hex;
    for (unsigned char b : bytes) {
        static constexpr char d[] = "0123456789abcdef";
        hex += {d[b >> 4], d[b & 15]};
    }
    return hex;
}

bool IsLoopback(const std::string& host) {
    return host == "127.0.0.1" || host == "localhost" || host == "::1" || host.starts_with("127.");
}

// The proxy's answer to a request it could not forward.
std::string ProxyFailure(const char* reason) {
    bool timeout = std::string(reason) == "timeout";
    return std::string("HTTP/1.1 ") + (timeout ? "504 Gateway Timeout" : "502 Bad Gateway") + "\r\n" +
           webview::kProxyErrorHeader + ": " + reason + "\r\nContent-Length: 0\r\n\r\n";
}

}  // namespace

struct HttpMonitor::State {
    MonitorOptions options;
    std::string user = "tlbrowser";
    std::string password = RandomSecret();
    std::string authorization;  // the expected Proxy-Authorization value
    int listenFd = -1;
    int port = 0;
    std::optional<HttpTarget> upstream;

    std::mutex mutex;
    std::condition_variable idle;
    std::set<int> open;  // client and upstream sockets of live connections
    int connections = 0;
    bool stopping = false;
    std::deque<std::string> redirects;  // targets told as redirects, not to be told again as requests
    std::thread acceptor;

    void Track(int fd, bool add) {
        std::lock_guard lock(mutex);
        if (add) open.insert(fd);
        else open.erase(fd);
    }
    bool Stopping() {
        std::lock_guard lock(mutex);
        return stopping;
    }

    void TellRedirect(const std::string& target) {
        {
            std::lock_guard lock(mutex);
            redirects.push_back(target);
            if (redirects.size() > kMaxRedirectsKept) redirects.pop_front();
        }
        NotifyHttpUrl(target);
    }
    // A request for a redirect's target was told already, as the redirect.
    void TellRequest(const std::string& url) {
        {
            std::lock_guard lock(mutex);
            for (auto it = redirects.begin(); it != redirects.end(); ++it) {
                if (*it == url) {
                    redirects.erase(it);
                    return;
                }
            }
        }
        NotifyHttpUrl(url);
    }

    void Accept();
    void Serve(int client);
};

namespace {

// A socket of one connection, known to the monitor while open so that a stop can end it.
class Socket {
public:
    Socket(HttpMonitor::State& s, int fd) : state(&s), fd(fd) {
        if (fd >= 0) state->Track(fd, true);
    }
    ~Socket() { Close(); }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    void Reset(int newFd) {
        Close();
        fd = newFd;
        buffer.clear();
        if (fd >= 0) state->Track(fd, true);
    }
    void Close() {
        if (fd < 0) return;
        state->Track(fd, false);
        close(fd);
        fd = -1;
    }
    bool Valid() const { return fd >= 0; }

    // Reads more into the buffer; false on the peer's end, an error or silence past timeout.
    bool Fill(int timeout_ms = kIdleMs) {
        pollfd p{fd, POLLIN, 0};
        int r;
        do r = poll(&p, 1, timeout_ms);
        while (r < 0 && errno == EINTR);
        if (r <= 0) return false;
        char chunk[65536];
        ssize_t n;
        do n = recv(fd, chunk, sizeof chunk, 0);
        while (n < 0 && errno == EINTR);
        if (n <= 0) return false;
        buffer.append(chunk, size_t(n));
        return true;
    }
    bool Send(std::string_view data) {
        while (!data.empty()) {
            ssize_t n = send(fd, data.data(), data.size(), MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            data.remove_prefix(size_t(n));
        }
        return true;
    }
    // Takes n buffered bytes (or fewer, when fewer are buffered).
    std::string Take(size_t n) {
        std::string out = buffer.substr(0, n);
        buffer.erase(0, out.size());
        return out;
    }

    HttpMonitor::State* state;
    int fd = -1;
    std::string buffer;
};

enum class HeadResult { Ok, Closed, Bad };

HeadResult ReadHead(Socket& s, Head& head, int timeout_ms = kIdleMs) {
    for (;;) {
        size_t end = HeadEnd(s.buffer);
        if (end != std::string::npos) {
            auto parsed = ParseHead(std::string_view(s.buffer).substr(0, end));
            s.buffer.erase(0, end);
            if (!parsed) return HeadResult::Bad;
            head = std::move(*parsed);
            return HeadResult::Ok;
        }
        if (s.buffer.size() > kMaxHead) return HeadResult::Bad;
        if (!s.Fill(timeout_ms)) return s.buffer.empty() ? HeadResult::Closed : HeadResult::Bad;
    }
}

bool RelayBytes(Socket& from, Socket& to, std::uint64_t n) {
    while (n > 0) {
        if (from.buffer.empty() && !from.Fill()) return false;
        std::string part = from.Take(size_t(std::min<std::uint64_t>(n, from.buffer.size())));
        if (!to.Send(part)) return false;
        n -= part.size();
    }
    return true;
}

bool RelayLine(Socket& from, Socket& to, std::string& line) {
    for (;;) {
        size_t end = from.buffer.find("\r\n");
        if (end != std::string::npos) {
            line = from.Take(end + 2);
            return to.Send(line);
        }
        if (from.buffer.size() > kMaxHead || !from.Fill()) return false;
    }
}

// A chunked body, relayed as it is, trailers included.
bool RelayChunked(Socket& from, Socket& to) {
    std::string line;
    for (;;) {
        if (!RelayLine(from, to, line)) return false;
        std::uint64_t size = 0;
        size_t digits = 0;
        for (char c : line) {
            int v = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (v < 0) break;
            if (++digits > 15) return false;
            size = size * 16 + std::uint64_t(v);
        }
        if (digits == 0) return false;
        if (size == 0) break;
        if (!RelayBytes(from, to, size + 2)) return false;  // the data and its line end
    }
    do {
        if (!RelayLine(from, to, line)) return false;
    } while (line != "\r\n");
    return true;
}

bool RelayUntilClose(Socket& from, Socket& to) {
    for (;;) {
        if (!from.buffer.empty() && !to.Send(from.Take(from.buffer.size()))) return false;
        if (!from.Fill()) return true;
    }
}

// Bytes both ways until either side ends.
void Tunnel(Socket& a, Socket& b) {
    if (!a.buffer.empty() && !b.Send(a.Take(a.buffer.size()))) return;
    if (!b.buffer.empty() && !a.Send(b.Take(b.buffer.size()))) return;
    char chunk[65536];
    for (;;) {
        pollfd p[2] = {{a.fd, POLLIN, 0}, {b.fd, POLLIN, 0}};
        int r = poll(p, 2, kIdleMs);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return;
        for (int i = 0; i < 2; ++i) {
            if (!p[i].revents) continue;
            Socket& from = i == 0 ? a : b;
            Socket& to = i == 0 ? b : a;
            ssize_t n = recv(from.fd, chunk, sizeof chunk, 0);
            if (n <= 0 || !to.Send(std::string_view(chunk, size_t(n)))) return;
        }
    }
}

// Connects to host:port within the limit; the reason of a failure as the proxy reports it.
int Connect(const std::string& host, int port, const char*& failure) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found) {
        failure = "resolve";
        return -1;
    }
    failure = "connect";
    int fd = -1;
    for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
        fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (fd < 0) continue;
        if (connect(fd, a->ai_addr, a->ai_addrlen) != 0 && errno != EINPROGRESS) {
            close(fd);
            fd = -1;
            continue;
        }
        pollfd p{fd, POLLOUT, 0};
        int r = poll(&p, 1, kConnectMs);
        int error = 0;
        socklen_t len = sizeof error;
        if (r <= 0 || getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) != 0 || error != 0) {
            if (r == 0) failure = "timeout";
            close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(found);
    if (fd >= 0) {
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    return fd;
}

// Waits for the upstream's answer while watching the client: true when the answer begins,
// false when either side went.
bool AwaitAnswer(Socket& upstream, Socket& client) {
    if (!upstream.buffer.empty()) return true;
    for (;;) {
        pollfd p[2] = {{upstream.fd, POLLIN, 0}, {client.fd, POLLRDHUP, 0}};
        int r = poll(p, 2, -1);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0 || (p[1].revents & (POLLRDHUP | POLLHUP | POLLERR))) return false;
        if (p[0].revents) return upstream.Fill(0);
    }
}

enum class Body { None, Length, Chunked, UntilClose };

Body RequestBody(const Head& h, std::uint64_t& length) {
    if (h.HasToken("Transfer-Encoding", "chunked")) return Body::Chunked;
    if (auto cl = h.Get("Content-Length")) {
        length = std::strtoull(cl->c_str(), nullptr, 10);
        return length ? Body::Length : Body::None;
    }
    return Body::None;
}

Body ResponseBody(const std::string& method, int status, const Head& h, std::uint64_t& length) {
    if (method == "HEAD" || (status >= 100 && status < 200) || status == 204 || status == 304) return Body::None;
    if (h.HasToken("Transfer-Encoding", "chunked")) return Body::Chunked;
    if (auto cl = h.Get("Content-Length")) {
        length = std::strtoull(cl->c_str(), nullptr, 10);
        return Body::Length;
    }
    return Body::UntilClose;
}

bool Relay(Body body, std::uint64_t length, Socket& from, Socket& to) {
    switch (body) {
    case Body::None: return true;
    case Body::Length: return RelayBytes(from, to, length);
    case Body::Chunked: return RelayChunked(from, to);
    case Body::UntilClose: return RelayUntilClose(from, to);
    }
    return false;
}

// Reads past the body of a request that is not forwarded; false when it is not worth reading
// (the connection then ends).
bool SkipBody(Socket& client, const Head& request) {
    std::uint64_t length = 0;
    Body body = RequestBody(request, length);
    if (body == Body::None) return true;
    if (body == Body::Chunked || length > kMaxHead) return false;
    while (client.buffer.size() < length)
        if (!client.Fill()) return false;
    client.Take(size_t(length));
    return true;
}

bool WantsClose(const Head& h, const std::string& version) {
    if (h.HasToken("Connection", "close")) return true;
    return version == "HTTP/1.0" && !h.HasToken("Connection", "keep-alive");
}

constexpr char kBadRequest[] = "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
constexpr char kAuthenticationRequired[] =
    "HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic realm=\"tlbrowser\"\r\n"
    "Content-Length: 0\r\n\r\n";
constexpr char kConnectionEstablished[] = "HTTP/1.1 200 Connection established\r\n\r\n";
constexpr char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";

// A CONNECT request's "host:port".
std::optional<HttpTarget> ConnectTarget(const std::string& authority) {
    size_t colon = authority.rfind(':');
    if (colon == std::string::npos) return std::nullopt;
    return HttpTarget{authority.substr(0, colon), std::atoi(authority.c_str() + colon + 1), ""};
}

// An answer before the final one (101 switches protocols and is final).
bool IsInterim(int status) { return status >= 100 && status < 200 && status != 101; }

// Headers that let a cache keep the answer give way to "no-store".
void ForbidCaching(Head& response) {
    for (const char* h : {"Cache-Control", "Expires", "Pragma", "ETag", "Last-Modified"}) response.Remove(h);
    response.headers.emplace_back("Cache-Control", "no-store");
}

// Where one request goes.
struct Route {
    std::string url;          // as the client asked
    HttpTarget target;
    bool connectMethod = false;
    bool viaUpstream = false;  // through the upstream proxy
    std::string key;           // host:port of the connection it needs
};

// One client's connection: its requests in turn, each to its server or through the upstream
// proxy, with the connection to that side kept from one request to the next.
class Connection {
public:
    Connection(HttpMonitor::State& s, int clientFd) : state(s), client(s, clientFd), upstreamSocket(s, -1) {}

    // One request and its answer; false when the connection ends.
    bool ServeRequest() {
        Head request;
        if (!ReadRequest(request)) return false;
        if (request.Get("Proxy-Authorization") != state.authorization) return RefuseUnauthorized(request);
        request.Remove("Proxy-Authorization");
        request.Remove("Proxy-Connection");
        std::optional<Route> route = RouteOf(request);
        if (!route) {
            client.Send(kBadRequest);
            return false;
        }
        if (!route->connectMethod) state.TellRequest(route->url);
        reused = upstreamSocket.Valid() && route->key == upstreamKey;
        if (!reused)
            if (const char* failure = ConnectUpstream(*route))
                return !route->connectMethod && client.Send(ProxyFailure(failure)) && SkipBody(client, request);
        if (route->connectMethod) {
            OpenTunnel(request, *route);
            return false;
        }
        return Forward(request, *route);
    }

private:
    bool ReadRequest(Head& request) {
        HeadResult got = ReadHead(client, request);
        if (got == HeadResult::Ok && !state.Stopping()) return true;
        if (got == HeadResult::Bad) client.Send(kBadRequest);
        return false;
    }

    bool RefuseUnauthorized(const Head& request) {
        return client.Send(kAuthenticationRequired) && SkipBody(client, request);
    }

    std::optional<Route> RouteOf(const Head& request) const {
        Route route;
        route.url = request.targetOrStatus;
        route.connectMethod = request.methodOrVersion == "CONNECT";
        std::optional<HttpTarget> target = route.connectMethod ? ConnectTarget(route.url) : ParseHttpTarget(route.url);
        if (!target) return std::nullopt;
        route.target = *target;
        route.viaUpstream = state.upstream && !IsLoopback(target->host);
        const HttpTarget& peer = route.viaUpstream ? *state.upstream : route.target;
        route.key = peer.host + ":" + std::to_string(peer.port);
        return route;
    }

    // A new connection for the route; the reason of a failure, or null.
    const char* ConnectUpstream(const Route& route) {
        const char* failure = "connect";
        const HttpTarget& peer = route.viaUpstream ? *state.upstream : route.target;
        int fd = Connect(peer.host, peer.port, failure);
        upstreamSocket.Reset(fd);
        upstreamKey = route.key;
        return fd < 0 ? failure : nullptr;
    }

    void OpenTunnel(const Head& request, const Route& route) {
        if (route.viaUpstream) {
            if (!upstreamSocket.Send(request.Text())) return;
        } else if (!client.Send(kConnectionEstablished)) {
            return;
        }
        Tunnel(client, upstreamSocket);
    }

    bool Forward(Head& request, const Route& route) {
        if (!route.viaUpstream) request.targetOrStatus = route.target.path;
        bool expectsContinue = request.HasToken("Expect", "100-continue");
        if (expectsContinue) request.Remove("Expect");
        bool clientCloses = WantsClose(request, request.versionOrReason);
        std::uint64_t requestLength = 0;
        Body requestBody = RequestBody(request, requestLength);
        // Only a request without a body can be sent again.
        const bool repeatable = requestBody == Body::None;
        std::string head = request.Text();
        if (!SendHead(head, route, repeatable)) {
            client.Send(ProxyFailure("connect"));
            return false;
        }
        if (expectsContinue && !client.Send(kContinue)) return false;
        if (!Relay(requestBody, requestLength, client, upstreamSocket)) return false;
        Head response;
        int status = 0;
        if (!ReadFinalAnswer(head, route, repeatable, response, status)) return false;
        TellAnswer(route.url, status, response);
        if (AlwaysRefetched(route.url, state.options.swfHostFragment)) ForbidCaching(response);
        if (!client.Send(response.Text())) return false;
        if (status == 101) {
            Tunnel(client, upstreamSocket);
            return false;
        }
        return RelayAnswerBody(request, status, response, clientCloses);
    }

    // A connection kept from an earlier request may have been closed by the other side
    // meanwhile: a repeatable request is then sent once more on a new one.
    bool SendHead(const std::string& head, const Route& route, bool repeatable) {
        if (upstreamSocket.Send(head)) return true;
        if (!reused || !repeatable) return false;
        reused = false;
        return !ConnectUpstream(route) && upstreamSocket.Send(head);
    }

    // The answer's head after the interim ones, which go to the client as they come; false
    // (the client told when it still listens) when none came.
    bool ReadFinalAnswer(const std::string& head, const Route& route, bool repeatable, Head& response, int& status) {
        bool answered = AwaitAnswer(upstreamSocket, client);
        if (!answered && reused && repeatable && client.Valid())
            answered = !ConnectUpstream(route) && upstreamSocket.Send(head) && AwaitAnswer(upstreamSocket, client);
        do {
            if (!answered || ReadHead(upstreamSocket, response) != HeadResult::Ok) {
                client.Send(ProxyFailure("connect"));
                return false;
            }
            status = std::atoi(response.targetOrStatus.c_str());
            if (IsInterim(status)) {
                if (!client.Send(response.Text())) return false;
                answered = AwaitAnswer(upstreamSocket, client);
            }
        } while (IsInterim(status));
        return true;
    }

    // The answer's cookies and redirect to the page's observers.
    void TellAnswer(const std::string& url, int status, const Head& response) {
        std::string cookies = CollectSetCookies(response.raw);
        if (!cookies.empty()) NotifyHttpCookies(cookies, url);
        if (status >= 300 && status < 400)
            if (auto location = response.Get("Location"); location && !location->empty())
                state.TellRedirect(ResolveLocation(url, *location));
    }

    // False when the connection ends with the answer.
    bool RelayAnswerBody(const Head& request, int status, const Head& response, bool clientCloses) {
        std::uint64_t responseLength = 0;
        Body responseBody = ResponseBody(request.methodOrVersion, status, response, responseLength);
        if (!Relay(responseBody, responseLength, upstreamSocket, client)) return false;
        if (responseBody == Body::UntilClose || clientCloses) return false;
        if (WantsClose(response, response.methodOrVersion)) upstreamSocket.Close();
        return true;
    }

    HttpMonitor::State& state;
    Socket client;
    Socket upstreamSocket;
    std::string upstreamKey;  // what upstreamSocket is connected to
    bool reused = false;      // the request went out on a kept connection
};

}  // namespace

void HttpMonitor::State::Accept() {
    for (;;) {
        int fd = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return;  // the listening socket was shut down
        }
        std::unique_lock lock(mutex);
        if (stopping || connections >= kMaxConnections) {
            lock.unlock();
            close(fd);
            continue;
        }
        ++connections;
        lock.unlock();
        int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        std::thread([this, fd] {
            Serve(fd);
            std::lock_guard lock(mutex);
            if (--connections == 0) idle.notify_all();
        }).detach();
    }
}

void HttpMonitor::State::Serve(int clientFd) {
    Connection connection(*this, clientFd);
    while (connection.ServeRequest()) {
    }
}

HttpMonitor::HttpMonitor(std::shared_ptr<State> s) : state(std::move(s)) {}

std::unique_ptr<HttpMonitor> HttpMonitor::Start(const MonitorOptions& options) {
    auto state = std::make_shared<State>();
    state->options = options;
    state->authorization = "Basic " + Base64(state->user + ":" + state->password);
    if (!options.upstreamProxy.empty()) {
        state->upstream = ParseHttpTarget(options.upstreamProxy);
        if (!state->upstream) {
            LOG(LS_ERROR) << "http monitor: no proxy at " << options.upstreamProxy;
            return nullptr;
        }
    }
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 64) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        if (fd >= 0) close(fd);
        LOG(LS_ERROR) << "http monitor: cannot listen";
        return nullptr;
    }
    state->listenFd = fd;
    state->port = ntohs(addr.sin_port);
    State* s = state.get();
    state->acceptor = std::thread([s] { s->Accept(); });
    return std::unique_ptr<HttpMonitor>(new HttpMonitor(std::move(state)));
}

HttpMonitor::~HttpMonitor() {
    {
        std::lock_guard lock(state->mutex);
        state->stopping = true;
        for (int fd : state->open) shutdown(fd, SHUT_RDWR);
    }
    shutdown(state->listenFd, SHUT_RDWR);
    if (state->acceptor.joinable()) state->acceptor.join();
    close(state->listenFd);
    std::unique_lock lock(state->mutex);
    // Connections end at once: their sockets are shut down; one still reading a name is waited for.
    state->idle.wait(lock, [&] { return state->connections == 0; });
}

int HttpMonitor::Port() const { return state->port; }
std::string HttpMonitor::ProxyUrl() const { return "http://127.0.0.1:" + std::to_string(state->port); }
const std::string& HttpMonitor::User() const { return state->user; }
const std::string& HttpMonitor::Password() const { return state->password; }

}  // namespace tlb::monitor

// The HTTP monitor between a client speaking raw HTTP and the site simulator.
#include "tlbrowser/monitor/HttpMonitor.h"
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <mutex>
#include <thread>
#include "sitesim/fixture/RawHttp.h"
#include "sitesim/fixture/SiteSim.h"
#include "tlbrowser/monitor/HttpObservers.h"
#include "tlbrowser/monitor/HttpText.h"

namespace tlb::monitor {
namespace {

using sitesim::RawConnection;
using sitesim::RawResponse;
using sitesim::SiteSim;
using namespace std::chrono_literals;

TEST(HttpText, SetCookieValuesInTheReportsForm) {
    struct Case {
        const char* headers;
        const char* report;
    } cases[] = {
        {"Set-Cookie: a=1; path=/\r\nSet-Cookie: b=2\r\n", "a=1; path=/\r\n b=2\r\n "},
        {"Content-Type: text/html\r\nset-cookie: c=3\r\nSET-COOKIE: d=4\r\n", ""},  // names as written only
        {"Set-Cookie:e=5\r\n", ""},                                                   // one blank after the colon
        {"Set-Cookie: f=6", "f=6\r\n "},                                              // no line end: all of it
        {"", ""},
        // A header's name only at the start of a line, never inside another header's value.
        {"Location: x?Set-Cookie: t=FIXATED; Domain=.site.test; Path=/\r\n", ""},
        {"Location: /\r\nX-Set-Cookie: g=7\r\nSet-Cookie: h=8\r\n", "h=8\r\n "},
        {"Set-Cookie: i=9; note=Set-Cookie: j=10\r\n", "i=9; note=Set-Cookie: j=10\r\n "},
        {"X-A: 1\nSet-Cookie: k=11\r\n", ""},                                          // a bare LF ends no line
        {"X-A: 1\r\n Set-Cookie: l=12\r\n", ""},                                      // a folded line goes on a value
        {"Set-Cookie: m=13\r\nLocation: Set-Cookie: n=14\r\nSet-Cookie: o=15", "m=13\r\n o=15\r\n "},
    };
    for (const Case& c : cases) EXPECT_EQ(CollectSetCookies(c.headers), c.report) << c.headers;
}

TEST(HttpText, AddressesAndTheRuleForFlashFiles) {
    EXPECT_TRUE(AlwaysRefetched("http://a.test/x/Game.SWF?v=3", ""));
    EXPECT_FALSE(AlwaysRefetched("http://a.test/x/game.swf", ""));
    EXPECT_TRUE(AlwaysRefetched("http://flash.site.test/x/game.swf", "flash.site."));
    EXPECT_FALSE(AlwaysRefetched("http://a.test/x/game.html?v=3", "flash.site."));

    EXPECT_EQ(ResolveLocation("http://h/a/b?q", "/c"), "http://h/c");
    EXPECT_EQ(ResolveLocation("http://h/a/b?q", "c?d"), "http://h/a/c?d");
    EXPECT_EQ(ResolveLocation("http://h/a/b", "?z"), "http://h/a/b?z");
    EXPECT_EQ(ResolveLocation("http://h/a", "//g/x"), "http://g/x");
    EXPECT_EQ(ResolveLocation("http://h/a", "https://s/x"), "https://s/x");

    auto t = ParseHttpTarget("http://www.site.test:8080/p?q#f");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->host, "www.site.test");
    EXPECT_EQ(t->port, 8080);
    EXPECT_EQ(t->path, "/p?q");
    for (const char* bad : {"https://h/", "http:///p", "http://h:0/", "http://h:99999/", "http://u:p@h/", "http://h:8x/"})
        EXPECT_FALSE(ParseHttpTarget(bad)) << bad;
}

// Observers in the order added, recording what they were told.
struct Recorder : IHttpObserver {
    std::mutex mutex;
    std::vector<std::string> told;
    std::string name;
    std::vector<std::string>* shared = nullptr;
    void OnHttpCookies(const std::string& c, const std::string& u) override { Add("cookies " + c + " from " + u); }
    void OnHttpUrl(const std::string& u) override { Add("url " + u); }
    void Add(const std::string& s) {
        std::lock_guard lock(mutex);
        told.push_back(s);
        if (shared) shared->push_back(name);
    }
    std::vector<std::string> Told() {
        std::lock_guard lock(mutex);
        return told;
    }
};

// A loopback server that answers the first request of each connection it takes with the next
// of its answers, then closes that connection; it keeps what it was sent.
class ScriptedServer {
public:
    explicit ScriptedServer(std::vector<std::string> script) : answers(std::move(script)) {
        listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(listener, 8) != 0 ||
            getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            return;
        port = ntohs(a.sin_port);
        thread = std::thread([this] { Run(); });
    }
    ~ScriptedServer() {
        shutdown(listener, SHUT_RDWR);
        if (thread.joinable()) thread.join();
        close(listener);
    }
    int Port() const { return port; }
    std::vector<std::string> Received() {
        std::lock_guard lock(mutex);
        return received;
    }

private:
    void Run() {
        for (const std::string& answer : answers) {
            int fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) return;
            std::string request = ReadRequest(fd);
            {
                std::lock_guard lock(mutex);
                received.push_back(request);
            }
            send(fd, answer.data(), answer.size(), MSG_NOSIGNAL);
            close(fd);
        }
    }
    // The head and, by its Content-Length, the body.
    static std::string ReadRequest(int fd) {
        std::string in;
        char chunk[4096];
        for (;;) {
            size_t end = HeadEnd(in);
            if (end != std::string::npos) {
                std::optional<Head> h = ParseHead(std::string_view(in).substr(0, end));
                size_t length = h && h->Get("Content-Length") ? std::stoul(*h->Get("Content-Length")) : 0;
                if (in.size() >= end + length) return in;
            }
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 30000) != 1) return in;
            ssize_t n = recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0) return in;
            in.append(chunk, size_t(n));
        }
    }

    std::vector<std::string> answers;
    int listener = -1;
    int port = 0;
    std::thread thread;
    std::mutex mutex;
    std::vector<std::string> received;
};

// Everything a raw client reads until `marker` arrives, the peer closes or 30 s pass.
std::string ReadUntil(int fd, const std::string& marker) {
    std::string in;
    char chunk[4096];
    while (in.find(marker) == std::string::npos) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 30000) != 1) break;
        ssize_t n = recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) break;
        in.append(chunk, size_t(n));
    }
    return in;
}

class HttpMonitorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(site.Running()) << site.Error();
        monitor = HttpMonitor::Start({site.ProxyUrl(), "flash.site."});
        ASSERT_TRUE(monitor);
        AddHttpObserver(&recorder);
    }
    void TearDown() override { RemoveHttpObserver(&recorder); }

    std::string Authorization() {
        std::string plain = monitor->User() + ":" + monitor->Password();
        // Base64 by hand: the test checks the monitor against an independent encoding.
        static constexpr char k[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::string out;
        int val = 0, bits = -6;
        for (unsigned char c : plain) {
            val = (val << 8) + c;
            bits += 8;
            while (bits >= 0) {
                out.push_back(k[(val >> bits) & 0x3F]);
                bits -= 6;
            }
        }
        if (bits > -6) out.push_back(k[((val << 8) >> (bits + 8)) & 0x3F]);
        while (out.size() % 4) out.push_back('=');
        return "Basic " + out;
    }
    std::string Get(const std::string& url, const std::string& extra = "") {
        return "GET " + url + " HTTP/1.1\r\nHost: " + url.substr(7, url.find('/', 7) - 7) +
               "\r\nProxy-Authorization: " + Authorization() + "\r\n" + extra + "\r\n";
    }
    RawResponse Exchange(const std::string& request) { return sitesim::RawExchange(monitor->Port(), request, 60s); }
    // The body length of a response with a length, read as it streams by; 0 on failure.
    size_t BodyLength(const std::string& request) {
        int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(std::uint16_t(monitor->Port()));
        if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            send(fd, request.data(), request.size(), MSG_NOSIGNAL) != ssize_t(request.size())) {
            close(fd);
            return 0;
        }
        std::string head;
        std::optional<Head> h;
        size_t body = 0, expected = 0;
        char chunk[65536];
        for (;;) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 30000) != 1) break;
            ssize_t n = recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0) break;
            if (!h) {
                head.append(chunk, size_t(n));
                size_t end = HeadEnd(head);
                if (end == std::string::npos) continue;
                h = ParseHead(std::string_view(head).substr(0, end));
                if (!h || !h->Get("Content-Length")) break;
                expected = std::stoul(*h->Get("Content-Length"));
                body = head.size() - end;
            } else {
                body += size_t(n);
            }
            if (body >= expected) break;
        }
        close(fd);
        return h && body == expected ? body : 0;
    }
    bool Told(const std::string& line) {
        auto t = recorder.Told();
        return std::find(t.begin(), t.end(), line) != t.end();
    }

    SiteSim site;
    std::unique_ptr<HttpMonitor> monitor;
    Recorder recorder;
};

TEST_F(HttpMonitorTest, OnlyItsOwnCredentialsAreServed) {
    std::string url = SiteSim::Url("www", "/echo");
    RawResponse none = Exchange("GET " + url + " HTTP/1.1\r\nHost: www.site.test\r\n\r\n");
    EXPECT_EQ(none.status, 407);
    EXPECT_NE(none.Header("Proxy-Authenticate").find("Basic"), std::string::npos);
    RawResponse wrong = Exchange("GET " + url + " HTTP/1.1\r\nHost: www.site.test\r\n"
                                 "Proxy-Authorization: Basic dGxicm93c2VyOndyb25n\r\n\r\n");
    EXPECT_EQ(wrong.status, 407);
    EXPECT_EQ(site.Hits("/echo"), 0);
    EXPECT_TRUE(recorder.Told().empty());

    RawResponse ok = Exchange(Get(url));
    ASSERT_EQ(ok.status, 200);
    EXPECT_EQ(ok.body.find("Proxy-Authorization"), std::string::npos) << "the credentials went on to the site";
    EXPECT_EQ(recorder.Told(), std::vector<std::string>{"url " + url});
}

TEST_F(HttpMonitorTest, ReportsResponseCookiesAndRedirectsAsTheyCome) {
    Recorder second;
    std::vector<std::string> order;
    recorder.name = "first";
    second.name = "second";
    recorder.shared = second.shared = &order;
    AddHttpObserver(&second);
    site.SetFault(sitesim::FaultSpec("/cookies").Header("set-cookie", "lower=1"));
    std::string cookies = SiteSim::Url("www", "/cookies?set=a%3D1%3B%20path%3D%2F&set=b%3D2");
    ASSERT_EQ(Exchange(Get(cookies)).status, 200);
    EXPECT_TRUE(Told("cookies a=1; path=/\r\n b=2\r\n  from " + cookies)) << ::testing::PrintToString(recorder.Told());
    RemoveHttpObserver(&second);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "first", "second"}));  // the address, the cookies

    // A redirect chain followed on one kept connection: each target is told once, when its
    // redirect arrives.
    recorder.shared = nullptr;
    recorder.told.clear();
    std::string c = SiteSim::Url("www", "/echo?end=1");
    std::string b = SiteSim::Url("www", "/redirect?to=" + std::string("%2Fecho%3Fend%3D1"));
    std::string a = SiteSim::Url("www", "/redirect?to=" + std::string("%2Fredirect%3Fto%3D%252Fecho%253Fend%253D1"));
    RawConnection conn;
    ASSERT_TRUE(conn.Connect(monitor->Port()));
    for (const std::string& url : {a, b, c}) {
        ASSERT_TRUE(conn.Send(Get(url)));
        RawResponse r = conn.Read(30s);
        ASSERT_TRUE(r.complete) << url;
        EXPECT_EQ(r.status, url == c ? 200 : 302) << url;
    }
    EXPECT_EQ(recorder.Told(), (std::vector<std::string>{"url " + a, "url " + b, "url " + c}));
}

TEST_F(HttpMonitorTest, BodiesOfEveryFramingPassWholeAndAClientMayGoMidway) {
    struct Case {
        const char* query;
        size_t size;
    } cases[] = {{"size=100000&chunked=1", 100000}, {"size=5000&no_length=1", 5000}};
    for (const Case& c : cases) {
        RawResponse r = Exchange(Get(SiteSim::Url("www", std::string("/bytes?") + c.query)));
        EXPECT_TRUE(r.complete) << c.query;
        EXPECT_EQ(r.body.size(), c.size) << c.query;
    }
    EXPECT_EQ(BodyLength(Get(SiteSim::Url("www", "/bytes?size=20971520"))), 20971520u);

    // Two requests on one connection.
    RawConnection kept;
    ASSERT_TRUE(kept.Connect(monitor->Port()));
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(kept.Send(Get(SiteSim::Url("www", "/echo?n=" + std::to_string(i)))));
        EXPECT_EQ(kept.Read(30s).status, 200);
    }

    // A client that goes in the middle of a large body; the monitor serves the next one.
    {
        RawConnection leaving;
        ASSERT_TRUE(leaving.Connect(monitor->Port()));
        ASSERT_TRUE(leaving.Send(Get(SiteSim::Url("www", "/bytes?size=20971520&trickle_bytes=65536&trickle_ms=20"))));
        ASSERT_TRUE(leaving.WaitReadable(30s));
    }
    EXPECT_EQ(Exchange(Get(SiteSim::Url("www", "/echo?after=1"))).status, 200);
}

TEST_F(HttpMonitorTest, FlashFilesOfTheRuleAreNeverCachedAndHttpsIsNotSeen) {
    RawResponse swf = Exchange(Get(SiteSim::Url("www", "/cache/game.swf?v=3&max_age=3600")));
    ASSERT_EQ(swf.status, 200);
    EXPECT_EQ(swf.Header("Cache-Control"), "no-store");
    EXPECT_EQ(swf.Header("ETag"), "");
    RawResponse plain = Exchange(Get(SiteSim::Url("www", "/cache/game.swf?max_age=3600")));
    EXPECT_EQ(plain.Header("Cache-Control"), "max-age=3600");

    recorder.told.clear();
    RawConnection tunnel;
    ASSERT_TRUE(tunnel.Connect(monitor->Port()));
    ASSERT_TRUE(tunnel.Send("CONNECT www.site.test:443 HTTP/1.1\r\nHost: www.site.test:443\r\nProxy-Authorization: " +
                            Authorization() + "\r\n\r\n"));
    tunnel.Read(30s);
    EXPECT_TRUE(recorder.Told().empty());
}

TEST_F(HttpMonitorTest, AServerItCannotReachIsToldToThePageByName) {
    auto lone = HttpMonitor::Start({"http://127.0.0.1:1", ""});  // an upstream that refuses
    ASSERT_TRUE(lone);
    monitor = std::move(lone);
    RawResponse r = Exchange(Get(SiteSim::Url("www", "/echo")));
    EXPECT_EQ(r.status, 502);
    EXPECT_EQ(r.Header("X-Proxy-Error"), "connect");
}

TEST_F(HttpMonitorTest, AKeptConnectionTheServerClosedIsReplacedForTheNextRequest) {
    ScriptedServer server({"HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\na",
                           "HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\nb"});
    ASSERT_GT(server.Port(), 0);
    const std::string base = "http://127.0.0.1:" + std::to_string(server.Port());
    RawConnection conn;
    ASSERT_TRUE(conn.Connect(monitor->Port()));
    ASSERT_TRUE(conn.Send(Get(base + "/first")));
    RawResponse first = conn.Read(30s);
    EXPECT_EQ(first.status, 200);
    EXPECT_EQ(first.body, "a");
    ASSERT_TRUE(conn.Send(Get(base + "/second")));
    RawResponse second = conn.Read(30s);
    EXPECT_EQ(second.status, 200) << second.raw;
    EXPECT_EQ(second.body, "b");
    std::vector<std::string> received = server.Received();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_TRUE(received[1].starts_with("GET /second HTTP/1.1\r\n")) << received[1];
}

TEST_F(HttpMonitorTest, InterimAnswersAndExpectContinueReachTheirSides) {
    ScriptedServer server({"HTTP/1.1 102 Processing\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"});
    ASSERT_GT(server.Port(), 0);
    const std::string url = "http://127.0.0.1:" + std::to_string(server.Port()) + "/post";
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(std::uint16_t(monitor->Port()));
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    const std::string request = "POST " + url + " HTTP/1.1\r\nHost: 127.0.0.1\r\nProxy-Authorization: " +
                                Authorization() + "\r\nExpect: 100-continue\r\nContent-Length: 4\r\n\r\n";
    ASSERT_EQ(send(fd, request.data(), request.size(), MSG_NOSIGNAL), ssize_t(request.size()));
    EXPECT_EQ(ReadUntil(fd, "\r\n\r\n"), "HTTP/1.1 100 Continue\r\n\r\n");
    ASSERT_EQ(send(fd, "data", 4, MSG_NOSIGNAL), 4);
    std::string answers = ReadUntil(fd, "ok");
    close(fd);
    EXPECT_TRUE(answers.starts_with("HTTP/1.1 102 Processing\r\n\r\nHTTP/1.1 200 OK\r\n")) << answers;
    EXPECT_TRUE(answers.ends_with("\r\n\r\nok")) << answers;
    std::vector<std::string> received = server.Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_TRUE(received[0].starts_with("POST /post HTTP/1.1\r\n")) << received[0];
    EXPECT_EQ(received[0].find("Expect"), std::string::npos) << "the monitor answers the expectation itself";
    EXPECT_TRUE(received[0].ends_with("\r\n\r\ndata")) << received[0];
}

}  // namespace
}  // namespace tlb::monitor

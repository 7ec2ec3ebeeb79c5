// The lobby's browser control and a real tlbrowser host, end to end on an X display.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <fstream>
#include <iterator>
#include "ctrls/browser/BrowserCtrl.h"
#include "kit/ctrl/TopWindow.h"
#include "lobby/browser/CookieRelay.h"
#include "lobby/browser/LobbyBrowserCtrl.h"
#include "net/cookie/CookieStore.h"
#include "kit/native/WindowMessage.h"
#include "sys/process/ProcessGroups.h"
#include "sys/process/Spawn.h"
#include "tests/browser_link/LinkHarness.h"
#include "tests/support/Ports.h"
#include "tests/support/TempDir.h"
#include "tlbrowser/protocol/CookieRecord.h"

namespace browser_link {
namespace {

constexpr int kStartMs = kHostMs;

using testsupport::ClosedPort;

// Everything the control reported, in order, as "name value" lines.
struct Log {
    std::vector<std::string> lines;
    void Add(std::string s) { lines.push_back(std::move(s)); }
    bool Has(const std::string& s) const { return std::find(lines.begin(), lines.end(), s) != lines.end(); }
    int Index(const std::string& s, int from = 0) const {
        for (size_t i = size_t(from); i < lines.size(); ++i)
            if (lines[i] == s) return int(i);
        return -1;
    }
    std::string Dump() const {
        std::string out;
        for (const auto& l : lines) out += l + "\n";
        return out;
    }
};

void Watch(ctrls::BrowserCtrl& b, Log& log) {
    b.WhenTitle = [&](kit::String s) { log.Add("title " + s); };
    b.WhenNavigating = [&] { log.Add("navigating"); };
    b.WhenNavigateComplete = [&](kit::String s) { log.Add("complete " + s); };
    b.WhenDocumentCookie = [&](kit::String s) { log.Add("doccookie " + s); };
    b.WhenGameUrl = [&](kit::String s) { log.Add("gameurl " + s); };
    b.WhenDocumentUrl = [&](kit::String s) { log.Add("docurl " + s); };
    b.WhenFavicon = [&](kit::String s) { log.Add("favicon " + s); };
    b.WhenCookieReply = [&](kit::String s) { log.Add("cookiereply " + s); };
    b.WhenNavigateError = [&](kit::String u, kit::String f, int st) {
        log.Add("error " + u + " [" + f + "] " + std::to_string(st));
    };
    b.WhenNewWindow = [&](kit::String u, std::uint32_t flags) { log.Add("newwindow " + u + " " + std::to_string(flags)); };
    b.WhenPageSize = [&](int w, int h) { log.Add("pagesize " + std::to_string(w) + "x" + std::to_string(h)); };
    b.WhenFlashSize = [&](int w, int h) { log.Add("flashsize " + std::to_string(w) + "x" + std::to_string(h)); };
    b.WhenCacheCleared = [&](bool ok) { log.Add(ok ? "cache true" : "cache false"); };
    b.WhenCanGoBack = [&](bool on) { log.Add(on ? "back 1" : "back 0"); };
    b.WhenHostClosed = [&] { log.Add("hostclosed"); };
    b.WhenRequestUrl = [&](kit::String s) { log.Add("request " + s); };
    b.WhenResponseCookies = [&](kit::String s) { log.Add("setcookies " + s); };
}

const char* kCookieText =
    "t=TICKET123; domain=.site.test; path=/; id=42; domain=.site.test; path=/; "
    "Xeferer=abcdef0123456789; domain=.site.test; path=/;";

TEST(BrowserLink, HostReportsPagesCommandsAndErrors) {
    SKIP_WITHOUT_DISPLAY();
    HostsEndWithTheTest hostsEnd;
    Environment& env = Environment::Get();
    ASSERT_TRUE(env.site.Running()) << env.site.Error();
    kit::TopWindow win;
    win.FrameLess().SetRect(860, 700, 400, 300);  // away from other display tests' windows
    ctrls::BrowserCtrl b;
    Log log;
    Watch(b, log);
    win << b.SizePos();
    std::string first = PageUrl("title=Hello&gameurl=http://game.site.test/play%3Fid%3D7&icon=/i.ico&cookie=dc%3D1");
    b.SetCookies(kCookieText);
    b.SetUserAgent("LobbyTest/1.0");
    b.SetHostUiFlags(5);
    b.Navigate(first);
    win.Open();

    ASSERT_TRUE(WaitFor([&] { return log.Has("favicon http://www.site.test/i.ico"); }, kStartMs)) << log.Dump();
    EXPECT_NE(b.GetHostHwnd(), 0u);
    EXPECT_EQ(b.GetPendingUrl(), first);
    EXPECT_TRUE(log.Has("request " + first)) << log.Dump();

    // The page shows inside the lobby's window (its body is green).
    kit::test::XDisplay x;
    kit::Point inside = b.GetScreenView().TopLeft() + kit::Point(50, 50);
    EXPECT_TRUE(WaitFor([&] { return kit::test::Near(x.ScreenPixel(inside), kit::Color(0, 200, 0)); }))
        << "the page never showed in the control";

    // Cookies and the user agent were in place before the first request.
    auto requests = env.site.Requests("/tlb/page");
    ASSERT_FALSE(requests.empty());
    std::string cookie = requests.front().Header("Cookie");
    EXPECT_NE(cookie.find("t=TICKET123"), std::string::npos) << cookie;
    EXPECT_NE(cookie.find("Xeferer=abcdef0123456789"), std::string::npos) << cookie;
    EXPECT_EQ(cookie.find("id=42"), std::string::npos) << cookie;
    EXPECT_EQ(requests.front().Header("User-Agent"), "LobbyTest/1.0");

    // The completed page's reports arrive in the host's order.
    int complete = log.Index("complete " + first);
    ASSERT_GE(complete, 0) << log.Dump();
    EXPECT_GT(log.Index("navigating"), -1);
    EXPECT_TRUE(log.Has("title Hello")) << log.Dump();
    int docCookie = -1;
    for (size_t i = 0; i < log.lines.size(); ++i)
        if (log.lines[i].rfind("doccookie ", 0) == 0) docCookie = int(i);
    ASSERT_GT(docCookie, complete) << log.Dump();
    EXPECT_NE(log.lines[size_t(docCookie)].find("dc=1"), std::string::npos);
    int game = log.Index("gameurl http://game.site.test/play?id=7", docCookie);
    int doc = log.Index("docurl " + first, game);
    int icon = log.Index("favicon http://www.site.test/i.ico", doc);
    EXPECT_TRUE(game > docCookie && doc > game && icon > doc) << log.Dump();

    // Queries.
    b.QueryCookie();
    b.QueryGameUrl();
    b.QueryPageSize();
    b.QueryFlashSize();
    ASSERT_TRUE(WaitFor([&] { return log.Has("flashsize 0x0"); })) << log.Dump();
    EXPECT_TRUE(log.Has("pagesize 400x200")) << log.Dump();
    int reply = -1;
    for (size_t i = 0; i < log.lines.size(); ++i)
        if (log.lines[i].rfind("cookiereply ", 0) == 0) reply = int(i);
    ASSERT_GE(reply, 0) << log.Dump();
    EXPECT_NE(log.lines[size_t(reply)].find("t=TICKET123"), std::string::npos);

    // Cookies a response stores are reported in Set-Cookie form; the lobby's own are not.
    std::string setter = sitesim::SiteSim::Url("www", "/cookies?set=a%3D1&set=b%3D2");
    b.Navigate(setter);
    std::string stored;
    ASSERT_TRUE(WaitFor([&] {
        stored.clear();
        for (const auto& l : log.lines)
            if (l.rfind("setcookies ", 0) == 0) stored += l;
        return stored.find("a=1") != std::string::npos && stored.find("b=2") != std::string::npos;
    })) << log.Dump();
    EXPECT_NE(stored.find("\r\n "), std::string::npos);
    EXPECT_EQ(stored.find("TICKET123"), std::string::npos) << stored;

    // An HTTP error of the top page.
    std::string missing = sitesim::SiteSim::Url("www", "/status/404");
    b.Navigate(missing);
    EXPECT_TRUE(WaitFor([&] { return log.Has("error " + missing + " [] 404"); })) << log.Dump();
    EXPECT_TRUE(WaitFor([&] { return log.Has("back 1"); })) << log.Dump();

    // An HTTP error inside a frame names the frame.
    std::string framed = PageUrl("title=Framed&frame=/status/404%3Fframe%3D1");
    b.Navigate(framed);
    std::string inner = sitesim::SiteSim::Url("www", "/status/404?frame=1");
    EXPECT_TRUE(WaitFor([&] { return log.Has("error " + inner + " [inner] 404"); })) << log.Dump();

    // A refused connection.
    std::string refused = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/";
    b.Navigate(refused);
    EXPECT_TRUE(WaitFor([&] { return log.Has("error " + refused + " [] -2146697212"); })) << log.Dump();

    // A response that is no page is neither downloaded nor reported as an error.
    std::string file = sitesim::SiteSim::Url("www", "/bytes?size=64&type=application/octet-stream");
    b.Navigate(file);
    ASSERT_TRUE(env.site.WaitForHits("/bytes", 1));

    // A window the page opens from script on its own is neither opened nor reported (the
    // reports of a page come in order: none before its address); one it opens on the user's
    // click is reported as the user's, never opened.
    std::string popup = PageUrl("title=Popup");
    std::string popupParam = sitesim::SiteSim::Url("www", "/tlb/page%3Ftitle%3DPopup");
    std::string clicked = PageUrl("title=Clicked&clickopen=" + popupParam);
    b.Navigate(clicked);
    ASSERT_TRUE(WaitFor([&] { return log.Has("docurl " + clicked); })) << log.Dump();
    x.Click(inside);
    EXPECT_TRUE(WaitFor([&] { return log.Has("newwindow " + popup + " 6"); })) << log.Dump();
    std::string opener = PageUrl("title=Opener&open=" + popupParam);
    b.Navigate(opener);
    ASSERT_TRUE(WaitFor([&] { return log.Has("docurl " + opener); })) << log.Dump();
    EXPECT_FALSE(log.Has("newwindow " + popup + " 0")) << log.Dump();
    EXPECT_FALSE(log.Has("title Popup"));
    for (const auto& l : log.lines) EXPECT_EQ(l.find("error " + file), std::string::npos) << l;
    for (const auto& f : std::filesystem::recursive_directory_iterator(env.home))
        EXPECT_EQ(f.path().filename().string().rfind("bytes", 0), std::string::npos) << "downloaded: " << f.path();

    // Back and forward through the history.
    ASSERT_TRUE(WaitFor([&] { return log.Has("docurl " + opener); })) << log.Dump();
    log.lines.clear();
    b.GoBack();
    EXPECT_TRUE(WaitFor([&] { return log.Has("docurl " + clicked); })) << log.Dump();
    b.GoForward();
    EXPECT_TRUE(WaitFor([&] { return log.Has("docurl " + opener); })) << log.Dump();

    // Cache clearing keeps the cookies.
    b.ClearCache();
    ASSERT_TRUE(WaitFor([&] { return log.Index("cache true") >= 0 || log.Index("cache false") >= 0; })) << log.Dump();
    // Cleared again, nothing is left to clear; a page still settling may have stored a little
    // more meanwhile, so a few more rounds are allowed.
    bool emptied = false;
    for (int round = 0; round < 5 && !emptied; ++round) {
        log.lines.clear();
        b.ClearCache();
        ASSERT_TRUE(WaitFor([&] { return log.Has("cache true") || log.Has("cache false"); })) << log.Dump();
        emptied = log.Has("cache false");
    }
    ASSERT_TRUE(emptied) << log.Dump();
    b.QueryCookie();
    ASSERT_TRUE(WaitFor([&] { return !log.lines.empty() && log.lines.back().rfind("cookiereply ", 0) == 0; }))
        << log.Dump();
    EXPECT_NE(log.lines.back().find("t=TICKET123"), std::string::npos);

    // A close command reaching the host closes the lobby's window, not the host.
    bool closeAsked = false;
    win.WhenCloseRequest = [&] { closeAsked = true; };
    kit::PostMessage(b.GetHostHwnd(), kit::WM_SYSCOMMAND, kit::SC_CLOSE, 0);
    EXPECT_TRUE(WaitFor([&] { return closeAsked; })) << "the lobby window was not asked to close";
    auto hosts = HostProcesses();
    ASSERT_EQ(hosts.size(), 1u);

    // Closing the window detaches the host, which ends.
    win.Close();
    EXPECT_TRUE(WaitFor([&] { return !sys::IsProcessAlive(hosts[0]); })) << "the host outlived its window";
}

TEST(BrowserLink, GameTabKeepsItsHostAcrossWindowsAndReportsItsDeathOnce) {
    SKIP_WITHOUT_DISPLAY();
    HostsEndWithTheTest hostsEnd;
    Environment& env = Environment::Get();
    ASSERT_TRUE(env.site.Running()) << env.site.Error();
    kit::TopWindow one, two;
    one.FrameLess().SetRect(0, 0, 300, 200);
    two.FrameLess().SetRect(400, 0, 300, 200);
    lobby::LobbyBrowserCtrl b;
    Log log;
    Watch(b, log);
    std::string page = PageUrl("title=Game");
    b.Navigate(page);
    one << b.SizePos();
    one.Open();
    two.Open();
    ASSERT_TRUE(WaitFor([&] { return log.Has("docurl " + page); }, kStartMs)) << log.Dump();
    kit::Hwnd host = b.GetHostHwnd();
    auto pids = HostProcesses();
    ASSERT_EQ(pids.size(), 1u);

    for (int round = 0; round < 2; ++round) {
        kit::TopWindow& from = round == 0 ? one : two;
        kit::TopWindow& to = round == 0 ? two : one;
        from.RemoveChild(&b);
        to << b.SizePos();
        // The host still answers in its new place.
        log.lines.clear();
        b.QueryPageSize();
        ASSERT_TRUE(WaitFor([&] { return !log.lines.empty(); })) << "round " << round;
        EXPECT_EQ(b.GetHostHwnd(), host);
        EXPECT_EQ(HostProcesses(), pids);
        EXPECT_FALSE(log.Has("hostclosed"));
    }

    kill(pids[0], SIGKILL);
    ASSERT_TRUE(WaitFor([&] { return log.Has("hostclosed"); })) << log.Dump();
    EXPECT_EQ(b.GetHostHwnd(), 0u);
    EXPECT_FALSE(b.CheckHost());
    int closed = 0;
    for (const auto& l : log.lines) closed += l == "hostclosed";
    EXPECT_EQ(closed, 1);
    one.Close();
    two.Close();
}

TEST(BrowserLink, APageWhoseWebProcessDiesEndsItsHostAndTheLobbyLivesOn) {
    SKIP_WITHOUT_DISPLAY();
    HostsEndWithTheTest hostsEnd;
    Environment& env = Environment::Get();
    ASSERT_TRUE(env.site.Running()) << env.site.Error();
    kit::TopWindow win;
    win.FrameLess().SetRect(0, 0, 300, 200);
    ctrls::BrowserCtrl b;
    Log log;
    Watch(b, log);
    std::string page = PageUrl("title=Doomed");
    b.Navigate(page);
    win << b.SizePos();
    win.Open();
    ASSERT_TRUE(WaitFor([&] { return log.Has("docurl " + page); }, kStartMs)) << log.Dump();
    auto hosts = HostProcesses();
    ASSERT_EQ(hosts.size(), 1u);
    auto web = testsupport::DescendantsNamed(hosts[0], "WebKitWebProcess");
    ASSERT_FALSE(web.empty()) << "no web process found";
    for (pid_t p : web) kill(p, SIGKILL);
    EXPECT_TRUE(WaitFor([&] { return log.Has("hostclosed"); })) << log.Dump();
    EXPECT_TRUE(WaitFor([&] { return !sys::IsProcessAlive(hosts[0]); }));
    EXPECT_TRUE(win.IsOpen());
    win.Close();
}

TEST(BrowserLink, HostEndsWhenTheLobbyWindowGoesWithoutADetach) {
    SKIP_WITHOUT_DISPLAY();
    HostsEndWithTheTest hostsEnd;
    Environment& env = Environment::Get();
    ASSERT_TRUE(env.site.Running()) << env.site.Error();
    kit::TopWindow win;
    win.FrameLess().SetRect(860, 700, 300, 200);
    ctrls::BrowserCtrl b;
    Log log;
    Watch(b, log);
    b.Navigate(PageUrl("title=Orphan"));
    win << b.SizePos();
    win.Open();
    ASSERT_TRUE(WaitFor([&] { return b.GetHostHwnd() != 0; }, kStartMs));
    auto hosts = HostProcesses();
    ASSERT_EQ(hosts.size(), 1u);
    b.kit::DHCtrl::CloseHWND();  // the native window goes as if the lobby died: no detach message
    EXPECT_TRUE(WaitFor([&] { return !sys::IsProcessAlive(hosts[0]); })) << "the host outlived its parent window";
    win.Close();
}

// A control given the keyboard before its host announced itself hands the keys to the page
// once it shows: an arrow key reaches it without a click.
TEST(BrowserLink, AControlFocusedBeforeItsHostStartsGivesThePageTheKeys) {
    SKIP_WITHOUT_DISPLAY();
    HostsEndWithTheTest hostsEnd;
    Environment& env = Environment::Get();
    ASSERT_TRUE(env.site.Running()) << env.site.Error();
    kit::TopWindow win;
    win.SetRect(300, 300, 300, 200);
    ctrls::BrowserCtrl b;
    Log log;
    Watch(b, log);
    std::string page = PageUrl("title=Keys&keys=1");
    b.Navigate(page);
    win << b.SizePos();
    win.Open();
    b.SetFocus();
    ASSERT_TRUE(WaitFor([&] { return log.Has("docurl " + page); }, kStartMs)) << log.Dump();
    kit::test::XDisplay x;
    kit::Point inside = b.GetScreenView().TopLeft() + kit::Point(50, 50);
    ASSERT_TRUE(WaitFor([&] { return kit::test::Near(x.ScreenPixel(inside), kit::Color(0, 200, 0)); }));
    x.Key(XK_Right);
    EXPECT_TRUE(WaitFor([&] { return kit::test::Near(x.ScreenPixel(inside), kit::Color(0, 0, 200)); }, 10000))
        << "the key never reached the page";
    win.Close();
}

// A host ends its web processes with itself; one that cannot end (stopped) is killed with them
// when the lobby's process ends its hosts.
TEST(BrowserLink, HostsEndWithTheirWebProcessesAndAStoppedOneIsKilled) {
    SKIP_WITHOUT_DISPLAY();
    Environment& env = Environment::Get();
    ASSERT_TRUE(env.site.Running()) << env.site.Error();
    auto start = [&](kit::TopWindow& win, ctrls::BrowserCtrl& b, Log& log, pid_t& host, std::vector<pid_t>& web) {
        Watch(b, log);
        std::string page = PageUrl("title=Ending");
        b.Navigate(page);
        win.FrameLess().SetRect(0, 400, 300, 200);
        win << b.SizePos();
        win.Open();
        ASSERT_TRUE(WaitFor([&] { return log.Has("docurl " + page); }, kStartMs)) << log.Dump();
        auto hosts = HostProcesses();
        ASSERT_EQ(hosts.size(), 1u);
        host = hosts[0];
        web = testsupport::Descendants(host);
        ASSERT_GE(web.size(), 2u) << "a web and a network process";
    };
    auto allEnded = [](pid_t host, const std::vector<pid_t>& web) {
        if (sys::IsProcessAlive(host)) return false;
        return std::none_of(web.begin(), web.end(), [](pid_t p) { return sys::IsProcessAlive(p); });
    };
    {
        kit::TopWindow win;
        ctrls::BrowserCtrl b;
        Log log;
        pid_t host = 0;
        std::vector<pid_t> web;
        ASSERT_NO_FATAL_FAILURE(start(win, b, log, host, web));
        win.Close();
        ASSERT_TRUE(WaitFor([&] { return !sys::IsProcessAlive(host); }));
        EXPECT_TRUE(WaitFor([&] { return allEnded(host, web); }, 1000)) << "web processes outlived their host";
    }
    kit::TopWindow win;
    ctrls::BrowserCtrl b;
    Log log;
    pid_t host = 0;
    std::vector<pid_t> web;
    ASSERT_NO_FATAL_FAILURE(start(win, b, log, host, web));
    ASSERT_EQ(kill(host, SIGSTOP), 0);
    win.Close();
    EXPECT_EQ(sys::EndProcessGroups(std::chrono::milliseconds(500)), 1);
    EXPECT_TRUE(WaitFor([&] { return allEnded(host, web); }, 5000)) << "the stopped host or its web processes live on";
}

// A plain control whose window closes before its host announced itself leaves no host
// behind: the late host finds no window to live in.
TEST(BrowserLink, APlainControlClosedBeforeItsHostAnnouncesLeavesNoHost) {
    SKIP_WITHOUT_DISPLAY();
    HostsEndWithTheTest hostsEnd;
    Environment& env = Environment::Get();
    ASSERT_TRUE(env.site.Running()) << env.site.Error();
    kit::TopWindow win;
    win.FrameLess().SetRect(0, 600, 300, 200);
    ctrls::BrowserCtrl b;
    int closed = 0;
    b.WhenHostClosed = [&] { ++closed; };
    b.Navigate(PageUrl("title=Late"));
    win << b.SizePos();
    win.Open();
    ASSERT_TRUE(WaitFor([&] { return !HostProcesses().empty(); }, kStartMs));
    ASSERT_EQ(b.GetHostHwnd(), 0u) << "the host announced itself before the window closed";
    auto hosts = HostProcesses();
    win.Close();
    EXPECT_TRUE(WaitFor([&] { return !sys::IsProcessAlive(hosts[0]); }, kStartMs)) << "the late host lives on";
    EXPECT_EQ(b.GetHostHwnd(), 0u);
}

// One host's cache clearing empties every host's cache of the user: the other host fetches a
// page it had cached anew.
TEST(BrowserLink, ClearingTheCacheThroughOneHostClearsEveryHostsCache) {
    SKIP_WITHOUT_DISPLAY();
    HostsEndWithTheTest hostsEnd;
    Environment& env = Environment::Get();
    ASSERT_TRUE(env.site.Running()) << env.site.Error();
    kit::TopWindow win;
    win.FrameLess().SetRect(0, 300, 600, 200);
    ctrls::BrowserCtrl a, b;
    Log logA, logB;
    Watch(a, logA);
    Watch(b, logB);
    win << a.LeftPos(0, 300).VSizePos() << b.LeftPos(300, 300).VSizePos();
    std::string cached = sitesim::SiteSim::Url("www", "/cache/two-hosts?max_age=3600");
    std::string other = PageUrl("title=Other");
    a.Navigate(cached);
    b.Navigate(cached);
    win.Open();
    ASSERT_TRUE(WaitFor([&] { return logA.Has("docurl " + cached) && logB.Has("docurl " + cached); }, kStartMs))
        << logA.Dump() << logB.Dump();

    // Host b goes to another page and back to the cached one; the site sees whether it fetched it.
    auto roundTrip = [&] {
        for (const std::string& url : {other, cached}) {
            logB.lines.clear();
            b.Navigate(url);
            if (!WaitFor([&] { return logB.Has("docurl " + url); }, kStartMs)) return false;
        }
        return true;
    };
    int64_t hits = env.site.Hits("/cache/two-hosts");
    ASSERT_TRUE(roundTrip());
    ASSERT_EQ(env.site.Hits("/cache/two-hosts"), hits) << "host b does not keep the page in its cache";

    a.ClearCache();
    ASSERT_TRUE(WaitFor([&] { return logA.Has("cache true"); })) << logA.Dump();
    // Host b clears its cache when it hears of the request; it then fetches the page anew.
    EXPECT_TRUE(WaitFor([&] { return roundTrip() && env.site.Hits("/cache/two-hosts") > hits; }, kHostMs))
        << "host b kept its cache";
    win.Close();
}

// A cookie one host's page receives reaches the lobby's store and the page of another host
// that runs meanwhile.
TEST(BrowserLink, AResponseCookieOfOneHostReachesTheOthersThroughTheLobbysStore) {
    SKIP_WITHOUT_DISPLAY();
    HostsEndWithTheTest hostsEnd;
    Environment& env = Environment::Get();
    ASSERT_TRUE(env.site.Running()) << env.site.Error();
    kit::TopWindow win;
    win.FrameLess().SetRect(0, 600, 600, 200);
    lobby::LobbyBrowserCtrl a, b;
    Log logA, logB;
    Watch(a, logA);
    Watch(b, logB);
    lobby::CookieRelay relay;
    relay.Attach(a);
    relay.Attach(b);
    win << a.LeftPos(0, 300).VSizePos() << b.LeftPos(300, 300).VSizePos();
    std::string start = PageUrl("title=Start");
    a.Navigate(start);
    b.Navigate(start);
    win.Open();
    ASSERT_TRUE(WaitFor([&] { return logA.Has("docurl " + start) && logB.Has("docurl " + start); }, kStartMs));

    std::string setter = sitesim::SiteSim::Url("game", "/cookies?set=relayed%3D7%3B%20domain%3D.site.test%3B%20path%3D%2F");
    a.Navigate(setter);
    // The report carries the address of the response that set the cookie.
    ASSERT_TRUE(WaitFor([&] {
        return logA.Has("setcookies " + tlb::JoinCookieRecord("relayed=7; domain=.site.test; path=/\r\n ", setter));
    })) << logA.Dump();
    EXPECT_NE(net::Cookies().GetCookieHeader("http://www.site.test/").find("relayed=7"), std::string::npos);

    // Host b's next request carries it, once the text has reached b.
    std::string reader = sitesim::SiteSim::Url("www", "/cookies?read=1");
    EXPECT_TRUE(WaitFor([&] {
        logB.lines.clear();
        b.Navigate(reader);
        if (!WaitFor([&] { return logB.Has("docurl " + reader); }, kStartMs)) return false;
        auto requests = env.site.Requests("/cookies");
        return !requests.empty() && requests.back().Cookie("relayed") == "7";
    }, kHostMs)) << "host b never sent the cookie";
    win.Close();
}

// The text written to this process's stderr (and so its children's) while it lives.
class StderrCapture {
public:
    explicit StderrCapture(const std::string& path) : saved(dup(2)), file(path) {
        int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) {
            dup2(fd, 2);
            close(fd);
        }
    }
    ~StderrCapture() { Stop(); }
    void Stop() {
        if (saved < 0) return;
        dup2(saved, 2);
        close(saved);
        saved = -1;
    }
    std::string Text() const {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    int saved;
    std::string file;
};

TEST(BrowserLink, HostsStartedTogetherShareNoCookieDatabaseAndEachGetsTheStoresCookies) {
    SKIP_WITHOUT_DISPLAY();
    HostsEndWithTheTest hostsEnd;
    Environment& env = Environment::Get();
    ASSERT_TRUE(env.site.Running()) << env.site.Error();
    net::Cookies().SetCookieText("http://game.site.test/", "kept=5; Max-Age=600");
    testsupport::TempDir dir("tlb-stderr");
    StderrCapture capture(dir.File("stderr"));
    kit::TopWindow win;
    win.FrameLess().SetRect(0, 600, 800, 200);
    constexpr int kHosts = 4;
    lobby::LobbyBrowserCtrl pages[kHosts];
    Log logs[kHosts];
    lobby::CookieRelay relay;
    std::vector<std::string> readers;
    for (int i = 0; i < kHosts; ++i) {
        Watch(pages[i], logs[i]);
        relay.Attach(pages[i]);
        win << pages[i].LeftPos(200 * i, 200).VSizePos();
        readers.push_back(sitesim::SiteSim::Url("game", "/cookies?host=" + std::to_string(i)));
        pages[i].Navigate(readers.back());
    }
    win.Open();
    for (int i = 0; i < kHosts; ++i)
        ASSERT_TRUE(WaitFor([&] { return logs[i].Has("docurl " + readers[i]); }, kStartMs)) << logs[i].Dump();
    for (int i = 0; i < kHosts; ++i) {
        bool sent = false;
        for (const auto& r : env.site.Requests("/cookies"))
            if (r.Param("host") == std::to_string(i) && r.Cookie("kept") == "5") sent = true;
        EXPECT_TRUE(sent) << "host " << i << " lacked the store's cookie";
    }
    win.Close();
    capture.Stop();
    std::string text = capture.Text();
    EXPECT_EQ(text.find("database is locked"), std::string::npos) << text;
    EXPECT_EQ(text.find("moz_cookies"), std::string::npos) << text;
    net::Cookies().Clear();
}

}  // namespace
}  // namespace browser_link

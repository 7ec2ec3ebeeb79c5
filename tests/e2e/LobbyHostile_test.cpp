// The whole lobby against a hostile site: answers that never end, are huge, trickle, are
// malformed, or set absurd cookies. The lobby signs in, shows what it could get, stays small and
// quits cleanly.
#include <gtest/gtest.h>

#include <thread>

#include "sitesim/common/Escape.h"
#include "sys/process/Spawn.h"
#include "tests/e2e/LobbyDay.h"
#include "tests/support/Processes.h"
#include "tests/support/ScopedEnv.h"

namespace {

using e2e::LobbyDay;
using e2e::Saved;
using sitesim::FaultSpec;

constexpr char kGameList[] = "/zuviduzedu/gamelist";
constexpr char kMenuList[] = "/getappmenulist.do";
constexpr long kPeakLimitKb = 200 * 1024;
// What hostile answers may add to a normal session's peak in a sanitized build, whose own
// overhead alone takes a normal session near 200 MB.
constexpr long kSanitizedRiseLimitKb = 48 * 1024;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// The process's peak resident memory (VmHWM) in kB; -1 when it cannot be read.
long PeakKb(pid_t pid) { return testsupport::StatusKb(pid, "VmHWM"); }

// The address sanitizer keeps freed memory resident in its quarantine (256 MB) and a stack for
// every allocation (some 60 MB in a lobby): without both, the peak shows what the lobby holds.
std::string LeanSanitizer() {
    const char* given = std::getenv("ASAN_OPTIONS");
    return std::string(given ? given : "") +
           ":quarantine_size_mb=0:thread_local_quarantine_size_kb=0:malloc_context_size=0";
}

// Cookies no jar should trust: lifetimes past every clock, a long value, broken texts.
FaultSpec HostileCookies(const char* path) {
    FaultSpec fault(path);
    fault.SetCookie("forever=1; Max-Age=99999999999999999999; Path=/")
        .SetCookie("never=1; Max-Age=-99999999999999999999; Path=/")
        .SetCookie("far=1; Expires=Fri, 31 Dec 99999 23:59:59 GMT; Path=/")
        .SetCookie("=; ; ;")
        .LongCookie(8000);
    return fault;
}

class Hostile : public e2e::DayTest {
protected:
    void Start() {
        day.Prepare({Saved("alice", "demo-alice-1", true)});
        pid = day.StartLobby();
        ASSERT_GT(pid, 0);
    }
    // A sanitized build first measures a normal session of its own, against which the hostile
    // session's peak is judged; it also leaves that session's catalogue in the store.
    void MeasureNormalSession() {
        if (!kSanitized) return;
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_TRUE(day.WaitLogged(pid, "catalogue ready", 180000)) << day.Log();
        LobbyDay::Shown main;
        ASSERT_TRUE(day.WaitLargeWindow(pid, main));
        EXPECT_TRUE(day.WaitPainted(main));
        normalPeakKb = PeakKb(pid);
        EXPECT_EQ(day.Stop(pid), 0) << day.Log();
        ExpectCleanEnd();
    }
    // The main window painted and kept as a picture of the run.
    void ExpectMainWindow(const std::string& picture) {
        LobbyDay::Shown main;
        ASSERT_TRUE(day.WaitLargeWindow(pid, main)) << "the main window\n" << day.Log();
        EXPECT_TRUE(day.WaitPainted(main));
        day.Screenshot(LobbyDay::PicturePath(picture), main);
    }
    void ExpectSmallAndCleanQuit() {
        long peak = PeakKb(pid);
        EXPECT_GT(peak, 0);
        if (kSanitized)
            EXPECT_LT(peak - normalPeakKb, kSanitizedRiseLimitKb) << "peak kB " << peak << ", normal " << normalPeakKb;
        else
            EXPECT_LT(peak, kPeakLimitKb) << "peak resident memory in kB";
        std::printf("peak resident memory: %ld kB (a normal session of this build: %ld kB)\n", peak, normalPeakKb);
        EXPECT_EQ(day.Stop(pid), 0) << day.Log();
        ExpectCleanEnd();
    }

    testsupport::ScopedEnv asan{"ASAN_OPTIONS", LeanSanitizer()};
    pid_t pid = -1;
    long normalPeakKb = 0;
};

// Every kind of request meets its worst answer: the catalogue never ends, the user's games are
// huge, the icons never end, and the game service trickles.
TEST_F(Hostile, EndlessHugeAndSlowAnswersAreCapped) {
    ASSERT_NO_FATAL_FAILURE(MeasureNormalSession());
    ASSERT_TRUE(day.site.SetFault(FaultSpec(kGameList).Body("<app/>").Endless()));
    ASSERT_TRUE(day.site.SetFault(FaultSpec(kMenuList).Body("<app id=\"1\"/>").RepeatTo(64 << 20)));
    ASSERT_TRUE(day.site.SetFault(FaultSpec("/icons/*").Body("PNG").Endless().NoLength()));
    ASSERT_TRUE(day.site.SetFault(FaultSpec("/__gameservice/*").Body("<r/>").RepeatTo(4000).Trickle(2, 1000)));
    ASSERT_NO_FATAL_FAILURE(Start());

    ASSERT_TRUE(day.WaitLogged(pid, "session started", 120000)) << day.Log() << day.Errors();
    ASSERT_TRUE(day.WaitLogged(pid, "catalogue download failed", 180000)) << day.Log();
    EXPECT_GE(day.site.Hits(kGameList), 4) << "one attempt and three retries";
    EXPECT_GE(day.site.Hits(kMenuList), 1);
    ASSERT_NO_FATAL_FAILURE(ExpectMainWindow("hostile"));
    ExpectSmallAndCleanQuit();
}

// A game list of 3.5 MB (under its cap), nearly all empty games, around one real group: the lobby shows that group
// without holding a record per empty game; the menu list arrives scrambled and is refused.
TEST_F(Hostile, HugeCatalogueShowsWhatItCould) {
    ASSERT_NO_FATAL_FAILURE(MeasureNormalSession());
    const std::string head =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><gamelist><type name=\"热门推荐\"><app><id>101</id>"
        "<name>星海传说</name><logo>http://img.site.test/icons/101s.png</logo><url>http://g.site.test/101/</url>"
        "</app></type>";
    const std::string empty = "<app/>", tail = "</gamelist>";
    const size_t size = head.size() + tail.size() + ((7u << 19) - head.size() - tail.size()) / empty.size() * empty.size();
    ASSERT_TRUE(day.site.SetFault(FaultSpec(kGameList).Head(head).Body(empty).Tail(tail).RepeatTo(size)));
    ASSERT_TRUE(day.site.SetFault(FaultSpec(kMenuList).Corrupt()));
    ASSERT_NO_FATAL_FAILURE(Start());

    ASSERT_TRUE(day.WaitLogged(pid, "catalogue ready", 180000)) << day.Log();
    ASSERT_NO_FATAL_FAILURE(ExpectMainWindow("huge-catalogue"));
    ExpectSmallAndCleanQuit();
    testsupport::ScopedEnv lobbyData{"XDG_DATA_HOME", (day.desktop.home.path / "data").string()};  // group.xml
    auto store = day.OpenStore(e2e::kAliceStore);
    ASSERT_EQ(store->groupTree.subgroups.size(), 1u);
    EXPECT_EQ(store->groupTree.subgroups[0].name, "热门推荐");
    ASSERT_EQ(store->groupTree.subgroups[0].items.size(), 1u);
    EXPECT_EQ(store->groupTree.subgroups[0].items[0].id, 101);
}

// The sign-in's answers set cookies with lifetimes past every clock, a long value and broken
// texts: the lobby signs in, gets its catalogue and quits cleanly.
TEST_F(Hostile, AbsurdCookiesAtSignIn) {
    ASSERT_NO_FATAL_FAILURE(MeasureNormalSession());
    ASSERT_TRUE(day.site.SetFault(HostileCookies("/RL_back.do")));
    ASSERT_TRUE(day.site.SetFault(HostileCookies("/RL.do")));
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(day.WaitLogged(pid, "catalogue ready", 180000)) << day.Log() << day.Errors();
    ASSERT_NO_FATAL_FAILURE(ExpectMainWindow("absurd-cookies"));
    ExpectSmallAndCleanQuit();
}

// The start page embeds pictures whose answers set cookies where none belong: another site's
// 3,000 cookies, then a redirect of the site's own that echoes a Set-Cookie text in its Location
// and a host of the site's 56 cookies of 4 KB for all of the site. The passport checks that
// follow carry the session's own ticket, id and grant (the jar's and the check's own), never the
// planted ticket, in a Cookie header that the site takes (at most 16 KB).
TEST_F(Hostile, CookiesFromAPageNeitherPlantEvictNorBloat) {
    const std::string plant = "x?Set-Cookie: t=FIXATED; Domain=.site.test; Path=/";
    std::string page = "<!DOCTYPE html><html><body><img src=\"http://www.site.test/redirect?to=" +
                       sitesim::EscapeQuery(plant) + "\"><img src=\"http://evil.example/bomb.png\">";
    const char* const big[] = {"/big0.png", "/big1.png", "/big2.png", "/big3.png"};
    for (const char* path : big) page += std::string("<img src=\"http://evil.site.test") + path + "\">";
    page += "</body></html>";
    ASSERT_TRUE(day.site.SetFault(FaultSpec("/zuviduzedu/hot").Host("gadget.site.test").Body(page)
                                      .ContentType("text/html; charset=utf-8")));
    ASSERT_TRUE(day.site.SetFault(FaultSpec("/bomb.png").Host("evil.example").Cookies(3000, "e")));
    constexpr long kAfterTheFlood = 3000;
    ASSERT_TRUE(day.site.SetFault(FaultSpec("/redirect").Host("www.site.test").DelayMs(kAfterTheFlood)));
    for (const char* path : big)
        ASSERT_TRUE(day.site.SetFault(FaultSpec(path).Host("evil.site.test").DelayMs(kAfterTheFlood)
                                          .Cookies(14, std::string("b") + path[4], 4000, "Domain=.site.test; Path=/")));
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(day.WaitLogged(pid, "catalogue ready", 180000)) << day.Log() << day.Errors();
    std::vector<sitesim::RecordedRequest> lists = day.site.Requests(kGameList);
    ASSERT_FALSE(lists.empty());
    const std::string ticket = lists.back().Cookie("t");
    ASSERT_FALSE(ticket.empty()) << "the catalogue was asked for without the session's ticket";

    int64_t attacked = 0;  // when the last of the pictures was answered
    for (const char* path : {"/redirect", "/bomb.png", big[0], big[1], big[2], big[3]}) {
        ASSERT_GE(day.site.WaitForHits(path, 1, std::chrono::seconds(120)), 1) << path << "\n" << day.Log();
        for (const auto& r : day.site.Requests(path)) attacked = std::max(attacked, r.time_ms + kAfterTheFlood);
    }
    // The passport checks from two seconds after the pictures on: the page's reports reached the
    // lobby's jar by then.
    std::vector<sitesim::RecordedRequest> checks;
    ASSERT_TRUE(e2e::WaitUntil([&] {
        checks.clear();
        for (const auto& r : day.site.Requests("/passport/verify"))
            if (r.time_ms >= attacked + 2000) checks.push_back(r);
        return !checks.empty();
    }, 60000)) << "no passport check the site took after the pictures\n" << day.Log();
    for (const auto& check : checks) {
        EXPECT_EQ(check.Cookie("t"), ticket);
        EXPECT_EQ(check.Cookie("id"), "10001");
        EXPECT_FALSE(check.Cookie("p").empty()) << "the login's grant";
    }
    for (const auto& r : day.site.Requests()) {
        EXPECT_EQ(r.Header("Cookie").find("FIXATED"), std::string::npos) << r.target;
        EXPECT_LE(r.Header("Cookie").size(), 16u * 1024) << r.target;
    }
    ASSERT_NO_FATAL_FAILURE(ExpectMainWindow("hostile-cookies"));
    EXPECT_EQ(day.Stop(pid), 0) << day.Log();
    ExpectCleanEnd();
}

}  // namespace

// --- Helpers of the page tests below ---------------------------------------------------------
namespace {
namespace pages {

using e2e::LobbyDay;

// WebKit's processes (web, network) that run in the day's home.
std::vector<pid_t> WebKitProcesses(LobbyDay& day) {
    std::vector<pid_t> found;
    const std::string home = "HOME=" + day.desktop.home.path.string();
    const std::string nul(1, '\0');
    for (pid_t pid : testsupport::ProcessIds()) {
        std::filesystem::path entry = "/proc/" + std::to_string(pid);
        std::error_code ec;
        std::string exe = std::filesystem::read_symlink(entry / "exe", ec).filename();
        if (ec || exe.rfind("WebKit", 0) != 0 || !sys::IsProcessAlive(pid)) continue;
        std::string env = testsupport::ReadText(entry / "environ");
        if (env.find(nul + home + nul) != std::string::npos || env.rfind(home + nul, 0) == 0) found.push_back(pid);
    }
    return found;
}

// Gives a game of the site's catalogue (and of the user's own games) another address.
bool SetGameUrl(LobbyDay& day, const std::string& from, const std::string& to) {
    const std::string path = day.site.DataDir() + "/games.json";
    std::string text = testsupport::ReadText(path);
    const std::string quoted = "\"url\": \"" + from + "\"";
    size_t at = text.find(quoted);
    if (at == std::string::npos) return false;
    text.replace(at, quoted.size(), "\"url\": \"" + to + "\"");
    testsupport::WriteText(path, text);
    return true;
}

// The first point of a row across the main window's page area that shows the colour.
bool FindColour(LobbyDay& day, const LobbyDay::Shown& main, std::uint32_t rgb, int& x, int& y) {
    y = main.a.y + main.a.height / 2;
    const int left = main.a.x + 240, width = main.a.width - 260;
    std::vector<std::uint32_t> row = testsupport::ReadXScreen(day.X(), left, y, width, 1).rgb;
    for (size_t i = 0; i < row.size(); ++i)
        if ((row[i] & 0xffffff) == rgb) {
            x = left + int(i);
            return true;
        }
    return false;
}

// Clicks the first game under "我的游戏" in the game tree (星海传说, id 101).
void OpenFirstGame(LobbyDay& day, const LobbyDay::Shown& main) { day.Click(main.a.x + 80, main.a.y + 134); }

class HostilePages : public e2e::DayTest {
protected:
    void Start() {
        day.Prepare({e2e::Saved("alice", "demo-alice-1", true)});
        pid = day.StartLobby();
        ASSERT_GT(pid, 0);
        ASSERT_TRUE(day.WaitLogged(pid, "catalogue ready", 180000)) << day.Log() << day.Errors();
        ASSERT_TRUE(day.WaitLargeWindow(pid, main));
        ASSERT_TRUE(e2e::WaitUntil([&] { return day.Hosts(pid).size() == 1; }, 60000)) << "the start page's host";
    }
    pid_t pid = -1;
    LobbyDay::Shown main;
};

}  // namespace pages

using pages::HostilePages;

// --- Page tests ------------------------------------------------------------------------------

// The start page calls window.open 30 times as it loads, with no user input: no tab and no
// host come of it.
TEST_F(HostilePages, AStartPageOpeningThirtyWindowsOpensNoTab) {
    std::string page = "<!DOCTYPE html><html><body><script>for(var i=0;i<30;i++)window.open("
                       "\"http://pop.example/p\"+i);</script><img src=\"/opened.png\"></body></html>";
    ASSERT_TRUE(day.site.SetFault(sitesim::FaultSpec("/zuviduzedu/hot").Host("gadget.site.test").Body(page)
                                      .ContentType("text/html; charset=utf-8")));
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_GE(day.site.WaitForHits("/opened.png", 1, std::chrono::seconds(120)), 1) << day.Log();
    // Tabs for the windows would have asked for their pages by now.
    std::this_thread::sleep_for(std::chrono::seconds(5));
    EXPECT_LE(day.Hosts(pid).size(), 1u + 3u) << "hosts from the page's windows";
    for (const auto& r : day.site.Requests()) EXPECT_NE(r.Header("Host"), "pop.example") << r.target;
    EXPECT_EQ(day.Stop(pid), 0) << day.Log();
    ExpectCleanEnd();
}

// A catalogue game whose address is a file opens no tab: nothing shows the file.
TEST_F(HostilePages, AGameAddressOfAFileOpensNothing) {
    ASSERT_TRUE(pages::SetGameUrl(day, "http://g.site.test/101/", "file:///etc/passwd"));
    ASSERT_NO_FATAL_FAILURE(Start());
    pages::OpenFirstGame(day, main);
    EXPECT_TRUE(e2e::WaitUntil([&] { return day.Log().find("no tab for an address that is not http or https") !=
                                            std::string::npos; }, 30000)) << day.Log();
    EXPECT_EQ(day.Hosts(pid).size(), 1u) << "a host for the file";
    EXPECT_EQ(day.Stop(pid), 0) << day.Log();
    ExpectCleanEnd();
}

// A game opened from the tree takes the keyboard: an arrow key reaches its page without a click
// into it (the page turns from green to blue on a key).
TEST_F(HostilePages, ANewGameTabTakesTheKeys) {
    const std::string game = "<!DOCTYPE html><html><body style=\"margin:0;background:#00c800\"><script>"
                             "document.addEventListener(\"keydown\",function(){document.body.style.background="
                             "\"#0000c8\";});</script></body></html>";
    ASSERT_TRUE(day.site.SetFault(sitesim::FaultSpec("/101/").Host("g.site.test").Body(game)
                                      .ContentType("text/html; charset=utf-8")));
    ASSERT_NO_FATAL_FAILURE(Start());
    pages::OpenFirstGame(day, main);
    ASSERT_GE(day.site.WaitForHits("/101/", 1, std::chrono::seconds(60)), 1) << day.Log();
    int x = 0, y = 0;
    bool shown = e2e::WaitUntil([&] { return pages::FindColour(day, main, 0x00c800, x, y); }, 60000);
    day.Screenshot(LobbyDay::PicturePath("game-keys-before"), main);
    ASSERT_TRUE(shown) << "the game's page never showed";
    day.Key(XK_Right);
    EXPECT_TRUE(e2e::WaitUntil([&] {
        std::vector<std::uint32_t> p = testsupport::ReadXScreen(day.X(), x, y, 1, 1).rgb;
        return !p.empty() && (p[0] & 0xffffff) == 0x0000c8;
    }, 10000)) << "the arrow key never reached the page";
    day.Screenshot(LobbyDay::PicturePath("game-keys-after"), main);
    EXPECT_EQ(day.Stop(pid), 0) << day.Log();
    ExpectCleanEnd();
}

// A host stopped when the lobby quits neither keeps the lobby nor outlives it, and neither do
// its WebKit processes.
TEST_F(HostilePages, AStoppedHostEndsWithTheLobby) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(e2e::WaitUntil([&] { return pages::WebKitProcesses(day).size() >= 2; }, 60000));
    pid_t host = day.Hosts(pid)[0];
    ASSERT_EQ(kill(host, SIGSTOP), 0);
    auto quit = std::chrono::steady_clock::now();
    EXPECT_EQ(day.Stop(pid), 0) << day.Log();
    std::printf("quit with a stopped host: %lld ms\n", static_cast<long long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - quit).count()));
    EXPECT_TRUE(e2e::WaitUntil([&] { return pages::WebKitProcesses(day).empty(); }, 5000))
        << pages::WebKitProcesses(day).size() << " WebKit processes outlived the lobby";
    ExpectCleanEnd();
}

}  // namespace

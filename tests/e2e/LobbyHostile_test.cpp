// The whole lobby against a hostile site: answers that never end, are huge, trickle, are
// malformed, or set absurd cookies. The lobby signs in, shows what it could get, stays small and
// quits cleanly.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <thread>

#include "sitesim/common/Escape.h"
#include "sys/process/Spawn.h"
#include "tests/e2e/LobbyDay.h"
#include "tests/support/HostilePictures.h"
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
// and a host of the site's 56 cookies of 4 KB for every host of the site under /passport. The
// passport checks that follow carry the session's own ticket, id and grant (the jar's and the
// check's own), never the planted ticket, in a Cookie header that the site takes (at most 16 KB).
// The cookies' path keeps them off the pictures' own requests: a picture asked for after another
// one's answer would otherwise carry them, and the site refuses header lines over 8 KB.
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
                                          .Cookies(14, std::string("b") + path[4], 4000, "Domain=.site.test; Path=/passport")));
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

// --- hostile pictures: helpers ----------------------------------------------------------------

// CPU seconds the process's main (GUI) thread has used; -1 when it cannot be read.
double GuiThreadSeconds(pid_t pid) {
    const std::string id = std::to_string(pid);
    std::string line = testsupport::ReadText("/proc/" + id + "/task/" + id + "/stat");
    size_t close = line.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stoull(field);
        if (i == 15) stime = std::stoull(field);
    }
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

// Serves bytes as a static file of the site (sitesim reads static/<host>/<path> at each request).
void ServeFile(sitesim::SiteSim& site, const std::string& host, const std::string& path, const std::string& bytes) {
    const std::filesystem::path file = site.DataDir() + "/static/" + host + path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// --- hostile pictures: tests ------------------------------------------------------------------

// Game icons of at most a megabyte that are huge pictures: a GIF of 35 bytes and a PNG of a few
// kB that are 8192 x 8192, a progressive JPEG of that size and 9,899 scans, and one of 2048 x 2048
// (within the pixel budget) and 10,000 scans. Each fails as a picture without the lobby holding
// its pixels or spending its scans; the lobby stays small and quits cleanly.
TEST_F(Hostile, PictureBombsAmongTheIcons) {
    ASSERT_NO_FATAL_FAILURE(MeasureNormalSession());
    const std::vector<std::pair<std::string, std::string>> icons = {
        {"/icons/101s.png", testsupport::GifOfSize(8192, 8192)},
        {"/icons/102s.png", testsupport::PngOfSize(8192, 8192)},
        {"/icons/103s.png", testsupport::ProgressiveJpegOfScans(8192, 9899)},
        {"/icons/104s.png", testsupport::ProgressiveJpegOfScans(2048, 10000)},
    };
    for (const auto& [path, bytes] : icons) {
        ASSERT_LT(bytes.size(), size_t(1) << 20) << path;
        ServeFile(day.site, "img.site.test", path, bytes);
    }
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(day.WaitLogged(pid, "session started", 120000)) << day.Log() << day.Errors();
    const auto signedIn = std::chrono::steady_clock::now();
    ASSERT_TRUE(day.WaitLogged(pid, "catalogue ready", 180000)) << day.Log();
    const auto catalogue = std::chrono::steady_clock::now();
    for (const auto& [path, bytes] : icons)
        EXPECT_TRUE(day.WaitLogged(pid, "[Decode Failed]http://img.site.test" + path, 120000)) << path << "\n" << day.Log();
    ASSERT_NO_FATAL_FAILURE(ExpectMainWindow("picture-bombs"));
    const double guiSeconds = GuiThreadSeconds(pid);
    std::printf("catalogue ready %lld ms after sign-in; the GUI thread used %.2f s of CPU in all\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(catalogue - signedIn).count()),
                guiSeconds);
    const auto quitting = std::chrono::steady_clock::now();
    ExpectSmallAndCleanQuit();
    std::printf("quit and clean end in %lld ms\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::steady_clock::now() - quitting).count()));
}

}  // namespace

// ---- Declarations and names in the catalogue ------------------------------------------------

namespace {

// A list whose every game's name is a thousand uses of one entity of 250 letters: far below
// expat's amplification limit, yet 4 MB of it would be kept as some 300 MB of names.
FaultSpec EntityList(const char* path, const std::string& root, const std::string& open, const std::string& game,
                     const std::string& close, size_t size) {
    std::string uses;
    for (int i = 0; i < 1000; ++i) uses += "&e;";
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE " + root + " [<!ENTITY e \"" +
                             std::string(250, 'x') + "\">]>" + open;
    const std::string body = std::string(game).replace(game.find("NAME"), 4, uses);
    const size_t games = (size - head.size() - close.size()) / body.size();
    return FaultSpec(path).Head(head).Body(body).Tail(close).RepeatTo(head.size() + close.size() + games * body.size());
}

}  // namespace

// The game list (4 MB) and the menu list (1 MB) declare an entity and use it in every name: both
// are refused, the lobby stays small and quits cleanly.
TEST_F(Hostile, EntityDeclarationsInTheListsAreRefused) {
    ASSERT_NO_FATAL_FAILURE(MeasureNormalSession());
    ASSERT_TRUE(day.site.SetFault(EntityList(kGameList, "gamelist", "<gamelist><type name=\"g\">",
                                             "<app><id>101</id><name>NAME</name></app>", "</type></gamelist>",
                                             (4u << 20) - 4096)));
    ASSERT_TRUE(day.site.SetFault(EntityList(kMenuList, "menu", "<menu host=\"http://g.site.test\">",
                                             "<app id=\"101\"><name>NAME</name></app>", "</menu>", (1u << 20) - 4096)));
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(day.WaitLogged(pid, "catalogue download failed", 180000)) << day.Log();
    EXPECT_GE(day.site.Hits(kMenuList), 1);
    ASSERT_NO_FATAL_FAILURE(ExpectMainWindow("entity-lists"));
    ExpectSmallAndCleanQuit();
}

// Names that cost time per character wherever they are measured or shown, each in its own session:
// a "Z" with 200,000 combining marks, 50,000 line ends, 100,000 joiners or 4,096 right-to-left
// embeddings, listed in the open group beside 星海传说. The catalogue is ready and painted,
// typing "z" in the search box brings the pop-up, and the lobby stays small and quits cleanly.
TEST_F(Hostile, HostileNamesNeitherFreezeNorBloat) {
    ASSERT_NO_FATAL_FAILURE(MeasureNormalSession());
    const std::string head =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><gamelist><type name=\"热门推荐\"><app><id>101</id>"
        "<name>星海传说</name><url>http://g.site.test/101/</url></app><app><id>102</id>"
        "<url>http://g.site.test/102/</url><name>Z";
    const std::string tail = "</name></app></type></gamelist>";
    struct Kind {
        const char* what;
        std::string part;
        size_t count;
    } kinds[] = {{"marks", "\xcc\x81", 200000}, {"line-ends", "\n", 50000}, {"joiners", "\xe2\x80\x8d", 100000},
                 {"embeddings", "\xe2\x80\xab", 4096}};
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.what);
        ASSERT_TRUE(day.site.SetFault(FaultSpec(kGameList).Head(head).Body(kind.part).Tail(tail)
                                          .RepeatTo(head.size() + tail.size() + kind.count * kind.part.size())));
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_TRUE(day.WaitLogged(pid, "catalogue ready", 180000)) << day.Log();
        LobbyDay::Shown main;
        ASSERT_TRUE(day.WaitLargeWindow(pid, main)) << day.Log();
        ASSERT_TRUE(day.WaitPainted(main));
        day.Click(main.a.x + 100, main.a.y + 88);
        day.Type("z");
        LobbyDay::Shown popup;
        ASSERT_TRUE(day.WaitWindow(pid, [&](const LobbyDay::Shown& s) { return s.w != main.w; }, popup))
            << "the search pop-up\n" << day.Log();
        day.WaitStill(popup);
        day.Screenshot(LobbyDay::PicturePath(std::string("hostile-name-") + kind.what), main);
        day.Key(XK_Escape);
        ExpectSmallAndCleanQuit();
    }
}

namespace {

// ---- The service package ----

constexpr char kServicePackage[] = "/product/program/TavLinServicePackage.zip";

// Bytes the process has handed to write calls (/proc/<pid>/io "wchar"); -1 when unreadable.
long long BytesWrittenBy(pid_t pid) {
    std::ifstream io("/proc/" + std::to_string(pid) + "/io");
    std::string key;
    long long value = -1;
    while (io >> key >> value)
        if (key == "wchar:") return value;
    return -1;
}

// The update host answers the service package with 4 x 64 MiB of zeros in a few hundred kB, the
// first entry bearing the program's name. The lobby fetches it once, writes far less than the
// package unfolds to, keeps nothing of it, and does not ask again on the next reconnect ticks.
TEST_F(Hostile, ServicePackageBombIsFetchedOnceAndLeavesNothing) {
    // (Xlib's Status macro hides FaultSpec::Status here.)
    FaultSpec bomb(kServicePackage);
    bomb.Field("status", "200").ZipOfZeros(4, 64u << 20, "TavLinService.exe");
    ASSERT_TRUE(day.site.SetFault(bomb));
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_EQ(day.site.WaitForHits(kServicePackage, 1, std::chrono::seconds(120)), 1) << day.Log();
    ASSERT_TRUE(day.WaitLogged(pid, "catalogue ready", 180000)) << day.Log();
    // Three reconnect ticks of 10 s: a second fetch ends the wait early.
    EXPECT_EQ(day.site.WaitForHits(kServicePackage, 2, std::chrono::seconds(35)), 1);
    const long long written = BytesWrittenBy(pid);
    EXPECT_GE(written, 0);
    EXPECT_LT(written, 300ll << 20) << "bytes the lobby wrote in its first minute";
    std::printf("bytes written by the lobby: %lld\n", written);
    const std::filesystem::path service = day.desktop.home.path / "data" / "TavLinService";
    if (std::filesystem::exists(service))
        for (const auto& e : std::filesystem::directory_iterator(service))
            ADD_FAILURE() << "left in the service folder: " << e.path().filename();
    ASSERT_NO_FATAL_FAILURE(ExpectMainWindow("hostile-service-package"));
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

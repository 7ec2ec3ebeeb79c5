// The whole lobby against a hostile site: answers that never end, are huge, trickle, are
// malformed, or set absurd cookies. The lobby signs in, shows what it could get, stays small and
// quits cleanly.
#include <gtest/gtest.h>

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

}  // namespace

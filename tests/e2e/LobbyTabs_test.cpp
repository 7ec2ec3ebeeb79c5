// Games from the search in tabs, popped out and back; a page host killed mid-game. Needs the
// real main window (lobby/mainwindow wired into the client).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "tests/e2e/LobbyDay.h"
#include "tests/support/XScreen.h"

namespace {

using e2e::LobbyDay;
using e2e::Saved;

using e2e::kAliceStore;

class Tabs : public e2e::DayTest {};

// Whether a band across the middle of the main window's page area shows grey text on white:
// the note of a tab whose page ended (the blank page before it is all white).
bool ShowsEndedNote(LobbyDay& day, const LobbyDay::Shown& main) {
    const int left = main.a.x + 240, width = main.a.width - 260, top = main.a.y + main.a.height / 2 + 20;
    int grey = 0;
    for (std::uint32_t p : testsupport::ReadXScreen(day.X(), left, top, width, 30).rgb) {
        int r = int(p >> 16 & 0xff), g = int(p >> 8 & 0xff), b = int(p & 0xff);
        grey += r < 200 && std::abs(r - g) < 12 && std::abs(g - b) < 12;
    }
    return grey > 20;
}

// Games from the search and the catalogue in tabs, each page in its own host; a tab popped out
// into its own window and put back keeps its host and its page (no new request).
TEST_F(Tabs, SearchOpenGamesInTabsPopOutAndRestore) {
    day.Prepare({Saved("alice", "demo-alice-1", true)});
    pid_t pid = day.StartLobby();
    ASSERT_TRUE(day.WaitLogged(pid, "catalogue ready")) << day.Log();
    LobbyDay::Shown main;
    ASSERT_TRUE(day.WaitLargeWindow(pid, main));
    ASSERT_TRUE(e2e::WaitUntil([&] { return day.Hosts(pid).size() == 1; }, 60000)) << "the start page's host";
    EXPECT_TRUE(e2e::WaitUntil([&] {
        for (const auto& r : day.site.Requests())
            if (r.path.rfind("/icons/", 0) == 0) return true;
        return false;
    })) << "the catalogue's icons";
    const int x0 = main.a.x, y0 = main.a.y;

    // Pinyin initials in the search box: the pop-up offers 中国象棋; Enter opens it in a tab.
    day.Click(x0 + 100, y0 + 88);
    day.Type("zg");
    LobbyDay::Shown popup;
    ASSERT_TRUE(day.WaitWindow(pid, [&](const LobbyDay::Shown& s) { return s.w != main.w; }, popup)) << "the search pop-up";
    EXPECT_TRUE(day.WaitPainted(main));
    day.Screenshot(LobbyDay::PicturePath("search"), main);
    day.Key(XK_Return);
    ASSERT_TRUE(day.site.WaitForHits("/109/", 1, std::chrono::seconds(60))) << "中国象棋's page\n" << day.Log();
    ASSERT_TRUE(e2e::WaitUntil([&] { return day.Hosts(pid).size() == 2; }, 60000));

    // A second game: clear the box, "xh" finds 星海传说.
    day.Click(x0 + 171, y0 + 88);
    day.Click(x0 + 100, y0 + 88);
    day.Type("xh");
    ASSERT_TRUE(day.WaitWindow(pid, [&](const LobbyDay::Shown& s) { return s.w != main.w; }, popup));
    day.WaitStill(popup);
    day.Key(XK_Return);
    ASSERT_TRUE(day.site.WaitForHits("/101/", 1, std::chrono::seconds(60))) << "星海传说's page\n" << day.Log();
    std::vector<pid_t> hosts;
    ASSERT_TRUE(e2e::WaitUntil([&] {
        hosts = day.Hosts(pid);
        return hosts.size() == 3;
    }, 60000)) << "a host per tab";
    EXPECT_TRUE(day.WaitPainted(main));
    day.Screenshot(LobbyDay::PicturePath("tabs"), main);

    // Pop the active tab out and put it back: the same hosts, no new request for its page.
    int64_t pageHits = day.site.Hits("/101/");
    day.Click(x0 + 386, y0 + 85);
    LobbyDay::Shown popped;
    ASSERT_TRUE(day.WaitWindow(pid, [&](const LobbyDay::Shown& s) { return s.w != main.w && s.a.width > 600; }, popped))
        << "the tab's own window";
    day.WaitStill(popped);
    ASSERT_TRUE(day.WaitWindow(pid, [&](const LobbyDay::Shown& s) { return s.w == popped.w; }, popped))
        << "where it settled";
    EXPECT_TRUE(day.ClickUntil(popped.a.x + 171, popped.a.y + 45, [&] { return day.Windows(pid).size() == 1; }))
        << "its restore button puts it back in the strip";
    auto after = day.Hosts(pid);
    std::sort(hosts.begin(), hosts.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, hosts) << "the same host processes";
    EXPECT_EQ(day.site.Hits("/101/"), pageHits) << "no reload";

    EXPECT_EQ(day.Stop(pid), 0) << day.Log();
    ExpectCleanEnd();
}

// A page host killed in the middle of a game: the lobby lives on with its other tab, the game's
// tab says that its page ended, and a click on the game in the tree starts a new host there that
// shows the page; the lobby quits cleanly afterwards.
TEST_F(Tabs, AHostKilledMidGameComesBackFromTheTree) {
    day.Prepare({Saved("alice", "demo-alice-1", true)});
    pid_t pid = day.StartLobby();
    ASSERT_TRUE(day.WaitLogged(pid, "catalogue ready")) << day.Log();
    LobbyDay::Shown main;
    ASSERT_TRUE(day.WaitLargeWindow(pid, main));
    std::vector<pid_t> before;
    ASSERT_TRUE(e2e::WaitUntil([&] { return (before = day.Hosts(pid)).size() == 1; }, 60000)) << "the start page";
    // "星海传说", the first game under "我的游戏" in the game tree.
    const int treeX = main.a.x + 80, treeY = main.a.y + 134;
    day.Click(treeX, treeY);
    ASSERT_TRUE(day.site.WaitForHits("/101/", 1, std::chrono::seconds(60))) << "the game's page\n" << day.Log();
    pid_t game = 0;
    ASSERT_TRUE(e2e::WaitUntil([&] {
        game = day.ShownHost(pid);
        return day.Hosts(pid).size() == 2 && game && game != before[0];
    }, 60000)) << "the game's tab shows no host of its own\n" << day.Log();

    kill(game, SIGKILL);
    EXPECT_TRUE(e2e::WaitUntil([&] { return day.Hosts(pid).size() == 1; })) << "the killed host is gone";
    EXPECT_EQ(kill(before[0], 0), 0) << "the other tab's host lives on";
    EXPECT_EQ(kill(pid, 0), 0) << "the lobby lives on";
    ASSERT_TRUE(day.WaitLargeWindow(pid, main)) << "and shows its main window";
    EXPECT_TRUE(e2e::WaitUntil([&] { return ShowsEndedNote(day, main); }, 30000)) << "the tab says nothing";
    day.Screenshot(LobbyDay::PicturePath("ended"), main);

    // The game again from the tree: a new host in its tab loads the page.
    int64_t pageHits = day.site.Hits("/101/");
    day.Click(treeX, treeY);
    pid_t again = 0;
    EXPECT_TRUE(e2e::WaitUntil([&] {
        again = day.ShownHost(pid);
        return again && again != game && again != before[0];
    }, 60000)) << "no new host shows in the tab\n" << day.Log();
    EXPECT_TRUE(e2e::WaitUntil([&] { return day.site.Hits("/101/") > pageHits; }, 60000)) << "the page was not loaded";
    EXPECT_EQ(day.Hosts(pid).size(), 2u) << "one host per tab";
    EXPECT_EQ(day.Windows(pid).size(), 1u) << "in the same window, no new one";

    EXPECT_EQ(day.Stop(pid), 0) << day.Log();
    ExpectCleanEnd();
    EXPECT_FALSE(day.OpenStore(kAliceStore)->groupTree.subgroups.empty());
}

}  // namespace

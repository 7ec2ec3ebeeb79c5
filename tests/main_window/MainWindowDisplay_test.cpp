// The main window with real tlbrowser hosts and the simulator's demo games, without a window
// manager: three games open, the tabs switch, a tab is dragged out into its own window and
// comes back by its button with its page running on, a popped-out window closes with its host,
// and a host that dies leaves the lobby running.
#include <gtest/gtest.h>
#include <signal.h>

#include "kit/image/PNGEncoder.h"
#include "sys/process/Spawn.h"
#include "sys/xwin/HiddenWindow.h"
#include "tests/main_window/MainWindowHarness.h"

namespace mainwindow_test {
namespace {

using browser_link::Environment;
using browser_link::HostProcesses;

// Pixels of the picture that are not white: the text of a note on white.
int InkPixels(const kit::Image& img) {
    int n = 0;
    for (int y = 0; y < img.GetHeight(); ++y)
        for (int x = 0; x < img.GetWidth(); ++x) {
            kit::RGBA p = img[y][x];
            n += p.r < 200 || p.g < 200 || p.b < 200;
        }
    return n;
}

TEST(MainWindowDisplay, GamesMoveBetweenWindowsWithTheirHostsAndCloseWithThem) {
    SKIP_WITHOUT_DISPLAY();
    browser_link::HostsEndWithTheTest hostsEnd;
    ASSERT_TRUE(Environment::Get().site.Running()) << Environment::Get().site.Error();
    kit::test::XDisplay x;
    Session s;
    MainWindow& w = *s.window;
    ASSERT_TRUE(s.OpenGames({kGameA, kGameB, kGameC}));
    ASSERT_TRUE(WaitFor([&] { return s.Tab(0).GetTitle() == "星海传说" && s.Tab(2).GetTitle() == "DragonRoad"; }));
    auto hosts = HostProcesses();
    ASSERT_EQ(hosts.size(), 3u);
    EXPECT_EQ(w.GetTabs().GetActiveIndex(), 2);

    // A picture of the window for the record.
    kit::test::Settle(*x);
    kit::PNGEncoder().SaveFile(std::string(std::getenv("LOBBY_BINARY_DIR")) + "/main_window.png",
                               kit::CaptureScreen(w.GetScreenRect()));

    // Switching tabs by their headers.
    x.Click(s.HeaderCentre(0));
    ASSERT_TRUE(WaitFor([&] { return w.GetTabs().GetActiveIndex() == 0; }));

    // Dragging the first header out of the window pops its game out where it was dropped.
    int loads = PageLoads(kGameA);
    Browser* game = &s.Tab(0);
    kit::Rect main = w.GetScreenRect();
    kit::Point drop(main.left + 100, std::min(main.bottom + 40, kit::GetScreenSize().bottom - 40));
    s.Drag(x, s.HeaderCentre(0), drop);
    ASSERT_TRUE(WaitFor([&] { return w.GetPoppedTabs().GetCount() == 1; })) << "the drop did not complete";
    lobby::TabDlg& popped = w.GetPoppedTabs()[0];
    EXPECT_EQ(popped.GetBrowser(), game);
    EXPECT_EQ(w.GetTabs().GetCount(), 2);
    EXPECT_EQ(InputShapeRects(*x, w.GetSnapshotWnd().GetHWND()), 0) << "the snapshot takes no input";
    ASSERT_TRUE(WaitFor([&] { return IsInside(*x, game->page.GetHostHwnd(), popped.GetHWND()); }));
    EXPECT_EQ(HostProcesses(), hosts) << "the game's host moved with it";
    EXPECT_EQ(popped.GetCaption(), "星海传说-alice");

    // Its button takes it back; the page has not been loaded again.
    kit::test::Settle(*x);
    x.Click(game->popButton.GetScreenRect().CenterPoint());
    ASSERT_TRUE(WaitFor([&] { return w.GetTabs().GetCount() == 3 && w.GetPoppedTabs().GetCount() == 0; }));
    EXPECT_EQ(w.GetTabBrowser(2), game);
    ASSERT_TRUE(WaitFor([&] { return IsInside(*x, game->page.GetHostHwnd(), w.GetHWND()); }));
    EXPECT_EQ(HostProcesses(), hosts);
    EXPECT_EQ(PageLoads(kGameA), loads) << "the page was loaded again";

    // A popped-out window closed by its close box ends its game's host.
    Browser* closing = &s.Tab(0);
    w.TogglePopOut(closing);
    ASSERT_EQ(w.GetPoppedTabs().GetCount(), 1);
    kit::test::Settle(*x);
    x.Click(w.GetPoppedTabs()[0].closebox.GetScreenRect().CenterPoint());
    EXPECT_TRUE(WaitFor([&] { return HostProcesses().size() == 2; })) << "the closed game's host lives on";
    EXPECT_EQ(w.GetPoppedTabs().GetCount(), 0);
    EXPECT_EQ(w.GetTabs().GetCount(), 2);

    // A host that dies leaves its tab in place and the lobby running. The victim is the host
    // whose window sits in the victim's tab.
    auto left = HostProcesses();
    ASSERT_EQ(left.size(), 2u);
    Browser& survivor = s.Tab(0);
    Browser& victim = s.Tab(1);
    x.Click(s.HeaderCentre(1));
    ASSERT_TRUE(WaitFor([&] { return w.GetTabs().GetActiveIndex() == 1; }));
    bool closed = false;
    victim.page.WhenHostClosed << [&] { closed = true; };
    kit::Hwnd victimHost = victim.page.GetHostHwnd();
    ASSERT_TRUE(IsInside(*x, victimHost, w.GetHWND()));
    pid_t victimPid = sys::WindowProcessId(victimHost);
    ASSERT_NE(std::find(left.begin(), left.end(), victimPid), left.end()) << "the tab's host window names no host";
    kill(victimPid, SIGKILL);
    ASSERT_TRUE(WaitFor([&] { return closed; }, 15000)) << "the host's end went unnoticed";
    EXPECT_EQ(victim.page.GetHostHwnd(), 0u);
    EXPECT_TRUE(w.IsOpen());
    EXPECT_EQ(w.GetTabs().GetCount(), 2);
    int pageWidth = 0;
    survivor.page.WhenPageSize << [&](int cx, int) { pageWidth = cx; };
    survivor.page.QueryPageSize();
    EXPECT_TRUE(WaitFor([&] { return pageWidth > 0; })) << "the other game's host no longer answers";

    // The tab says that its page ended, in the page's place.
    ASSERT_TRUE(victim.IsPageEnded());
    kit::test::Settle(*x);
    kit::Rect area = victim.endedPane.GetScreenRect();
    kit::Image ended = kit::CaptureScreen(area);
    kit::PNGEncoder().SaveFile(std::string(std::getenv("LOBBY_BINARY_DIR")) + "/main_window_ended.png", ended);
    EXPECT_GT(InkPixels(ended), 50) << "no text in the ended tab";
    EXPECT_FALSE(victim.backButton.IsEnabled());

    // Its reload button starts a new host in the tab, which shows the page again.
    std::string address = victim.currentUrl.ToString();
    loads = PageLoads(kGameA);
    x.Click(victim.refreshButton.GetScreenRect().CenterPoint());
    ASSERT_TRUE(WaitFor([&] { return victim.page.GetHostHwnd() != 0; }, kPageMs)) << "no new host";
    EXPECT_TRUE(WaitFor([&] { return PageLoads(kGameA) > loads; }, kPageMs)) << "the page was not loaded again";
    EXPECT_TRUE(WaitFor([&] { return IsInside(*x, victim.page.GetHostHwnd(), w.GetHWND()); }));
    EXPECT_FALSE(victim.IsPageEnded());
    EXPECT_EQ(victim.currentUrl.ToString(), address);
    EXPECT_EQ(HostProcesses().size(), 2u);

    // Killed again, the game opened again (as a click in the tree does) gets a host once more.
    closed = false;
    victimPid = sys::WindowProcessId(victim.page.GetHostHwnd());
    ASSERT_NE(victimPid, 0);
    x.Click(s.HeaderCentre(0));
    kill(victimPid, SIGKILL);
    ASSERT_TRUE(WaitFor([&] { return closed; }, 15000));
    loads = PageLoads(kGameA);
    w.OpenSitePage(kGameA, "", false);
    EXPECT_EQ(w.GetTabs().GetActiveIndex(), 1) << "the ended tab comes forward";
    ASSERT_TRUE(WaitFor([&] { return victim.page.GetHostHwnd() != 0; }, kPageMs)) << "no new host";
    EXPECT_TRUE(WaitFor([&] { return PageLoads(kGameA) > loads; }, kPageMs));
    EXPECT_EQ(w.GetTabs().GetCount(), 2);
}

}  // namespace
}  // namespace mainwindow_test

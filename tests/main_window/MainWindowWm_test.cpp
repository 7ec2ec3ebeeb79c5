// Under a window manager: a tab header dragged out of the main window still drops (the pointer
// grab brings the release home) and its game comes back by its button.
#include <gtest/gtest.h>

#include "tests/main_window/MainWindowHarness.h"
#include "tests/ctrls_windows/WindowManager.h"

namespace mainwindow_test {
namespace {

using browser_link::Environment;
using browser_link::HostProcesses;

TEST(MainWindowUnderAWindowManager, ADraggedTabDropsAndComesBack) {
    SKIP_WITHOUT_DISPLAY();
    browser_link::HostsEndWithTheTest hostsEnd;
    ASSERT_TRUE(Environment::Get().site.Running()) << Environment::Get().site.Error();
    kit::test::XDisplay x;
    ctrls::test::WindowManager wm;
    if (!wm.WaitReady(*x)) GTEST_SKIP() << "no window manager";
    Session s;
    MainWindow& w = *s.window;
    ASSERT_TRUE(s.OpenGames({kGameA, kGameC}));
    auto hosts = HostProcesses();
    kit::test::Settle(*x);
    kit::Rect main = w.GetScreenRect();
    Browser* game = &s.Tab(1);
    s.Drag(x, s.HeaderCentre(1), kit::Point(main.left + 60, std::min(main.bottom + 40, kit::GetScreenSize().bottom - 40)));
    ASSERT_TRUE(WaitFor([&] { return w.GetPoppedTabs().GetCount() == 1; })) << "the drop did not complete";
    EXPECT_FALSE(w.IsDragging());
    EXPECT_FALSE(w.HasCapture());
    EXPECT_EQ(w.GetPoppedTabs()[0].GetBrowser(), game);
    w.TogglePopOut(game);
    ASSERT_TRUE(WaitFor([&] { return IsInside(*x, game->page.GetHostHwnd(), w.GetHWND()); }));
    EXPECT_EQ(HostProcesses(), hosts);
}

}  // namespace
}  // namespace mainwindow_test

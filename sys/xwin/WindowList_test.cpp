#include "sys/xwin/WindowList.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

#include "sys/xwin/HiddenWindow.h"
#include "tests/support/DisplayTest.h"

TEST(WindowList, HiddenWindowsAreListedWithClassAndProcess) {
    SKIP_WITHOUT_X_DISPLAY();
    auto window = sys::HiddenWindow::Create("ListProbeClass", "probe");
    ASSERT_TRUE(window);
    auto list = sys::ListTopLevelWindows();
    auto found = std::find_if(list.begin(), list.end(),
                              [&](const sys::TopLevelWindow& w) { return w.handle == window->Handle(); });
    ASSERT_NE(found, list.end()) << "an unmapped window is a child of the root";
    EXPECT_EQ(found->wmClass, "ListProbeClass");
    EXPECT_EQ(found->pid, getpid());

    std::uint32_t gone = window->Handle();
    window.reset();
    list = sys::ListTopLevelWindows();
    EXPECT_TRUE(std::none_of(list.begin(), list.end(), [&](const sys::TopLevelWindow& w) { return w.handle == gone; }));
}

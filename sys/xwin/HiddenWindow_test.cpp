#include "sys/xwin/HiddenWindow.h"

#include <unistd.h>

#include <cstdlib>

#include <gtest/gtest.h>

TEST(HiddenWindow, ExistsWhileOpen) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    auto window = sys::HiddenWindow::Create("TavLinClient", "TavLinClient");
    ASSERT_TRUE(window);
    std::uint32_t handle = window->Handle();
    EXPECT_TRUE(sys::WindowExists(handle));
    EXPECT_EQ(sys::WindowProcessId(handle), getpid());
    window.reset();
    EXPECT_FALSE(sys::WindowExists(handle));
    EXPECT_FALSE(sys::WindowExists(0));
    EXPECT_FALSE(sys::WindowExists(0x7ffffff0u));
}

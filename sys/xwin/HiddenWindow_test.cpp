#include "sys/xwin/HiddenWindow.h"

#include <unistd.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "tests/support/DisplayTest.h"

TEST(HiddenWindow, ExistsWhileOpen) {
    SKIP_WITHOUT_X_DISPLAY();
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

#include "sys/xwin/HiddenWindow.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/DisplayTest.h"

namespace {
// The sockets this process holds open.
std::set<std::string> OpenSockets() {
    std::set<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        std::string target = std::filesystem::read_symlink(e.path(), ec).string();
        if (!ec && target.rfind("socket:", 0) == 0) out.insert(target);
    }
    return out;
}
}  // namespace

// Controls test their host once a second: every test shares one display connection, which
// the first test opens and keeps. (First in this file: no test before it opened one.)
TEST(HiddenWindow, ExistenceTestsShareOneConnection) {
    SKIP_WITHOUT_X_DISPLAY();
    std::set<std::string> before = OpenSockets();
    sys::WindowExists(0x7ffffff0u);
    std::set<std::string> kept = OpenSockets();
    EXPECT_EQ(kept.size(), before.size() + 1) << "no connection kept";
    for (int i = 0; i < 20; ++i) sys::WindowExists(0x7ffffff0u + std::uint32_t(i % 3));
    EXPECT_EQ(OpenSockets(), kept);
}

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


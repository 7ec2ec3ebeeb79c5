// The client's process-level operations: setting defaults, the multi-account wait, the
// relaunch arguments and the private ticket hand-over, the start-up helpers.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "base/config/Config.h"
#include "base/config/SettingKeys.h"
#include "lobby/client/AppMain.h"
#include "lobby/client/MultiLoginWait.h"
#include "lobby/client/Relaunch.h"
#include "lobby/instance/NamedMutex.h"
#include "sys/lock/NamedLock.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace {

using namespace lobby;

class RuntimeFolder : public ::testing::Test {
protected:
    testsupport::TempDir runtime{"client-run"};
    testsupport::ScopedEnv env{"XDG_RUNTIME_DIR", runtime.path.string()};
};

// A fake clock whose sleeps move time on; the holder of the previous mutex lets go at releaseAt.
struct FakeWait {
    std::uint32_t now = 0xfffff000u;  // wraps during the wait
    std::uint32_t start = now;
    int releaseAfter = -1;  // ms after the start; -1 never
    sys::NamedLock* holder = nullptr;
    std::vector<int> sleeps;
    WaitClock Clock() {
        return {[this](int ms) {
                    sleeps.push_back(ms);
                    now += std::uint32_t(ms);
                    if (releaseAfter >= 0 && now - start >= std::uint32_t(releaseAfter)) holder->Release();
                },
                [this] { return now; }};
    }
};

TEST_F(RuntimeFolder, MultiAccountWaitFollowsThePreviousProcess) {
    struct Case {
        const char* what;
        bool held;
        int releaseAfter;
        std::vector<int> sleeps;
    } cases[] = {
        {"previous absent: one more second, then go", false, -1, {1000}},
        {"released after 1.2 s: steps of 500, then one second", true, 1200, {500, 500, 500, 1000}},
        {"never released: gives up after just over 10 s", true, -1, std::vector<int>(21, 500)},
    };
    for (const Case& c : cases) {
        sys::NamedLock holder;
        if (c.held) {
            ASSERT_EQ(holder.Acquire("tavlinlobbyma_1"), sys::NamedLock::Result::Acquired);
        }
        FakeWait wait;
        wait.releaseAfter = c.releaseAfter;
        wait.holder = &holder;
        WaitForPreviousProcess("1", wait.Clock());
        EXPECT_EQ(wait.sleeps, c.sleeps) << c.what;
    }
}

TEST(StartUpHelpers, SystemVersionAndCacheFolder) {
    const std::pair<const char*, const char*> versions[] = {
        {"6.1.0-18-amd64", "61"}, {"5.10.0", "510"}, {"10.0", "100"}, {"6", ""}, {"x.1", ""}, {"", ""}};
    for (auto [release, text] : versions) EXPECT_EQ(SystemVersionText(release), text) << release;

    qvbase::Config& config = qvbase::Config::Instance();
    config.Set(qvbase::kUserDataFolder.key, "/home/u/.local/share/lobby");
    config.Set(qvbase::kCacheFolder.key, "");
    EXPECT_EQ(CacheFolderFromSettings(), "/home/u/.local/share/lobby/lobby_cache/");
    config.Set(qvbase::kCacheFolder.key, "/var/cache/mine");
    EXPECT_EQ(CacheFolderFromSettings(), "/var/cache/mine") << "a set folder is used as it stands";
    config.Set(qvbase::kCacheSize.key, "abc");
    EXPECT_EQ(CacheSizeFromSettings(), qvbase::kCacheSize.fallback);
    config.Set(qvbase::kCacheSize.key, 2048);
    EXPECT_EQ(CacheSizeFromSettings(), 2048);
}

TEST_F(RuntimeFolder, TheTicketTravelsInAPrivateFileNotOnTheCommandLine) {
    const std::string ticket = "T0k3n-secret";
    std::vector<std::string> argv = RegisteredArguments("/opt/lobby/lobby", ticket, 5, "a b /url=http://x.test/");
    ASSERT_EQ(argv.size(), 5u);
    EXPECT_EQ(argv[0], "/opt/lobby/lobby");
    EXPECT_EQ(argv[1], "/registerstart");
    EXPECT_EQ(argv[3], "/id=5");
    EXPECT_EQ(argv[4], "/name=a b /url=http://x.test/") << "the name stays one argument";
    for (const std::string& a : argv) EXPECT_EQ(a.find(ticket), std::string::npos) << a;

    ASSERT_EQ(argv[2].rfind("/tfile=", 0), 0u);
    std::string file = argv[2].substr(7);
    struct stat st;
    std::string path = sys::PrivateRuntimeFolder("handover") + "/" + file;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    EXPECT_EQ(TakeTicketFile(file), ticket);
    EXPECT_EQ(TakeTicketFile(file), "") << "a hand-over is read once";
    EXPECT_NE(stat(path.c_str(), &st), 0);
}

TEST_F(RuntimeFolder, OnlyHandOverFilesCanBeTaken) {
    testsupport::TempDir other("client-other");
    std::string victim = other.File("ticketX");
    FILE* f = std::fopen(victim.c_str(), "w");
    ASSERT_TRUE(f);
    std::fputs("keep me", f);
    std::fclose(f);
    const std::string names[] = {victim, "../" + std::string("ticketX"), "ticket", "notaticket1", "ticket.x", ""};
    for (const std::string& name : names) EXPECT_EQ(TakeTicketFile(name), "") << name;
    struct stat st;
    EXPECT_EQ(stat(victim.c_str(), &st), 0) << "a file outside the hand-over folder is never deleted";
}

}  // namespace

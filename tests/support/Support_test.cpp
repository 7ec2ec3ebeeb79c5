#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "tests/support/ChildProcess.h"
#include "tests/support/Fixtures.h"
#include "tests/support/JobThreads.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

TEST(ChildProcess, ExitCodeAndSignalReachTheParent) {
    int status = testsupport::RunInChild([] { return 7; });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7);
    status = testsupport::RunInChild([] { return raise(SIGABRT); });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGABRT);
}

TEST(ChildProcess, HungChildIsKilledAtTheLimit) {
    int status = testsupport::RunInChild([] { return pause(); }, 50);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    EXPECT_EQ(testsupport::WaitChild(getpid()), -1) << "not a child";
}

// A failed start leaves a pid of 0 or -1, which kill() reads as the whole group or every process.
TEST(ChildProcess, EndingAFailedStartSignalsNoOne) {
    int status = testsupport::RunInChild([] {
        static volatile sig_atomic_t hit = 0;
        setpgid(0, 0);  // a group of its own: a signal to "the group" reaches only this process
        signal(SIGUSR1, [](int) { hit = 1; });
        int answer = testsupport::EndChild(0, SIGUSR1);
        return answer == -1 && !hit ? 0 : 1;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    pid_t child = fork();
    if (child == 0) {
        pause();
        _exit(0);
    }
    status = testsupport::EndChild(child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
}

TEST(JobThreads, CountsJobsStartedAndEnded) {
    std::promise<void> go;
    std::shared_future<void> gate = go.get_future().share();
    testsupport::JobThreads jobs(std::chrono::seconds(60));
    for (int i = 0; i < 2; ++i) jobs.Run([gate] { gate.wait(); });
    EXPECT_EQ(jobs.Started(), 2);
    EXPECT_FALSE(jobs.WaitEnded(1, std::chrono::seconds(0)));
    go.set_value();
    EXPECT_TRUE(jobs.WaitEnded(2, std::chrono::seconds(60)));
    EXPECT_EQ(jobs.Ended(), 2);
}

TEST(TempDir, PrivateAndRemovedWithItsContents) {
    fs::path kept;
    {
        testsupport::TempDir tmp("support-test");
        ASSERT_FALSE(tmp.path.empty());
        kept = tmp.path;
        EXPECT_EQ(fs::status(kept).permissions() & fs::perms::all, fs::perms::owner_all);
        fs::create_directories(kept / "sub");
        std::ofstream(tmp.File("sub/file")) << "x";
    }
    EXPECT_FALSE(fs::exists(kept));
}

TEST(ScopedEnv, RestoresSetAndUnsetVariables) {
    unsetenv("SUPPORT_TEST_A");
    setenv("SUPPORT_TEST_B", "old", 1);
    {
        testsupport::ScopedEnv a("SUPPORT_TEST_A", "new");
        testsupport::ScopedEnv b("SUPPORT_TEST_B", nullptr);
        EXPECT_STREQ(getenv("SUPPORT_TEST_A"), "new");
        EXPECT_EQ(getenv("SUPPORT_TEST_B"), nullptr);
    }
    EXPECT_EQ(getenv("SUPPORT_TEST_A"), nullptr);
    EXPECT_STREQ(getenv("SUPPORT_TEST_B"), "old");
    unsetenv("SUPPORT_TEST_B");
}

// A missing fixture fails the test with the file's name (a test then never reads a path that is
// not there and crashes on what it did not get).
TEST(Fixtures, MissingFileOrFolderFailsNamingIt) {
    testsupport::TempDir dir("support-fixtures");
    std::ofstream(dir.File("there.db")) << "x";
    {
        testsupport::ScopedEnv fixtures("LOBBY_FIXTURES_DIR", dir.path.string());
        EXPECT_EQ(testsupport::FixturePath("there.db"), dir.File("there.db"));
        EXPECT_NONFATAL_FAILURE(testsupport::FixturePath("gone.db"), "missing fixture file " + dir.File("gone.db"));
    }
    testsupport::ScopedEnv unset("LOBBY_FIXTURES_DIR", nullptr);
    EXPECT_NONFATAL_FAILURE(testsupport::FixturePath("gone.db"), "LOBBY_FIXTURES_DIR is not set");
}

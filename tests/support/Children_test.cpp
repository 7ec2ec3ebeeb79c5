#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/support/ChildProcess.h"
#include "tests/support/Children.h"

namespace {

// A paused child, killed and reaped at the end.
struct Sleeper {
    pid_t pid = fork();
    Sleeper() {
        if (pid == 0)
            for (;;) pause();
    }
    ~Sleeper() { End(); }
    void End() {
        if (pid <= 0) return;
        kill(pid, SIGKILL);
        testsupport::WaitChild(pid);
        pid = -1;
    }
};

bool EndedUnreaped(pid_t pid) {
    testsupport::ProcessStat stat;
    for (int i = 0; i < 6000; ++i) {
        if (testsupport::ReadProcessStat(pid, stat) && stat.Ended()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

TEST(ChildCheck, FailsATestAfterWhichAChildItStartedStillRuns) {
    const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
    testsupport::NoChildOutlivesItsTest check;
    Sleeper older;  // running before the test began: another's business
    ASSERT_GT(older.pid, 0);
    check.OnTestStart(test);

    Sleeper left;
    ASSERT_GT(left.pid, 0);
    EXPECT_NONFATAL_FAILURE(check.OnTestEnd(test), "started by the test still runs after it");

    kill(left.pid, SIGKILL);  // ended, not yet reaped: no longer runs
    ASSERT_TRUE(EndedUnreaped(left.pid));
    check.OnTestEnd(test);
    left.End();

    Sleeper kept;
    ASSERT_GT(kept.pid, 0);
    testsupport::KeepChildForTheProgram(kept.pid);
    check.OnTestEnd(test);
}

}  // namespace

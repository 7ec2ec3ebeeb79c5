#include "sys/process/ProcessGroups.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "sys/process/Spawn.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FileText.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::chrono_literals;

// A shell in a session of its own that starts a sleeper in its group, writes the sleeper's id
// and then runs rest.
pid_t StartLeader(const std::string& idFile, const std::string& rest, pid_t& sleeper) {
    pid_t leader = 0;
    if (!sys::SpawnProcess({"/bin/sh", "-c", "sleep 60 & echo $! > \"$0\"; " + rest, idFile}, {}, &leader)) return 0;
    for (int i = 0; i < 500 && testsupport::ReadText(idFile).empty(); ++i) std::this_thread::sleep_for(10ms);
    sleeper = pid_t(std::atol(testsupport::ReadText(idFile).c_str()));
    return leader;
}

bool EndsSoon(pid_t pid) {
    for (int i = 0; i < 200; ++i) {
        if (!sys::IsProcessAlive(pid)) return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

// A stopped leader and a leader that ended on its own: both groups end, what they left behind
// with them; only the stopped leader had to be killed.
TEST(ProcessGroups, KeptGroupsEndWithTheirLeftoversAndStoppedLeaders) {
    testsupport::TempDir tmp("groups");
    pid_t stoppedChild = 0, leftChild = 0;
    pid_t stopped = StartLeader(tmp.File("a"), "exec sleep 60", stoppedChild);
    pid_t ended = StartLeader(tmp.File("b"), "exit 0", leftChild);
    ASSERT_GT(stopped, 0);
    ASSERT_GT(ended, 0);
    ASSERT_GT(stoppedChild, 0);
    ASSERT_GT(leftChild, 0);
    sys::KeepProcessGroup(stopped);
    sys::KeepProcessGroup(ended);
    ASSERT_EQ(kill(stopped, SIGSTOP), 0);
    ASSERT_TRUE(EndsSoon(ended));
    ASSERT_TRUE(sys::IsProcessAlive(leftChild)) << "the shell's sleeper outlives it";

    EXPECT_EQ(sys::EndProcessGroups(300ms), 1);
    for (pid_t pid : {stopped, stoppedChild, leftChild}) EXPECT_TRUE(EndsSoon(pid)) << pid;
    EXPECT_EQ(sys::EndProcessGroups(300ms), 0) << "the groups were forgotten";
}

// Children that take SIGTERM end; a stopped one is killed after the grace.
TEST(ProcessGroups, ChildrenEndAndAStoppedOneIsKilled) {
    sys::SpawnOptions own;
    own.newSession = false;
    own.reap = false;
    pid_t plain = 0, stopped = 0;
    ASSERT_TRUE(sys::SpawnProcess({"sleep", "60"}, own, &plain));
    ASSERT_TRUE(sys::SpawnProcess({"sleep", "60"}, own, &stopped));
    ASSERT_EQ(kill(stopped, SIGSTOP), 0);
    EXPECT_EQ(sys::EndChildProcesses(300ms), 1);
    int status = testsupport::WaitChild(plain, 5000);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    status = testsupport::WaitChild(stopped, 5000);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
}

}  // namespace
